/*
 * Replaces the real service under a FleetStore in the editor tests. A test sets failure,
 * newSmokeID or previous, lets an editor act, and then reads what was recorded. Calls that record
 * do so before they can fail, so a rejected call still leaves its entry. The remaining overrides
 * finish with an empty result and ignore failure.
 */
#pragma once

#include "Cinderly/FleetStore/FleetService.h"

#include <optional>
#include <vector>

namespace editortest {

// A fleet service that records what the editors send and answers at once, or fails with
// `failure` while it is set.
class EditorService final : public cinderly::FleetService
{
public:
    // Stays set after it has been thrown, so later calls that go through answer() fail too until
    // the test resets it.
    std::optional<cinderly::ServiceError> failure;
    // Returned by both createSmoke and copySmoke.
    QString newSmokeID = QStringLiteral("smoke-new");
    // Returned whatever food type is asked for; the type itself goes into previousQueries.
    QList<cinderly::PreviousSmoke> previous;

    // These lists grow by one entry per call, in call order, and nothing here clears them. A test
    // that acts twice finds the latest call at the back.
    std::vector<cinderly::SmokeDraft> createdDrafts;
    std::vector<QList<cinderly::SmokePhase>> replacedPhases;
    std::vector<cinderly::SmokeChanges> changes;
    std::vector<QList<cinderly::FoodItem>> savedFoods;
    // Holds just the requested times, with nullopt where the call gave none; the smoke and phase
    // ids are not kept.
    std::vector<std::optional<cinderly::Date>> startedPhases;
    // An entry of nullopt is a device added without a smoker.
    std::vector<std::optional<QString>> addedSmokers;
    std::vector<cinderly::Date> copies;
    std::vector<QString> loads;
    std::vector<QString> previousQueries;

    // The store is not remembered, so no call here changes it. Its contents have to come from the
    // test, for example through StoreFixture::setSmokers.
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
    platform::Task<void> replacePhases(QString, QList<cinderly::SmokePhase> phases) override
    {
        replacedPhases.push_back(phases);
        answer();
        co_return;
    }
    platform::Task<void> updateSmoke(QString, cinderly::SmokeChanges change) override
    {
        changes.push_back(change);
        answer();
        co_return;
    }
    platform::Task<void> deleteNote(QString, QString) override { co_return; }
    platform::Task<cinderly::PendingNotesReport> flushNotes() override { co_return {}; }
    platform::Task<QString> createSmoke(cinderly::SmokeDraft draft) override
    {
        createdDrafts.push_back(draft);
        answer();
        co_return newSmokeID;
    }
    platform::Task<void> startPhase(QString, QString, std::optional<cinderly::Date> at) override
    {
        startedPhases.push_back(at);
        answer();
        co_return;
    }
    // Unlike startPhase, this neither records the time nor looks at failure.
    platform::Task<void> finishSmoke(QString, std::optional<cinderly::Date>) override { co_return; }
    platform::Task<void> deleteSmoke(QString) override { co_return; }
    platform::Task<void> saveFoods(QString, QList<cinderly::FoodItem> foods) override
    {
        savedFoods.push_back(foods);
        answer();
        co_return;
    }
    platform::Task<QString> exportSmoke(QString) override { co_return {}; }
    platform::Task<QString> exportSmokeZip(QString) override { co_return {}; }
    platform::Task<void> addSmokeDevice(QString, std::optional<QString> smokerID, std::optional<QString>,
                                        std::optional<QString>) override
    {
        addedSmokers.push_back(smokerID);
        answer();
        co_return;
    }
    platform::Task<void> updateSmokeDevice(QString, cinderly::SmokeDevice) override { co_return; }
    platform::Task<void> stopSmokeDevice(QString, QString) override { co_return; }
    platform::Task<void> removeSmokeDevice(QString, QString, bool) override { co_return; }
    platform::Task<cinderly::AddedNote> addNote(QString, cinderly::NewNote) override { co_return {}; }
    platform::Task<void> deletePhoto(QString, QString) override { co_return; }
    platform::Task<void> updateNote(QString, QString, QString, std::optional<cinderly::MarkPreset>, cinderly::Date,
                                    QList<cinderly::PreparedImage>, QList<cinderly::SmokePhoto>) override
    {
        co_return;
    }
    platform::Task<cinderly::Mark> addMark(QString, cinderly::NewMark) override { co_return {}; }
    // Records the id but skips answer(), so a load succeeds even while failure is set. A test can
    // therefore fail a save without also failing a load.
    platform::Task<void> loadSmoke(QString id) override
    {
        loads.push_back(id);
        co_return;
    }
    // With failure set, the query is recorded but the list is not returned.
    platform::Task<QList<cinderly::PreviousSmoke>> previousSmokes(QString foodType, std::optional<QString>) override
    {
        previousQueries.push_back(foodType);
        answer();
        co_return previous;
    }
    // Of the arguments only the new time is kept, so a test can check when the copy was scheduled
    // but not which smoke was copied.
    platform::Task<QString> copySmoke(QString, cinderly::ScheduleAnchor, cinderly::Date at, QString) override
    {
        copies.push_back(at);
        answer();
        co_return newSmokeID;
    }

private:
    // Called from inside the coroutines, so the exception goes to the Task's promise. It throws a
    // copy and leaves failure untouched.
    void answer() const
    {
        if (failure)
            throw *failure;
    }
};

} // namespace editortest
