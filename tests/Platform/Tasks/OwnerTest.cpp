#include "Platform/Tasks/NetworkReplyAwaiter.h"
#include "Platform/Tasks/SignalAwaiter.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"

#include "Emitter.h"
#include "TaskTestSupport.h"
#include "TestSupport/LoopbackServer.h"

#include <QtCore/qcoreapplication.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using platform::Task;

namespace {

// Each task touches the owner's own member after its wait, so a resumption after the owner is gone
// is a use after free that AddressSanitizer reports, besides the count the test checks.
class Owner : public QObject
{
public:
    explicit Owner(int &resumptions) : m_resumptions(resumptions) {}

    Task<> waitForReply(QNetworkReply *reply)
    {
        co_await platform::replyFinished(reply);
        touch();
    }
    Task<> waitForSleep(platform::Clock &clock)
    {
        co_await clock.sleep(1h);
        touch();
    }
    Task<> waitForSignal(taskstest::Emitter *emitter)
    {
        co_await platform::emitted(emitter, &taskstest::Emitter::ping);
        touch();
    }

private:
    void touch()
    {
        ++m_touched;
        ++m_resumptions;
    }

    int &m_resumptions;
    int m_touched = 0;
};

TEST(TaskOwners, AnOwnerDestroyedWhileItsTasksWaitReleasesEverythingAndNothingResumes)
{
    testsupport::LoopbackServer server;
    server.on("GET", QStringLiteral("/slow"), testsupport::ScriptedResponse{200, "late", {}, 60s});
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(server.url(QStringLiteral("/slow")))));
    platform::TestClock clock;
    taskstest::Emitter emitter;
    int resumptions = 0;

    auto owner = std::make_unique<Owner>(resumptions);
    const std::vector<platform::TaskHandle<>> handles{
        platform::launch(owner.get(), owner->waitForReply(reply.get())),
        platform::launch(owner.get(), owner->waitForSleep(clock)),
        platform::launch(owner.get(), owner->waitForSignal(&emitter)),
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount("GET", QStringLiteral("/slow")) == 1; }));
    ASSERT_EQ(clock.sleeperCount(), 1u);
    ASSERT_TRUE(emitter.isListenedTo());

    owner.reset();

    EXPECT_EQ(clock.sleeperCount(), 0u);
    EXPECT_FALSE(emitter.isListenedTo());
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    for (const auto &handle : handles) {
        EXPECT_TRUE(handle.isFinished());
        EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    }

    Q_EMIT emitter.ping();
    clock.advance(2h);
    QCoreApplication::processEvents();
    platform::runPendingTasks();
    EXPECT_EQ(resumptions, 0);
}

TEST(TaskOwners, ATaskThatDestroysItsOwnerStopsAtItsNextWait)
{
    platform::TestClock clock;
    bool frameDestroyed = false;
    bool wentOn = false;
    struct Guard
    {
        bool &destroyed;
        ~Guard() { destroyed = true; }
    };

    auto *owner = new QObject;
    const auto handle = platform::launch(owner, [&, owner]() -> Task<> {
        const Guard guard{frameDestroyed};
        delete owner;
        co_await clock.sleep(1s);
        wentOn = true;
    });
    platform::runPendingTasks();

    EXPECT_TRUE(frameDestroyed);
    EXPECT_FALSE(wentOn);
    EXPECT_EQ(clock.sleeperCount(), 0u);
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
}

TEST(TaskOwners, WhoAwaitsATaskWhoseOwnerWentGetsCancellation)
{
    platform::TestClock clock;
    auto owner = std::make_unique<QObject>();
    const auto owned = platform::launch(owner.get(), [&clock]() -> Task<int> {
        co_await clock.sleep(1h);
        co_return 1;
    });
    const auto waiter = platform::launchDetached([owned]() -> Task<int> { co_return co_await owned; });
    platform::runPendingTasks();

    owner.reset();
    platform::runPendingTasks();

    EXPECT_EQ(taskstest::outcomeOf(waiter), "cancelled");
}

} // namespace
