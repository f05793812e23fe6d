/*
 * Implements the service interface without doing any work, so a store can be built without real
 * services behind it. Its tasks await nothing, throw nothing of their own and ignore their
 * arguments; those with a result return a default-made one. The only state is the borrowed live
 * service.
 */
#pragma once

#include "Cinderly/FleetStore/FleetService.h"

namespace cinderly {

// Answers every call at once with nothing, for a store that is only read: fixtures and benchmarks.
// A fixture may lend it a live service for the views that ask that one directly.
class IdleFleetService final : public FleetService
{
public:
    // The store is not kept, so no call made here can change it.
    void attach(FleetStoreInterface *) override {}
    // Null until a live service is lent, so callers must be ready for that.
    LiveService *liveService() const override { return m_live; }
    void setLiveService(LiveService *live) { m_live = live; }
    // The status is a default value and says nothing about a smoker having received the command.
    platform::Task<CommandStatus> sendCommand(QString, CommandKind, std::optional<std::int64_t>,
                                                        std::optional<double>) override { co_return {}; }
    platform::Task<void> saveCook(Cook) override { co_return; }
    platform::Task<void> stopCook(QString) override { co_return; }
    platform::Task<void> setAutoStopHours(QString, std::int64_t) override { co_return; }
    platform::Task<void> deleteMark(QString, QString) override { co_return; }
    platform::Task<AccountSettings> updateAccountSettings(std::optional<TemperatureUnit>,
                                                                    std::optional<std::int64_t>) override { co_return {}; }
    // Ends without giving the store any smokes: FleetStore::reloadSmokes then reports no failure
    // and the store's smokes stay as they were.
    platform::Task<void> listSmokes(bool) override { co_return; }
    platform::Task<void> replacePhases(QString, QList<SmokePhase>) override { co_return; }
    platform::Task<void> updateSmoke(QString, SmokeChanges) override { co_return; }
    platform::Task<void> deleteNote(QString, QString) override { co_return; }
    platform::Task<PendingNotesReport> flushNotes() override { co_return {}; }
    // No smoke is made, so the returned text must not be used to look one up.
    platform::Task<QString> createSmoke(SmokeDraft) override { co_return {}; }
    platform::Task<void> startPhase(QString, QString, std::optional<Date>) override { co_return; }
    platform::Task<void> finishSmoke(QString, std::optional<Date>) override { co_return; }
    platform::Task<void> deleteSmoke(QString) override { co_return; }
    platform::Task<void> saveFoods(QString, QList<FoodItem>) override { co_return; }
    platform::Task<QString> exportSmoke(QString) override { co_return {}; }
    platform::Task<QString> exportSmokeZip(QString) override { co_return {}; }
    platform::Task<void> addSmokeDevice(QString, std::optional<QString>, std::optional<QString>,
                                        std::optional<QString>) override { co_return; }
    platform::Task<void> updateSmokeDevice(QString, SmokeDevice) override { co_return; }
    platform::Task<void> stopSmokeDevice(QString, QString) override { co_return; }
    platform::Task<void> removeSmokeDevice(QString, QString, bool) override { co_return; }
    // The draft note is dropped, and the result describes no stored note.
    platform::Task<AddedNote> addNote(QString, NewNote) override { co_return {}; }
    platform::Task<void> deletePhoto(QString, QString) override { co_return; }
    platform::Task<void> updateNote(QString, QString, QString, std::optional<MarkPreset>, Date,
                                    QList<PreparedImage>, QList<SmokePhoto>) override
    {
        co_return;
    }
    platform::Task<Mark> addMark(QString, NewMark) override { co_return {}; }

private:
    // Not owned: whoever lends it must keep it alive for as long as it can be asked for here.
    LiveService *m_live = nullptr;
};

} // namespace cinderly
