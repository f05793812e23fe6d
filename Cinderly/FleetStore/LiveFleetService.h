/*
 * Joins two services behind the one interface the store knows, so the store need not know which of
 * them handles a call. The object holds two references and no other state, and the coroutines
 * declared here read those references only to start the inner task.
 */
#pragma once

#include "Cinderly/FleetStore/FleetService.h"

namespace cinderly {

// Forward declarations are enough, since the header only stores references and takes an address.
class LiveService;
class SmokeService;

// The store's service in the application: the live service and its smoke operations. It only hands
// their tasks on and touches nothing after an await, so it may go with the services while the store
// still waits on one of them.
class LiveFleetService final : public FleetService
{
public:
    // Takes no ownership. Both services must be alive whenever a call is made, and they cannot be
    // exchanged afterwards.
    LiveFleetService(LiveService &live, SmokeService &smokes) : m_live(live), m_smokes(smokes) {}

    // Hands the store to both services; until then neither has received one from this object.
    void attach(FleetStoreInterface *store) override;
    // Never null, unlike the idle service's answer. A const method may return a mutable pointer
    // here because constness does not extend through a reference member.
    LiveService *liveService() const override { return &m_live; }
    // Parameters are taken by value here and below because a coroutine keeps its own copies in its
    // frame; a reference could outlive the caller's object while the task is suspended.
    platform::Task<CommandStatus> sendCommand(QString smokerID, CommandKind kind, std::optional<std::int64_t> probeIndex,
                                              std::optional<double> value) override;
    platform::Task<void> saveCook(Cook cook) override;
    platform::Task<void> stopCook(QString id) override;
    platform::Task<void> setAutoStopHours(QString cookID, std::int64_t hours) override;
    platform::Task<void> deleteMark(QString cookID, QString markID) override;
    platform::Task<AccountSettings> updateAccountSettings(std::optional<TemperatureUnit> unit,
                                                          std::optional<std::int64_t> defaultAutoStopHours) override;
    // The smokes themselves are not part of the result, so a caller reads them from the store.
    platform::Task<void> listSmokes(bool all) override;
    platform::Task<void> replacePhases(QString smokeID, QList<SmokePhase> phases) override;
    platform::Task<void> updateSmoke(QString smokeID, SmokeChanges changes) override;
    platform::Task<void> deleteNote(QString smokeID, QString noteID) override;
    platform::Task<PendingNotesReport> flushNotes() override;
    platform::Task<QString> createSmoke(SmokeDraft draft) override;
    // The time is optional, and an unset one is passed through unset.
    platform::Task<void> startPhase(QString smokeID, QString phaseID, std::optional<Date> at) override;
    platform::Task<void> finishSmoke(QString smokeID, std::optional<Date> at) override;
    platform::Task<void> deleteSmoke(QString smokeID) override;
    platform::Task<void> saveFoods(QString smokeID, QList<FoodItem> foods) override;
    platform::Task<QString> exportSmoke(QString id) override;
    platform::Task<QString> exportSmokeZip(QString id) override;
    platform::Task<void> addSmokeDevice(QString smokeID, std::optional<QString> smokerID,
                                        std::optional<QString> startPhaseID, std::optional<QString> stopPhaseID) override;
    platform::Task<void> updateSmokeDevice(QString smokeID, SmokeDevice device) override;
    platform::Task<void> stopSmokeDevice(QString smokeID, QString deviceID) override;
    platform::Task<void> removeSmokeDevice(QString smokeID, QString deviceID, bool deleteData) override;
    platform::Task<AddedNote> addNote(QString smokeID, NewNote note) override;
    platform::Task<void> deletePhoto(QString smokeID, QString photoID) override;
    // Photos to add are prepared images, while those to remove are photos the note already has,
    // hence the two types.
    platform::Task<void> updateNote(QString smokeID, QString noteID, QString text, std::optional<MarkPreset> preset,
                                    Date time, QList<PreparedImage> photosToAdd,
                                    QList<SmokePhoto> photosToRemove) override;
    platform::Task<Mark> addMark(QString cookID, NewMark mark) override;
    platform::Task<void> loadSmoke(QString smokeID) override;
    platform::Task<QList<PreviousSmoke>> previousSmokes(QString foodType, std::optional<QString> excludingCookID) override;
    platform::Task<QString> copySmoke(QString smokeID, ScheduleAnchor anchor, Date at, QString timeZoneID) override;

private:
    // Reference members also rule out assigning one of these objects to another.
    LiveService &m_live;
    SmokeService &m_smokes;
};

} // namespace cinderly
