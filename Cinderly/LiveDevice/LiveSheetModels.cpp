/*
 * Answers what the setpoint, probe target and auto-stop sheets show, for a smoker or cook known
 * here only by its id. The getters look the record up in the store again at each call, so no copy
 * of it can fall behind. The setters ignore an equal value and otherwise announce the new one with
 * the one changed() signal, which the store's own signals are passed on as too. Without a store,
 * or with an id it doesn't hold, the getters fall back to empty texts, empty lists or fixed
 * defaults.
 */
#include "Cinderly/LiveDevice/LiveSheetModels.h"

#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/DesignSystem/CommandStatusLook.h"
#include "Cinderly/Domain/AutoStop.h"
#include "Cinderly/Domain/FoodType.h"
#include "Cinderly/Fleet/RecordValues.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveDevice/LiveTexts.h"

#include <QtCore/qtimezone.h>

using namespace Qt::StringLiterals;

namespace cinderly {

// The connections take the object returned by m_following as their context, not this model, so Qt
// drops them when that object is destroyed.
void LiveSheetModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    QObject *context = m_following.follow(store, [this] { Q_EMIT changed(); });
    if (store) {
        // The braced list needs one type for all its entries, so only signals with the same
        // parameters can join it; cookChanged, which carries an id, would need a connect of its
        // own.
        for (auto signal : {&FleetStore::smokersChanged, &FleetStore::cooksChanged, &FleetStore::commandsChanged})
            connect(store, signal, context, [this] { Q_EMIT changed(); });
    }
    // Sent for a null store as well, so that texts from the former store give way to the
    // fallbacks.
    Q_EMIT changed();
}

void LiveSheetModel::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    Q_EMIT changed();
}

std::optional<Smoker> LiveSheetModel::smokerWithID(const QString &id) const
{
    return m_store ? m_store->smoker(id) : std::nullopt;
}

// The pointer leads to the store's own entry, not to a copy as smokerWithID gives. Use it within
// the call and don't keep it past a change of the store's cooks.
const Cook *LiveSheetModel::cookWithID(const QString &id) const
{
    if (!m_store)
        return nullptr;
    const auto found = m_store->cooks().constFind(id);
    return found == m_store->cooks().cend() ? nullptr : &*found;
}

// The setpoint sheet.

void SetpointSheetModel::setSmokerID(const QString &id)
{
    if (m_smokerID == id)
        return;
    m_smokerID = id;
    Q_EMIT changed();
}

std::optional<Smoker> SetpointSheetModel::smoker() const
{
    return smokerWithID(m_smokerID);
}

bool SetpointSheetModel::found() const
{
    return smoker().has_value();
}

QString SetpointSheetModel::capText() const
{
    const std::optional<Smoker> shown = smoker();
    return shown ? shown->name + u" \u00B7 set to"_s : QString();
}

// latest points into the local cook, which therefore has to stay alive until the text is made. No
// running cook, no reading yet and a reading without a grill temperature all reach the formatter
// as the same empty value.
QString SetpointSheetModel::grillLine() const
{
    const std::optional<Cook> cook = store() ? store()->activeCook(m_smokerID) : std::nullopt;
    const Reading *latest = cook ? cook->latestReading() : nullptr;
    return u"Grill is at "_s + degreesWithUnitText(latest ? latest->grill : std::nullopt, temperatureUnit(unit()));
}

QVariantList SetpointSheetModel::choices() const
{
    QVariantList list;
    const std::optional<Smoker> shown = smoker();
    if (!shown)
        return list;
    for (const double value : shown->profile.allowedSetpoints())
        list.append(QVariantMap{{u"value"_s, value}, {u"text"_s, text(value)}});
    return list;
}

// Starts from the store's setpoint for this smoker, or 225 where none is known, then moves it to
// the nearest one the profile allows. Without a smoker there is no profile to ask, and the number
// is returned as it is.
double SetpointSheetModel::openingValue() const
{
    const std::optional<Smoker> shown = smoker();
    const double from = store() ? store()->setpoint(m_smokerID).value_or(225) : 225;
    return shown ? shown->profile.nearestSetpoint(from) : from;
}

QString SetpointSheetModel::text(double value) const
{
    const std::optional<Smoker> shown = smoker();
    return setpointText(value, shown ? shown->profile : SmokerProfile(), temperatureUnit(unit()));
}

