/*
 * Runs FleetActions against the fixture's store and service and checks the ActionResult that each
 * call returns. A call hands back its result at once; settle then drives the pending tasks until
 * it stops running, and only after that are outcome, failure sentence, new id or value read. The
 * cases cover service errors, unreadable input, a store that goes away and who owns the result.
 */
#include "Records.h"
#include "StoreFixture.h"

#include "Cinderly/Fleet/FleetActions.h"
#include "Cinderly/Fleet/RecordValues.h"

#include "TestSupport/RunTask.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace fleettest {
namespace {

using cinderly::ActionResult;
using cinderly::CookState;
using cinderly::FleetActions;
using cinderly::ServiceError;

class Actions : public StoreFixture
{
protected:
    Actions() { actions.setStore(store.get()); }

    // Waits for the result to settle, letting the store's tasks and the test clock run.
    static void settle(ActionResult *result)
    {
        // ASSERT needs a function that returns void, and a failure here leaves settle, not the
        // test that called it.
        ASSERT_TRUE(result);
        ASSERT_TRUE(testsupport::waitUntil([&] {
            // The tasks are run on every poll, because the result can't progress while the test
            // merely waits.
            platform::runPendingTasks();
            return !result->running();
        }));
    }

    // Puts one loaded smoke in the store, with a phase named Smoke and a device named Left. Those
    // names are what the failure sentences below begin with, so renaming them here changes the
    // expected texts.
    void withSmoke()
    {
        cinderly::Smoke smoke;
        smoke.id = u"sm1"_s;
        smoke.isLoaded = true;
        smoke.phases = {cinderly::SmokePhase{u"p1"_s, cinderly::PhaseKind::smoke, u"Smoke"_s, 3600, std::nullopt}};
        smoke.devices = {cinderly::SmokeDevice{u"d1"_s, 0, u"smoker"_s, u"Left"_s, u"Smoker"_s, u"s1"_s, std::nullopt,
                                                std::nullopt, std::nullopt, cinderly::DeviceState::scheduled,
                                                std::nullopt, std::nullopt, std::nullopt}};
        store->apply(smoke);
    }

