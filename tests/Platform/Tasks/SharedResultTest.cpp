#include "Platform/Tasks/SharedResult.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"

#include "TaskTestSupport.h"

#include <QtCore/qobject.h>

#include <gtest/gtest.h>

#include <stdexcept>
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
        if (std::exchange(failNext, false))
            throw std::runtime_error("service unavailable");
        co_return 40 + fetches;
    }

    platform::Clock &m_clock;
    platform::SharedResult<int> m_loads;
};

class SharedResults : public ::testing::Test
{
protected:
    std::vector<platform::TaskHandle<int>> callers(int count)
    {
        std::vector<platform::TaskHandle<int>> handles;
        for (int i = 0; i < count; ++i)
            handles.push_back(platform::launchDetached(loader.load()));
        platform::runPendingTasks();
        return handles;
    }

    platform::TestClock clock;
    Loader loader{clock};
};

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
    loader.loads().cancel();
    platform::runPendingTasks();

    for (const auto &handle : handles)
        EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

} // namespace
