/*
 * Checks how the store turns a user's changes to a grill into commands and which status it shows
 * for them. Setpoint choices are first held as a draft, so that quick steps go out as one send;
 * then a sending record stands in until the service's answer or a failure takes its place. One
 * status is kept per smoker, kind and probe, and the setpoint shown comes from it or from the
 * latest reading. Probe targets are saved with the cook, and also sent as a command where the
 * grill's controller keeps them. Time passes only when a test advances it.
 */
#include "Records.h"
#include "StoreFixture.h"

#include "Cinderly/Domain/FoodItem.h"

#include <chrono>

namespace fleettest {
namespace {

using namespace std::chrono_literals;
using cinderly::CommandKind;
using cinderly::CommandPhase;
using cinderly::CommandStatus;
using cinderly::CookState;
using cinderly::FleetStore;
using cinderly::ServiceError;

const QString grill = QStringLiteral("s7");

// A grill at 225 °F that accepts 180 to 500 in steps of 5, recording one cook.
class Commands : public StoreFixture
{
protected:
    // The grill's 225 is known through the recording cook's reading alone, so a test that stops
    // this cook also takes away the setpoint to step from. The change count is zeroed after the
    // load to leave out the setup.
    Commands()
    {
        cinderly::Smoker made = smoker(grill);
        made.profile.setpointMin = 180;
        made.profile.setpointMax = 500;
        made.profile.setpointStep = 5;
        // Probe 1 is the one whose target the controller keeps. The plain channel beside it does
        // not have that, so setting its target sends no command.
        cinderly::ProbeChannel held;
        held.index = 1;
        held.controllerHoldsTarget = true;
        made.profile.probes = {cinderly::ProbeChannel{}, held};
        cinderly::Cook recording = cook(QStringLiteral("c1"), grill, CookState::live, at(10));
        cinderly::Reading reading;
        // Later tests set confirmation times around this one: a setpoint confirmed at 12 is newer
        // than this reading and wins over it.
        reading.time = at(11);
        reading.setpoint = 225;
        recording.readings.append(reading);
        store->applyLoaded({made}, {recording}, {}, {}, std::nullopt);
        onChangeCalls = 0;
    }

    // Gives a copy of the status, or nothing when the key has none. The defaults ask for the
    // setpoint, whose key has no probe.
    std::optional<CommandStatus> held(CommandKind kind = CommandKind::setpoint,
                                      std::optional<std::int64_t> probe = std::nullopt) const
    {
        const auto found = store->commands().constFind(FleetStore::commandKey(grill, kind, probe));
        if (found == store->commands().cend())
            return std::nullopt;
        return *found;
    }

