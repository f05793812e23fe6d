/*
 * Checks that tasks launched on an owner end when the owner is destroyed, without running any
 * further and while the members they use still exist. Apart from those made wrong on purpose, the
 * owner classes here declare a TaskScope as their last member: C++ destroys members in reverse
 * order, so the scope and its tasks go first. Most tests launch tasks, let them reach a wait,
 * destroy the owner, and then check the handles, the clock's sleepers or a log of the destruction
 * order. Others have a task delete its own owner, or launch a task when the owner is half gone or
 * has no scope.
 */
#include "Platform/Tasks/NetworkReplyAwaiter.h"
#include "Platform/Tasks/SignalAwaiter.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/Tasks/TestClock.h"

#include "Emitter.h"
#include "TaskTestSupport.h"
#include "TestSupport/LoopbackServer.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>
#include <QtCore/qscopeguard.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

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

    // Refers to a counter outside the object, so the test can still read it after the owner is
    // gone.
    int &m_resumptions;
    int m_touched = 0;
    platform::TaskScope m_tasks{this};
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
    // All three waits must be in place before the owner goes. Otherwise the checks after the reset
    // would pass with nothing there to release.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount("GET", QStringLiteral("/slow")) == 1; }));
    ASSERT_EQ(clock.sleeperCount(), 1u);
    ASSERT_TRUE(emitter.isListenedTo());

    owner.reset();

    EXPECT_EQ(clock.sleeperCount(), 0u);
    EXPECT_FALSE(emitter.isListenedTo());
    // The server has not answered, so the reply can only be finished because the end of the
    // waiting task aborted it.
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    for (const auto &handle : handles) {
        EXPECT_TRUE(handle.isFinished());
        EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    }

    // Sets off what the tasks were waiting for: the signal, and 2h on the clock for a sleep of 1h.
    // Running the event loop and the pending tasks then gives a wrongly kept task its chance to
    // resume and raise the count.
    Q_EMIT emitter.ping();
    clock.advance(2h);
    QCoreApplication::processEvents();
    platform::runPendingTasks();
    EXPECT_EQ(resumptions, 0);
}

// A service whose task owns the reply it waits for, made by the service's own network member: the
// reply must go while that member still exists, or it is freed twice.
class Fetcher : public QObject
{
public:
    // Takes the url by value so that the coroutine frame has its own copy. The test passes a
    // temporary, which is gone long before the task ends.
    Task<> fetch(QUrl url)
    {
        std::unique_ptr<QNetworkReply> reply(m_network.get(QNetworkRequest(url)));
        m_lastReply = reply.get();
        co_await platform::replyFinished(reply.get());
    }

    // Becomes null when the reply is deleted, which lets the test see that the task's frame and
    // its local are gone.
    QPointer<QNetworkReply> m_lastReply;

private:
    QNetworkAccessManager m_network;
    platform::TaskScope m_tasks{this};
};