double SetpointSheetModel::stepped(double value, int steps) const
{
    const std::optional<Smoker> shown = smoker();
    return shown ? shown->profile.setpoint(value, steps) : value;
}

// With no running cook the rule gets a null reading and decides on the value alone.
bool SetpointSheetModel::needsConfirmation(double value) const
{
    const std::optional<Cook> cook = store() ? store()->activeCook(m_smokerID) : std::nullopt;
    return setpointChangeNeedsConfirmation(value, cook ? cook->latestReading() : nullptr);
}

QString SetpointSheetModel::confirmationTitle(double value) const
{
    const std::optional<Smoker> shown = smoker();
    return u"Set "_s + (shown ? shown->name : QString()) + u" to "_s
        + degreesWithUnitText(value, temperatureUnit(unit())) + u"?"_s;
}

// The probe target sheet.

void ProbeTargetSheetModel::setSmokerID(const QString &id)
{
    if (m_smokerID == id)
        return;
    m_smokerID = id;
    Q_EMIT changed();
}

void ProbeTargetSheetModel::setCookID(const QString &id)
{
    if (m_cookID == id)
        return;
    m_cookID = id;
    Q_EMIT changed();
}

void ProbeTargetSheetModel::setProbe(int probe)
{
    if (m_probe == probe)
        return;
    m_probe = probe;
    Q_EMIT changed();
}

bool ProbeTargetSheetModel::found() const
{
    return cookWithID(m_cookID) && smokerWithID(m_smokerID);
}

// Matched by the channel's own index, not by its place in the list, so a profile may list its
// probes in any order. Returned by value, since the smoker it comes from is itself a local copy.
std::optional<ProbeChannel> ProbeTargetSheetModel::channel() const
{
    if (const std::optional<Smoker> smoker = smokerWithID(m_smokerID)) {
        for (const ProbeChannel &candidate : smoker->profile.probes) {
            if (candidate.index == m_probe)
                return candidate;
        }
    }
    return std::nullopt;
}

// Probes count from 0 in the data and from 1 on screen: m_probe 0 reads "probe 1".
QString ProbeTargetSheetModel::capText() const
{
    const Cook *cook = cookWithID(m_cookID);
    return cook ? cook->probeLabel(m_probe) + u" \u00B7 probe "_s + QString::number(m_probe + 1) : QString();
}

// The size is checked before at(), which must not be called past the end: with two probes in the
// reading, m_probe 2 gives an empty line. So does a probe that has no value in the latest reading.
QString ProbeTargetSheetModel::nowLine() const
{
    const Cook *cook = cookWithID(m_cookID);
    const Reading *latest = cook ? cook->latestReading() : nullptr;
    if (!latest || m_probe >= latest->probes.size() || !latest->probes.at(m_probe))
        return {};
    return u"Now "_s + degreesWithUnitText(latest->probes.at(m_probe), temperatureUnit(unit()));
}

QString ProbeTargetSheetModel::unitText() const
{
    return temperatureUnit(unit()) == TemperatureUnit::celsius ? u"°C"_s : u"°F"_s;
}

QString ProbeTargetSheetModel::safetyLine() const
{
    const Cook *cook = cookWithID(m_cookID);
    const FoodItem *food = cook ? cook->foodItem(m_probe) : nullptr;
    const FoodType *type = food ? FoodType::find(food->foodType) : nullptr;
    return type ? type->safeMinimumText(temperatureUnit(unit())).value_or(QString()) : QString();
}

// A probe the profile doesn't list counts as one the grill doesn't hold.
QString ProbeTargetSheetModel::holdLine() const
{
    const std::optional<ProbeChannel> found = channel();
    return found && found->controllerHoldsTarget ? u"Your grill holds this target."_s
                                                 : u"Cinderly alerts you at this target."_s;
}

bool ProbeTargetSheetModel::canClear() const
{
    const Cook *cook = cookWithID(m_cookID);
    const FoodItem *food = cook ? cook->foodItem(m_probe) : nullptr;
    return food && food->target;
}

