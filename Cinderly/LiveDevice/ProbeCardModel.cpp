/*
 * Builds the rows of the probe grid from the fleet store. The smoker decides which keys exist, one
 * per channel of its profile, and the cook fills in each row, with most texts worded by the
 * LiveTexts functions. Store signals connected in follow renew the keys or the row values. Each
 * setter ignores an unchanged value, and otherwise renews the rows before it emits its signal.
 */
#include "Cinderly/LiveDevice/ProbeCardModel.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Fleet/RecordValues.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveDevice/LiveTexts.h"

using namespace Qt::StringLiterals;

namespace cinderly {

// The role names stand in the same order as the values rowValues returns; a role added, moved or
// removed here needs the same change there.
ProbeCardModel::ProbeCardModel(QObject *parent)
    : StoreListModel({"index", "label", "connected", "valueText", "value", "chipText", "monitoring", "dimmed",
                      "statusText", "atTarget", "accessibleName", "accessibleHint"},
                     parent)
{
}

void ProbeCardModel::setSmokerID(const QString &id)
{
    if (m_smokerID == id)
        return;
    m_smokerID = id;
    // Another smoker can have other channels, so this reloads where the other setters only refresh
    // the values.
    reload();
    Q_EMIT keysChanged();
}

void ProbeCardModel::setCookID(const QString &id)
{
    if (m_cookID == id)
        return;
    m_cookID = id;
    refreshAll();
    Q_EMIT keysChanged();
}

void ProbeCardModel::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    refreshAll();
    Q_EMIT textsChanged();
}

void ProbeCardModel::setDeviceName(const QString &name)
{
    if (m_deviceName == name)
        return;
    m_deviceName = name;
    refreshAll();
    Q_EMIT textsChanged();
}

void ProbeCardModel::follow(FleetStore &store, QObject *context)
{
    // cookChanged only marks that this cook was touched, and cooksChanged does the work. Three
    // marks before one cooksChanged cost a single refresh, and none cost nothing. The flag is
    // cleared as it is read, ready for the next round.
    QObject::connect(&store, &FleetStore::cookChanged, context, [this](const QString &id) {
        m_cookChanged = m_cookChanged || id == m_cookID;
    });
    QObject::connect(&store, &FleetStore::cooksChanged, context, [this] {
        if (std::exchange(m_cookChanged, false))
            refreshAll();
    });
    QObject::connect(&store, &FleetStore::smokersChanged, context, [this] {
        // A changed smoker may bring a different profile, so the keys are renewed before the
        // values that are worked out from them.
        setKeys(currentKeys());
        refreshAll();
    });
    // An open stall's duration counts to the store's clock.
    QObject::connect(&store, &FleetStore::nowChanged, context, [this] { refreshAll(); });
}

const Cook *ProbeCardModel::cook() const
{
    if (!store())
        return nullptr;
    const auto found = store()->cooks().constFind(m_cookID);
    return found == store()->cooks().cend() ? nullptr : &*found;
}

QStringList ProbeCardModel::currentKeys() const
{
    QStringList keys;
    if (const std::optional<Smoker> smoker = store()->smoker(m_smokerID)) {
        for (const ProbeChannel &channel : smoker->profile.probes)
            keys.append(QString::number(channel.index));
    }
    return keys;
}

QVariantList ProbeCardModel::rowValues(const QString &key) const
{
    const std::int64_t index = key.toLongLong();
    const Cook *shown = cook();
    // An empty cook lets the text functions run for cards without a recording. Monitoring and
    // dimmed test `shown` first, so they stay false then, whatever state an empty cook has.
    static const Cook none;
    const Cook &recording = shown ? *shown : none;
    const TemperatureUnit unit = temperatureUnit(m_unit);
    const Reading *latest = recording.latestReading();
    const std::optional<double> current =
        latest && index < latest->probes.size() ? latest->probes.at(index) : std::nullopt;
    const bool monitoring = shown && isMonitoring(recording.state);
    const ProbeStatus status = probeStatus(recording, index, store() ? store()->now() : Date());
    return {int(index),
            recording.probeLabel(index),
            current.has_value(),
            degreesText(current, unit),
            current.value_or(0),
            probeTargetChipText(recording, index, unit),
            monitoring,
            shown && showsDimmed(recording.state),
            status.text,
            status.atTarget,
            probeAccessibleLabel(recording, index, m_deviceName, unit),
            monitoring ? u"Sets this probe's target."_s : QString()};
}

} // namespace cinderly

#include "moc_ProbeCardModel.cpp"
