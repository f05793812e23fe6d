/*
 * Queues pending actions in a file and checks which of them `replayPendingActions` sends, drops or
 * leaves waiting. Replays are started directly through `replay`, or indirectly by changing the
 * store's load problem or connection and running the pending tasks. What remains is read back from
 * the file with `readPendingActions`, and what was attempted is read from the fake service. The
 * file and the fake both outlast a table row, so the loops clear them or rely on what the previous
 * row left.
 */
#include "Records.h"
#include "StoreFixture.h"

#include "Cinderly/Domain/PendingActionQueue.h"

#include "TestSupport/EnvironmentVariable.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qfile.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using cinderly::MarkPreset;
using cinderly::PendingAction;
using fleettest::at;

namespace {

// A store loaded with one smoker whose cook ran from 10:00 to 14:00, and a queue file in a
// container of the test's own.
class ReplayTest : public fleettest::StoreFixture
{
protected:
    ReplayTest()
    {
        cinderly::Cook cook = fleettest::cook(u"cook-1"_s, u"s1"_s, cinderly::CookState::stopped, at(10));
        cook.stoppedAt = at(14);
        cook.foodItems = {cinderly::FoodItem{.id = u"food-1"_s, .foodType = u"custom"_s, .label = u"Pork butt"_s}};
        store->applyLoaded({fleettest::smoker(u"s1"_s, u"Back yard"_s)}, {cook}, {}, {}, std::nullopt);
    }
    // A mark names a smoker and a time but no cook, so the replay has to find the cook itself. The
    // default times used in the tests, 11:00 to 13:00, lie inside the loaded cook.
    static PendingAction mark(cinderly::Date createdAt, MarkPreset preset = MarkPreset::spritzed,
                              std::optional<QString> foodItemID = std::nullopt, const QString &smokerID = u"s1"_s)
    {
        return PendingAction{QUuid::createUuid(), createdAt, PendingAction::Mark{smokerID, preset, foodItemID}};
    }
    // Puts the cook into a smoke, so that its marks become notes on the smoke.
    void recordInSmoke()
    {
        // The link is the device's `cookID`: it equals the id of the loaded cook, and that makes
        // the cook part of this smoke.
        cinderly::Smoke smoke;
        smoke.id = u"smoke-1"_s;
        smoke.devices = {cinderly::SmokeDevice{.id = u"d1"_s, .smokerID = u"s1"_s, .cookID = u"cook-1"_s}};
        store->apply(smoke);
    }
    // `ASSERT_TRUE` needs a function returning void. When it fails it leaves only this helper, and
    // the test body goes on.
    void queue(const PendingAction &action) { ASSERT_TRUE(cinderly::appendPendingAction(action)); }
    // The handle is dropped, so tests judge a replay by its effects. Without a `service.delay`,
    // those effects are in place when this returns.
    void replay() { start(store->replayPendingActions()); }

