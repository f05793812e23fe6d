/*
 * Tests platform::withTimeout, which runs work against a limit on the same clock. The work sleeps
 * on a TestClock and notes its own cancellation, so a test sees both how the awaiting task ended
 * and whether the work was stopped. Whichever side ends first, no sleeper may remain: neither the
 * work's nor the limit's.
 */
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"
#include "Platform/Tasks/Timeout.h"

#include "TaskTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using platform::Task;

namespace {

struct LimitCase
{
    const char *name;
    std::chrono::seconds work;
    std::chrono::seconds limit;
    std::string outcome;
    // Whether the work itself must have seen a CancellationError, which the outcome "timeout"
    // alone wouldn't tell.
    bool workCancelled;
};

// Names the row in test output and in CTest test names.
void PrintTo(const LimitCase &row, std::ostream *out)
{
    *out << row.name;
}

class TimeLimits : public ::testing::TestWithParam<LimitCase>
{
};

TEST_P(TimeLimits, EndTheWorkWhenTheyRunOut)
{
    const LimitCase &row = GetParam();
    platform::TestClock clock;
    bool workCancelled = false;
    auto work = [&]() -> Task<int> {
        try {
            co_await clock.sleep(row.work);
        } catch (const platform::CancellationError &) {
            workCancelled = true;
            throw;
        }
        co_return 7;
    };
    const auto handle = platform::launchDetached([&]() -> Task<int> { co_return co_await platform::withTimeout(clock, row.limit, work()); });
    // Goes past every deadline in both rows. With work 5s and limit 10s the value comes first;
    // with work 20s the limit ends it at 10s, although the full minute would have covered the work
    // too.
    clock.advance(1min);

    ASSERT_TRUE(handle.isFinished());
    EXPECT_EQ(taskstest::outcomeOf(handle), row.outcome);
    EXPECT_EQ(workCancelled, row.workCancelled);
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Timeouts, TimeLimits,
                         ::testing::Values(LimitCase{"workEndsFirst", 5s, 10s, "", false},
                                           LimitCase{"limitRunsOutFirst", 20s, 10s, "timeout", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Timeouts, CancellingTheAwaitingTaskLetsTheWorkEndItsOwnWay)
{
    platform::TestClock clock;
    std::vector<std::string> seen;
    auto work = [&]() -> Task<> {
        try {
            co_await clock.sleep(1h);
        } catch (const platform::CancellationError &) {
            seen.push_back("work cancelled");
            throw;
        }
    };
    const auto handle = platform::launchDetached([&]() -> Task<> {
        try {
            co_await platform::withTimeout(clock, 10s, work());
        } catch (const platform::CancellationError &) {
            seen.push_back("awaiter cancelled");
            throw;
        }
    });
    platform::runPendingTasks();
    // One sleeper is the work's hour, the other the limit's 10 seconds.
    ASSERT_EQ(clock.sleeperCount(), 2u);

    handle.cancel();
    platform::runPendingTasks();

    // The awaiter hears of the cancellation only after the work has unwound, so the work may still
    // use what the awaiter owns. The outcome is "cancelled" and not "timeout", as the clock hasn't
    // moved.
    EXPECT_EQ(seen, (std::vector<std::string>{"work cancelled", "awaiter cancelled"}));
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

// A limit of Duration::max() never runs out, however late the clock stands.
TEST(Timeouts, TheLongestLimitNeverRunsOut)
{
    using platform::Clock;
    // Starting at 24h matters: adding Duration::max() to a time above zero would overflow, while a
    // clock at zero would hide that.
    platform::TestClock clock(Clock::Instant(24h));
    const auto handle = platform::launchDetached(
        [&]() -> Task<> { co_await platform::withTimeout(clock, Clock::Duration::max(), clock.sleep(1h)); });
    platform::runPendingTasks();
    // 24h plus the hour of work. A limit that had wrapped round would show up as an earlier
    // deadline.
    EXPECT_EQ(clock.nextDeadline(), Clock::Instant(25h));

    clock.advance(1h);
    ASSERT_TRUE(handle.isFinished());
    EXPECT_EQ(taskstest::outcomeOf(handle), "");
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

} // namespace
