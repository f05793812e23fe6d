/*
 * Gives each test its own in-process service with a signed-in account, and a live service that
 * talks to it over loopback. One random token ties the parts together: the service opens a session
 * under it, the account source stores it, and the client's auth provider sends it. Time and zone
 * come from members that a test can set, so polling and dates follow the test and not the machine.
 * The helpers then drive the event loop on which the tasks and their answers run.
 */
#include "LiveServiceFixture.h"

#include "Support/ClientFixtures.h"

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include "Platform/Tasks/detail/Scheduler.h"
#include "TesselCore/TesselToken.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qtestsupport_core.h>

using namespace Qt::StringLiterals;

namespace livetest {

LiveServiceTest::LiveServiceTest() : m_session(tessel::TesselToken::random())
{
    accountID = tessel.accounts().accountForAppleUser(u"dev.ada"_s, u"Ada"_s).accountID;
    // The session is opened before any client exists, so the first request already carries a token
    // the service knows.
    tessel.accounts().openSession(m_session, accountID);
    account->stored = tessel::StoredAccount{};
    account->stored->token = m_session;
    service = std::make_unique<cinderly::LiveService>(account, makeClient(), environment());
    service->setStore(&store);
}

cinderly::api::CinderlyClient LiveServiceTest::makeClient() const
{
    return cinderly::api::CinderlyClient(apitest::testConfiguration(cinderlyService.baseURL()),
                                         std::make_shared<cinderly::api::TokenAuthProvider>(m_session),
                                         std::make_shared<cinderly::api::URLSessionTransport>(), {});
}

cinderly::LiveService::Environment LiveServiceTest::environment()
{
    cinderly::LiveService::Environment environment;
    environment.clock = &clock;
    // Both lambdas read the member at the time of the call, so a test changes the time or zone of
    // a running service by assigning to it.
    environment.now = [this] { return wallNow; };
    environment.timeZoneID = [this] { return zone; };
    environment.defaults = defaults;
    environment.watchTimeZone = false;
    // Tests of the feeds turn them on; the others follow commands and snapshots without them.
    environment.liveFeeds = false;
    // The stores are shared pointers: a second service built from environment() works on the same
    // queues unless the test swaps them.
    environment.journalStore = journalStore;
    environment.markStore = markStore;
    return environment;
}

LiveServiceTest::~LiveServiceTest()
{
    // Ends the service while the store, clocks and in-process server it uses still exist.
    service.reset();
}

cinderly::models::Smoker &LiveServiceTest::addSmoker(const QString &name, bool recording)
{
    auto &smokers = cinderlyService.area<devservices::SmokersArea>();
    cinderly::models::Smoker &smoker = smokers.addSmoker(accountID, name);
    if (recording)
        cinderlyService.area<devservices::CooksArea>().startCook(accountID, smoker.id, name + u" cook"_s);
    // Looked up again by id because starting the cook came in between; the reference returned is
    // to the entry the area holds now.
    return smokers.find(accountID, smoker.id)->smoker;
}

std::size_t LiveServiceTest::requestCount(const QByteArray &method, const QString &path) const
{
    return cinderlyService.received(method, path).size();
}

void LiveServiceTest::settle()
{
    // Loopback answers arrive through the event loop; a few turns let them land.
    for (int turn = 0; turn < 20; ++turn) {
        // This returns as soon as nothing is pending, or after 5 ms, so the loop lasts about 100
        // ms at most. A test that needs a certain answer uses waitFor instead.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents();
    }
}

QString LiveServiceTest::failureText(const std::function<void()> &call)
{
    // Other exception types pass through and fail the test, so a wrong type cannot look like an
    // expected sentence.
    try {
        call();
    } catch (const cinderly::ServiceError &error) {
        return error.errorDescription();
    }
    return u"(no failure)"_s;
}

bool LiveServiceTest::waitFor(const std::function<bool()> &condition)
{
    return testsupport::waitUntil(condition);
}

void LiveServiceTest::advance(std::chrono::milliseconds by)
{
    // A task that is still waiting for an answer has not begun its sleep yet.
    waitFor([this] { return clock.sleeperCount() > 0; });
    // The wall time moves first because advancing the clock wakes the sleepers, and a woken tick
    // reads wallNow. If nothing sleeps, the wait above runs out and time moves all the same.
    wallNow += by;
    clock.advance(by);
    settle();
}

} // namespace livetest
