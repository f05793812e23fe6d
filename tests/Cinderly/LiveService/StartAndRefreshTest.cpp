/*
 * Covers the life of a live service: start, the poll that follows, forced refreshes, stop, and
 * sending the time zone. A start loads the fleet into the store and installs a poll that wakes on
 * the test clock, so the tests move time with advance() and count requests and loads. Tests that
 * act in the middle of a load launch the task and wait for its request to arrive, where the others
 * run it to its end.
 */
#include "LiveServiceFixture.h"

#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include "CinderlyAPI/Outbox/FileJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/FileMarkOutboxStore.h"
#include "CinderlyAPI/Outbox/JournalOutbox.h"
#include "CinderlyAPI/Outbox/MarkOutbox.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtestsupport_core.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using livetest::LiveServiceTest;
using cinderly::ServiceError;
using Connection = cinderly::FleetStoreInterface::ClientConnection;

namespace {

TEST_F(LiveServiceTest, StartWhileSignedOutEmptiesTheStoreAndInstallsNothing)
{
    // Signed out here means no stored account; the service still has its client, so it is the
    // missing account that keeps it from asking.
    account->stored.reset();
    run(service->start());
    // One empty load is expected rather than none, because that is what clears a fleet shown
    // before.
    ASSERT_EQ(store.loads.size(), 1u);
    EXPECT_TRUE(store.loads.front().smokers.isEmpty());
    EXPECT_FALSE(store.loads.front().account);
    EXPECT_TRUE(store.hasLoaded);
    EXPECT_FALSE(service->isPolling());
    EXPECT_TRUE(cinderlyService.received().empty());
}

// A queue file cut short can never read better: it is kept aside, the user hears so once at start,
// and notes are taken again at once.
TEST_F(LiveServiceTest, StartSaysOnceThatQueuedNotesThatDoNotReadWereKeptAside)
{
    const struct
    {
        // Which of the two queue files is damaged in this row; a file that is not damaged is not
        // written at all.
        const char *name;
        bool notes;
        bool marks;
    } rows[] = {{"notes", true, false}, {"marks", false, true}, {"both", true, true}, {"neither", false, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir container;
        QDir(container.path()).mkpath(u"JournalOutbox"_s);
        QDir(container.path()).mkpath(u"MarkOutbox"_s);
        const auto write = [&](const QString &name, const QByteArray &bytes) {
            QFile file(container.filePath(name));
            // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this
            // lambda, not the test.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        // The bytes stop in the middle of a string, so the file is no JSON, although the first
        // note in it is complete.
        if (row.notes)
            write(u"JournalOutbox/queue.json"_s, R"([{"key":"key-note-0001","photos":[],"queuedAt":5,"request":{},"smokeID":"s"},{"key":"key-no)");
        if (row.marks)
            write(u"MarkOutbox/queue.json"_s, R"([{"cookID":"c","key":"key-mark-0001","queuedAt":1,"request":{"kind":"no)");
        cinderly::LiveService::Environment damaged = environment();
        damaged.journalStore = std::make_shared<cinderly::api::FileJournalOutboxStore>(container.filePath(u"JournalOutbox"_s));
        damaged.markStore = std::make_shared<cinderly::api::FileMarkOutboxStore>(container.filePath(u"MarkOutbox/queue.json"_s));
        // A fresh store for each row, so that toasts from one row do not count in the next.
        livetest::FakeFleetStore shown;
        cinderly::LiveService started(account, makeClient(), damaged);
        started.setStore(&shown);
        // Started, stopped and started again on purpose: the second start must not repeat the
        // toast.
        run(started.start());
        started.stop();
        run(started.start());
        started.stop();

        std::vector<cinderly::FleetStoreInterface::Toast> expected;
        // Two damaged queues still give one toast, and a row with none gives an empty list.
        if (row.notes || row.marks)
            expected.push_back({u"queues-set-aside"_s, u"Notes waiting to be sent could not be read. They were kept aside."_s,
                                u"exclamationmark.triangle"_s});
        EXPECT_EQ(shown.toasts, expected);
        // With the damaged file moved aside, both queues count as readable again and can take new
        // notes.
        EXPECT_FALSE(started.journalOutbox()->isUnreadable());
        EXPECT_FALSE(started.markOutbox()->isUnreadable());
    }
}

TEST_F(LiveServiceTest, StartLoadsTheFleetSendsTheZoneOnceAndPolls)
{
    // One smoker with a cook and one without, so that the load has both cases: two smokers but a
    // single cook.
    addSmoker(u"Back yard"_s, true);
    addSmoker(u"Garage"_s, false);
    run(service->start());

    ASSERT_EQ(store.loads.size(), 1u);
    const auto &loaded = store.loads.front();
    EXPECT_EQ(loaded.smokers.size(), 2);
    ASSERT_EQ(loaded.cooks.size(), 1);
    EXPECT_EQ(loaded.cooks.front().title, u"Back yard cook"_s);
    ASSERT_TRUE(loaded.account);
    EXPECT_EQ(loaded.account->accountID, accountID);
    EXPECT_EQ(store.connection(), Connection::online());
    EXPECT_EQ(store.now, wallNow);
    EXPECT_TRUE(service->isPolling());
    // The service held "UTC"; this machine is in Berlin.
    const auto zoneSends = cinderlyService.received("PATCH", u"api/v1/me/settings"_s);
    ASSERT_EQ(zoneSends.size(), 1u);
    EXPECT_EQ(zoneSends.front().body, QByteArray(R"({"timeZone":"Europe/Berlin"})"));
    // The recording smoker's live state was asked for; the idle one's was not.
    EXPECT_EQ(cinderlyService.received().size(), 6u);

    // Ticks within a minute of the load only move the store's clock.
    advance(10s);
    // 10 seconds after the load: the tick ran without asking the service again.
    EXPECT_EQ(requestCount("GET", u"api/v1/me"_s), 1u);
    EXPECT_EQ(store.now, wallNow);
    // The first tick more than 60 seconds after the load loads again.
    for (int tick = 0; tick < 5; ++tick)
        advance(10s);
    // Now 60 seconds after the load, which is not yet more than 60. The one tick that follows
    // makes it 70, and that one loads.
    EXPECT_EQ(store.loads.size(), 1u);
    for (int tick = 0; tick < 1; ++tick)
        advance(10s);
    ASSERT_TRUE(waitFor([&] { return store.loads.size() == 2; }));
    // The same zone is not sent twice.
    EXPECT_EQ(cinderlyService.received("PATCH", u"api/v1/me/settings"_s).size(), 1u);

    // A second start adds no second poll.
    run(service->start());
    // One stop is enough to end the polling, although start was called twice.
    service->stop();
    EXPECT_FALSE(service->isPolling());
}

TEST_F(LiveServiceTest, AServerFaultAtStartIsALoadProblemNotOfflineAndThePollRetries)
{
    // Fails one request only, so the poll's next try gets a real answer.
    cinderlyService.failNext("GET", u"api/v1/me"_s, {.status = 503, .code = u"unavailable"_s});
    run(service->start());
    EXPECT_TRUE(store.hasLoaded);
    EXPECT_EQ(store.loadProblem, ServiceError::serverError().errorDescription());
    // The server answered: the connection was not lost.
    EXPECT_TRUE(store.connections.empty());
    EXPECT_TRUE(store.loads.empty());

    // A single tick is enough: the 60 seconds between loads count from a load that worked, and
    // there has been none.
    advance(10s);
    ASSERT_TRUE(waitFor([&] { return store.loads.size() == 1; }));
    EXPECT_FALSE(store.loadProblem);
}

TEST_F(LiveServiceTest, AStopWhileTheFirstLoadRunsLeavesNothingPolling)
{
    testsupport::TaskOwner owner;
    // Launched rather than run, because stop() has to come while this start is still waiting for
    // its answer.
    const auto starting = platform::launch(&owner, service->start());
    ASSERT_TRUE(waitFor([&] { return requestCount("GET", u"api/v1/me"_s) == 1; }));
    // The request has arrived but start has not finished. When it goes on, it must notice the stop
    // and not install its poll.
    service->stop();
    ASSERT_TRUE(waitFor([&] { return starting.isFinished(); }));
    EXPECT_FALSE(service->isPolling());
}

TEST_F(LiveServiceTest, ForcedRefreshesStartedTogetherShareOneLoad)
{
    testsupport::TaskOwner owner;
    const auto first = platform::launch(&owner, service->refresh(true));
    const auto second = platform::launch(&owner, service->refresh(true));
    ASSERT_TRUE(waitFor([&] { return first.isFinished() && second.isFinished(); }));
    // One request and one load for two forced calls: the second joins the load in progress,
    // although forcing means not to rely on an earlier one.
    EXPECT_EQ(requestCount("GET", u"api/v1/me"_s), 1u);
    EXPECT_EQ(store.loads.size(), 1u);
}

TEST_F(LiveServiceTest, ATimeZoneChangeIsSentEvenWhenTheServerHoldsIt)
{
    run(service->refresh(true));
    // The service held another zone, so this load sent Berlin.
    EXPECT_EQ(cinderlyService.received("PATCH", u"api/v1/me/settings"_s).size(), 1u);
    // The service holds Berlin by now, but a reported change is sent without comparing, which
    // makes two.
    run(service->timeZoneDidChange());
    EXPECT_EQ(cinderlyService.received("PATCH", u"api/v1/me/settings"_s).size(), 2u);
    // Two loads whose settings name another zone send it once.
    zone = u"America/Chicago"_s;
    // The service refuses Chicago and so keeps naming Berlin in its settings, which would make the
    // second refresh see a difference again.
    cinderlyService.failNext("PATCH", u"api/v1/me/settings"_s, {.status = 400, .code = u"bad_request"_s});
    run(service->refresh(true));
    run(service->refresh(true));
    // Three, not four: the first refresh sent Chicago, and the second did not repeat it although
    // it had been refused. The refusal did not make the refresh fail either.
    EXPECT_EQ(cinderlyService.received("PATCH", u"api/v1/me/settings"_s).size(), 3u);
    run(service->timeZoneDidChange());
    // A reported change goes out even for a zone that was already tried.
    EXPECT_EQ(cinderlyService.received("PATCH", u"api/v1/me/settings"_s).size(), 4u);
    EXPECT_EQ(cinderlyService.received("PATCH", u"api/v1/me/settings"_s).back().body,
              QByteArray(R"({"timeZone":"America/Chicago"})"));
}

TEST_F(LiveServiceTest, WithoutAClientEveryOperationIsNotConnected)
{
    cinderly::LiveService::Environment environment;
    environment.clock = &clock;
    environment.defaults = defaults;
    environment.watchTimeZone = false;
    cinderly::LiveService signedOut(nullptr, std::nullopt, environment);
    // Turns any other exception into false, so a wrong type fails the check instead of ending the
    // test.
    const auto notConnected = [](const std::exception_ptr &error) {
        try {
            std::rethrow_exception(error);
        } catch (const ServiceError &failure) {
            return failure == ServiceError::notConnected();
        } catch (...) {
            return false;
        }
    };
    // A load, a change to a cook and a command to a smoker stand for the operations, and all three
    // must fail in the same way.
    EXPECT_TRUE(notConnected(testsupport::failureOf([&] { run(signedOut.refresh(true)); })));
    EXPECT_TRUE(notConnected(testsupport::failureOf([&] { run(signedOut.stopCook(u"c"_s)); })));
    EXPECT_TRUE(notConnected(testsupport::failureOf([&] {
        run(signedOut.sendCommand(u"s"_s, cinderly::CommandKind::light, std::nullopt, 1.0));
    })));
}

} // namespace
