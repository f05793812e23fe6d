/*
 * Pins down the basic contract of platform::Task: when a body starts, how values, errors and
 * cancellations travel through nested awaits, and when an error is logged. Three coroutines that
 * await one another on a TestClock serve as the common path, with a Trace recording which levels
 * saw a cancellation. Launching only queues a task, so each test runs the event loop, through
 * runPendingTasks or clock.advance, before it looks at the result. Objects passed to a coroutine
 * by reference must outlive its task.
 */
#include "Platform/Tasks/Cancellation.h"
#include "Platform/Tasks/MainThread.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"

#include "TaskTestSupport.h"

#include <QtCore/qobject.h>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using platform::Task;

namespace {

// Filled by the coroutines as they resume or unwind, so the order of the lines is the order in
// which the levels ran.
struct Trace
{
    std::vector<std::string> lines;
};

// The innermost of three levels; it suspends on the clock when `sleepFirst` is set.
Task<int> innermost(platform::TestClock &clock, bool sleepFirst, bool fail, Trace &trace)
{
    try {
        if (sleepFirst)
            co_await clock.sleep(1h);
        if (fail)
            throw std::runtime_error("innermost failed");
        // Each level above adds one, so 40 arrives as 41 in middle and 42 in outer. A level that
        // was skipped or resumed twice would change the sum.
        co_return 40;
    } catch (const platform::CancellationError &) {
        trace.lines.push_back("innermost cancelled");
        throw;
    }
}

// Has no handler on purpose of the trace: a cancellation or error passes straight through, and
// "middle resumed" is written only when a value came back.
Task<int> middle(platform::TestClock &clock, bool sleepFirst, bool fail, Trace &trace)
{
    const int value = co_await innermost(clock, sleepFirst, fail, trace);
    trace.lines.push_back("middle resumed");
    co_return value + 1;
}

Task<int> outer(platform::TestClock &clock, bool sleepFirst, bool fail, Trace &trace)
{
    try {
        const int value = co_await middle(clock, sleepFirst, fail, trace);
        // Reached only with a value. A runtime_error isn't caught here either and leaves through
        // the handle.
        co_return value + 1;
    } catch (const platform::CancellationError &) {
        trace.lines.push_back("outer cancelled");
        throw;
    }
}

struct CrossingCase
{
    const char *name;
    bool sleepFirst;
    bool fail;
    // The text that outcomeOf gives for the finished task; empty means that a value is expected.
    std::string outcome;
};

// Names the row in test output and in CTest test names.
void PrintTo(const CrossingCase &row, std::ostream *out)
{
    *out << row.name;
}

class ValuesAndErrorsCrossAwaits : public ::testing::TestWithParam<CrossingCase>
{
};

TEST_P(ValuesAndErrorsCrossAwaits, ThroughThreeLevels)
{
    const CrossingCase &row = GetParam();
    platform::TestClock clock;
    Trace trace;
    taskstest::TaskOwner owner;
    const auto handle = platform::launch(&owner, outer(clock, row.sleepFirst, row.fail, trace));
    // Exactly as long as the sleep in innermost, so the suspending rows wake. For the other rows
    // the call merely gives the launched task its turn on the event loop.
    clock.advance(1h);

    ASSERT_TRUE(handle.isFinished());
    EXPECT_EQ(taskstest::outcomeOf(handle), row.outcome);
    // result() rethrows a failed task's error, so the value may only be read in the rows that
    // expect one.
    if (row.outcome.empty()) {
        EXPECT_EQ(handle.result(), 42);
    }
}

INSTANTIATE_TEST_SUITE_P(Tasks, ValuesAndErrorsCrossAwaits,
                         ::testing::Values(CrossingCase{"valueWithoutSuspending", false, false, ""},
                                           CrossingCase{"valueAfterSuspending", true, false, ""},
                                           CrossingCase{"errorWithoutSuspending", false, true, "innermost failed"},
                                           CrossingCase{"errorAfterSuspending", true, true, "innermost failed"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Tasks, CancellationReachesAWaitThreeLevelsDown)
{
    platform::TestClock clock;
    Trace trace;
    taskstest::TaskOwner owner;
    const auto handle = platform::launch(&owner, outer(clock, true, false, trace));
    // Gets the task down to the sleep in innermost. Cancelled earlier, it would have no wait three
    // levels down to interrupt.
    platform::runPendingTasks();
    ASSERT_EQ(clock.sleeperCount(), 1u);

    handle.cancel();
    EXPECT_EQ(clock.sleeperCount(), 0u) << "the sleep leaves the clock at once";
    EXPECT_TRUE(handle.isCancelled());

    platform::runPendingTasks();
    ASSERT_TRUE(handle.isFinished());
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    // The innermost level unwinds first, and the missing "middle resumed" shows that middle got no
    // value.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"innermost cancelled", "outer cancelled"}));
}

TEST(Tasks, ACancelledTaskThrowsAtEveryLaterWait)
{
    platform::TestClock clock;
    std::vector<std::string> seen;
    taskstest::TaskOwner owner;
    const auto handle = platform::launch(&owner, [&]() -> Task<> {
        try {
            co_await clock.sleep(1s);
        } catch (const platform::CancellationError &) {
            // isCancelled() takes no task and answers for the one running now, so it is asked here
            // inside the body and again after the task has ended.
            seen.push_back(platform::isCancelled() ? "cancelled" : "not cancelled");
        }
        // Catching a cancellation doesn't clear it: this sleep throws without suspending for its
        // second, and so does the hop to the main thread below.
        try {
            co_await clock.sleep(1s);
            seen.push_back("slept again");
        } catch (const platform::CancellationError &) {
            seen.push_back("second sleep refused");
        }
        try {
            co_await platform::toMainThread();
            seen.push_back("went to the main thread");
        } catch (const platform::CancellationError &) {
            seen.push_back("hop refused");
        }
        // Throws outside any try block, which keeps "went on" out of the list and makes the task
        // end as cancelled although it swallowed three cancellations.
        platform::checkCancellation();
        seen.push_back("went on");
    });
    platform::runPendingTasks();
    handle.cancel();
    platform::runPendingTasks();

    EXPECT_EQ(seen, (std::vector<std::string>{"cancelled", "second sleep refused", "hop refused"}));
    EXPECT_EQ(clock.sleeperCount(), 0u);
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    EXPECT_FALSE(platform::isCancelled()) << "outside any task nothing is cancelled";
}

TEST(Tasks, NothingRunsUntilAwaitedOrLaunchedAndLaunchDoesNotRunInline)
{
    bool ran = false;
    // A coroutine lambda reaches its captures through the closure object, so body is a named
    // variable that outlives the tasks made from it.
    auto body = [&]() -> Task<> {
        ran = true;
        co_return;
    };
    {
        // Calling body() only creates the suspended coroutine; the end of the block destroys it
        // before its first statement.
        Task<> unused = body();
    }
    EXPECT_FALSE(ran) << "a task nobody awaits never runs";

    taskstest::TaskOwner owner;
    const auto handle = platform::launch(&owner, body());
    EXPECT_FALSE(ran) << "a launched task starts from the event loop";
    platform::runPendingTasks();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(handle.isFinished());
}

TEST(Tasks, AnErrorNobodyAwaitsIsLoggedAndACancellationIsNot)
{
    taskstest::RuntimeWarnings warnings;
    platform::TestClock clock;
    const auto failing = platform::launchDetached([]() -> Task<> {
        // The unreachable co_return below makes the lambda a coroutine. Without it the throw would
        // leave the call itself instead of being stored in the task.
        throw std::runtime_error("disk full");
        co_return;
    });
    const auto cancelled = platform::launchDetached([&clock]() -> Task<> { co_await clock.sleep(1s); });
    platform::runPendingTasks();
    // Ends the second task by cancellation while warnings are being collected, so the single
    // message expected below must be the failing task's.
    cancelled.cancel();
    platform::runPendingTasks();

    ASSERT_EQ(warnings.messages().size(), 1);
    EXPECT_TRUE(warnings.messages().front().contains(QStringLiteral("disk full"))) << warnings.messages().front().toStdString();
    EXPECT_EQ(taskstest::outcomeOf(failing), "disk full");
}

TEST(Tasks, AnErrorHandedToAnAwaiterIsNotLogged)
{
    taskstest::RuntimeWarnings warnings;
    platform::TestClock clock;
    const auto failing = platform::launchDetached([&clock]() -> Task<> {
        co_await clock.sleep(1s);
        throw std::runtime_error("disk full");
    });
    std::string caught;
    // This task has to be waiting on the handle when the error is thrown at 1s. Both tasks are
    // started by the advance below, before the clock reaches that time.
    platform::launchDetached([&]() -> Task<> {
        try {
            co_await failing;
        } catch (const std::runtime_error &error) {
            caught = error.what();
        }
    });
    clock.advance(1s);

    EXPECT_EQ(caught, "disk full");
    EXPECT_TRUE(warnings.messages().isEmpty());
}

// Awaiting a task that ends without suspending must not nest stack frames.
TEST(Tasks, ManySynchronousAwaitsKeepTheStackFlat)
{
    auto one = []() -> Task<int> { co_return 1; };
    const auto handle = platform::launchDetached([one]() -> Task<int> {
        int sum = 0;
        // If each finished await left its frames on the stack, this many rounds would overflow it
        // long before the sum was complete.
        for (int i = 0; i < 300'000; ++i)
            sum += co_await one();
        co_return sum;
    });
    platform::runPendingTasks();
    EXPECT_EQ(handle.result(), 300'000);
}

TEST(Tasks, ALaunchedLambdaKeepsItsCapturesAlive)
{
    platform::TestClock clock;
    taskstest::TaskOwner owner;
    // The lambda is a temporary that is gone once launch returns, while the body reads text a
    // second later. A hundred characters don't fit a string's inline buffer in the common
    // libraries, so a stale capture would mean reading freed memory.
    const auto handle = platform::launch(&owner, [&clock, text = std::string(100, 'x')]() -> Task<std::string> {
        co_await clock.sleep(1s);
        co_return text;
    });
    clock.advance(1s);
    EXPECT_EQ(handle.result(), std::string(100, 'x'));
}

} // namespace
