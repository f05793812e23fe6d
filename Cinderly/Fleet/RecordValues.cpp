/*
 * Turns the domain records into what QML can read. The value types hold a copy of their record and
 * convert on each call, except ProbeValue, which gathers its fields from a cook once in its
 * constructor. Optional fields pass through scriptValue, required instants through scriptTime, and
 * enums become their raw words. A value object therefore never follows later changes of the store;
 * views need a new one.
 */
#include "Cinderly/Fleet/RecordValues.h"

#include "Cinderly/FleetStore/StoreValues.h"

#include "Platform/Json/RawValues.h"

namespace cinderly {

TemperatureUnit temperatureUnit(const QString &rawValue)
{
    // The comparison is exact, so "c" or an empty string gives Fahrenheit.
    return rawValue == u"C" ? TemperatureUnit::celsius : TemperatureUnit::fahrenheit;
}

QVariant SmokerValue::board() const
{
    return scriptValue(m_smoker.profile.board);
}

QStringList SmokerValue::probeLabels() const
{
    QStringList labels;
    labels.reserve(m_smoker.profile.probes.size());
    for (const ProbeChannel &channel : m_smoker.profile.probes)
        labels.append(channel.label);
    return labels;
}

QString SmokerValue::grillPassword() const
{
    return platform::json::rawValue(m_smoker.grillPassword);
}

QVariant SmokerValue::lastCookTitle() const
{
    return scriptValue(m_smoker.lastCookTitle);
}

QVariant SmokerValue::lastCookDate() const
{
    return scriptValue(m_smoker.lastCookDate);
}

QVariant SmokerValue::firmware() const
{
    return scriptValue(m_smoker.firmware);
}

QVariant SmokerValue::controllerHint() const
{
    return scriptValue(m_smoker.controllerHint);
}

QString SmokerValue::summaryLine(const QString &unit) const
{
    return m_smoker.profile.summaryLine(temperatureUnit(unit));
}

QVariantList SmokerValue::allowedSetpoints() const
{
    QVariantList setpoints;
    for (double setpoint : m_smoker.profile.allowedSetpoints())
        setpoints.append(setpoint);
    return setpoints;
}

double SmokerValue::steppedSetpoint(double from, int steps) const
{
    return m_smoker.profile.setpoint(from, steps);
}

QVariant SmokerValue::setpointName(double setpoint) const
{
    // The temperature is looked up as given, without first moving it to an allowed setpoint.
    const auto found = m_smoker.profile.setpointNames.find(setpoint);
    if (found == m_smoker.profile.setpointNames.end())
        return {};
    return found->second;
}

double ReadingValue::time() const
{
    return scriptTime(m_reading.time);
}

QVariant ReadingValue::grill() const
{
    return scriptValue(m_reading.grill);
}

QVariant ReadingValue::setpoint() const
{
    return scriptValue(m_reading.setpoint);
}

QVariantList ReadingValue::probes() const
{
    QVariantList values;
    values.reserve(m_reading.probes.size());
    for (const std::optional<double> &probe : m_reading.probes)
        values.append(scriptValue(probe));
    return values;
}

QVariant ReadingValue::power() const
{
    return scriptValue(m_reading.power);
}

QVariant ReadingValue::fan() const
{
    return scriptValue(m_reading.fan);
}

QVariant ReadingValue::auger() const
{
    return scriptValue(m_reading.auger);
}

QVariant ReadingValue::igniter() const
{
    return scriptValue(m_reading.igniter);
}

QVariant ReadingValue::light() const
{
    return scriptValue(m_reading.light);
}

QVariant ReadingValue::errors() const
{
    // An absent list and an empty one differ: undefined means the grill did not say, an empty list
    // that it named no codes.
    if (!m_reading.errors)
        return {};
    return QStringList(*m_reading.errors);
}

QVariant ReadingValue::probe(int index) const
{
    // With two probes, 0 and 1 are read, while -1 and 2 give undefined.
    if (index < 0 || index >= m_reading.probes.size())
        return {};
    return scriptValue(m_reading.probes[index]);
}

QVariant CookValue::rating() const
{
    return scriptValue(m_cook.rating);
}

QString CookValue::state() const
{
    return platform::json::rawValue(m_cook.state);
}

double CookValue::startedAt() const
{
    return scriptTime(m_cook.startedAt);
}

QVariant CookValue::stoppedAt() const
{
    // A cook may not have stopped yet, so this is a QVariant that can be undefined, unlike
    // startedAt, which is a plain number.
    return scriptValue(m_cook.stoppedAt);
}

QVariant CookValue::stopReason() const
{
    return scriptValue(m_cook.stopReason);
}

QVariant CookValue::latestReading() const
{
    const Reading *latest = m_cook.latestReading();
    return latest ? QVariant::fromValue(ReadingValue(*latest)) : QVariant();
}

QVariant CookValue::grill() const
{
    const Reading *latest = m_cook.latestReading();
    // Undefined has two causes here: no reading yet, or a latest reading without a grill
    // temperature.
    return latest ? scriptValue(latest->grill) : QVariant();
}

QVariant CookValue::setpoint() const
{
    const Reading *latest = m_cook.latestReading();
    return latest ? scriptValue(latest->setpoint) : QVariant();
}

QVariant CookValue::lastReadingAt() const
{
    const Reading *latest = m_cook.latestReading();
    return latest ? QVariant(scriptTime(latest->time)) : QVariant();
}

double CookValue::lastActivityTime() const
{
    return scriptTime(m_cook.lastActivityTime());
}

ProbeValue::ProbeValue(const Cook &cook, std::int64_t index)
    : m_index(int(index))
    , m_label(cook.probeLabel(index))
{
    // Reading, food and stall are looked up separately, and each may be missing. For index 3 with
    // a reading of two probes, the value stays undefined, yet the label, target and stall can
    // still be set. The index must be 0 or more, as only its upper end is tested.
    if (const Reading *latest = cook.latestReading()) {
        if (index < latest->probes.size())
            m_value = scriptValue(latest->probes[index]);
        m_connected = latest->isProbeConnected(index);
    }
    if (const FoodItem *item = cook.foodItem(index)) {
        m_target = scriptValue(item->target);
        m_foodItemID = item->id;
        // An empty food type stays undefined, so views need to test for one case only.
        if (!item->foodType.isEmpty())
            m_foodType = item->foodType;
    }
    if (const Stall *stall = cook.stall(index)) {
        // stalled() tests whether this field is valid, so setting it is what marks the probe as
        // stalled.
        m_stallSince = scriptTime(stall->startedAt);
        m_stallTemperature = scriptValue(stall->startTemperature);
    }
}

QVariant CommandStatusValue::probeIndex() const
{
    return scriptValue(m_status.probeIndex);
}

QVariant CommandStatusValue::value() const
{
    return scriptValue(m_status.value);
}

QString CommandStatusValue::phase() const
{
    // The words are picked by the position of the phase's alternative in the variant: index 3
    // gives "confirmed". Adding or reordering an alternative needs the same change here, or phases
    // get the wrong word or read past the end.
    static const char *const words[] = {"willSend", "pending", "acknowledged", "confirmed", "notConfirmed",
                                        "notSent", "replaced"};
    return QString::fromLatin1(words[m_status.phase.value.index()]);
}

QVariant CommandStatusValue::reason() const
{
    // get_if gives null unless the variant holds NotSent, so the reason is undefined in all other
    // phases.
    if (const auto *notSent = std::get_if<CommandPhase::NotSent>(&m_status.phase.value))
        return notSent->reason;
    return {};
}

QVariant CommandStatusValue::reported() const
{
    // Undefined can mean another phase, or a NotConfirmed without a reported value; phase() tells
    // them apart.
    if (const auto *notConfirmed = std::get_if<CommandPhase::NotConfirmed>(&m_status.phase.value))
        return scriptValue(notConfirmed->reported);
    return {};
}

QVariant CommandStatusValue::confirmedAt() const
{
    if (const auto *confirmed = std::get_if<CommandPhase::Confirmed>(&m_status.phase.value))
        return scriptTime(confirmed->at);
    return {};
}

double CommandStatusValue::createdAt() const
{
    return scriptTime(m_status.createdAt);
}

QString CommandStatusValue::statusLine(const QString &unit) const
{
    return m_status.statusLine(temperatureUnit(unit));
}

CommandStatusLook CommandStatusValue::look(const QString &unit) const
{
    return CommandStatusLook::of(m_status, temperatureUnit(unit));
}

QVariant VendorAccountValue::statusDetail() const
{
    return scriptValue(m_account.statusDetail);
}

QVariant VendorAccountValue::lastSyncAt() const
{
    // Uses scriptValue, not scriptTime, because the sync time can be absent.
    return scriptValue(m_account.lastSyncAt);
}

} // namespace cinderly

#include "moc_RecordValues.cpp"
