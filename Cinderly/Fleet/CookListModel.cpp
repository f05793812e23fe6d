/*
 * Lists the store's active or past recordings and avoids ordering them again for each reading. The
 * store names changed recordings through `cookChanged`, whose ids are collected until
 * `cooksChanged` arrives. The model then compares each one with the placing noted when the keys
 * were last made: the keys are made again only if a recording enters, leaves or would stand
 * elsewhere, and the changed rows are refreshed either way.
 */
#include "Cinderly/Fleet/CookListModel.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Fleet/RecordValues.h"
#include "Cinderly/FleetStore/FleetStore.h"

namespace cinderly {

CookListModel::CookListModel(QObject *parent)
    : StoreListModel({"cookID", "smokerID", "smokerName", "modelName", "title", "state", "badge", "isMonitoring",
                      "showsDimmed", "startedAt", "stoppedAt", "autoStopHours", "rating", "grill", "setpoint",
                      "grillText", "setpointText", "lastReadingAt", "readingCount", "markCount", "foodItemCount",
                      "probeCount", "hasTimeSensitiveAlert"},
                     parent)
{
}

void CookListModel::setWhich(const QString &which)
{
    if (m_which == which)
        return;
    m_which = which;
    // The placings and collected ids belong to the other list, so they are dropped before the new
    // one is read.
    forget();
    reload();
    Q_EMIT whichChanged();
}

void CookListModel::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    refreshAll();
    Q_EMIT unitChanged();
}

void CookListModel::follow(FleetStore &store, QObject *context)
{
    QObject::connect(&store, &FleetStore::cookChanged, context, [this](const QString &id) { m_changedCooks.insert(id); });
    QObject::connect(&store, &FleetStore::cooksChanged, context, [this] { cooksChanged(); });
    // Alerts move recordings to the front.
    QObject::connect(&store, &FleetStore::alertsChanged, context, [this] {
        setKeys(currentKeys());
        refreshAll();
    });
}

void CookListModel::forget()
{
    m_placings.clear();
    m_changedCooks.clear();
}

bool CookListModel::belongs(const Cook &cook) const
{
    // The active list wants recordings that are monitoring, the past list those that are not. A
    // stopped cook gives false != true for the past list, so it belongs there.
    return isMonitoring(cook.state) != isPast();
}

CookListModel::Placing CookListModel::placing(const Cook &cook) const
{
    // Alerts order only the active list. In the past list the flag stays false, so an alert can't
    // make a finished cook count as moved.
    return {cook.state, cook.startedAt, !isPast() && store()->hasTimeSensitiveAlert(cook.smokerID)};
}

QStringList CookListModel::currentKeys() const
{
    // The override is const, yet the placings must be noted together with the keys they describe,
    // or `cooksChanged` would compare against an outdated list.
    auto *self = const_cast<CookListModel *>(this);
    self->m_placings.clear();
    const QList<Cook> cooks = isPast() ? store()->pastCooks() : store()->activeCooks();
    QStringList keys;
    keys.reserve(cooks.size());
    for (const Cook &cook : cooks) {
        keys.append(cook.id);
        self->m_placings.insert(cook.id, placing(cook));
    }
    return keys;
}

void CookListModel::cooksChanged()
{
    // Taken and emptied in one step, so ids that arrive from here on count for the next round.
    const QSet<QString> changed = std::exchange(m_changedCooks, {});
    const FleetStore::CookMap &cooks = store()->cooks();
    bool moves = false;
    for (const QString &id : changed) {
        const auto found = cooks.constFind(id);
        const bool listed = m_placings.contains(id);
        const bool wanted = found != cooks.cend() && belongs(*found);
        // A cook going from live to stopped is listed but no longer wanted, so the active list
        // changes. One that only gained a reading has an equal placing and stays put.
        if (listed != wanted || (wanted && !(m_placings.value(id) == placing(*found)))) {
            moves = true;
            break;
        }
    }
    // A reading leaves every recording where it stands: its row alone is read again.
    if (moves)
        setKeys(currentKeys());
    for (const QString &id : changed)
        refresh(id);
}

QVariantList CookListModel::rowValues(const QString &key) const
{
    const FleetStore::CookMap &cooks = store()->cooks();
    const auto found = cooks.constFind(key);
    QVariantList values;
    if (found == cooks.cend()) {
        // One undefined value for each of the 23 roles. The count and the order below must follow
        // the constructor's role names.
        values.resize(23);
        return values;
    }
    const Cook &cook = *found;
    const TemperatureUnit unit = temperatureUnit(m_unit);
    // Null before the first reading, which leaves the five roles taken from it undefined.
    const Reading *latest = cook.latestReading();
    values.reserve(23);
    values << cook.id << cook.smokerID << cook.smokerName << cook.modelName << cook.title
           << platform::json::rawValue(cook.state) << QVariant::fromValue(StatusBadgeLook::of(cook.state))
           << isMonitoring(cook.state) << showsDimmed(cook.state) << scriptTime(cook.startedAt)
           << scriptValue(cook.stoppedAt) << int(cook.autoStopHours) << scriptValue(cook.rating)
           << (latest ? scriptValue(latest->grill) : QVariant()) << (latest ? scriptValue(latest->setpoint) : QVariant())
           << (latest ? QVariant(degreesText(latest->grill, unit)) : QVariant())
           << (latest ? QVariant(degreesText(latest->setpoint, unit)) : QVariant())
           << (latest ? QVariant(scriptTime(latest->time)) : QVariant()) << int(cook.readings.size())
           << int(cook.marks.size()) << int(cook.foodItems.size()) << int(cook.probeLabels.size())
           << store()->hasTimeSensitiveAlert(cook.smokerID);
    return values;
}

} // namespace cinderly

#include "moc_CookListModel.cpp"
