/*
 * Follows a recording smoker over the development service's live socket and checks what its events
 * do to the live service and the store. The fixture publishes a cook, builds a service with live
 * feeds switched on, and follow loads the fleet and waits for the connection. Tests then publish
 * events, close sockets or script refusals, and wait for the effect, since socket traffic arrives
 * later than the call that caused it. Reconnects and restarts run on the test clock, so time
 * passes there through advance.
 */
#include "LiveServiceFixture.h"

#include "CinderlyLive/LiveConnectionState.h"
#include "CinderlyLive/LiveEvent.h"
#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Live/RealtimeMessage.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using livetest::LiveServiceTest;
using Connection = cinderly::FleetStoreInterface::ClientConnection;
namespace live = cinderly::live;
namespace models = cinderly::models;

namespace {

// A recording smoker followed over the development service's live socket, on the test clock.
class LiveFeedsTest : public LiveServiceTest
{
protected:
    // The order matters: the smoker gives the cook id, the cook is published before a feed can
    // connect, and the service is built last. The new service knows no store until setStore is
    // called.
    LiveFeedsTest()
    {
        smokerID = addSmoker(u"Back yard"_s, true).id;
        // The dereference relies on the smoker having been added as recording, which gives it an
        // active cook.
        cookID = *cinderlyService.area<devservices::SmokersArea>().find(accountID, smokerID)->smoker.activeCookId;
        // The stream's hello carries the cook from the start.
        models::RealtimeCook cook;
        cook.action = models::RealtimeCook::Action::updated;
        cook.cook = serviceCook();
        socket().publishCook(smokerID, cook);

        cinderly::LiveService::Environment followed = environment();
        followed.liveFeeds = true;
        service = std::make_unique<cinderly::LiveService>(account, makeClient(), followed);
        service->setStore(&store);
    }

    devservices::LiveSocketArea &socket() { return cinderlyService.area<devservices::LiveSocketArea>(); }
    // Read again at each call, so a cook published after a change carries that change.
    models::Cook serviceCook() { return cinderlyService.area<devservices::CooksArea>().find(accountID, cookID)->cook; }

    // A smoker without a feed has no connection state and counts as not connected.
    bool connected() const
    {
        const std::optional<live::LiveConnectionState> connection = service->feedConnection(smokerID);
        return connection && connection->is<live::LiveConnectionState::Connected>();
    }

    // Loads the fleet and waits until the smoker's feed has its first full picture.
    void follow()
    {
        // The asserts end only this helper when they fail, not the calling test. Waiting for the
        // cook as well as the connection matters, because being connected does not yet mean the
        // first picture has reached the store.
        run(service->refresh(true));
        ASSERT_EQ(service->followedSmokers(), QStringList{smokerID});
        ASSERT_TRUE(waitFor([&] { return connected() && store.cookByID.contains(cookID); }));
    }

    // Fahrenheit readings for the fixture's cook; the time is a parameter because it decides
    // whether a reading counts as newer.
    models::RealtimeReading reading(std::int64_t milliseconds, double grill)
    {
        models::RealtimeReading message;
        message.cookId = cookID;
        message.reading.receivedAt = models::Timestamp{milliseconds};
        message.reading.unit = models::TemperatureUnit::fahrenheit;
        message.reading.grill = grill;
        return message;
    }

    // Leaves the cook id unset on purpose of the check that a stored alert then has none. The
    // smoker id is what store.alerts looks for.
    models::RealtimeAlert alert(models::RealtimeAlert::Action action, const QString &id)
    {
        models::RealtimeAlert message;
        message.action = action;
        message.alert.id = id;
        message.alert.kind = models::AlertKind(u"grill-temp-low"_s);
        message.alert.smokerId = smokerID;
        message.alert.firedAt = models::Timestamp{1'750'000'000'000};
        return message;
    }

