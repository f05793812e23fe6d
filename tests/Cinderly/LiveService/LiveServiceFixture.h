#pragma once

#include "FakeFleetStore.h"

#include "Cinderly/LiveService/LiveService.h"

#include "CinderlyAPI/Outbox/InMemoryMarkOutboxStore.h"
#include "CinderlyTessel/FakeAccountSource.h"
#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Tessel/TesselDevService.h"
#include "Support/FaultyJournalStore.h"

#include "Platform/Tasks/TestClock.h"
#include "Platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <memory>

namespace livetest {

// A signed-in account on the in-process Cinderly service, a live service for it on the test clock,
// and a fleet store behind it.
class LiveServiceTest : public ::testing::Test
{
protected:
    LiveServiceTest();
    ~LiveServiceTest() override;

    // A client of the signed-in account, and the environment of the service under test.
    cinderly::api::CinderlyClient makeClient() const;
    cinderly::LiveService::Environment environment();
    // A smoker of the account on the service, recording a cook when `recording`.
    cinderly::models::Smoker &addSmoker(const QString &name, bool recording);
    // The requests the service received for this method and path, in order.
    std::size_t requestCount(const QByteArray &method, const QString &path) const;
    // Lets owned tasks run until nothing is left to do at this moment.
    void settle();
    // Once some task sleeps, moves the test clock and the wall clock together and lets tasks run.
    void advance(std::chrono::milliseconds by);
    // The sentence of the ServiceError the call throws, or "(no failure)".
    static QString failureText(const std::function<void()> &call);
    // Turns the event loop until the condition holds, at most 5 seconds.
    static bool waitFor(const std::function<bool()> &condition);
    // Runs a task of the service to its end.
    template<class T>
    T run(platform::Task<T> task);

    // What the service's export jobs and simulated smokers wait on.
    platform::TestClock serviceClock;
    devservices::TesselDevService tessel;
    devservices::CinderlyDevService cinderlyService{tessel, {.clock = &serviceClock}};
    QString accountID;
    std::shared_ptr<tesseladapter::FakeAccountSource> account = std::make_shared<tesseladapter::FakeAccountSource>();
    platform::TestClock clock;
    cinderly::Date wallNow{std::chrono::milliseconds(1'750'000'000'000)};
    QString zone = QStringLiteral("Europe/Berlin");
    std::shared_ptr<platform::UserDefaults> defaults = std::make_shared<platform::UserDefaults>();
    // Fails only when a test asks it to.
    std::shared_ptr<apitest::FaultyJournalStore> journalStore = std::make_shared<apitest::FaultyJournalStore>();
    std::shared_ptr<cinderly::api::InMemoryMarkOutboxStore> markStore =
        std::make_shared<cinderly::api::InMemoryMarkOutboxStore>();
    FakeFleetStore store;
    std::unique_ptr<cinderly::LiveService> service;

private:
    QString m_session;
};

} // namespace livetest

#include "TestSupport/RunTask.h"

template<class T>
T livetest::LiveServiceTest::run(platform::Task<T> task)
{
    return testsupport::runTask(std::move(task));
}
