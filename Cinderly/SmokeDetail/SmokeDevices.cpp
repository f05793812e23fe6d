/*
 * Turns a smoke's devices into the maps that the page's device cards draw. devicesSection decides
 * whether the section and its add button show, then builds a card for each device in position
 * order. A card combines three sources: the device's own state picks the badge, body and state
 * word, the cook looked up in the store gives readings and liveness, and the schedule gives the
 * start time of a waiting device. Everything is computed afresh from the arguments, and nothing is
 * kept between calls.
 */
#include "Cinderly/SmokeDetail/SmokeDevices.h"

#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/FleetStore/FleetStore.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// At most this many probes stand beside the grill on a card.
constexpr int shownProbes = 2;

struct Badge
{
    QString label;
    QString symbol;
    QString tone;
};

// The switch has no default; notMonitoring and a value outside the enum both reach the last
// return, so a badge with a label always comes back.
Badge cookBadge(CookState state)
{
    switch (state) {
    case CookState::waiting: return {u"Waiting"_s, u"hourglass"_s, u"neutral"_s};
    case CookState::live: return {u"Live"_s, u"dot.radiowaves.left.and.right"_s, u"live"_s};
    case CookState::stale: return {u"Stale"_s, u"clock.badge.exclamationmark"_s, u"stale"_s};
    case CookState::offline: return {u"Offline"_s, u"wifi.slash"_s, u"neutral"_s};
    case CookState::stopped: return {u"Stopped"_s, u"stop.circle"_s, u"neutral"_s};
    case CookState::notMonitoring: break;
    }
    return {u"Not monitored"_s, u"eye.slash"_s, u"neutral"_s};
}

// The state word of a device that did not start.
QString failureWord(const FleetStore &store, const Smoke &smoke, const SmokeDevice &device)
{
    // A missing issue becomes an empty string, matches neither code below and ends as "Not
    // available".
    const QString issue = device.issue.value_or(QString());
    if (issue == u"smoker_busy") {
        // The other smoke is named only when the store finds one on this smoker and it is not this
        // smoke itself; otherwise the wording stays general.
        const std::optional<Smoke> other = device.smokerID ? store.currentSmoke(*device.smokerID) : std::nullopt;
        if (other && other->id != smoke.id)
            return u"Recording for "_s + other->title;
        return u"Recording for another smoke"_s;
    }
    if (issue == u"limit_reached")
        return u"3 smokers are already recording"_s;
    return u"Not available"_s;
}