TEST(TaskOwners, ATaskOwningAReplyOfTheOwnersNetworkEndsBeforeTheNetworkGoes)
{
    testsupport::LoopbackServer server;
    server.on("GET", QStringLiteral("/slow"), testsupport::ScriptedResponse{200, "late", {}, 60s});
    auto owner = std::make_unique<Fetcher>();
    const auto handle = platform::launch(owner.get(), owner->fetch(server.url(QStringLiteral("/slow"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requestCount("GET", QStringLiteral("/slow")) == 1; }));
    // Copied out because the owner's own pointer goes with the owner.
    const QPointer<QNetworkReply> reply = owner->m_lastReply;
    ASSERT_TRUE(reply);

    owner.reset();

    EXPECT_FALSE(reply);
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
}

// Has a task whose scope guard clears a member flag and reads another member.
class Tracked : public QObject
{
public:
    explicit Tracked(std::vector<std::string> &events) : m_events(events) {}

    Task<> work(platform::Clock &clock)
    {
        m_busy = true;
        // Runs when the frame is destroyed at its sleep, not just on a normal return, so it needs
        // m_busy, m_member and m_events to be alive at that moment.
        const auto guard = qScopeGuard([this] {
            m_busy = false;
            m_events.push_back("guard saw " + m_member.name);
        });
        co_await clock.sleep(1h);
    }

private:
    // Declared before m_member, whose initialiser uses it.
    std::vector<std::string> &m_events;
    bool m_busy = false;
    // Adds its name and the word "destroyed" to the events when it goes, so the log shows whether
    // the guard ran before or after it.
    taskstest::NotedMember m_member{m_events, "the base member, whole and well"};
    platform::TaskScope m_tasks{this};
};

// A class derived from an owner, with members of its own that its tasks use, and a scope of its own.
class DerivedTracked : public Tracked
{
public:
    explicit DerivedTracked(std::vector<std::string> &events) : Tracked(events), m_events(events) {}

    Task<> derivedWork(platform::Clock &clock)
    {
        const auto guard = qScopeGuard([this] { m_events.push_back("derived guard saw " + m_extra.name); });
        co_await clock.sleep(1h);
    }

private:
    std::vector<std::string> &m_events;
    taskstest::NotedMember m_extra{m_events, "the derived member, whole and well"};
    // The base's scope alone would end the tasks too late. Members of the derived class go before
    // the base part, so m_extra would already be destroyed when the guard in derivedWork() reads
    // its name.
    platform::TaskScope m_tasks{this};
};

TEST(TaskOwners, ATasksLocalsAreDestroyedBeforeTheOwnersMembers)
{
    platform::TestClock clock;
    std::vector<std::string> events;
    auto owner = std::make_unique<Tracked>(events);
    const auto handle = platform::launch(owner.get(), owner->work(clock));
    // Lets the task run up to its sleep. Without this the guard would not exist yet and would
    // leave no entry in the log.
    platform::runPendingTasks();

    owner.reset();

    EXPECT_EQ(events, (std::vector<std::string>{"guard saw the base member, whole and well", "the base member, whole and well destroyed"}));
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
}

TEST(TaskOwners, ADerivedOwnersTasksEndBeforeItsOwnMembers)
{
    platform::TestClock clock;
    std::vector<std::string> events;
    auto owner = std::make_unique<DerivedTracked>(events);
    platform::launch(owner.get(), owner->derivedWork(clock));
    // The base class's task is launched on the same object, so both guards have to report before
    // m_extra goes.
    platform::launch(owner.get(), owner->work(clock));
    platform::runPendingTasks();

    owner.reset();

    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[2], "the derived member, whole and well destroyed");
    EXPECT_EQ(events[3], "the base member, whole and well destroyed");
    // The two guards may run in either order, so the entry is looked for among the first two. The
    // last two have fixed places: the derived member, then the base member.
    EXPECT_NE(std::find(events.begin(), events.begin() + 2, "derived guard saw the derived member, whole and well"), events.begin() + 2);
}

#ifndef QT_NO_DEBUG
// Breaks the rule on purpose: a member follows the scope, so that member would be destroyed while
// tasks could still use it.
struct MisplacedScope : QObject
{
    platform::TaskScope tasks{this};
    int member = 0;
};

TEST(TaskOwnersDeathTest, AScopeThatIsNotTheLastMemberStopsADebugBuild)
{
    // The threadsafe style runs the test program anew for the child process, instead of going on
    // in a fork of a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement both creates and destroys the object, so a stop at either point counts, as
    // long as the error output contains these words.
    EXPECT_DEATH({ const MisplacedScope owner; }, "last member");
}
#endif

// A running coroutine can't have its frame destroyed under it, so the delete lets the task go on
// to its next co_await, where it ends. The guard's destructor shows that the frame went, and the
// untouched flag shows that nothing after the wait ran.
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

    // A raw pointer, because the task itself deletes the owner.
    auto *owner = new taskstest::TaskOwner;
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
    auto owner = std::make_unique<taskstest::TaskOwner>();
    const auto owned = platform::launch(owner.get(), [&clock]() -> Task<int> {
        co_await clock.sleep(1h);
        co_return 1;
    });
    // The waiter is detached and holds its own copy of the handle, so the owner's end doesn't
    // reach it directly. It ends because the task it awaits was cancelled.
    const auto waiter = platform::launchDetached([owned]() -> Task<int> { co_return co_await owned; });
    platform::runPendingTasks();

    owner.reset();
    // Lets the waiter take up the cancellation, since it may only resume from the event loop.
    platform::runPendingTasks();

    EXPECT_EQ(taskstest::outcomeOf(waiter), "cancelled");
}

// A task launched while its owner is being destroyed would outlive it.
struct LateLaunch
{
    // These moments come in order as an owner goes: the destructor's body runs with the scope
    // whole, a task's local goes while the scope is ending its tasks, and children are deleted by
    // the QObject destructor, after the scope is gone.
    enum class From { ownerDestructor, taskLocal, childDestructor };