    QString smokerID;
    QString cookID;
};

// Sends each kind of event in turn and waits for its effect before the next check, ending with the
// stop that closes the feed.
TEST_F(LiveFeedsTest, EveryLiveEventReachesTheCookAndTheStore)
{
    follow();
    EXPECT_EQ(store.connection(), Connection::online());

    socket().publishReading(smokerID, reading(1'750'000'100'000, 231));
    ASSERT_TRUE(waitFor([&] {
        const cinderly::Reading *last = store.cookByID.value(cookID).latestReading();
        return last && last->grill == 231;
    }));
    // A reading no newer than the cook's last leaves the cook alone.
    socket().publishReading(smokerID, reading(1'750'000'100'000, 150));
    // This one is 10 seconds older, while the one before has the same time as the last reading;
    // neither may replace 231.
    socket().publishReading(smokerID, reading(1'750'000'090'000, 140));

    models::RealtimeMark mark;
    mark.action = models::RealtimeMark::Action::created;
    mark.mark.id = u"mark-live-1"_s;
    mark.mark.cookId = cookID;
    mark.mark.at = models::Timestamp{1'750'000'050'000};
    mark.mark.kind = models::MarkKind::wrapped;
    mark.mark.source = models::MarkSource::person;
    // Also a marker in the stream: it is sent after the two stale readings, so once it shows up
    // they have been handled and the 231 below is a real result, not a check made too early.
    socket().publishMark(smokerID, mark);
    ASSERT_TRUE(waitFor([&] { return store.cookByID.value(cookID).marks.size() == 1; }));
    EXPECT_EQ(store.cookByID.value(cookID).latestReading()->grill, 231);
    // The same message with another action, so the id matches and the mark is taken off again.
    mark.action = models::RealtimeMark::Action::deleted;
    socket().publishMark(smokerID, mark);
    ASSERT_TRUE(waitFor([&] { return store.cookByID.value(cookID).marks.isEmpty(); }));

    socket().publishAlert(smokerID, alert(models::RealtimeAlert::Action::fired, u"alert-1"_s));
    ASSERT_TRUE(waitFor([&] { return store.alerts(smokerID).size() == 1; }));
    EXPECT_EQ(store.alerts(smokerID).front().cookID, std::nullopt);
    socket().publishAlert(smokerID, alert(models::RealtimeAlert::Action::cleared, u"alert-1"_s));
    ASSERT_TRUE(waitFor([&] { return store.alerts(smokerID).isEmpty(); }));

    models::RealtimeCommand command;
    command.command.id = u"cmd-live-1"_s;
    command.command.smokerId = smokerID;
    // 110 degrees Celsius is 110 × 9 / 5 + 32 = 230 Fahrenheit, the value expected in the store
    // below.
    command.command.request.value = models::CommandRequest::SetSetpoint{110, models::TemperatureUnit::celsius};
    command.command.state = models::CommandState::acknowledged;
    socket().publishCommand(smokerID, command);
    ASSERT_TRUE(waitFor([&] { return !store.commands.empty(); }));
    EXPECT_EQ(store.commands.back().value, 230);
    EXPECT_EQ(store.commands.back().phase, cinderly::CommandPhase::acknowledged());

    const QString report = run(service->stateReport());
    EXPECT_TRUE(report.contains(u"\"connection\": \"connected\""_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"\"smokerId\": \""_s + smokerID)) << report.toStdString();
    // After the events above the report must name a sequence; none would mean the feed's progress
    // was not tracked.
    EXPECT_FALSE(report.contains(u"\"lastSequence\": \"none\""_s)) << report.toStdString();

    // The cook stops on the service: the feed says so, the fleet is loaded again and the smoker,
    // no longer recording, loses its feed.
    const std::size_t loads = requestCount("GET", u"api/v1/me"_s);
    // Stopped through a separate client, so the followed service learns of it from the socket and
    // not from its own call.
    run(makeClient().stopCook(cookID));
    models::RealtimeCook stopped;
    stopped.action = models::RealtimeCook::Action::stopped;
    // Taken after the stop, so the published cook carries the stopped state.
    stopped.cook = serviceCook();
    socket().publishCook(smokerID, stopped);
    ASSERT_TRUE(waitFor([&] { return store.cookByID.value(cookID).state == cinderly::CookState::stopped; }));
    // The request count rises when the load starts, before its result is applied, so both
    // conditions are waited for together.
    ASSERT_TRUE(waitFor([&] { return requestCount("GET", u"api/v1/me"_s) > loads && service->followedSmokers().isEmpty(); }));
    EXPECT_TRUE(waitFor([&] { return socket().openSockets(smokerID) == 0; }));
}

TEST_F(LiveFeedsTest, ACommandOnAConnectedFeedIsLeftToTheFeedAndTheLoadReadsAlertsFromIt)
{
    // Published before the feed exists, so the alert has to come from what the feed holds when it
    // connects.
    socket().publishAlert(smokerID, alert(models::RealtimeAlert::Action::fired, u"alert-2"_s));
    follow();
    // Counted after follow, so the comparison covers just the second load, which must take its
    // alerts from the connected feed.
    const std::size_t snapshots = requestCount("GET", u"api/v1/smokers/{}/live/snapshot"_s);
    run(service->refresh(true));
    EXPECT_EQ(requestCount("GET", u"api/v1/smokers/{}/live/snapshot"_s), snapshots);
    ASSERT_EQ(store.loads.back().alerts.size(), 1);
    EXPECT_EQ(store.loads.back().alerts.front().id, u"alert-2"_s);

    run(service->sendCommand(smokerID, cinderly::CommandKind::setpoint, std::nullopt, 250));
    // Time passes for a status request to be made if the service were polling; the zero below
    // shows it was not.
    advance(3s);
    advance(3s);
    EXPECT_EQ(requestCount("GET", u"api/v1/smokers/{}/commands/{}"_s), 0u);
}

TEST_F(LiveFeedsTest, AFeedWaitingToReconnectShowsReconnectingButNeverLiftsOffline)
{
    const QString livePath = u"api/v1/smokers/"_s + smokerID + u"/live"_s;
    // Refuses the first four attempts, enough to keep the feed waiting past its second attempt.
    // The path names this smoker, not a pattern.
    cinderlyService.failNext("GET", livePath, {.status = 503, .times = 4});
    run(service->refresh(true));
    ASSERT_TRUE(waitFor([&] { return store.connection() == Connection::reconnecting(); }));

    // A failed fleet load meanwhile: a feed that is only trying again changes nothing.
    store.setConnection(Connection::offline(wallNow));
    advance(2s);
    ASSERT_TRUE(waitFor([&] {
        const auto connection = service->feedConnection(smokerID);
        const auto *waiting = connection ? std::get_if<live::LiveConnectionState::WaitingToReconnect>(&connection->value) : nullptr;
        // Attempt 2 or later proves the feed tried again and reported it while the store was
        // offline; checking sooner would prove nothing.
        return waiting && waiting->attempt >= 2;
    }));
    EXPECT_TRUE(store.connection().isOffline());

    // Until the feed gets through.
    for (int tries = 0; tries < 6 && !connected(); ++tries)
        advance(10s);
    // The loop above moves the clock by up to 6 × 10 = 60 seconds and stops early once connected.
    // This wait covers a connection still being made after the last step.
    ASSERT_TRUE(waitFor([&] { return connected(); }));
    // A feed that is connected does lift offline, where one still waiting did not.
    EXPECT_EQ(store.connection(), Connection::online());
}

TEST_F(LiveFeedsTest, AFeedRefusedItsAccessLoadsTheFleetAgainAndOneThatLostItsSignInRestartsAfterThirtySeconds)
{
    follow();
    // Taken after follow, so only a load caused by the closed socket can raise it.
    const std::size_t loads = requestCount("GET", u"api/v1/me"_s);
    socket().closeSockets(smokerID, 4003);
    ASSERT_TRUE(waitFor([&] { return requestCount("GET", u"api/v1/me"_s) > loads; }));
    // Still recording: the load follows it again.
    ASSERT_TRUE(waitFor([&] { return connected(); }));
    EXPECT_FALSE(service->isRestartPending(smokerID));

    // Handed to the service directly, without the socket, so the effect is there on return and
    // needs no waiting.
    service->receive(live::LiveEvent::connection(live::LiveConnectionState::ended(live::LiveEndReason::notSignedIn)), smokerID);
    EXPECT_TRUE(service->followedSmokers().isEmpty());
    EXPECT_TRUE(service->isRestartPending(smokerID));
    // A fleet load during the pause must not start the feed early, although the smoker is still
    // recording.
    run(service->refresh(true));
    EXPECT_TRUE(service->followedSmokers().isEmpty());

    // The full 30 seconds pass at once; the restart is then no longer pending and the smoker is
    // followed without another load.
    advance(30s);
    EXPECT_FALSE(service->isRestartPending(smokerID));
    EXPECT_EQ(service->followedSmokers(), QStringList{smokerID});

    // Stopping ends the feeds and any restart still waiting.
    service->receive(live::LiveEvent::connection(live::LiveConnectionState::ended(live::LiveEndReason::protocolError)), smokerID);
    // Called with a restart pending, so it has to cancel that as well as the running feeds.
    service->stop();
    EXPECT_FALSE(service->isRestartPending(smokerID));
    // Goes past the restart delay, to show the cancelled restart does not bring the feed back.
    advance(30s);
    EXPECT_TRUE(service->followedSmokers().isEmpty());
}

// Uses the plain fixture, where this test follows no feed, so the second load is what must bring
// the stopped state to a cook the service already holds as running.
TEST_F(LiveServiceTest, ACookThatStoppedWhileNoFeedFollowedItTakesTheListsState)
{
    const QString smokerID = addSmoker(u"Back yard"_s, true).id;
    const QString cookID = *cinderlyService.area<devservices::SmokersArea>().find(accountID, smokerID)->smoker.activeCookId;
    run(service->refresh(true));
    ASSERT_TRUE(cinderly::isMonitoring(service->cooks().value(cookID).state));

    // A separate client again, so the service is not told of the stop by its own call.
    run(makeClient().stopCook(cookID));
    run(service->refresh(true));
    EXPECT_EQ(service->cooks().value(cookID).state, cinderly::CookState::stopped);
    EXPECT_TRUE(service->cooks().value(cookID).stoppedAt);
    // The service's own copy and the store must agree, so the change is checked in both.
    EXPECT_EQ(store.cookByID.value(cookID).state, cinderly::CookState::stopped);
}

} // namespace