    FleetActions actions;
};

TEST_F(Actions, FailuresSettleWithTheSentenceTheUserReads)
{
    withSmoke();
    store->applyLoaded({smoker(u"s1"_s)}, {cook(u"c1"_s, u"s1"_s, CookState::live, cinderly::Date())}, {}, {}, std::nullopt);
    // From here on the service's calls fail with this message. The cases share one smoke, and the
    // later ones can still find it because the deletion that runs first fails too.
    service.failure = ServiceError::message(u"The server said no."_s);
    struct Case
    {
        const char *name;
        std::function<ActionResult *()> start;
        QString failure;
    };
    // Some actions put their own sentence before the service's message, naming the phase or device
    // concerned; auto-stop hours, a new smoke and the reload pass the message on alone.
    const std::vector<Case> cases = {
        {"deleting a smoke", [&] { return actions.deleteSmoke(u"sm1"_s); }, u"Nothing was deleted. The server said no."_s},
        {"starting a phase", [&] { return actions.startPhase(u"sm1"_s, u"p1"_s, QVariant()); },
         u"Smoke didn't start. The server said no."_s},
        {"stopping a device", [&] { return actions.stopSmokeDevice(u"sm1"_s, u"d1"_s); },
         u"Left didn't stop. The server said no."_s},
        {"removing a device", [&] { return actions.removeSmokeDevice(u"sm1"_s, u"d1"_s, false); },
         u"Left wasn't removed. The server said no."_s},
        {"auto-stop hours", [&] { return actions.setAutoStopHours(u"c1"_s, 12); }, u"The server said no."_s},
        {"the account's unit", [&] { return actions.updateAccountSettings(u"C"_s, QVariant()); },
         u"The temperature unit didn't change. The server said no."_s},
        {"a new smoke", [&] { return actions.createSmoke({{u"title"_s, u"Brisket"_s}}); }, u"The server said no."_s},
        {"the smokes' reload", [&] { return actions.reloadSmokes(); }, u"The server said no."_s},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        ActionResult *result = each.start();
        // The result must still be running when the call returns, as the error arrives only once
        // the tasks run.
        EXPECT_TRUE(result->running());
        settle(result);
        EXPECT_EQ(result->outcome(), u"failed"_s);
        EXPECT_EQ(result->failure(), each.failure);
        delete result;
    }
}

TEST_F(Actions, AnswersCarryTheNewIDOrTheValue)
{
    withSmoke();
    ActionResult *created = actions.createSmoke({{u"title"_s, u"Brisket"_s}, {u"when"_s, u"now"_s}});
    settle(created);
    EXPECT_TRUE(created->succeeded());
    EXPECT_EQ(created->newID(), u"new-smoke"_s);
    EXPECT_TRUE(created->failure().isEmpty());

    ActionResult *exported = actions.exportSmoke(u"sm1"_s);
    settle(exported);
    EXPECT_EQ(exported->value(), u"/exports/sm1.json"_s);

    store->setSmokers({smoker(u"s1"_s)});
    ActionResult *sent = actions.sendCommand(u"s1"_s, u"light"_s, QVariant(), 1);
    settle(sent);
    ASSERT_TRUE(sent->succeeded());
    // The action has succeeded while the command itself is still pending, so success doesn't mean
    // that the smoker has carried it out.
    const auto status = sent->value().value<cinderly::CommandStatusValue>();
    EXPECT_EQ(status.kind(), u"light"_s);
    EXPECT_EQ(status.phase(), u"pending"_s);
    delete created;
    delete exported;
    delete sent;
}

TEST_F(Actions, InputThatCannotBeReadIsRefusedWithASentenceAndNothingIsSent)
{
    struct Case
    {
        const char *name;
        std::function<ActionResult *()> start;
        QString failure;
    };
    // The sentence names the value that couldn't be read, with its path when it is nested: the
    // kind of the first phase is reported as phases[0].kind. Whole numbers are required for
    // counts, so 2.5 is refused rather than rounded.
    const std::vector<Case> cases = {
        {"a draft's timing", [&] { return actions.createSmoke({{u"when"_s, u"tomorrow"_s}}); },
         u"The value of when can't be used."_s},
        {"a phase's kind",
         [&] { return actions.createSmoke({{u"phases"_s, QVariantList{QVariantMap{{u"kind"_s, u"braise"_s}}}}}); },
         u"The value of phases[0].kind can't be used."_s},
        {"a time", [&] { return actions.finishSmoke(u"sm1"_s, u"noon"_s); }, u"The value of at can't be used."_s},
        {"a unit", [&] { return actions.setGrillUnit(u"s1"_s, u"K"_s); }, u"The value of unit can't be used."_s},
        {"a command", [&] { return actions.sendCommand(u"s1"_s, u"boost"_s, QVariant(), QVariant()); },
         u"The value of kind can't be used."_s},
        {"a preset", [&] { return actions.addMark(u"c1"_s, u"braised"_s, QString(), QVariant(), QVariant()); },
         u"The value of preset can't be used."_s},
        {"a fractional count", [&] { return actions.updateAccountSettings(QVariant(), 2.5); },
         u"The value of defaultAutoStopHours can't be used."_s},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        ActionResult *result = each.start();
        settle(result);
        EXPECT_EQ(result->outcome(), u"failed"_s);
        EXPECT_EQ(result->failure(), each.failure);
        delete result;
    }
    // All three records of the service stay empty, which shows that the input is refused before a
    // request goes out.
    EXPECT_TRUE(service.calls.empty());
    EXPECT_TRUE(service.sentCommands.empty());
    EXPECT_TRUE(service.settingsRequests.empty());
}

TEST_F(Actions, AStoreThatGoesAwayCancelsItsActionsWithoutASentence)
{
    withSmoke();
    // The long delay keeps the deletion under way, and running the pending tasks lets it start, so
    // that the store goes away in the middle of it.
    service.delay = std::chrono::seconds(30);
    ActionResult *deleting = actions.deleteSmoke(u"sm1"_s);
    platform::runPendingTasks();
    EXPECT_TRUE(deleting->running());
    // The actions still point to this store and are not told that it is going. The running result
    // has to end as cancelled with no sentence, and later calls have to notice that the store is
    // gone.
    store.reset();
    settle(deleting);
    EXPECT_EQ(deleting->outcome(), u"cancelled"_s);
    EXPECT_TRUE(deleting->failure().isEmpty());
    // Without a store nothing starts; it fails as signed out.
    ActionResult *orphan = actions.deleteSmoke(u"sm1"_s);
    settle(orphan);
    EXPECT_EQ(orphan->failure(), ServiceError::notConnected().errorDescription());
    delete deleting;
    delete orphan;
}

TEST_F(Actions, TheLiveServicesOperationsNeedALiveServiceBehindTheStore)
{
    // The store is present here, but the service behind it is not the live one, so linking fails
    // with the same error as having no store at all.
    ActionResult *linking = actions.linkPitBoss(u"ada@example.com"_s, u"secret"_s);
    settle(linking);
    EXPECT_EQ(linking->failure(), ServiceError::notConnected().errorDescription());
    delete linking;
}

TEST_F(Actions, AResultThatNoScriptHoldsStaysWithTheActions)
{
    withSmoke();
    // The parent is checked before and after settling, because finishing must not release the
    // result. It is not deleted here as in the other tests: as a child of actions, it goes when
    // they do.
    QPointer<ActionResult> result = actions.deleteSmoke(u"sm1"_s);
    EXPECT_EQ(result->parent(), &actions);
    settle(result.data());
    EXPECT_EQ(result->parent(), &actions);
}

} // namespace
} // namespace fleettest
