/*
 * Checks that tasks sleeping on a Clock wake when they should, with time moved by hand on a
 * TestClock and with real time on the two shared clocks. On the test clock, advance() runs the
 * sleepers whose deadlines it passes; the real clocks are read against their kernel clocks and
 * waited for. Both kinds must also take the longest duration without overflowing. The launched
 * tasks refer to variables of their tests, so a test has to see its task end, or cancel it, before
 * it returns.
 */
#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"

#include "TaskTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/qcoreapplication.h>

#include <time.h>

#include <algorithm>
#include <ostream>
#include <vector>

using namespace std::chrono_literals;
using platform::Clock;
using platform::Task;

namespace {

// Needs a count of at least 1, as the index is the count less one. The first failure gives 5
// minutes and the third 20; from the fifth on the count is held at 5, so the delay stays at 60
// minutes.
Clock::Duration retryDelay(int failuresInARow)
{
    static const Clock::Duration delays[] = {5min, 10min, 20min, 40min, 60min};
    return delays[std::min(failuresInARow, 5) - 1];
}

// The shape of a daily check-in: at once, then every 24 hours, backing off 5, 10, 20, 40 and then
// 60 minutes after failures.
Task<> checkInLoop(Clock &clock, std::vector<bool> outcomes, std::vector<Clock::Instant> &attempts)
{
    // The coroutine keeps its own copy of the outcomes, since the caller's list is gone after the
    // launch. The clock and the attempts are references and must outlive the task.
    int failures = 0;
    for (const bool succeeded : outcomes) {
        attempts.push_back(clock.now());
        // Counting comes before the delay is looked up, so retryDelay() gets 1 or more. A success
        // starts the count again.
        failures = succeeded ? 0 : failures + 1;
        const Clock::Duration delay = succeeded ? Clock::Duration(24h) : retryDelay(failures);
        co_await clock.sleep(delay);
    }
}

TEST(Clocks, TheTestClockDrivesABackOffScheduleInOneAdvance)
{
    platform::TestClock clock;
    std::vector<Clock::Instant> attempts;
    const auto handle = platform::launchDetached(
        checkInLoop(clock, {false, false, false, false, false, false, true, false, true}, attempts));

    // This one call passes eight deadlines. Each new sleep has to count from the deadline that
    // ended the last one; counted from the 28 hours, the later attempts would not fall where the
    // list has them.
    clock.advance(28h);

    const Clock::Instant start{};
    // Six failures wait 5, 10, 20, 40, 60 and 60 minutes, which puts the seventh attempt at 195.
    // It succeeds and waits a day; the eighth fails and waits only 5 minutes again, hence 200
    // minutes and a day for the ninth.
    const std::vector<Clock::Instant> expected{
        start,
        start + 5min,
        start + 15min,
        start + 35min,
        start + 75min,
        start + 135min,
        start + 195min,
        start + 195min + 24h,
        start + 200min + 24h,
    };
    EXPECT_EQ(attempts, expected);
    EXPECT_EQ(clock.now(), start + 28h);
    EXPECT_EQ(clock.nextDeadline(), start + 200min + 48h) << "the last success waits a day";
    EXPECT_FALSE(handle.isFinished());
    // The task still sleeps and refers to the clock and the attempts, so it is ended before they
    // are destroyed.
    handle.cancel();
    platform::runPendingTasks();
}

// The longest advance holds the test clock at its last instant, as the real clocks' deadlines are,
// instead of wrapping round into the past.
TEST(Clocks, TheTestClockAdvancesByTheLongestDurationToItsLastInstant)
{
    // Starting after zero matters: the longest duration added to 24 hours is more than an Instant
    // can hold.
    platform::TestClock clock(Clock::Instant(24h));
    bool woke = false;
    const auto handle = platform::launchDetached([&]() -> Task<> {
        co_await clock.sleep(1h);
        woke = true;
    });

    clock.advance(Clock::Duration::max());

    EXPECT_TRUE(woke);
    EXPECT_EQ(clock.now(), Clock::Instant::max());
}

struct RealClockCase
{
    const char *name;
    Clock &clock;
    // CLOCK_BOOTTIME goes on counting while the machine is suspended, and CLOCK_MONOTONIC stands
    // still then.
    clockid_t kernelClock;
};

// Names the row in test output and in CTest test names.
void PrintTo(const RealClockCase &row, std::ostream *out)
{
    *out << row.name;
}

class RealClocks : public ::testing::TestWithParam<RealClockCase>
{
protected:
    static Clock::Instant kernelNow(clockid_t id)
    {
        timespec time{};
        clock_gettime(id, &time);
        return Clock::Instant(std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec));
    }
};

TEST_P(RealClocks, ReadTheirKernelClock)
{
    const RealClockCase &row = GetParam();
    // Reading the kernel clock on both sides brackets the tested reading, so the check holds
    // however long the thread is held up in between.
    const Clock::Instant before = kernelNow(row.kernelClock);
    const Clock::Instant now = row.clock.now();
    const Clock::Instant after = kernelNow(row.kernelClock);
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

TEST_P(RealClocks, WakeASleepingTaskNotBeforeItsDeadline)
{
    Clock &clock = GetParam().clock;
    const Clock::Instant start = clock.now();
    Clock::Instant woke;
    const auto handle = platform::launchDetached([&]() -> Task<> {
        co_await clock.sleep(20ms);
        woke = clock.now();
    });
    ASSERT_TRUE(taskstest::waitUntilFinished(handle));
    // Only the lower bound is checked, because a busy machine may wake the task later.
    EXPECT_GE(woke - start, 20ms);
}

TEST_P(RealClocks, APassedDeadlineDoesNotSuspend)
{
    Clock &clock = GetParam().clock;
    const auto handle = platform::launchDetached([&]() -> Task<> { co_await clock.sleepUntil(clock.now() - 1s); });
    // The event loop does not run here, so a task that had suspended to wait for a timer would
    // still be unfinished below.
    platform::runPendingTasks();
    EXPECT_TRUE(handle.isFinished());
}

// The longest sleep is a wait for ever: its deadline stays at the clock's last instant rather than
// wrapping round into the past.
TEST_P(RealClocks, SleepForTheLongestDurationUntilCancelled)
{
    Clock &clock = GetParam().clock;
    const auto handle = platform::launchDetached([&]() -> Task<> { co_await clock.sleep(Clock::Duration::max()); });
    platform::runPendingTasks();
    // Gives the event loop a turn, in which a timer for a deadline that had wrapped into the past
    // could fire and end the task.
    QCoreApplication::processEvents();
    EXPECT_FALSE(handle.isFinished());

    handle.cancel();
    platform::runPendingTasks();
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
}

INSTANTIATE_TEST_SUITE_P(Clocks, RealClocks,
                         ::testing::Values(RealClockCase{"continuous", platform::ContinuousClock::shared(), CLOCK_BOOTTIME},
                                           RealClockCase{"suspending", platform::SuspendingClock::shared(), CLOCK_MONOTONIC}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
