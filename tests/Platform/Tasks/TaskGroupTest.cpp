/*
 * Exercises platform::TaskGroup with named children that sleep on a hand-moved TestClock, so no
 * real time passes. A launched task fills a group and awaits it, and the test then moves the clock
 * or cancels the handle. Children note their cancellation in a vector shared through the fixture,
 * which shows who was stopped and in which order. A sleeper count of zero at the end shows that no
 * child is left waiting on the clock.
 */
#include "Platform/Tasks/TaskGroup.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"

#include "TaskTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using platform::Task;

namespace {

class TaskGroups : public ::testing::Test
{
protected:
    // Sleeps, then yields its name or throws; notes a cancellation.
    Task<std::string> child(std::string name, std::chrono::seconds after, bool fail = false)
    {
        try {
            co_await clock.sleep(after);
        } catch (const platform::CancellationError &) {
            // Runs only when the child is resumed with the cancellation, so an entry here proves
            // that it unwound through its own handler. The rethrow keeps the child's outcome a
            // cancellation.
            cancelled.push_back(name);
            throw;
        }
        if (fail)
            throw std::runtime_error(name + " failed");
        co_return name;
    }

    platform::TestClock clock;
    std::vector<std::string> cancelled;
};

TEST_F(TaskGroups, TheFirstToFinishCancelsTheRest)
{
    const auto handle = platform::launchDetached([this]() -> Task<std::string> {
        platform::TaskGroup<std::string> group;
        group.add(child("receiver", 3s));
        group.add(child("pinger", 1s));
        group.add(child("watchdog", 2s));
        const std::optional<std::string> first = co_await group.next();
        // cancelAll only asks the others to stop. The wait after it lets their handlers run before
        // the group is destroyed, and the list of cancelled names depends on that.
        group.cancelAll();
        co_await group.waitForAll();
        co_return first.value();
    });
    // Nothing ran the event loop before this, so advance also has to start the task and its
    // children before time moves. At 1s only "pinger" is due.
    clock.advance(1s);

    EXPECT_EQ(handle.result(), "pinger");
    // The names come in the order added, not by deadline: "receiver" (3s) precedes "watchdog"
    // (2s).
    EXPECT_EQ(cancelled, (std::vector<std::string>{"receiver", "watchdog"}));
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

TEST_F(TaskGroups, AllYieldsTheValuesInTheOrderAdded)
{
    const auto handle = platform::launchDetached([this]() -> Task<std::vector<std::string>> {
        platform::TaskGroup<std::string> group;
        group.add(child("first", 3s));
        group.add(child("second", 1s));
        group.add(child("third", 2s));
        co_return co_await group.all();
    });
    // The children finish as second (1s), third (2s), first (3s), so the expected result can't
    // come from the order of finishing.
    clock.advance(3s);

    EXPECT_EQ(handle.result(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(TaskGroups, AFailureCancelsTheOthersAndIsRethrownOnceTheyEnded)
{
    const auto handle = platform::launchDetached([this]() -> Task<std::vector<std::string>> {
        platform::TaskGroup<std::string> group;
        group.add(child("slow", 10s));
        group.add(child("broken", 1s, true));
        co_return co_await group.all();
    });
    clock.advance(1s);

    EXPECT_EQ(taskstest::outcomeOf(handle), "broken failed");
    // At 1s "slow" still has 9s to sleep, so only a cancellation can have ended it.
    EXPECT_EQ(cancelled, (std::vector<std::string>{"slow"}));
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

TEST_F(TaskGroups, CancellingTheTaskLetsItsChildrenEndTheirOwnWay)
{
    const auto handle = platform::launchDetached([this]() -> Task<> {
        platform::TaskGroup<std::string> group;
        group.add(child("one", 5s));
        group.add(child("two", 5s));
        co_await group.all();
    });
    // Both children must be asleep before the cancel, or there would be no wait to interrupt.
    platform::runPendingTasks();
    ASSERT_EQ(clock.sleeperCount(), 2u);

    handle.cancel();
    // Checked before the loop runs again: the sleeps are withdrawn inside cancel(), while the
    // children's handlers run in the next runPendingTasks.
    EXPECT_EQ(clock.sleeperCount(), 0u);
    platform::runPendingTasks();
    EXPECT_EQ(cancelled, (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
}

// A task cancelled elsewhere still waits on the group for its children to end.
TEST_F(TaskGroups, ACancelledTaskLeavingThroughAWaitLetsItsChildrenEnd)
{
    const auto handle = platform::launchDetached([this]() -> Task<> {
        platform::TaskGroup<std::string> group;
        group.add(child("one", 5s));
        // Swallowing the cancellation takes the task on to waitForAll while it is already
        // cancelled. The outcome is still "cancelled", since that wait throws as well, but only
        // after the child has ended.
        try {
            co_await clock.sleep(1h);
        } catch (const platform::CancellationError &) {
        }
        co_await group.waitForAll();
    });
    platform::runPendingTasks();

    handle.cancel();
    platform::runPendingTasks();
    EXPECT_EQ(cancelled, (std::vector<std::string>{"one"}));
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

TEST_F(TaskGroups, ChildrenStillRunningWhenTheGroupEndsNeverResume)
{
    bool resumed = false;
    const auto handle = platform::launchDetached([&]() -> Task<> {
        platform::TaskGroup<> group;
        group.add([&]() -> Task<> {
            co_await clock.sleep(1s);
            resumed = true;
        });
        co_await clock.sleep(1ms);
    });
    // Passes both deadlines in one step. The body ends at 1ms and destroys the group without
    // waiting, so the child due at 1s must be gone from the clock by then.
    clock.advance(2s);

    EXPECT_TRUE(handle.isFinished());
    EXPECT_FALSE(resumed);
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

} // namespace