    // Must be declared before `container`, whose initialiser uses its path. Members are destroyed
    // in reverse, so the folder also outlives the variable that points into it.
    testsupport::TemporaryFolder folder;
    testsupport::EnvironmentVariable container{"CINDERLY_SHARED_CONTAINER", QFile::encodeName(folder.filePath(u"group"_s))};
};

TEST_F(ReplayTest, NothingRunsUntilLoadedWithoutAProblemAndNotOffline)
{
    // One mark serves all three rows. The row that runs has to come last, because it empties the
    // queue that the other two expect to find full.
    queue(mark(at(11)));
    struct Row { const char *name; std::function<void(cinderly::FleetStore &)> set; bool runs; };
    const std::vector<Row> rows{
        {"offline", [](cinderly::FleetStore &s) { s.setConnection(cinderly::FleetStore::ClientConnection::offline(at(11))); }, false},
        {"a load problem", [](cinderly::FleetStore &s) { s.setLoadProblem(u"No network"_s); }, false},
        {"reconnecting", [](cinderly::FleetStore &s) { s.setConnection(cinderly::FleetStore::ClientConnection::reconnecting()); }, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.set(*store);
        replay();
        EXPECT_EQ(service.addedMarks.size(), row.runs ? 1u : 0u);
        EXPECT_EQ(cinderly::readPendingActions().size(), row.runs ? 0 : 1);
        store->setLoadProblem(std::nullopt);
        store->setConnection(cinderly::FleetStore::ClientConnection::online());
    }

    fleettest::FakeFleetService otherService{clock};
    // This store never gets `applyLoaded`, though it shares the clock and the queue file with the
    // fixture's store. Its replay must leave the mark where it is.
    cinderly::FleetStore notLoaded(otherService, cinderly::FleetStore::Environment{&clock, [this] { return wallNow; }});
    queue(mark(at(11)));
    start(notLoaded.replayPendingActions());
    EXPECT_TRUE(otherService.addedMarks.empty());
    EXPECT_EQ(cinderly::readPendingActions().size(), 1);
}

// A quick note queued while the service could not be reached goes as soon as the store can reach
// it again, without waiting for the window to be activated once more.
TEST_F(ReplayTest, AQueuedNoteGoesWhenTheStoreLoadsAfterAProblemOrTurnsOnlineFromOfflineOrUnreachable)
{
    using Connection = cinderly::FleetStore::ClientConnection;
    // `before` brings the store into a state and `after` makes the change under test; `replays`
    // says whether that change alone should carry the queued mark out.
    struct Row { const char *name; std::function<void(cinderly::FleetStore &)> before, after; bool replays; };
    const std::vector<Row> rows{
        {"loaded after a load problem", [](cinderly::FleetStore &s) { s.setLoadProblem(u"No network"_s); },
         [](cinderly::FleetStore &s) { s.applyLoaded(s.smokers(), s.cooks().values(), {}, {}, std::nullopt); }, true},
        {"online after offline", [](cinderly::FleetStore &s) { s.setConnection(Connection::offline(at(11))); },
         [](cinderly::FleetStore &s) { s.setConnection(Connection::online()); }, true},
        {"online after unreachable", [](cinderly::FleetStore &s) { s.setConnection({Connection::Unreachable{5}}); },
         [](cinderly::FleetStore &s) { s.setConnection(Connection::online()); }, true},
        {"online after reconnecting", [](cinderly::FleetStore &s) { s.setConnection(Connection::reconnecting()); },
         [](cinderly::FleetStore &s) { s.setConnection(Connection::online()); }, false},
        {"another load problem", [](cinderly::FleetStore &s) { s.setLoadProblem(u"No network"_s); },
         [](cinderly::FleetStore &s) { s.setLoadProblem(u"The service is down"_s); }, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        service.addedMarks.clear();
        row.before(*store);
        // Lets anything set off by `before` finish while the queue is still empty, so that only
        // `after` can account for a mark that goes out.
        platform::runPendingTasks();
        queue(mark(at(11)));
        row.after(*store);
        platform::runPendingTasks();
        EXPECT_EQ(service.addedMarks.size(), row.replays ? 1u : 0u);
        EXPECT_EQ(cinderly::readPendingActions().size(), row.replays ? 0 : 1);
        // These resets could set off a replay themselves. What is left in the queue is therefore
        // removed before the tasks run, or a mark from this row could still be sent.
        store->setLoadProblem(std::nullopt);
        store->setConnection(Connection::online());
        for (const PendingAction &left : cinderly::readPendingActions())
            cinderly::removePendingAction(left.id);
        platform::runPendingTasks();
    }

    // Both come at once while a replay runs: one replay carries each note out once.
    queue(mark(at(11)));
    queue(mark(at(12)));
    service.addedMarks.clear();
    service.delay = 1s;
    store->setLoadProblem(u"No network"_s);
    store->setConnection(Connection::offline(at(11)));
    store->setLoadProblem(std::nullopt);
    store->setConnection(Connection::online());
    replay();
    // Each answer takes 1 s, so two steps let both marks through even if the second is sent only
    // after the first was answered.
    advance(1s);
    advance(1s);
    EXPECT_EQ(service.addedMarks.size(), 2u);
    EXPECT_TRUE(cinderly::readPendingActions().isEmpty());
}

TEST_F(ReplayTest, EachActionIsTriedOnceAndSetpointStepsAreDroppedUnrun)
{
    // Queued first, so it also shows that a dropped action doesn't hold up the marks behind it.
    queue(PendingAction{QUuid::createUuid(), at(11), PendingAction::SetpointStep{u"s1"_s, 2}});
    queue(mark(at(11), MarkPreset::spritzed));
    queue(mark(at(12), MarkPreset::wrapped));
    queue(mark(at(13), MarkPreset::pulled));
    // The service refuses the second mark for good; the others still go, and nothing stays queued.
    service.failAddMarkNumber = 2;
    replay();
    // The fake records an attempt even when it refuses it. That is why three entries are expected
    // and why the third mark is at index 2 rather than 1.
    ASSERT_EQ(service.addedMarks.size(), 3u);
    EXPECT_EQ(service.addedMarks.at(0).second.kind, u"spritzed"_s);
    EXPECT_EQ(service.addedMarks.at(0).second.text, QString());
    // The mark keeps the time at which it was queued, not the time of the replay.
    EXPECT_EQ(service.addedMarks.at(0).second.time, at(11));
    EXPECT_EQ(service.addedMarks.at(2).second.kind, u"pulled"_s);
    EXPECT_TRUE(service.sentCommands.empty());
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, u"The quick note “Wrapped” for Back yard couldn't be added. "_s
                                        + cinderly::ServiceError::notFound().errorDescription());
    EXPECT_TRUE(cinderly::readPendingActions().isEmpty());
}

// A note the user wrote in the widget leaves the queue only once it is safe or refused for good:
// a failure that may pass keeps it, quietly, for the next replay.
TEST_F(ReplayTest, AMarkThatFailedInAWayThatMayPassWaitsQuietlyForTheNextReplay)
{
    using cinderly::ServiceError;
    struct Row { const char *name; ServiceError failure; bool kept; };
    const std::vector<Row> rows{
        {"offline", ServiceError::offline(), true},
        {"the service unreachable", ServiceError::unreachable(), true},
        {"the service's own fault", ServiceError::serverError(), true},
        {"a full disk", ServiceError::notStoredOnDevice(platform::FileWriteProblem::noSpace, u"x"_s), true},
        {"a queue this device cannot write",
         ServiceError::notStoredOnDevice(std::nullopt, u"This note could not be saved on this device. Try again."_s), true},
        {"the smoke gone", ServiceError::message(u"This smoke was deleted."_s), false},
        {"the cook gone", ServiceError::notFound(), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        for (const PendingAction &left : cinderly::readPendingActions())
            cinderly::removePendingAction(left.id);
        store->setToast(std::nullopt);
        service.addedMarks.clear();
        const PendingAction action = mark(at(12), MarkPreset::wrapped);
        queue(action);
        service.failure = row.failure;
        // Two replays tell the outcomes apart: a kept mark is tried twice, while a refused one
        // leaves the queue after the first try and the second replay finds nothing.
        replay();
        replay();
        service.failure.reset();

        EXPECT_EQ(service.addedMarks.size(), row.kept ? 2u : 1u);
        if (row.kept) {
            EXPECT_EQ(cinderly::readPendingActions(), QList<PendingAction>{action});
            EXPECT_FALSE(store->toast()) << "no toast at every refresh";
            // The failure is gone now, so this third attempt succeeds and takes the mark off the
            // queue.
            replay();
            EXPECT_EQ(service.addedMarks.size(), 3u);
        } else {
            ASSERT_TRUE(store->toast());
            EXPECT_EQ(store->toast()->text,
                      u"The quick note “Wrapped” for Back yard couldn't be added. "_s + row.failure.errorDescription());
        }
        EXPECT_TRUE(cinderly::readPendingActions().isEmpty());
    }
}

TEST_F(ReplayTest, AMarkBelongsToTheCookThatRanWhenItWasQueued)
{
    // The cook runs from 10:00 to 14:00. A mark at 9:59:30 still counts as its own, one at 9:58:30
    // doesn't, so the allowance before the start lies between 30 and 90 seconds. One second after
    // the stop is already too late.
    struct Row { const char *name; cinderly::Date createdAt; bool replayed; };
    const std::vector<Row> rows{
        {"30 seconds before the start", at(10) - 30s, true},
        {"90 seconds before the start", at(10) - 90s, false},
        {"after the stop", at(14) + 1s, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        service.addedMarks.clear();
        queue(mark(row.createdAt));
        replay();
        EXPECT_EQ(service.addedMarks.size(), row.replayed ? 1u : 0u);
        // A mark that fits no cook is removed too, and without a toast, unlike one that the
        // service refuses.
        EXPECT_TRUE(cinderly::readPendingActions().isEmpty());
        EXPECT_FALSE(store->toast());
    }
}

TEST_F(ReplayTest, AMarkOnACookOfASmokeBecomesANoteNamedForItsFood)
{
    recordInSmoke();
    queue(mark(at(11), MarkPreset::wrapped, u"food-1"_s));
    // `MarkPreset::note` stands for a plain note, so it arrives without a preset. With no food
    // item either, its text stays empty.
    queue(mark(at(12), MarkPreset::note));
    replay();
    EXPECT_TRUE(service.addedMarks.empty());
    ASSERT_EQ(service.addedNotes.size(), 2u);
    EXPECT_EQ(service.addedNotes.at(0).first, u"smoke-1"_s);
    // The text is the label of the food item whose id the mark carries, looked up in the loaded
    // cook.
    EXPECT_EQ(service.addedNotes.at(0).second.text, u"Pork butt"_s);
    EXPECT_EQ(service.addedNotes.at(0).second.preset, MarkPreset::wrapped);
    EXPECT_EQ(service.addedNotes.at(0).second.time, at(11));
    EXPECT_EQ(service.addedNotes.at(1).second.preset, std::nullopt);
    EXPECT_EQ(service.addedNotes.at(1).second.text, QString());
}

TEST_F(ReplayTest, WhatIsAppendedDuringAReplayWaitsForTheNextAndASecondCallReturnsAtOnce)
{
    queue(mark(at(11)));
    service.delay = 1s;
    replay();
    // The widget appends while the first mark is on its way.
    const PendingAction appended = mark(at(12));
    queue(appended);
    // The first replay is still waiting for its answer, so this call must neither send the first
    // mark again nor pick up the appended one.
    replay();
    advance(1s);
    EXPECT_EQ(service.addedMarks.size(), 1u);
    // The finished replay may take only its own mark out of the file. Writing back the list it
    // started with would lose what the widget appended meanwhile.
    EXPECT_EQ(cinderly::readPendingActions(), QList<PendingAction>{appended});

    replay();
    advance(1s);
    EXPECT_EQ(service.addedMarks.size(), 2u);
    EXPECT_TRUE(cinderly::readPendingActions().isEmpty());
}

} // namespace
