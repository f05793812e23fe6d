/*
 * Stands in for the service in the store's tests: each request is written down first, then
 * answerOrFail waits, throws or runs duringCall, and only then does the method answer. A request
 * that fails is therefore still on record. Most requests leave a line of text in calls; those
 * whose arguments matter as values go into vectors of their own, some into both. The public fields
 * steer the answers and are read while a call runs, so a test can change them between calls or
 * during a delay.
 */
#pragma once

#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/LiveService/FleetStoreInterface.h"

#include "Platform/Tasks/Clock.h"

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace fleettest {

// A service that answers after `delay` on the test clock, or fails with `failure`, and records
// every call.
class FakeFleetService final : public cinderly::FleetService
{
public:
    struct SentCommand
    {
        QString smokerID;
        cinderly::CommandKind kind;
        std::optional<std::int64_t> probeIndex;
        std::optional<double> value;
    };

    explicit FakeFleetService(platform::Clock &clock) : m_clock(clock) {}

    // The pointer is only kept for tests to look at; the fake does not own it and never writes to
    // the store through it. A test that wants the store changed does so in duringCall.
    void attach(cinderly::FleetStoreInterface *store) override { attached = store; }

    platform::Task<cinderly::CommandStatus> sendCommand(QString smokerID, cinderly::CommandKind kind,
                                                        std::optional<std::int64_t> probeIndex,
                                                        std::optional<double> value) override
    {
        sentCommands.push_back({smokerID, kind, probeIndex, value});
        // Taken before the wait, because another command sent meanwhile would make the vector
        // longer. Two commands sent during one delay still get cmd-1 and cmd-2.
        const std::size_t number = sentCommands.size();
        co_await answerOrFail();
        // Echoes the request as a pending command. serviceNow is read here, after the wait, so a
        // test can move it while the command is in flight.
        co_return cinderly::CommandStatus{QStringLiteral("cmd-%1").arg(number), smokerID, kind, probeIndex, value,
                                          cinderly::CommandPhase::pending(), serviceNow};
    }
    platform::Task<void> saveCook(cinderly::Cook cook) override
    {
        // Goes into savedCooks and not into calls, so an empty calls list does not prove that no
        // cook was saved.
        savedCooks.push_back(cook);
        co_await answerOrFail();
    }
    platform::Task<void> stopCook(QString id) override
    {
        calls.push_back(QStringLiteral("stopCook ") + id);
        co_await answerOrFail();
    }
    platform::Task<void> setAutoStopHours(QString cookID, std::int64_t hours) override
    {
        calls.push_back(QStringLiteral("setAutoStopHours %1 %2").arg(cookID).arg(hours));
        co_await answerOrFail();
    }
    platform::Task<void> deleteMark(QString cookID, QString markID) override
    {
        calls.push_back(QStringLiteral("deleteMark %1 %2").arg(cookID, markID));
        co_await answerOrFail();
    }
    platform::Task<cinderly::AccountSettings> updateAccountSettings(std::optional<cinderly::TemperatureUnit> unit,
                                                                    std::optional<std::int64_t> hours) override
    {
        // Both values are kept as optionals, so a test can tell a setting left out from one that
        // was sent. The answer is accountAnswer, whatever was asked for.
        settingsRequests.push_back({unit, hours});
        co_await answerOrFail();
        co_return accountAnswer;
    }
    platform::Task<void> listSmokes(bool all) override
    {
        // Hands over no smokes; a test that needs some applies them to the store in duringCall.
        calls.push_back(all ? QStringLiteral("listSmokes all") : QStringLiteral("listSmokes"));
        co_await answerOrFail();
    }
    platform::Task<void> replacePhases(QString smokeID, QList<cinderly::SmokePhase> phases) override
    {
        // The phases are kept as values, while the line in calls shows where the request stands
        // among the others.
        replacedPhases.push_back(phases);
        calls.push_back(QStringLiteral("replacePhases ") + smokeID);
        co_await answerOrFail();
    }
    platform::Task<void> updateSmoke(QString smokeID, cinderly::SmokeChanges changes) override
    {
        smokeChanges.push_back(changes);
        calls.push_back(QStringLiteral("updateSmoke ") + smokeID);
        co_await answerOrFail();
    }
    platform::Task<void> deleteNote(QString smokeID, QString noteID) override
    {
        calls.push_back(QStringLiteral("deleteNote %1 %2").arg(smokeID, noteID));
        co_await answerOrFail();
    }
    platform::Task<QString> createSmoke(cinderly::SmokeDraft) override
    {
        // The draft is not recorded, and the answered id is the same for each smoke, so two
        // created smokes can't be told apart by it.
        calls.push_back(QStringLiteral("createSmoke"));
        co_await answerOrFail();
        co_return QStringLiteral("new-smoke");
    }
    platform::Task<void> startPhase(QString smokeID, QString phaseID, std::optional<cinderly::Date>) override
    {
        // The date is left out of the record, so a test can't check it here; finishSmoke does the
        // same.
        calls.push_back(QStringLiteral("startPhase %1 %2").arg(smokeID, phaseID));
        co_await answerOrFail();
    }
    platform::Task<void> finishSmoke(QString smokeID, std::optional<cinderly::Date>) override
    {
        calls.push_back(QStringLiteral("finishSmoke ") + smokeID);
        co_await answerOrFail();
    }
    platform::Task<void> deleteSmoke(QString smokeID) override
    {
        calls.push_back(QStringLiteral("deleteSmoke ") + smokeID);
        co_await answerOrFail();
    }
    platform::Task<void> saveFoods(QString smokeID, QList<cinderly::FoodItem>) override
    {
        calls.push_back(QStringLiteral("saveFoods ") + smokeID);
        co_await answerOrFail();
    }
    platform::Task<QString> exportSmoke(QString id) override
    {
        // Exports leave no record; the answer names the id, so smoke a gives /exports/a.json. No
        // file is written.
        co_await answerOrFail();
        co_return QStringLiteral("/exports/%1.json").arg(id);
    }
    platform::Task<QString> exportSmokeZip(QString id) override
    {
        co_await answerOrFail();
        co_return QStringLiteral("/exports/%1.zip").arg(id);
    }
    platform::Task<void> addSmokeDevice(QString smokeID, std::optional<QString> smokerID, std::optional<QString>,
                                        std::optional<QString>) override
    {
        // A missing smoker id becomes empty text, which leaves a space at the end: "addSmokeDevice
        // sm1 ". The other two optionals are not recorded.
        calls.push_back(QStringLiteral("addSmokeDevice %1 %2").arg(smokeID, smokerID.value_or(QString())));
        co_await answerOrFail();
    }
    platform::Task<void> updateSmokeDevice(QString smokeID, cinderly::SmokeDevice device) override
    {
        changedDevices.push_back(device);
        calls.push_back(QStringLiteral("updateSmokeDevice ") + smokeID);
        co_await answerOrFail();
    }
    platform::Task<void> stopSmokeDevice(QString smokeID, QString deviceID) override
    {
        calls.push_back(QStringLiteral("stopSmokeDevice %1 %2").arg(smokeID, deviceID));
        co_await answerOrFail();
    }
    platform::Task<void> removeSmokeDevice(QString smokeID, QString deviceID, bool deleteData) override
    {
        // The flag is spelled out, so removing d1 from sm1 with its data reads "removeSmokeDevice
        // sm1 d1 true".
        calls.push_back(QStringLiteral("removeSmokeDevice %1 %2 %3")
                            .arg(smokeID, deviceID, deleteData ? QStringLiteral("true") : QStringLiteral("false")));
        co_await answerOrFail();
    }
    platform::Task<cinderly::AddedNote> addNote(QString smokeID, cinderly::NewNote note) override
    {
        addedNotes.emplace_back(smokeID, note);
        co_await answerOrFail();
        co_return noteAnswer;
    }
    platform::Task<void> deletePhoto(QString smokeID, QString photoID) override
    {
        calls.push_back(QStringLiteral("deletePhoto %1 %2").arg(smokeID, photoID));
        co_await answerOrFail();
    }
    platform::Task<void> updateNote(QString smokeID, QString noteID, QString text, std::optional<cinderly::MarkPreset>,
                                    cinderly::Date, QList<cinderly::PreparedImage> photosToAdd,
                                    QList<cinderly::SmokePhoto> photosToRemove) override
    {
        // The first arg fills %1 to %3 and the next two the counts: text Hot with one photo added
        // and none removed gives "updateNote sm1 n1 Hot +1 -0". The preset and the date are not
        // recorded.
        calls.push_back(QStringLiteral("updateNote %1 %2 %3 +%4 -%5")
                            .arg(smokeID, noteID, text)
                            .arg(photosToAdd.size())
                            .arg(photosToRemove.size()));
        co_await answerOrFail();
    }
    platform::Task<cinderly::Mark> addMark(QString cookID, cinderly::NewMark mark) override
    {
        addedMarks.emplace_back(cookID, mark);
        // Counted from 1 and taken before the wait, so marks added meanwhile don't shift it.
        const std::size_t number = addedMarks.size();
        co_await answerOrFail();
        // Lets one mark of a series fail. With failAddMarkNumber at 2 the answers are mark-1,
        // notFound, mark-3: the failed mark keeps its number, as it was recorded first. duringCall
        // has already run by then.
        if (failAddMarkNumber == number)
            throw cinderly::ServiceError::notFound();
        cinderly::Mark stored;
        // A mark held back gets another id as well as isPending, so both have to follow the same
        // flag.
        stored.id = (marksPending ? QStringLiteral("pending-mark-%1") : QStringLiteral("mark-%1")).arg(number);
        stored.time = mark.time;
        stored.kind = mark.kind;
        stored.text = mark.text;
        stored.foodItemID = mark.foodItemID;
        stored.isPending = marksPending;
        co_return stored;
    }
    platform::Task<cinderly::PendingNotesReport> flushNotes() override
    {
        // Doesn't go through answerOrFail, so delay, the failures and duringCall have no effect on
        // it.
        ++flushes;
        co_return flushReport;
    }

    cinderly::FleetStoreInterface *attached = nullptr;
    // How long every call takes, on the test clock.
    std::chrono::milliseconds delay{0};
    // Every call fails with it while set.
    std::optional<cinderly::ServiceError> failure;
    // Every call fails with an error that is not the service's while set.
    bool foreignFailure = false;
    // Runs when a call succeeds, before it answers: the service storing what it changed.
    std::function<void()> duringCall;
    // The creation time the service gives a command: its own clock, not this machine's.
    cinderly::Date serviceNow{};
    cinderly::AccountSettings accountAnswer;
    cinderly::PendingNotesReport flushReport;

    std::vector<SentCommand> sentCommands;
    std::vector<cinderly::Cook> savedCooks;
    std::vector<std::pair<std::optional<cinderly::TemperatureUnit>, std::optional<std::int64_t>>> settingsRequests;
    std::vector<QList<cinderly::SmokePhase>> replacedPhases;
    std::vector<cinderly::SmokeChanges> smokeChanges;
    std::vector<cinderly::SmokeDevice> changedDevices;
    QStringList calls;
    // Answers each addNote unless a test replaces it, so notes added in a row share this entry id.
    cinderly::AddedNote noteAnswer{true, QStringLiteral("entry-1")};
    std::vector<std::pair<QString, cinderly::NewNote>> addedNotes;
    std::vector<std::pair<QString, cinderly::NewMark>> addedMarks;
    // Marks wait in the outbox while set.
    bool marksPending = false;
    // The mark of this number (counted from 1) fails.
    std::size_t failAddMarkNumber = 0;
    int flushes = 0;

private:
    // The order matters: the failures are looked at after the sleep, so one set while a call is in
    // flight still hits it. failure goes before foreignFailure, and duringCall runs only when
    // neither applies.
    platform::Task<void> answerOrFail()
    {
        // Without a delay the call finishes without the clock moving, so tests that set none need
        // not advance it for the answer.
        if (delay.count() > 0)
            co_await m_clock.sleep(delay);
        // Throws a copy and leaves the field set, so later calls fail too until a test resets it.
        if (failure)
            throw *failure;
        if (foreignFailure)
            throw std::runtime_error("disk full");
        if (duringCall)
            duringCall();
    }

    // Held by reference, so the clock has to outlive the service and its sleeping calls.
    platform::Clock &m_clock;
};

} // namespace fleettest
