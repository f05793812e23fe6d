/*
 * Runs the live service against a service double with a cook in progress or already recorded, and
 * watches three results: the requests made, the cooks the service holds, and what it publishes to
 * the store. Time for command follow-ups comes from a test clock, so a pass runs when a test
 * advances it. Because work finishes asynchronously, tests wait for a request count or a published
 * value before they take the next step. Several tests change the double's stored data directly and
 * then let the service read it.
 */
#include "LiveServiceFixture.h"
#include "WireFixtures.h"

#include "CinderlyModels/Live/LiveSnapshot.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include <QtCore/qtestsupport_core.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using livetest::LiveServiceTest;
using cinderly::CommandKind;
using cinderly::ServiceError;
namespace models = cinderly::models;

namespace {

models::Reading readingAt(std::int64_t milliseconds, double grill)
{
    models::Reading reading;
    reading.receivedAt = models::Timestamp{milliseconds};
    reading.unit = models::TemperatureUnit::fahrenheit;
    reading.grill = grill;
    return reading;
}

// Sets up one smoker with a cook in progress and refreshes the service once, so that it knows both
// before a test begins.
class CooksTest : public LiveServiceTest
{
protected:
    CooksTest()
    {
        smokerID = addSmoker(u"Back yard"_s, true).id;
        // Dereferenced without a check: the smoker has to be added with an active cook.
        cookID = *cinderlyService.area<devservices::SmokersArea>().find(accountID, smokerID)->smoker.activeCookId;
        run(service->refresh(true));
        // A copy taken after the refresh. It does not follow later changes to the profile.
        smoker = service->smokers().front();
    }

    // What the live feed would merge: the cook with a newer reading.
    models::LiveSnapshot snapshotWith(const models::Reading &reading)
    {
        models::LiveSnapshot snapshot;
        snapshot.smokerId = smokerID;
        // Takes the first cook in the double, which is right while the fixture's cook is the only
        // one there.
        snapshot.cook = cinderlyService.area<devservices::CooksArea>().cooks().front().cook;
        snapshot.latest = reading;
        return snapshot;
    }

