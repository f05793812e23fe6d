/*
 * Chooses the cook that the tray follows and puts it into words, and gathers the smokes that the
 * popup lists. Both paths go through menuBarCook, which relies on smokesInProgress for its order,
 * so the tray and the popup follow the same cook unless a smoker is picked in the popup. The
 * functions keep no state and read the store afresh on each call; only stepShownSetpoint changes
 * it.
 */
#include "Cinderly/Scenes/MenuBarTitle.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Domain/TextRules.h"
#include "Cinderly/FleetStore/FleetStore.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// The longest alert title the tray shows; the whole title is spoken.
constexpr qsizetype menuBarAlertCharacters = 24;

// Sorts a copy and leaves the smoke as it is. Devices that share a position keep the order
// recordingDevices gave them, so the choice of cook does not vary between calls.
QList<SmokeDevice> devicesByPosition(const Smoke &smoke)
{
    QList<SmokeDevice> devices = smoke.recordingDevices();
    std::stable_sort(devices.begin(), devices.end(),
                     [](const SmokeDevice &a, const SmokeDevice &b) { return a.position < b.position; });
    return devices;
}

} // namespace

// Tests whether a value is present, not its size, so a probe at 0 degrees counts. Probes of (none,
// 203) give position 1.
std::optional<std::int64_t> firstProbeWithValue(const Reading &reading)
{
    for (qsizetype index = 0; index < reading.probes.size(); ++index) {
        if (reading.probes[index])
            return index;
    }
    return std::nullopt;
}

QList<Smoke> smokesInProgress(const FleetStore &store)
{
    const QList<Smoke> active = store.activeSmokes();
    // The start is computed once per smoke, never inside the comparison.
    QList<std::pair<Date, qsizetype>> keys;
    keys.reserve(active.size());
    for (qsizetype index = 0; index < active.size(); ++index)
        keys.append({smokeStartDate(active[index]), index});
    // Starts of 10:00, 08:00 and 08:00 at positions 0, 1 and 2 come out as 1, 2, 0: the tie keeps
    // its order because the sort is stable.
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<Smoke> sorted;
    sorted.reserve(active.size());
    for (const auto &key : std::as_const(keys))
        sorted.append(active[key.second]);
    return sorted;
}

std::optional<Cook> menuBarCook(const FleetStore &store, const std::optional<QString> &wantedSmokerID)
{
    // A wanted smoker without an active cook is no dead end; the search below then runs as if none
    // were wanted.
    if (wantedSmokerID) {
        if (std::optional<Cook> active = store.activeCook(*wantedSmokerID))
            return active;
    }
    std::optional<Cook> first;
    for (const Smoke &smoke : smokesInProgress(store)) {
        for (const SmokeDevice &device : devicesByPosition(smoke)) {
            if (!device.cookID)
                continue;
            std::optional<Cook> cook = store.cook(*device.cookID);
            if (!cook)
                continue;
            // A live cook ends the search even if an earlier one was remembered: with an offline
            // cook in the first smoke and a live one in the second, the second is returned.
            if (cook->state == CookState::live)
                return cook;
            if (!first)
                first = std::move(cook);
        }
    }
    if (first)
        return first;
    // Reached when no device of the smokes in progress leads to a cook in the store, which leaves
    // active cooks that belong to none of them.
    const QList<Cook> active = store.activeCooks();
    if (active.isEmpty())
        return std::nullopt;
    return active.first();
}

MenuBarTitle menuBarTitle(const std::optional<Cook> &cook, const QList<ActiveAlert> &alerts, TemperatureUnit unit)
{
    if (!cook)
        return {QString(), u"flame.fill"_s, u"Cinderly"_s};
    for (const ActiveAlert &alert : alerts) {
        // An alert displaces the temperatures altogether. Alerts of other levels are passed over
        // and do not affect the title.
        if (alert.level == AlertLevel::timeSensitive)
            return {firstCharacters(alert.title, menuBarAlertCharacters), u"exclamationmark.triangle.fill"_s, alert.title};
    }
    const Reading *last = cook->latestReading();
    const std::optional<double> grill = last ? last->grill : std::nullopt;
    const QString grillText = degreesText(grill, unit);
    const std::optional<std::int64_t> probe = last ? firstProbeWithValue(*last) : std::nullopt;
    // Also covers a cook without any reading, where both grill and probe are absent. Past this
    // point a probe was found, so `last` is set and can be dereferenced.
    if (!probe)
        return {grillText, u"flame.fill"_s, cook->smokerName + u", grill, "_s + spokenTemperature(grill, unit)};
    const std::optional<double> value = last->probes[qsizetype(*probe)];
    return {degreesText(value, unit) + u" \u00B7 "_s + grillText, u"flame.fill"_s,
            cook->probeLabel(*probe) + u", "_s + spokenTemperature(value, unit) + u". Grill, "_s
                + spokenTemperature(grill, unit)};
}

MenuBarTitle menuBarTitle(const FleetStore &store, TemperatureUnit unit, const std::optional<QString> &menuBarSmokerID)
{
    const std::optional<Cook> cook = menuBarCook(store, menuBarSmokerID);
    return menuBarTitle(cook, cook ? store.alerts(cook->smokerID) : QList<ActiveAlert>(), unit);
}

void stepShownSetpoint(FleetStore &store, const QString &smokerID, std::int64_t steps)
{
    const std::optional<Smoker> smoker = store.smoker(smokerID);
    // The setpoint is read only for a known smoker, so a present `shown` also guarantees the
    // `smoker` used below.
    const std::optional<double> shown = smoker ? store.setpoint(smokerID) : std::nullopt;
    if (shown)
        store.setSetpoint(smoker->profile.setpoint(*shown, steps), smokerID, true);
}

MenuBarPanelContent menuBarPanelContent(const FleetStore &store, const std::optional<QString> &chosenSmokerID,
                                        const std::optional<QString> &menuBarSmokerID)
{
    MenuBarPanelContent content;
    // A picked smoker without an active cook does not bring the setting's smoker back; menuBarCook
    // goes straight on to the smokes in progress.
    content.cook = menuBarCook(store, chosenSmokerID ? chosenSmokerID : menuBarSmokerID);
    const QList<Smoke> inProgress = smokesInProgress(store);
    if (content.cook)
        content.cardSmoke = store.smokeForCook(content.cook->id);
    // Covers both no cook and a cook that has no smoke. The card then shows the earliest smoke in
    // progress, while content.cook keeps its value.
    if (!content.cardSmoke && !inProgress.isEmpty())
        content.cardSmoke = inProgress.first();
    for (const Smoke &smoke : inProgress) {
        // Compares IDs, since the card's smoke is a separate copy that may come from another
        // lookup.
        if (!content.cardSmoke || smoke.id != content.cardSmoke->id)
            content.otherSmokes.append(smoke);
    }
    const QList<Smoke> upcoming = store.upcomingSmokes();
    if (!upcoming.isEmpty())
        content.nextSmoke = upcoming.first();
    return content;
}

} // namespace cinderly
