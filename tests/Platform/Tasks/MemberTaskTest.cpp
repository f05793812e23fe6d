/*
 * Checks how an object's coroutines end when the object, the awaiting object or the awaiting task
 * goes first. Service's operations wait on a TestClock and use a member of the service around that
 * wait, while its TaskScope ties them to its lifetime. The operations, the callers and the
 * member's destruction write into one shared list of events, whose order shows whether an
 * operation ended while the service was still whole. Tests start a task, let it run to its wait
 * with runPendingTasks(), and then advance the clock, cancel the task or destroy an object.
 */
#include "Platform/Tasks/TaskGroup.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/Tasks/TestClock.h"
#include "Platform/Tasks/Timeout.h"

#include "TaskTestSupport.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qscopeguard.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using platform::Task;

namespace {

// An object whose operations others await, each touching its members after its wait.
class Service : public QObject
{
public:
    // Keeps references to both arguments, and the list is written to even during destruction, so
    // both must outlive the service.
    Service(platform::Clock &clock, std::vector<std::string> &events) : m_clock(clock), m_events(events) {}

    Task<int> answer(int value)
    {
        // Runs however the coroutine ends, by its return or by its cancellation, and reads a
        // member. The frame therefore has to go before the members do.
        const auto guard = qScopeGuard([this] { m_events.push_back("answer's guard saw " + m_member.name); });
        co_await m_clock.sleep(1h);
        m_events.push_back("answered by " + m_member.name);
        co_return value;
    }
    Task<int> refuse()
    {
        co_await m_clock.sleep(1h);
        throw std::runtime_error("refused by " + m_member.name);
    }
    // Catches its own cancellation, as operations that clean up do, and ends its own way.
    Task<int> answerOrNote(int value)
    {
        try {
            co_await m_clock.sleep(1h);
        } catch (const platform::CancellationError &) {
            m_events.push_back("cancelled while " + m_member.name + " lived");
            // Thrown on, so the caller still sees a cancellation. Swallowed here, it would let the
            // operation return its value as if the wait had ended.
            throw;
        }
        co_return value;
    }
    // Its own tasks await its operations in place.
    Task<int> twice(int value)
    {
        // The two waits follow each other, so twice(4) needs two hours on the clock and gives 4 +
        // 4 = 8.
        const int first = co_await answer(value);
        co_return first + co_await answer(value);
    }
    Task<int> startedFirst()
    {
        // Noted before the first wait, so the event tells whether the body began to run at all.
        m_events.push_back("started");
        co_await m_clock.sleep(1h);
        co_return 0;
    }

private:
    platform::Clock &m_clock;
    std::vector<std::string> &m_events;
    // Stands after m_events because it is initialised from it, and members are initialised in the
    // order they are declared.
    taskstest::NotedMember m_member{m_events, "the service's member, whole and well"};
    // Declared last and so destroyed first: the operations end while m_member is still alive.
    // Placed above m_member, it would let the guard in answer() read a name already destroyed.
    platform::TaskScope m_tasks{this};
};

// Another object, whose own tasks await the service.
class Caller : public QObject
{
public:
    explicit Caller(std::vector<std::string> &events) : m_events(events) {}