    QString smokerID;
    QString cookID;
    models::Smoker smoker;
};

TEST_F(CooksTest, ACookLoadKeepsWhatLiveEventsAppliedWhileItWaited)
{
    // The service's history holds the first two readings; merging them starts a history reload.
    auto &cooksArea = cinderlyService.area<devservices::CooksArea>();
    cooksArea.record(smokerID, readingAt(1'750'000'000'000, 200));
    cooksArea.record(smokerID, readingAt(1'750'000'010'000, 205));
    service->apply(snapshotWith(readingAt(1'750'000'000'000, 200)), smoker);
    service->apply(snapshotWith(readingAt(1'750'000'010'000, 205)), smoker);
    // The reload publishes the cook once it has merged the history.
    ASSERT_TRUE(waitFor([&] { return store.cookApplies >= 1; }));
    // This reading is not recorded in the double's history, so the service knows it from the live
    // snapshot alone.
    service->apply(snapshotWith(readingAt(1'750'000'015'000, 207)), smoker);
    const qsizetype before = service->cooks().value(cookID).readings.size();
    ASSERT_GE(before, 2);
    cinderlyService.area<devservices::CooksArea>().find(accountID, cookID)->cook.title = u"Renamed on the web"_s;

    // No error status, just a delay: it keeps the reply open long enough for a live reading to
    // arrive in between.
    cinderlyService.failNext("GET", u"api/v1/cooks/"_s + cookID, {.delay = 300ms});
    testsupport::TaskOwner owner;
    const auto load = platform::launch(&owner, service->loadCook(cookID));
    // The request must have reached the double before the reading is applied. Otherwise the
    // reading could precede the load, and the merge under test would not happen.
    ASSERT_TRUE(waitFor([&] { return requestCount("GET", u"api/v1/cooks/"_s + cookID) == 1; }));
    // A reading arrives while the cook is being read.
    service->apply(snapshotWith(readingAt(1'750'000'020'000, 210)), smoker);
    ASSERT_TRUE(waitFor([&] { return load.isFinished(); }));
    load.result();

    const cinderly::Cook cook = service->cooks().value(cookID);
    EXPECT_EQ(cook.title, u"Renamed on the web"_s);
    // Exactly one more: the reading that came during the load is added and none held before is
    // lost, even though the loaded cook replaces the rest.
    EXPECT_EQ(cook.readings.size(), before + 1);
    EXPECT_EQ(cook.readings.back().grill, 210);
    EXPECT_EQ(store.cookByID.value(cookID), cook);
}

TEST_F(CooksTest, StoppingPublishesTheStopAndRefreshes)
{
    // Setup has already caused loads, so the count is compared with its value before the stop.
    const std::size_t loadsBefore = store.loads.size();
    run(service->stopCook(cookID));
    const cinderly::Cook cook = store.cookByID.value(cookID);
    EXPECT_EQ(cook.stopReason, cinderly::StopReason::person);
    EXPECT_TRUE(cook.stoppedAt);
    EXPECT_EQ(store.loads.size(), loadsBefore + 1);
}

TEST_F(CooksTest, AProbeTargetNamesTheProfilesChannelAndItsStatusFindsTheProbeAgain)
{
    // A grill whose food channels are not called "food-N".
    auto &stored = cinderlyService.area<devservices::SmokersArea>().find(accountID, smokerID)->smoker;
    stored.profile = livetest::smokerWithChannels(smokerID, {u"meat-a"_s, u"meat-b"_s}).profile;
    // The service picks channel names from the profile it holds, so it has to read the changed one
    // before the command is sent.
    run(service->refresh(true));

    const cinderly::CommandStatus status = run(service->sendCommand(smokerID, CommandKind::probeTarget, 1, 203.0));
    const QByteArray body = cinderlyService.received("POST", u"api/v1/smokers/"_s + smokerID + u"/commands"_s).back().body;
    // Index 1 is the second channel of the profile, "meat-b"; a numbered fallback would have sent
    // "food-2". The returned status turns the channel back into index 1.
    EXPECT_TRUE(body.contains(R"("channel":"meat-b")")) << body.toStdString();
    EXPECT_EQ(status.kind, CommandKind::probeTarget);
    EXPECT_EQ(status.probeIndex, 1);
    EXPECT_EQ(status.value, 203.0);
}

TEST_F(CooksTest, ASetpointWithoutAValueOrATargetWithoutAProbeIsRefusedUnsent)
{
    const std::size_t before = cinderlyService.received().size();
    // True means that this exact service error was thrown. A call that goes through gives false,
    // and an exception of another type escapes and fails the test.
    const auto refused = [&](std::function<void()> send) {
        try {
            send();
        } catch (const ServiceError &error) {
            return error == ServiceError::message(u"the grill doesn't accept that."_s);
        }
        return false;
    };
    EXPECT_TRUE(refused([&] { run(service->sendCommand(smokerID, CommandKind::setpoint, std::nullopt, std::nullopt)); }));
    EXPECT_TRUE(refused([&] { run(service->sendCommand(smokerID, CommandKind::probeTarget, std::nullopt, 200.0)); }));
    // The request count is unchanged, so both commands were turned down before anything was sent.
    EXPECT_EQ(cinderlyService.received().size(), before);
}

TEST_F(CooksTest, ACommandWithoutAFeedIsFollowedToConfirmationThenTheSnapshotIsRead)
{
    const cinderly::CommandStatus sent = run(service->sendCommand(smokerID, CommandKind::setpoint, std::nullopt, 250.0));
    EXPECT_TRUE(sent.phase.is<cinderly::CommandPhase::Pending>());
    const QString commandPath = u"api/v1/smokers/"_s + smokerID + u"/commands/"_s + sent.id;
    const QString livePath = u"api/v1/smokers/"_s + smokerID + u"/live"_s;
    const std::size_t snapshotsBefore = requestCount("GET", livePath);
    // A reference into the double's own list: a state set through it is what the next pass reads,
    // so each change is made before the clock moves.
    auto &commands = cinderlyService.area<devservices::SmokersArea>().find(accountID, smokerID)->commands;

    advance(3s);
    ASSERT_TRUE(waitFor([&] { return requestCount("GET", commandPath) == 1; }));
    EXPECT_TRUE(store.commands.empty());

    commands.back().state = models::CommandState::acknowledged;
    advance(3s);
    ASSERT_TRUE(waitFor([&] { return store.commands.size() == 1; }));
    EXPECT_TRUE(store.commands.back().phase.is<cinderly::CommandPhase::Acknowledged>());

    commands.back().state = models::CommandState::confirmed;
    commands.back().settledAt = models::Timestamp{1'750'000'000'000};
    advance(3s);
    // Confirmation leads to one read of the live snapshot, counted from before the command was
    // followed.
    ASSERT_TRUE(waitFor([&] { return requestCount("GET", livePath) == snapshotsBefore + 1; }));
    EXPECT_TRUE(store.commands.back().phase.is<cinderly::CommandPhase::Confirmed>());

    // Settled: the follow-up ends and nothing more is asked.
    ASSERT_TRUE(waitFor([&] { return clock.sleeperCount() == 0; }));
    // One request for each pass: still pending, acknowledged, confirmed.
    EXPECT_EQ(requestCount("GET", commandPath), 3u);
}

TEST_F(CooksTest, AFollowedCommandStopsAfterFortyPassesAndSurvivesAFailedPass)
{
    const cinderly::CommandStatus sent = run(service->sendCommand(smokerID, CommandKind::light, std::nullopt, 1.0));
    const QString commandPath = u"api/v1/smokers/"_s + smokerID + u"/commands/"_s + sent.id;
    // The first pass fails with a 500. It counts as one of the forty, and the follow-up carries on
    // after it.
    cinderlyService.failNext("GET", commandPath, {.status = 500});
    // Forty passes three seconds apart make two minutes. Each step waits for its own request, so
    // the clock does not run ahead of the follow-up.
    for (int pass = 1; pass <= 40; ++pass) {
        advance(3s);
        ASSERT_TRUE(waitFor([&] { return requestCount("GET", commandPath) == std::size_t(pass); })) << pass;
    }
    ASSERT_TRUE(waitFor([&] { return clock.sleeperCount() == 0; }));
    EXPECT_EQ(requestCount("GET", commandPath), 40u);
    // The command's state did not change in all that time, so nothing was published.
    EXPECT_TRUE(store.commands.empty());
}

// A cook recorded before this run, on a smoker without a live feed: its log holds six hundred
// other events, then a stall of probe 1 in Celsius that ended and one of probe 2 still open at
// the stop.
class RecordedCookTest : public LiveServiceTest
{
protected:
    RecordedCookTest()
    {
        smokerID = addSmoker(u"Porch"_s, true).id;
        auto &cooks = cinderlyService.area<devservices::CooksArea>();
        cookID = *cinderlyService.area<devservices::SmokersArea>().find(accountID, smokerID)->smoker.activeCookId;
        devservices::CooksArea::StoredCook &stored = *cooks.find(accountID, cookID);
        // Starts the cook an hour back, so the readings at 1 and 11 seconds and the events after
        // them lie in the past.
        stored.cook.startedAt = models::Timestamp::now().advanced(-1h);
        cooks.record(smokerID, readingAt(stored.cook.startedAt.milliseconds + 1'000, 200));
        cooks.record(smokerID, readingAt(stored.cook.startedAt.milliseconds + 11'000, 205));
        // Filler that makes the log longer than one page; a reader that stopped after the first
        // page would miss events.
        for (int event = 0; event < 600; ++event)
            cooks.addEvent(stored, models::CookEventType::setpointChanged);
        // The times are taken from the stored events themselves, so the tests can compare stalls
        // exactly without knowing the clock.
        stallStart = cooks.addEvent(stored, models::CookEventType::stallStarted,
                                    {{u"channel"_s, u"food-1"_s}, {u"startTemperature"_s, 70.0}, {u"unit"_s, u"C"_s}})
                         .at.date();
        stallEnd = cooks.addEvent(stored, models::CookEventType::stallEnded, {{u"channel"_s, u"food-1"_s}}).at.date();
        openStall = cooks.addEvent(stored, models::CookEventType::stallStarted,
                                   {{u"channel"_s, u"food-2"_s}, {u"startTemperature"_s, 165.0}})
                        .at.date();
        // Last on purpose: the second stall has to be open at the moment the cook stops.
        cooks.stopCook(accountID, cookID);
    }

    QString eventsPath() const { return u"api/v1/cooks/"_s + cookID + u"/events"_s; }

    QString smokerID;
    QString cookID;
    cinderly::Date stallStart;
    cinderly::Date stallEnd;
    cinderly::Date openStall;
};

TEST_F(RecordedCookTest, ItsHistoryBringsTheStallsOfItsEventLog)
{
    run(service->loadCook(cookID));
    EXPECT_FALSE(run(service->reloadReadings(cookID, std::nullopt)));
    const cinderly::Cook cook = service->cooks().value(cookID);
    EXPECT_EQ(cook.readings.size(), 2);
    // The first stall began at 70 Celsius, which is 158; the second gave no unit, so 165 is
    // already Fahrenheit. It keeps an empty end, since stopping the cook does not close it.
    EXPECT_EQ(cook.stalls, (QList<cinderly::Stall>{{0, stallStart, 158, stallEnd}, {1, openStall, 165, std::nullopt}}));
    // Two pages of the log, read once for the load and its reload, which shared one request.
    EXPECT_EQ(requestCount("GET", eventsPath()), 2u);
    EXPECT_EQ(store.cookByID.value(cookID), cook);
}

TEST_F(RecordedCookTest, AnUnreadableLogLeavesTheStallsAndKeepsTheHistory)
{
    // Just the event log fails. The readings come from another request, so they and the end of the
    // history must still arrive.
    cinderlyService.failNext("GET", eventsPath(), {.status = 503, .code = u"unavailable"_s});
    run(service->loadCook(cookID));
    EXPECT_FALSE(run(service->reloadReadings(cookID, std::nullopt)));
    const cinderly::Cook cook = service->cooks().value(cookID);
    EXPECT_EQ(cook.readings.size(), 2);
    EXPECT_TRUE(cook.historyEnd);
    EXPECT_TRUE(cook.stalls.isEmpty());
}

TEST_F(CooksTest, ARunningCooksHistoryLeavesItsStallsToTheLiveStream)
{
    run(service->refresh(true));
    EXPECT_FALSE(run(service->reloadReadings(cookID, smoker)));
    // Reading the log for a running cook could compete with stalls brought by live events, so it
    // must not be requested at all.
    EXPECT_EQ(requestCount("GET", u"api/v1/cooks/"_s + cookID + u"/events"_s), 0u);
}

TEST_F(CooksTest, TheServiceEndsTheFollowUpWithIt)
{
    run(service->sendCommand(smokerID, CommandKind::light, std::nullopt, 0.0));
    // Destroyed while the follow-up sleeps on the clock. The count is checked at once, without
    // waiting, so the sleeper has to be gone by the time reset returns.
    service.reset();
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

} // namespace