    // A status as the service reports it. Its id must not begin with "draft-" or "sending-", which
    // mark the store's own records, and its value is 250 throughout.
    CommandStatus serviceStatus(const QString &id, CommandPhase phase, cinderly::Date createdAt) const
    {
        return CommandStatus{id, grill, CommandKind::setpoint, std::nullopt, 250, phase, createdAt};
    }
};

TEST_F(Commands, KeysNameSmokerKindAndProbe)
{
    // A command without a probe has "-" in the last place, so it cannot be mistaken for one that
    // names a probe.
    EXPECT_EQ(FleetStore::commandKey(grill, CommandKind::setpoint, std::nullopt), QStringLiteral("s7|setpoint|-"));
    EXPECT_EQ(FleetStore::commandKey(grill, CommandKind::probeTarget, 2), QStringLiteral("s7|probeTarget|2"));
}

TEST_F(Commands, QuickStepsAreGatheredIntoOneSendOfTheLastValue)
{
    // From 225 in steps of 5, the three calls lead to 230, 235 and 240.
    auto first = start(store->stepSetpoint(grill, 1));
    advance(200ms);
    auto second = start(store->stepSetpoint(grill, 1));
    advance(200ms);
    auto third = start(store->stepSetpoint(grill, 1));

    // The earlier calls end as soon as a newer step cuts their gathering short.
    ASSERT_TRUE(first.isFinished());
    ASSERT_TRUE(first.result());
    EXPECT_TRUE(first.result()->id.startsWith(u"draft-"));
    // The first call ended when the second step came in, so it answers with the draft that
    // replaced its own: 235 and not 230.
    EXPECT_EQ(first.result()->value, 235);
    EXPECT_EQ(store->setpoint(grill), 240);
    EXPECT_TRUE(service.sentCommands.empty());

    // The wait of 700 ms starts over with each step. The last step was made at 400 ms, so the send
    // is due at 1100 ms and nothing may go out a millisecond earlier.
    advance(699ms);
    EXPECT_TRUE(service.sentCommands.empty());
    advance(1ms);
    ASSERT_EQ(service.sentCommands.size(), 1u);
    EXPECT_EQ(service.sentCommands[0].value, 240);
    ASSERT_TRUE(third.isFinished());
    EXPECT_EQ(third.result()->id, QStringLiteral("cmd-1"));
    EXPECT_TRUE(second.isFinished());
}

TEST_F(Commands, AStepStopsAtTheLastAllowedSetpointAndNeedsASetpointToStepFrom)
{
    // A thousand steps of 5 from 225 would be 5225; the profile's maximum of 500 limits what is
    // sent.
    auto up = start(store->stepSetpoint(grill, 1000));
    advance(700ms);
    ASSERT_EQ(service.sentCommands.size(), 1u);
    EXPECT_EQ(service.sentCommands[0].value, 500);

    // Both sources of a setpoint have to go: the recording cook with its reading, and the status
    // of the 500 just sent.
    store->apply(cook(QStringLiteral("c1"), grill, CookState::stopped, at(10)));
    store->setCommands({});
    auto none = start(store->stepSetpoint(grill, 1));
    ASSERT_TRUE(none.isFinished());
    EXPECT_FALSE(none.result());
    // Longer than the 700 ms of gathering, so a step that had wrongly been queued would have been
    // sent by now.
    advance(1s);
    EXPECT_EQ(service.sentCommands.size(), 1u);
}

TEST_F(Commands, ASetpointSentAtOnceIsReplacedByASecondBeforeItRan)
{
    // With false the value is not gathered, but the send is still only queued. The second call
    // comes before it has run and takes its place, so 250 goes out and 230 does not.
    store->setSetpoint(230, grill, false);
    store->setSetpoint(250, grill, false);
    platform::runPendingTasks();
    ASSERT_EQ(service.sentCommands.size(), 1u);
    EXPECT_EQ(service.sentCommands[0].value, 250);
    // Drafts and sending records call no change hook; the service's answer does.
    EXPECT_EQ(onChangeCalls, 1);
}

TEST_F(Commands, TheAnswerToASendReplacesItsSendingRecordWhateverThisMachinesClockSays)
{
    // The sending record is made on this machine's time and the answer on the service's. With the
    // machine an hour ahead, the record looks newer than its own answer; ordering the two by time
    // would throw the answer away and leave the key at "sending-".
    for (const auto skew : {-1h, 0h, 1h}) {
        SCOPED_TRACE(skew.count());
        store->setCommands({});
        service.sentCommands.clear();
        service.serviceNow = noon();
        wallNow = noon() + skew;
        service.delay = 1s;
        auto send = start(store->sendCommand(grill, CommandKind::setpoint, std::nullopt, 240));
        ASSERT_TRUE(held());
        EXPECT_TRUE(held()->id.startsWith(u"sending-"));
        advance(1s);
        ASSERT_TRUE(send.isFinished());
        ASSERT_TRUE(held());
        EXPECT_EQ(held()->id, QStringLiteral("cmd-%1").arg(service.sentCommands.size()));
        EXPECT_EQ(held()->phase, CommandPhase::pending());
    }
}

TEST_F(Commands, OnlyTheServicesOwnStatusesAreOrderedByTheirTimes)
{
    // The second status arrives later but was created earlier, at 11 against 12, so it is ignored.
    // The third has the same id and time as the first and is taken as that command's progress.
    store->apply(serviceStatus(QStringLiteral("newer"), CommandPhase::acknowledged(), at(12)));
    store->apply(serviceStatus(QStringLiteral("older"), CommandPhase::notConfirmed(std::nullopt), at(11)));
    EXPECT_EQ(held()->id, QStringLiteral("newer"));
    store->apply(serviceStatus(QStringLiteral("newer"), CommandPhase::confirmed(at(12)), at(12)));
    EXPECT_EQ(held()->phase, CommandPhase::confirmed(at(12)));

    // A draft is the user's latest choice: nothing the service reports about older commands
    // replaces it, however the clocks differ.
    wallNow = at(1);
    // The machine's clock stands at 1 and the feed's status is from 12, so by time alone the draft
    // would lose. It stays because it is a draft.
    store->setSetpoint(260, grill, true);
    store->apply(serviceStatus(QStringLiteral("feed"), CommandPhase::acknowledged(), at(12)));
    EXPECT_TRUE(held()->id.startsWith(u"draft-"));
    EXPECT_EQ(store->setpoint(grill), 260);
}

TEST_F(Commands, AConfirmedSetpointShowsUntilAReadingTakenSinceSaysWhatTheGrillHolds)
{
    // The grill confirmed 250 after the latest reading (225) was taken: the change shows, and a
    // step starts from it.
    store->apply(serviceStatus(QStringLiteral("a"), CommandPhase::confirmed(at(12)), at(11.5)));
    // The reading says 225 as of 11 and the confirmation says 250 as of 12, so the newer one is
    // shown. The step that follows goes from 250 to 255.
    EXPECT_EQ(store->setpoint(grill), 250);
    auto step = start(store->stepSetpoint(grill, 1));
    EXPECT_EQ(store->setpoint(grill), 255);
    advance(700ms);
    ASSERT_EQ(service.sentCommands.size(), 1u);
    EXPECT_EQ(service.sentCommands[0].value, 255);

    // Once a reading taken since the confirmation comes, it is the grill's word, whatever it says.
    store->apply(serviceStatus(QStringLiteral("b"), CommandPhase::confirmed(at(13)), at(13)));
    // Applying a cook replaces the one held, so the new reading is added to the cook as it stands
    // now. Its time of 13.5 is after the confirmation at 13, so its 240 wins over the confirmed
    // 250.
    cinderly::Cook recording = store->cooks().value(QStringLiteral("c1"));
    cinderly::Reading reading;
    reading.time = at(13.5);
    reading.setpoint = 240;
    recording.readings.append(reading);
    store->apply(recording);
    EXPECT_EQ(store->setpoint(grill), 240);

    // A command the grill did not confirm leaves the reading's value.
    store->apply(serviceStatus(QStringLiteral("c"), CommandPhase::notConfirmed(230.0), at(14)));
    EXPECT_EQ(store->setpoint(grill), 240);
}

TEST_F(Commands, FinalStatusesClearAfterTenSecondsUnlessReplaced)
{
    store->apply(serviceStatus(QStringLiteral("a"), CommandPhase::confirmed(at(12)), at(12)));
    // A confirmed status is still there after 9999 ms and gone at 10 000.
    advance(9999ms);
    EXPECT_TRUE(held());
    advance(1ms);
    EXPECT_FALSE(held());

    store->apply(serviceStatus(QStringLiteral("b"), CommandPhase::notConfirmed(230.0), at(12)));
    // A status that was not confirmed does not run out like a confirmed one; a minute later it is
    // still held.
    advance(60s);
    EXPECT_TRUE(held());

    // Replaced by a newer command that is still being sent when the old status's time is up.
    store->apply(serviceStatus(QStringLiteral("c"), CommandPhase::confirmed(at(13)), at(13)));
    advance(5s);
    service.delay = 10s;
    // This choice is made 5 s into the life of status "c". It is a draft for 0.7 s and then on its
    // way for 10 s, so when the 10 s of "c" are up the key holds the sending record. Clearing must
    // go by the status it was meant for and not by the key alone.
    store->setSetpoint(270, grill, true);
    advance(5s);
    ASSERT_TRUE(held());
    EXPECT_TRUE(held()->id.startsWith(u"sending-"));
}

TEST_F(Commands, AFailedSendLeavesANotSentStatusWithItsReasonThenClears)
{
    struct Case
    {
        const char *name;
        ServiceError failure;
        // None when the key shows no status of the send.
        std::optional<QString> reason;
        std::optional<QString> toast;
    };
    const QString unreachable = QStringLiteral("Cinderly can't reach the grill right now. Nothing was sent.");
    // Not found reads the same as offline, and a refusal passes on the service's own words. A
    // server error leaves a toast in place of a status, and a cancelled send leaves neither.
    const std::vector<Case> cases = {
        {"offline", ServiceError::offline(), unreachable, std::nullopt},
        {"refused", ServiceError::message(QStringLiteral("the grill doesn't accept that.")),
         QStringLiteral("the grill doesn't accept that."), std::nullopt},
        {"rate limited", ServiceError::rateLimited(), QStringLiteral("too many changes. Wait a minute and try again."),
         std::nullopt},
        {"adapter paused", ServiceError::adapterPaused(),
         QStringLiteral("Pit Boss grills are temporarily unavailable. Nothing was sent."), std::nullopt},
        {"not found", ServiceError::notFound(), unreachable, std::nullopt},
        // The command may have reached the grill: nothing says it was not sent.
        {"server error", ServiceError::serverError(), std::nullopt, ServiceError::serverError().errorDescription()},
        {"cancelled", ServiceError::cancelled(), std::nullopt, std::nullopt},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Without this, the toast of one case could still be up when the next is checked.
        store->setToast(std::nullopt);
        service.failure = each.failure;
        auto send = start(store->sendCommand(grill, CommandKind::light, std::nullopt, 1));
        ASSERT_TRUE(send.isFinished());
        EXPECT_EQ(store->toast() ? std::optional<QString>(store->toast()->text) : std::nullopt, each.toast);
        const auto status = held(CommandKind::light);
        if (!each.reason) {
            EXPECT_FALSE(status);
            continue;
        }
        ASSERT_TRUE(status);
        EXPECT_EQ(status->phase, CommandPhase::notSent(*each.reason));
        // A status saying that nothing was sent runs out after the same 10 s as a confirmed one.
        advance(10s);
        EXPECT_FALSE(held(CommandKind::light));
    }
}

// What an intent answers from: the status the send left, or the service's fault that left none.
TEST_F(Commands, AnAwaitedSetpointAnswersItsStatusOrTheServicesFault)
{
    const auto sent = start(store->sendSetpoint(grill, 250));
    ASSERT_TRUE(sent.isFinished());
    EXPECT_EQ(sent.result().phase, CommandPhase::pending());

    service.failure = ServiceError::rateLimited();
    const auto refused = start(store->sendSetpoint(grill, 255));
    ASSERT_TRUE(refused.isFinished());
    // A send that surely did not go out is an ordinary answer: the call returns the status that
    // says so.
    EXPECT_TRUE(refused.result().phase.is<CommandPhase::NotSent>());

    service.failure = ServiceError::serverError();
    const auto faulted = start(store->sendSetpoint(grill, 260));
    ASSERT_TRUE(faulted.isFinished());
    // After a server error there is no status to return, so the fault is thrown when the result is
    // read. The key is left empty as well; the refusal of 255 is not shown again.
    EXPECT_THROW(faulted.result(), ServiceError);
    EXPECT_FALSE(held());
}

TEST_F(Commands, ASetpointWithoutAValueIsSentWithoutOne)
{
    // The service refuses it; the store must not make one up.
    start(store->sendCommand(grill, CommandKind::setpoint, std::nullopt, std::nullopt));
    ASSERT_EQ(service.sentCommands.size(), 1u);
    EXPECT_FALSE(service.sentCommands[0].value);
}

TEST_F(Commands, GrillUnitSendsOneForCelsiusAndZeroForFahrenheit)
{
    start(store->setGrillUnit(grill, cinderly::TemperatureUnit::celsius));
    start(store->setGrillUnit(grill, cinderly::TemperatureUnit::fahrenheit));
    ASSERT_EQ(service.sentCommands.size(), 2u);
    EXPECT_EQ(service.sentCommands[0].kind, CommandKind::unit);
    EXPECT_EQ(service.sentCommands[0].value, 1);
    EXPECT_EQ(service.sentCommands[1].value, 0);
}

class ProbeTargets : public Commands
{
protected:
    // Puts two foods on probe 0, both with a target of 195, and none on another probe. The second
    // is a copy of the first with its own id, so the order of the list is what tells them apart.
    ProbeTargets()
    {
        cinderly::Cook withFood = *store->cook(QStringLiteral("c1"));
        cinderly::FoodItem first;
        first.id = QStringLiteral("first");
        first.probeIndex = 0;
        first.target = 195;
        cinderly::FoodItem second = first;
        second.id = QStringLiteral("second");
        withFood.foodItems = {first, second};
        store->apply(withFood);
    }

