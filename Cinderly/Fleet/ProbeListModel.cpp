/*
 * Lists the food probes of one cook in the store, with keys that are the probe indexes as text.
 * Changes arrive in two steps: cookChanged marks that the shown cook is affected, and cooksChanged
 * then updates the rows once. Rows are made from the store's current cook on each read, so only
 * the cook's id, the unit and that mark are kept here.
 */
#include "Cinderly/Fleet/ProbeListModel.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Fleet/RecordValues.h"
#include "Cinderly/FleetStore/FleetStore.h"

#include <algorithm>

namespace cinderly {

namespace {

std::optional<double> probeNumber(const QVariant &value)
{
    return value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

} // namespace

ProbeListModel::ProbeListModel(QObject *parent)
    : StoreListModel([] {
        // rowValues() must append in this same order: the gadget's properties first, then the
        // three extra roles.
        QList<QByteArray> roles = gadgetPropertyNames(ProbeValue::staticMetaObject);
        roles << "valueText" << "targetText" << "probe";
        return roles;
    }(), parent)
{
}

void ProbeListModel::setCookID(const QString &cookID)
{
    if (m_cookID == cookID)
        return;
    m_cookID = cookID;
    reload();
    Q_EMIT cookIDChanged();
}

void ProbeListModel::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    refreshAll();
    Q_EMIT unitChanged();
}

void ProbeListModel::follow(FleetStore &store, QObject *context)
{
    QObject::connect(&store, &FleetStore::cookChanged, context, [this](const QString &id) {
        // The mark is only ever raised here, so a later signal for another cook does not lose it.
        m_cookChanged = m_cookChanged || id == m_cookID;
    });
    QObject::connect(&store, &FleetStore::cooksChanged, context, [this] {
        // Reads and clears the mark in one step; changes to other cooks end here.
        if (!std::exchange(m_cookChanged, false))
            return;
        // A reading changes values, seldom the number of probes.
        if (probeCount() != count())
            setKeys(currentKeys());
        refreshAll();
    });
}

const Cook *ProbeListModel::cook() const
{
    const FleetStore::CookMap &cooks = store()->cooks();
    const auto found = cooks.constFind(m_cookID);
    return found == cooks.cend() ? nullptr : &*found;
}

int ProbeListModel::probeCount() const
{
    const Cook *shown = cook();
    if (!shown)
        return 0;
    // The model's channels; without a known model, as many probes as the latest reading carries.
    qsizetype probes = shown->probeLabels.size();
    // Two labels and a latest reading of four probes give four rows; four labels and two probes
    // also give four.
    if (const Reading *latest = shown->latestReading())
        probes = std::max(probes, latest->probes.size());
    return int(probes);
}

QStringList ProbeListModel::currentKeys() const
{
    QStringList keys;
    for (int index = 0; index < probeCount(); ++index)
        keys.append(QString::number(index));
    return keys;
}

QVariantList ProbeListModel::rowValues(const QString &key) const
{
    QVariantList values;
    const Cook *shown = cook();
    // Without the cook, a default probe still fills each role, with no value or target.
    const ProbeValue probe = shown ? ProbeValue(*shown, key.toLongLong()) : ProbeValue();
    appendGadgetProperties(values, ProbeValue::staticMetaObject, &probe);
    const TemperatureUnit unit = temperatureUnit(m_unit);
    values << degreesText(probeNumber(probe.value()), unit) << degreesText(probeNumber(probe.target()), unit)
           << QVariant::fromValue(probe);
    return values;
}

} // namespace cinderly

#include "moc_ProbeListModel.cpp"
