/*
 * Checks that calls made while an operation runs share that run and its result, and that a later
 * call starts a new one. The test loader counts its runs and sleeps for one second on a test
 * clock, so a run stays open until the test moves the clock. Tests launch callers, let them all
 * reach their wait, and then advance the clock, cancel a caller or the whole run, or destroy the
 * owner.
 */
#include "Platform/Tasks/SharedResult.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"

#include "TaskTestSupport.h"

#include <QtCore/qobject.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using platform::Task;

namespace {

// A service whose load every caller joins while one runs.
class Loader : public QObject
{
public:
    explicit Loader(platform::Clock &clock) : m_clock(clock) {}

    Task<int> load()
    {
        // The lambda is called only if no run is open; otherwise the caller waits for the open one
        // and fetches stays as it is.
        co_return co_await m_loads.joinOrStart(this, [this] { return fetch(); });
    }

    platform::SharedResult<int> &loads() { return m_loads; }
    int fetches = 0;
    bool failNext = false;

private:
    Task<int> fetch()
    {
        ++fetches;
        co_await m_clock.sleep(1s);
        // Takes the flag and clears it in one step, so just one run fails.
        if (std::exchange(failNext, false))
            throw std::runtime_error("service unavailable");
        // The value names the run it came from: 41 for the first, 42 for the second.
        co_return 40 + fetches;
    }

    platform::Clock &m_clock;
    platform::SharedResult<int> m_loads;
    // Goes before m_loads and m_clock, so a run ends while the state it uses still exists.
    platform::TaskScope m_tasks{this};
};

class SharedResults : public ::testing::Test
{
protected:
    std::vector<platform::TaskHandle<int>> callers(int count)
    {
        std::vector<platform::TaskHandle<int>> handles;
        for (int i = 0; i < count; ++i)
            handles.push_back(platform::launchDetached(loader.load()));
        // Runs after the whole loop, so every caller is waiting before the test moves the clock.
        platform::runPendingTasks();
        return handles;
    }

    platform::TestClock clock;
    // Declared after the clock it refers to, and so destroyed before it.
    Loader loader{clock};
};

// The result of the operation `result` starts, as seen by one caller.
template<class Start>
platform::TaskHandle<int> joinWith(platform::SharedResult<int> &result, Start start)
{
    // Copies start into the closure, because the parameter is gone once this function returns. The
    // shared result is only referred to and must outlive the task.
    auto handle = platform::launchDetached([&result, start]() -> Task<int> { co_return co_await start(result); });
    platform::runPendingTasks();
    return handle;
}

TEST_F(SharedResults, ThreeCallersShareOneRunAndACancelledOneLeavesItRunning)
{
    const auto handles = callers(3);
    EXPECT_EQ(loader.fetches, 1);

    handles[1].cancel();
    platform::runPendingTasks();
    EXPECT_EQ(taskstest::outcomeOf(handles[1]), "cancelled") << "the cancelled caller stops waiting at once";
    EXPECT_TRUE(loader.loads().isRunning());

    clock.advance(1s);
    EXPECT_EQ(handles[0].result(), 41);
    EXPECT_EQ(handles[2].result(), 41);
    EXPECT_EQ(loader.fetches, 1);
    EXPECT_FALSE(loader.loads().isRunning());
}

TEST_F(SharedResults, EveryCallerGetsTheError)
{
    loader.failNext = true;
    const auto handles = callers(2);
    clock.advance(1s);

    for (const auto &handle : handles)
        EXPECT_EQ(taskstest::outcomeOf(handle), "service unavailable");
    EXPECT_EQ(loader.fetches, 1);
}

TEST_F(SharedResults, ACallAfterTheRunEndedStartsANewOne)
{
    callers(1);
    clock.advance(1s);
    const auto later = callers(1);
    clock.advance(1s);

    EXPECT_EQ(later.front().result(), 42);
    EXPECT_EQ(loader.fetches, 2);
}

TEST_F(SharedResults, CancellingTheRunEndsItForEveryCaller)
{
    const auto handles = callers(2);
    // Cancels the run itself, unlike cancelling one caller's handle, which leaves the run going
    // for the others.
    loader.loads().cancel();
    platform::runPendingTasks();

    for (const auto &handle : handles)
        EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

TEST(SharedResultOwners, TheOperationEndsWithItsOwner)
{
    platform::TestClock clock;
    auto loader = std::make_unique<Loader>(clock);
    // The caller is detached and doesn't belong to the loader. It ends because the run it waits
    // for, which does, is cancelled.
    const auto caller = platform::launchDetached(loader->load());
    platform::runPendingTasks();
    ASSERT_EQ(clock.sleeperCount(), 1u);

    loader.reset();
    platform::runPendingTasks();

    EXPECT_EQ(taskstest::outcomeOf(caller), "cancelled");
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

TEST(SharedResultOwners, ANullOwnerIsRefusedAndTheDetachedFormSaysSo)
{
    platform::TestClock clock;
    platform::SharedResult<int> result;
    auto operation = [&clock]() -> Task<int> {
        co_await clock.sleep(1s);
        co_return 5;
    };
    QObject *nobody = nullptr;

    const auto refused = joinWith(result, [&](auto &shared) { return shared.joinOrStart(nobody, operation); });
    // Finished without the clock moving, so the operation was never started. The caller gets an
    // error that names the missing owner.
    EXPECT_TRUE(refused.isFinished());
    EXPECT_FALSE(result.isRunning());
    EXPECT_EQ(clock.sleeperCount(), 0u);
    EXPECT_NE(taskstest::outcomeOf(refused).find("needs an owner"), std::string::npos);

    // Uses the same shared result again, which shows that the refusal left it ready for a new run.
    const auto detached = joinWith(result, [&](auto &shared) { return shared.joinOrStartDetached(operation); });
    clock.advance(1s);
    EXPECT_EQ(detached.result(), 5);
}

} // namespace