    // Reads the cook from the store on each call, so later calls see later changes. The cook c1
    // has to be in the store, as the result is used without a check.
    QList<cinderly::FoodItem> items() const { return store->cook(QStringLiteral("c1"))->foodItems; }
};

TEST_F(ProbeTargets, OnlyTheFirstItemOnTheProbeTakesTheTarget)
{
    start(store->setProbeTarget(QStringLiteral("c1"), 0, 203));
    EXPECT_EQ(items()[0].target, 203);
    EXPECT_EQ(items()[1].target, 195);
    ASSERT_EQ(service.savedCooks.size(), 1u);
    // This probe's targets are not kept by the grill's controller.
    EXPECT_TRUE(service.sentCommands.empty());
}

TEST_F(ProbeTargets, AProbeWithoutFoodGetsAnItemAndTheControllerTheTarget)
{
    // Probe 1 has no food, so a third item is made to carry the target. The controller keeps this
    // probe's target, so a command goes out besides the save.
    start(store->setProbeTarget(QStringLiteral("c1"), 1, 160));
    ASSERT_EQ(items().size(), 3);
    EXPECT_TRUE(items()[2].id.startsWith(u"item_"));
    EXPECT_EQ(items()[2].target, 160);
    ASSERT_EQ(service.sentCommands.size(), 1u);
    EXPECT_EQ(service.sentCommands[0].kind, CommandKind::probeTarget);
    EXPECT_EQ(service.sentCommands[0].probeIndex, 1);

    // Clearing a target on a probe without food changes no item, and still saves.
    start(store->setProbeTarget(QStringLiteral("c1"), 3, std::nullopt));
    EXPECT_EQ(items().size(), 3);
    // One save from each of the two calls; the second is made although it changed no item.
    EXPECT_EQ(service.savedCooks.size(), 2u);
}

TEST_F(ProbeTargets, AFailedSaveRestoresTheTargetAndKeepsWhatArrivedMeanwhile)
{
    service.delay = 1s;
    service.failure = ServiceError::message(QStringLiteral("The service is down."));
    // Two changes fail together and are undone in different ways: the food on probe 0 gets its 195
    // back, and the item made for probe 2 is removed again.
    auto change = start(store->setProbeTarget(QStringLiteral("c1"), 0, 203));
    auto added = start(store->setProbeTarget(QStringLiteral("c1"), 2, 150));
    EXPECT_EQ(items()[0].target, 203);
    EXPECT_EQ(items().size(), 3);

    // An update from elsewhere arrives while both saves are open. It is built on the cook as
    // shown, unsaved targets included, so putting back a copy from before the change would lose
    // its reading. Afterwards both readings, of 11 and 11.5, must be there.
    cinderly::Cook meanwhile = *store->cook(QStringLiteral("c1"));
    cinderly::Reading later;
    later.time = at(11.5);
    meanwhile.readings.append(later);
    store->apply(meanwhile);

    advance(1s);
    ASSERT_TRUE(change.isFinished() && added.isFinished());
    EXPECT_EQ(items().size(), 2);
    EXPECT_EQ(items()[0].target, 195);
    EXPECT_EQ(store->cook(QStringLiteral("c1"))->readings.size(), 2);
    ASSERT_TRUE(store->toast());
    // The store says what did not change and the service's message follows it.
    EXPECT_EQ(store->toast()->text, QStringLiteral("The probe target didn't change. The service is down."));
    EXPECT_EQ(store->toast()->symbol, QStringLiteral("exclamationmark.triangle"));
    EXPECT_TRUE(service.sentCommands.empty());
}

TEST_F(Commands, FailedStopAndAutoStopChangesSayWhatDidNotHappen)
{
    service.failure = ServiceError::message(QStringLiteral("No."));
    // For a failed stop the store uses its own sentence, and the service's "No." does not appear
    // in it.
    start(store->stopRecording(QStringLiteral("c1")));
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text,
              QStringLiteral("The smoker is still recording. Cinderly couldn't reach the server. Try again."));

    auto hours = start(store->setAutoStopHours(QStringLiteral("c1"), 12));
    ASSERT_TRUE(hours.isFinished());
    // The caller learns from false that the hours were not saved, while the toast shows the
    // service's message as it is. With the failure taken away, the same call gives true.
    EXPECT_FALSE(hours.result());
    EXPECT_EQ(store->toast()->text, QStringLiteral("No."));

    service.failure.reset();
    auto saved = start(store->setAutoStopHours(QStringLiteral("c1"), 12));
    EXPECT_TRUE(saved.result());
}

} // namespace
} // namespace fleettest