QVariantMap card(const FleetStore &store, const Smoke &smoke, const SmokeDevice &device, const SmokeSchedule &schedule,
                 Date now, TemperatureUnit unit, bool showsAge)
{
    const SmokeTimeText text = SmokeTimeText::forSmoke(smoke);
    const std::optional<Cook> cook = store.cook(device);
    // A reading exists only when there is a cook, so the code below that has checked last may use
    // cook without checking it again.
    const Reading *last = cook ? cook->latestReading() : nullptr;
    const bool dimmed = cook && showsDimmed(cook->state);

    Badge badge;
    QString stateWord;
    switch (device.state) {
    case DeviceState::scheduled: badge = {u"Waiting"_s, u"hourglass"_s, u"neutral"_s}; stateWord = badge.label; break;
    case DeviceState::recording:
        // Without a cook the badge stays empty, yet the state word still says "Live" for the
        // spoken name.
        if (cook)
            badge = cookBadge(cook->state);
        stateWord = cook ? badge.label : u"Live"_s;
        break;
    case DeviceState::stopped: badge = {u"Stopped"_s, u"stop.circle"_s, u"neutral"_s}; stateWord = badge.label; break;
    case DeviceState::failed:
        badge = {u"Not started"_s, u"exclamationmark.triangle"_s, u"stale"_s};
        stateWord = failureWord(store, smoke, device);
        break;
    case DeviceState::unknown: stateWord = device.kindLabel; break;
    }

    QStringList detail{device.kindLabel};
    // A phase id that no longer matches a phase of the smoke adds nothing to the line.
    if (device.startPhaseID) {
        if (const SmokePhase *phase = smoke.phase(*device.startPhaseID))
            detail.append(u"from "_s + phase->name);
    }
    if (device.stopPhaseID) {
        if (const SmokePhase *phase = smoke.phase(*device.stopPhaseID))
            detail.append(u"until "_s + phase->name);
    }
    // The difference is divided by 1000 to give agoText seconds: 90000 becomes 90.0.
    if (showsAge && device.state == DeviceState::recording && last)
        detail.append(u"updated "_s + agoText(double((now - last->time).count()) / 1000.0));

    QString body;
    bool strong = false;
    QVariantList readings;
    switch (device.state) {
    case DeviceState::scheduled: {
        // The projected start wins over the planned one. No start phase, or one the schedule does
        // not time, gives the general wording.
        const PhaseTiming *timing = device.startPhaseID ? schedule.timingForPhase(*device.startPhaseID) : nullptr;
        body = timing ? u"Starts at "_s + text.clockTime(timing->projectedStart.value_or(timing->plannedStart))
                      : u"Starts with the smoke"_s;
        strong = true;
        break;
    }
    case DeviceState::recording:
        if (!last) {
            body = u"Waiting for the first reading"_s;
            break;
        }
        readings.append(QVariantMap{{u"label"_s, u"Grill"_s}, {u"value"_s, degreesText(last->grill, unit)}, {u"series"_s, -1}});
        // The count of shown probes rises only for probes with a value, so gaps do not use up the
        // room. With four labels and values none, 60, 70, 80, the card shows probes 1 and 2, and
        // each keeps its own index as its series.
        for (int index = 0, shown = 0; index < cook->probeLabels.size() && shown < shownProbes; ++index) {
            // A reading can hold fewer probes than the cook has labels; those past its end count
            // as having no value.
            const std::optional<double> value = index < last->probes.size() ? last->probes.at(index) : std::nullopt;
            if (!value)
                continue;
            readings.append(QVariantMap{{u"label"_s, cook->probeLabel(index)}, {u"value"_s, degreesText(value, unit)}, {u"series"_s, index}});
            ++shown;
        }
        break;
    case DeviceState::stopped: {
        // The device's own times come first, and the cook's fill in for whichever is missing.
        const std::optional<Date> stop = device.stoppedAt ? device.stoppedAt : cook ? cook->stoppedAt : std::nullopt;
        const std::optional<Date> start = device.startedAt ? device.startedAt : cook ? std::optional<Date>(cook->startedAt) : std::nullopt;
        // A span needs a cook and both times. A device that has times but no cook reads as not
        // used.
        body = cook && stop && start ? u"Recorded "_s + text.recordedSpan(*start, *stop) : u"Not used for this smoke"_s;
        break;
    }
    case DeviceState::failed: body = stateWord; break;
    case DeviceState::unknown: body = u"This kind of device needs a newer version of Cinderly."_s; break;
    }

    // The accessible name starts with name, kind and state word; a recording with a reading adds
    // the grill and probes.
    QStringList spoken{device.name + u", "_s + device.kindLabel, stateWord};
    if (device.state == DeviceState::recording && last) {
        spoken.append(u"grill "_s + spokenTemperature(last->grill, unit));
        // Every probe with a value, not only the two the card has room for.
        for (int index = 0; index < cook->probeLabels.size(); ++index) {
            const std::optional<double> value = index < last->probes.size() ? last->probes.at(index) : std::nullopt;
            if (value)
                spoken.append(cook->probeLabel(index) + u' ' + spokenTemperature(value, unit));
        }
    }
    return {{u"id"_s, device.id},
            {u"name"_s, device.name},
            {u"symbol"_s, device.kind == u"smoker" ? u"flame"_s : u"sensor"_s},
            {u"position"_s, int(device.position)},
            {u"badgeLabel"_s, badge.label},
            {u"badgeSymbol"_s, badge.symbol},
            {u"badgeTone"_s, badge.tone},
            {u"detail"_s, detail.join(u" · "_s)},
            {u"body"_s, body},
            {u"bodyStrong"_s, strong},
            {u"readings"_s, readings},
            {u"dimmed"_s, dimmed},
            {u"failed"_s, device.state == DeviceState::failed},
            {u"canRetry"_s, device.state == DeviceState::failed && smoke.canEdit},
            {u"accessibleName"_s, spoken.join(u", "_s)}};
}

} // namespace

QList<SmokeDevice> devicesInOrder(const Smoke &smoke)
{
    // The sort works on a copy, so the smoke's own list keeps its order.
    QList<SmokeDevice> devices = smoke.devices;
    std::stable_sort(devices.begin(), devices.end(),
                     [](const SmokeDevice &a, const SmokeDevice &b) { return a.position < b.position; });
    return devices;
}

QVariantMap devicesSection(const FleetStore &store, const Smoke &smoke, const SmokeSchedule &schedule, Date now,
                           TemperatureUnit unit, bool showsAge)
{
    // Two statuses are in play: this one is the smoke's own, while schedule.status is the
    // schedule's, and they can differ.
    const bool done = smokeStatus(smoke) == SmokeStatus::done;
    const QList<SmokeDevice> devices = devicesInOrder(smoke);
    // With no devices the section shows only where one could be added. With devices it follows the
    // schedule, and does so for users who cannot edit too.
    const bool shown = devices.isEmpty() ? smoke.canEdit && !done : schedule.status != SmokeStatus::done;
    QVariantList cards;
    if (shown) {
        for (const SmokeDevice &device : devices)
            cards.append(card(store, smoke, device, schedule, now, unit, showsAge));
    }
    // The button needs one to three devices, so a fourth can be added but not a fifth. An empty
    // section reports false here even while it is shown.
    return {{u"shown"_s, shown},
            {u"showsAddButton"_s, !devices.isEmpty() && smoke.canEdit && !done && devices.size() <= 3},
            {u"cards"_s, cards}};
}

bool showsPreviousSmokes(const Smoke &smoke)
{
    if (smokeStatus(smoke) == SmokeStatus::done || smoke.foods.isEmpty())
        return false;
    const FoodItem &first = smoke.foods.first();
    // For a food of type "custom" the user's own type counts, so a custom food without one gives
    // an empty type and no card.
    const QString type = first.foodType == u"custom" ? first.customType.value_or(QString()) : first.foodType;
    return !type.isEmpty();
}

} // namespace cinderly