    void on(QObject *owner)
    {
        // The task uses this object and not the owner, so the object must outlive any run of the
        // task. The test declares it before the owner.
        handle = platform::launch(owner, [this]() -> Task<> {
            co_await clock.sleep(1s);
            resumed = true;
        });
    }

    platform::TestClock clock;
    platform::TaskHandle<> handle;
    bool resumed = false;
};

class LaunchingChild : public QObject
{
public:
    LaunchingChild(QObject *parent, LateLaunch &late) : QObject(parent), m_late(late) {}
    // The parent is still set here, because QObject clears it only after this body has run. By
    // then the parent is no more than a plain QObject.
    ~LaunchingChild() override { m_late.on(parent()); }

private:
    LateLaunch &m_late;
};

class LaunchingOwner : public QObject
{
public:
    LaunchingOwner(LateLaunch::From from, LateLaunch &late) : m_from(from), m_late(late)
    {
        // The child belongs to this object and is deleted by the QObject destructor.
        if (from == LateLaunch::From::childDestructor)
            new LaunchingChild(this, late);
        if (from == LateLaunch::From::taskLocal) {
            // Members are initialised before the constructor's body runs, so the scope already
            // exists for this launch.
            platform::launch(this, [this]() -> Task<> {
                // Launches from the destructor of a local, which runs when the scope destroys this
                // sleeping task.
                const auto guard = qScopeGuard([this] { m_late.on(this); });
                co_await m_late.clock.sleep(1h);
            });
        }
    }
    ~LaunchingOwner() override
    {
        if (m_from == LateLaunch::From::ownerDestructor)
            m_late.on(this);
    }

private:
    LateLaunch::From m_from;
    LateLaunch &m_late;
    platform::TaskScope m_tasks{this};
};

struct LateLaunchCase
{
    const char *name;
    LateLaunch::From from;
};

// Names the row in test output and in CTest test names.
void PrintTo(const LateLaunchCase &row, std::ostream *out)
{
    *out << row.name;
}

class LaunchesDuringDestruction : public ::testing::TestWithParam<LateLaunchCase>
{
};

TEST_P(LaunchesDuringDestruction, NeverRun)
{
    // A child's destructor finds its parent's scope gone, which the runtime says.
    taskstest::RuntimeWarnings warnings;
    LateLaunch late;
    auto owner = std::make_unique<LaunchingOwner>(GetParam().from, late);
    // In the row that launches from a task's local, this brings the task to its sleep, so that its
    // guard exists when the owner goes.
    platform::runPendingTasks();

    owner.reset();

    // A valid handle proves that the launch took place; without it the checks below would say
    // nothing.
    ASSERT_TRUE(late.handle.isValid());
    EXPECT_TRUE(late.handle.isFinished());
    EXPECT_EQ(taskstest::outcomeOf(late.handle), "cancelled");
    // Passes the 1s the late task would sleep, so a task that had started would now set the flag.
    late.clock.advance(2s);
    QCoreApplication::processEvents();
    EXPECT_FALSE(late.resumed);
    EXPECT_EQ(late.clock.sleeperCount(), 0u);
    // Only the child's launch meets an owner without a scope, so only that row expects one such
    // warning. The other two are cancelled without it.
    EXPECT_EQ(warnings.messages().filter(QStringLiteral("without a TaskScope")).size(),
              GetParam().from == LateLaunch::From::childDestructor ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(TaskOwners, LaunchesDuringDestruction,
                         ::testing::Values(LateLaunchCase{"fromTheOwnersDestructor", LateLaunch::From::ownerDestructor},
                                           LateLaunchCase{"fromATasksLocal", LateLaunch::From::taskLocal},
                                           LateLaunchCase{"fromAChildsDestructor", LateLaunch::From::childDestructor}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TaskOwners, ALaunchOnAnObjectWithoutAScopeNeverRunsAndSaysWhy)
{
    // Set up before the launch, so that a warning given during the launch is caught as well.
    taskstest::RuntimeWarnings warnings;
    bool ran = false;
    QObject bare;
    const auto handle = platform::launch(&bare, [&]() -> Task<> {
        ran = true;
        co_return;
    });
    platform::runPendingTasks();

    EXPECT_FALSE(ran);
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages().front().contains(QStringLiteral("without a TaskScope")));
}

} // namespace
