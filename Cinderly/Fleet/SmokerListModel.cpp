/*
 * Turns a store's smokers into list rows that join each smoker with the cook it is recording. Cook
 * changes come in two steps: each changed cook's id is collected as it is announced, and the
 * closing signal works the set down to the smokers whose rows must be read again. Two hashes kept
 * as mirror images, smoker to recording and recording to smoker, make that possible without a scan
 * of the rows. A row's smoker half is cached until the smokers or the unit change, while its cook
 * half is looked up in the store at each read.
 */
#include "Cinderly/Fleet/SmokerListModel.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Fleet/RecordValues.h"
#include "Cinderly/FleetStore/FleetStore.h"

namespace cinderly {

SmokerListModel::SmokerListModel(QObject *parent)
    : StoreListModel({"smokerID", "name", "modelName", "isOwner", "summaryLine", "grillPassword", "lastCookTitle",
                      "lastCookDate", "smoker", "cookID", "isRecording", "cookTitle", "cookState", "badge", "grill",
                      "setpoint", "grillText", "lastReadingAt", "hasTimeSensitiveAlert"},
                     parent)
{
}

void SmokerListModel::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    // The cached roles hold the summary line in the old unit, so they must go before the rows are
    // read again. The grill text needs no such step, since rowValues formats it on each call.
    m_smokerRoles.clear();
    refreshAll();
    Q_EMIT unitChanged();
}

void SmokerListModel::follow(FleetStore &store, QObject *context)
{
    QObject::connect(&store, &FleetStore::smokersChanged, context, [this] { smokersChanged(); });
    // Only notes the id; the work waits for cooksChanged, so a cook announced several times before
    // then is handled once.
    QObject::connect(&store, &FleetStore::cookChanged, context, [this](const QString &id) { m_changedCooks.insert(id); });
    QObject::connect(&store, &FleetStore::cooksChanged, context, [this] { cooksChanged(); });
    QObject::connect(&store, &FleetStore::alertsChanged, context, [this] { refreshAll(); });
}

void SmokerListModel::forget()
{
    m_recording.clear();
    m_smokerOfRecording.clear();
    m_changedCooks.clear();
    m_smokerIndex.clear();
    m_smokers.clear();
    m_smokerRoles.clear();
}

QStringList SmokerListModel::currentKeys() const
{
    // Made here, where the list is read whole: the keys, and what each row shows.
    auto *self = const_cast<SmokerListModel *>(this);
    // m_smokerIndex holds places in m_smokers, so both are rebuilt together from one snapshot,
    // even though the method is const.
    self->m_smokerIndex.clear();
    m_smokerRoles.clear();
    QStringList keys;
    self->m_smokers = store()->smokers();
    for (qsizetype index = 0; index < m_smokers.size(); ++index) {
        keys.append(m_smokers[index].id);
        self->m_smokerIndex.insert(m_smokers[index].id, index);
    }
    for (const QString &id : std::as_const(keys))
        self->findRecording(id);
    return keys;
}

// The pointer reaches into m_smokers, so it must not be kept past the next currentKeys() or
// forget().
const Smoker *SmokerListModel::smoker(const QString &id) const
{
    // The -1 marks an unknown id; the plain default of 0 would be the first smoker's place.
    const qsizetype index = m_smokerIndex.value(id, -1);
    if (index < 0 || index >= m_smokers.size())
        return nullptr;
    return &m_smokers[index];
}

void SmokerListModel::smokersChanged()
{
    // Comes first because it also refills the tables that rowValues reads. The refresh after
    // setKeys covers a smoker whose id stayed while its name or profile changed.
    const QStringList keys = currentKeys();
    setKeys(keys);
    refreshAll();
}

void SmokerListModel::findRecording(const QString &smokerID)
{
    // The old pair leaves both hashes before a new one enters, so an ended recording no longer
    // leads back to this smoker.
    if (const QString old = m_recording.take(smokerID); !old.isEmpty())
        m_smokerOfRecording.remove(old);
    if (const std::optional<Cook> recording = store()->activeCook(smokerID)) {
        m_recording.insert(smokerID, recording->id);
        m_smokerOfRecording.insert(recording->id, smokerID);
    }
}

void SmokerListModel::cooksChanged()
{
    const QSet<QString> changed = std::exchange(m_changedCooks, {});
    const FleetStore::CookMap &cooks = store()->cooks();
    QSet<QString> smokers;
    for (const QString &id : changed) {
        const auto found = cooks.constFind(id);
        // The smoker whose row shows this cook now, which can differ from the one the cook names.
        // It is read before findRecording alters the hash.
        const QString shownFor = m_smokerOfRecording.value(id);
        if (found == cooks.cend()) {
            // A recording that went: its smoker shows another, or none.
            if (!shownFor.isEmpty()) {
                findRecording(shownFor);
                smokers.insert(shownFor);
            }
            continue;
        }
        const QString &smokerID = found->smokerID;
        if (!shownFor.isEmpty() && shownFor != smokerID) {
            findRecording(shownFor);
            smokers.insert(shownFor);
        }
        // A reading for the cook already shown, still in a monitored state, skips the search. The
        // same cook ending, or another cook of this smoker changing, runs it.
        const QString shown = m_recording.value(smokerID);
        // A reading of the recording shown: only its row is read again.
        if (!(shown == id && isMonitoring(found->state)))
            findRecording(smokerID);
        smokers.insert(smokerID);
    }
    for (const QString &smokerID : std::as_const(smokers))
        refresh(smokerID);
}

QVariantList SmokerListModel::rowValues(const QString &key) const
{
    QVariantList values;
    // The order must match the role names given to the constructor: 9 values from the smoker, 9
    // from its recording and 1 for alerts make 19.
    values.reserve(19);
    const Smoker *shown = smoker(key);
    if (!shown) {
        values.resize(19);
        return values;
    }
    const TemperatureUnit unit = temperatureUnit(m_unit);
    auto cached = m_smokerRoles.constFind(key);
    if (cached == m_smokerRoles.cend()) {
        const QVariantList smokerRoles{shown->id,
                                       shown->name,
                                       shown->profile.modelName,
                                       shown->isOwner,
                                       shown->profile.summaryLine(unit),
                                       platform::json::rawValue(shown->grillPassword),
                                       scriptValue(shown->lastCookTitle),
                                       scriptValue(shown->lastCookDate),
                                       QVariant::fromValue(SmokerValue(*shown))};
        cached = m_smokerRoles.insert(key, smokerRoles);
    }
    values.append(*cached);

    const FleetStore::CookMap &cooks = store()->cooks();
    const auto recording = cooks.constFind(m_recording.value(key));
    if (recording == cooks.cend()) {
        values << QVariant() << false << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << QVariant()
               << QVariant();
    } else {
        // A recording can be without a reading: isRecording is then true while the four reading
        // roles stay undefined.
        const Reading *latest = recording->latestReading();
        values << recording->id << true << recording->title << platform::json::rawValue(recording->state)
               << QVariant::fromValue(StatusBadgeLook::of(recording->state))
               << (latest ? scriptValue(latest->grill) : QVariant())
               << (latest ? scriptValue(latest->setpoint) : QVariant())
               << (latest ? QVariant(degreesText(latest->grill, unit)) : QVariant())
               << (latest ? QVariant(scriptTime(latest->time)) : QVariant());
    }
    values << store()->hasTimeSensitiveAlert(key);
    return values;
}

} // namespace cinderly

#include "moc_SmokerListModel.cpp"
