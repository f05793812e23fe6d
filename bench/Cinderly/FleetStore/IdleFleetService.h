/*
 * Gives a FleetStore a service to be built on whose operations have no effect. The store pointer
 * passed to attach is dropped, so nothing here can change the store, and its contents come from
 * the benchmark's own calls. The asynchronous methods are coroutines that keep no state between
 * calls: each body is a single co_return, with a value-initialised result where the task carries
 * one.
 */
#pragma once

#include "Cinderly/FleetStore/FleetService.h"

namespace benchfleet {

// Answers every call at once with nothing: the benchmarks only read the store.
class IdleFleetService final : public cinderly::FleetService
{
public:
    // With no pointer kept, this class never calls back into the store and sets no condition on
    // which of the two is destroyed first.
    void attach(cinderly::FleetStoreInterface *) override {}
    platform::Task<cinderly::CommandStatus> sendCommand(QString, cinderly::CommandKind, std::optional<std::int64_t>,
                                                        std::optional<double>) override { co_return {}; }
    platform::Task<void> saveCook(cinderly::Cook) override { co_return; }
    platform::Task<void> stopCook(QString) override { co_return; }
    platform::Task<void> setAutoStopHours(QString, std::int64_t) override { co_return; }
    platform::Task<void> deleteMark(QString, QString) override { co_return; }
    platform::Task<cinderly::AccountSettings> updateAccountSettings(std::optional<cinderly::TemperatureUnit>,
                                                                    std::optional<std::int64_t>) override { co_return {}; }
    platform::Task<void> listSmokes(bool) override { co_return; }
    platform::Task<void> replacePhases(QString, QList<cinderly::SmokePhase>) override { co_return; }
    platform::Task<void> updateSmoke(QString, cinderly::SmokeChanges) override { co_return; }
    platform::Task<void> deleteNote(QString, QString) override { co_return; }
    platform::Task<cinderly::PendingNotesReport> flushNotes() override { co_return {}; }
    // The id comes back as a null QString, whatever the draft holds, so it can't be used to look
    // up a smoke.
    platform::Task<QString> createSmoke(cinderly::SmokeDraft) override { co_return {}; }
    platform::Task<void> startPhase(QString, QString, std::optional<cinderly::Date>) override { co_return; }
    platform::Task<void> finishSmoke(QString, std::optional<cinderly::Date>) override { co_return; }
    platform::Task<void> deleteSmoke(QString) override { co_return; }
    platform::Task<void> saveFoods(QString, QList<cinderly::FoodItem>) override { co_return; }
    platform::Task<QString> exportSmoke(QString) override { co_return {}; }
    platform::Task<QString> exportSmokeZip(QString) override { co_return {}; }
    platform::Task<void> addSmokeDevice(QString, std::optional<QString>, std::optional<QString>,
                                        std::optional<QString>) override { co_return; }
    platform::Task<void> updateSmokeDevice(QString, cinderly::SmokeDevice) override { co_return; }
    platform::Task<void> stopSmokeDevice(QString, QString) override { co_return; }
    platform::Task<void> removeSmokeDevice(QString, QString, bool) override { co_return; }
    platform::Task<cinderly::AddedNote> addNote(QString, cinderly::NewNote) override { co_return {}; }
    platform::Task<void> deletePhoto(QString, QString) override { co_return; }
    // The bare co_return has to stay: it alone makes the body a coroutine, and without it the
    // function would run off its end without returning its Task, which is undefined behaviour.
    platform::Task<void> updateNote(QString, QString, QString, std::optional<cinderly::MarkPreset>, cinderly::Date,
                                    QList<cinderly::PreparedImage>, QList<cinderly::SmokePhoto>) override
    {
        co_return;
    }
    // Yields a default Mark, not one built from the NewMark passed in.
    platform::Task<cinderly::Mark> addMark(QString, cinderly::NewMark) override { co_return {}; }
};

} // namespace benchfleet