    Task<int> ask(Service &service, int value)
    {
        const int answered = co_await service.answer(value);
        // Reached only when the answer came. A cancellation leaves at the co_await, and this event
        // would then be one too many in the tests that compare the list.
        m_events.push_back("the caller went on");
        co_return answered;
    }

private:
    std::vector<std::string> &m_events;
    platform::TaskScope m_tasks{this};
};

// Not an object: it only hands the service's task on, as a store's service forwards to its services.
struct Forwarder
{
    Task<int> ask(Service &service, int value) { co_return co_await service.answer(value); }
};

// One way of awaiting a service's operation from outside. The rows differ in who owns the awaiting
// task and what lies between it and the operation; the tests expect the same of each.
struct AwaitingCase
{
    const char *name;
    // Starts a task that awaits service.answer(value).
    std::function<platform::TaskHandle<int>(Service &service, Caller &caller, platform::Clock &clock)> start;
};

void PrintTo(const AwaitingCase &row, std::ostream *out)
{
    *out << row.name;
}

const AwaitingCase awaitingCases[] = {
    {"fromAnotherObjectsTask",
     [](Service &service, Caller &caller, platform::Clock &) { return platform::launch(&caller, caller.ask(service, 7)); }},
    {"fromADetachedTask", [](Service &service, Caller &, platform::Clock &) { return platform::launchDetached(service.answer(7)); }},
    {"throughAForwarder",
     [](Service &service, Caller &, platform::Clock &) {
         // The forwarder moves into the launched lambda, because its coroutine would otherwise
         // belong to an object gone by the end of this function. The lambda is mutable since ask()
         // is not const.
         return platform::launchDetached([&service, forwarder = Forwarder()]() mutable { return forwarder.ask(service, 7); });
     }},
    {"withinATimeLimit",
     [](Service &service, Caller &caller, platform::Clock &clock) {
         return platform::launch(&caller, [&service, &clock]() -> Task<int> {
             // The limit of two hours is longer than the operation's one, so it does not run out
             // before the answer comes.
             co_return co_await platform::withTimeout(clock, 2h, service.answer(7));
         });
     }},
    {"inAGroup",
     [](Service &service, Caller &caller, platform::Clock &) {
         return platform::launch(&caller, [&service]() -> Task<int> {
             platform::TaskGroup<int> group;
             group.add(service.answer(7));
             // The group holds a single task, so the first result is there to be dereferenced and
             // is the answer.
             co_return *co_await group.next();
         });
     }},
};

class AwaitedFromOutside : public ::testing::TestWithParam<AwaitingCase>
{
protected:
    // The clock and the events stand first, so they are destroyed last: the service and the caller
    // refer to them until their own ends.
    platform::TestClock clock;
    std::vector<std::string> events;
    std::unique_ptr<Service> service = std::make_unique<Service>(clock, events);
    Caller caller{events};
};

TEST_P(AwaitedFromOutside, AnswersWhileItsObjectLives)
{
    const auto handle = GetParam().start(*service, caller, clock);
    platform::runPendingTasks();
    clock.advance(1h);

    ASSERT_TRUE(handle.isFinished());
    EXPECT_EQ(handle.result(), 7);
}

TEST_P(AwaitedFromOutside, EndsWithCancellationAtOnceWhenItsObjectGoes)
{
    const auto handle = GetParam().start(*service, caller, clock);
    // Brings the operation to its wait. Without this the service could go before the operation had
    // begun, which is a different case with its own test below.
    platform::runPendingTasks();
    // At least one and not exactly one, because the row with a time limit may have a second
    // sleeper for the limit.
    ASSERT_GE(clock.sleeperCount(), 1u);

    service.reset();
    // Lets the awaiting tasks take in the cancellation. The clock is not advanced, so the end does
    // not depend on the hour running out.
    platform::runPendingTasks();

    EXPECT_TRUE(handle.isFinished());
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    // The operation's frame went while the service was whole, and nothing resumes into it later.
    ASSERT_GE(events.size(), 2u);
    // The guard's event must come before the member's destruction; the other way round, the
    // operation would have used a member that was gone.
    EXPECT_EQ(events[0], "answer's guard saw the service's member, whole and well");
    EXPECT_EQ(events[1], "the service's member, whole and well destroyed");
    EXPECT_EQ(clock.sleeperCount(), 0u);
    // Passes both the operation's one hour and the time limit's two, so a wake-up left behind
    // would run now and add an event.
    clock.advance(2h);
    QCoreApplication::processEvents();
    EXPECT_EQ(events.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(MemberTasks, AwaitedFromOutside, ::testing::ValuesIn(awaitingCases),
                         [](const auto &info) { return std::string(info.param.name); });

class MemberTasks : public ::testing::Test
{
protected:
    platform::TestClock clock;
    std::vector<std::string> events;
    std::unique_ptr<Service> service = std::make_unique<Service>(clock, events);
};

TEST_F(MemberTasks, AnErrorReachesTheCallerAsItWasThrown)
{
    const auto handle = platform::launchDetached(service->refuse());
    platform::runPendingTasks();
    clock.advance(1h);

    // The message was put together from the member after the wait, and it comes through to the
    // outer task unchanged.
    EXPECT_EQ(taskstest::outcomeOf(handle), "refused by the service's member, whole and well");
}

TEST_F(MemberTasks, ACancelledCallerLetsTheOperationEndItsOwnWay)
{
    const auto handle = platform::launchDetached(service->answerOrNote(1));
    platform::runPendingTasks();

    handle.cancel();
    platform::runPendingTasks();

    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    // The operation's own handler ran, and the service's member is not noted as destroyed, as only
    // the caller was cancelled.
    EXPECT_EQ(events, std::vector<std::string>{"cancelled while the service's member, whole and well lived"});
    // The service goes on serving others.
    const auto next = platform::launchDetached(service->answer(2));
    platform::runPendingTasks();
    clock.advance(1h);
    EXPECT_EQ(next.result(), 2);
}

TEST_F(MemberTasks, ACallerThatGoesEndsTheOperationItAwaits)
{
    auto caller = std::make_unique<Caller>(events);
    const auto handle = platform::launch(caller.get(), caller->ask(*service, 3));
    platform::runPendingTasks();

    // Nothing runs the pending tasks after this, so the operation and its guard must have ended by
    // the time the caller's destructor returns.
    caller.reset();

    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    // The missing events matter as well: the caller did not go on, and the service outlives the
    // operation it was asked for.
    EXPECT_EQ(events, std::vector<std::string>{"answer's guard saw the service's member, whole and well"});
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

TEST_F(MemberTasks, ATaskMadeBeforeItsObjectWentNeverRuns)
{
    // Calling the operation only creates its task. The body has not started, so no "started" is
    // noted, and none may be once the service has gone.
    Task<int> made = service->startedFirst();
    service.reset();
    const auto handle = platform::launchDetached(std::move(made));
    platform::runPendingTasks();

    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    EXPECT_EQ(events, std::vector<std::string>{"the service's member, whole and well destroyed"});
}

// As in place: what an operation does before its first wait (showing that it is sending) is done.
TEST_F(MemberTasks, ACancelledCallerStillRunsTheOperationUpToItsFirstWait)
{
    const auto handle = platform::launchDetached(service->startedFirst());
    // Cancelled before the task is given a turn to run, yet "started" is still expected; the
    // cancellation takes effect at the first wait.
    handle.cancel();
    platform::runPendingTasks();

    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    EXPECT_EQ(events, std::vector<std::string>{"started"});
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

TEST_F(MemberTasks, TheObjectsOwnTasksAwaitItsOperationsInPlace)
{
    const auto handle = platform::launch(service.get(), service->twice(4));
    platform::runPendingTasks();
    // One hour for each of the two waits: the second sleep begins only when the first answer has
    // come.
    clock.advance(1h);
    clock.advance(1h);
    EXPECT_EQ(handle.result(), 8);

    // In place, they end with the object like its other tasks, whoever awaits the outer one.
    const auto outer = platform::launch(service.get(), service->twice(4));
    platform::runPendingTasks();
    // The outer task is not run again after this. It has to end together with the operation it
    // awaits while the service is being destroyed.
    service.reset();
    EXPECT_EQ(taskstest::outcomeOf(outer), "cancelled");
}

} // namespace