// The item's own target comes first, then the one from an earlier cook, and initialProbeTarget
// settles the value even when neither is known.
int ProbeTargetSheetModel::openingValue() const
{
    const Cook *cook = cookWithID(m_cookID);
    const FoodItem *food = cook ? cook->foodItem(m_probe) : nullptr;
    std::optional<double> known;
    if (food && food->target) {
        known = food->target;
    } else if (food && store()) {
        // The newest finished cook of the same food, and only that one.
        const QList<Cook> earlier = store()->earlierCooks(food->foodType);
        if (!earlier.isEmpty()) {
            for (const FoodItem &item : earlier.first().foodItems) {
                if (item.foodType == food->foodType) {
                    known = item.target;
                    // The first item of this food decides, even without a target: if it has none
                    // and a second one has 203, known stays empty.
                    break;
                }
            }
        }
    }
    return int(initialProbeTarget(known, temperatureUnit(unit())));
}

// The key holds the smoker, the kind of command and the probe, so a command for another probe
// never shows here. The empty QVariant reaches QML as undefined.
QVariant ProbeTargetSheetModel::commandLook() const
{
    if (!store())
        return {};
    const auto command = store()->commands().constFind(FleetStore::commandKey(m_smokerID, CommandKind::probeTarget, m_probe));
    if (command == store()->commands().cend())
        return {};
    return QVariant::fromValue(CommandStatusLook::of(*command, temperatureUnit(unit())));
}

bool ProbeTargetSheetModel::isValid(int value) const
{
    const std::optional<ProbeChannel> found = channel();
    return probeTargetIsValid(value, temperatureUnit(unit()), found ? &*found : nullptr);
}

// The message is built from the channel's range, so without a channel there is no warning,
// whatever isValid says.
QString ProbeTargetSheetModel::warning(int value) const
{
    const std::optional<ProbeChannel> found = channel();
    if (!found || isValid(value))
        return {};
    return probeTargetRangeMessage(*found, temperatureUnit(unit()));
}

double ProbeTargetSheetModel::fahrenheit(int value) const
{
    return probeTargetFahrenheit(value, temperatureUnit(unit()));
}

// The auto-stop sheet.

void AutoStopSheetModel::setCookID(const QString &id)
{
    if (m_cookID == id)
        return;
    m_cookID = id;
    Q_EMIT changed();
}

void AutoStopSheetModel::setNow(double now)
{
    if (m_now == now)
        return;
    m_now = now;
    Q_EMIT changed();
}

int AutoStopSheetModel::autoStopHours() const
{
    const Cook *cook = cookWithID(m_cookID);
    return cook ? int(cook->autoStopHours) : 24;
}

// All six durations are listed every time; those no longer on offer are marked by "open", not left
// out, so the rows keep their places.
QVariantList AutoStopSheetModel::rows() const
{
    QVariantList list;
    const Cook *cook = cookWithID(m_cookID);
    if (!cook)
        return list;
    const Date now = dateFromScript(m_now);
    // The time since the start goes in as seconds with their fraction: 90 minutes are 5400.0. It's
    // measured against m_now, so the open rows change only when setNow brings a new time.
    const QList<std::int64_t> open = autoStopChoices(std::chrono::duration<double>(now - cook->startedAt).count());
    // The device's own zone is the smoke's and the viewer's here.
    const SmokeTimeText times(
        models::PhaseTimeFormatter(QTimeZone::systemTimeZone(), QTimeZone::systemTimeZone(), QLocale()));
    for (const std::int64_t hours : {4, 8, 12, 24, 48, 72}) {
        // Counted from the start of the cook, not from now: a cook begun at 22:00 ends its 4 hours
        // at 02:00 the next day, which is why the row's text carries the day.
        const Date end = cook->startedAt + std::chrono::hours(hours);
        list.append(QVariantMap{{u"hours"_s, int(hours)},
                                {u"text"_s, QString::number(hours) + u" hours"_s},
                                {u"time"_s, times.dayAndTime(end, now)},
                                {u"open"_s, open.contains(hours)}});
    }
    return list;
}

// Takes the hours from the caller, not from the cook, so it can describe a choice that isn't
// stored yet. The end is reckoned as in rows(), which keeps the two in step.
QString AutoStopSheetModel::footer(int hours) const
{
    const Cook *cook = cookWithID(m_cookID);
    if (!cook)
        return {};
    return u"Recording stops on its own at "_s + shortClockTime(cook->startedAt + std::chrono::hours(hours))
        + u". The grill keeps running."_s;
}

} // namespace cinderly

#include "moc_LiveSheetModels.cpp"
