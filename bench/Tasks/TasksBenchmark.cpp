// The cost of the task runtime's own machinery: awaiting and launching tasks, and sleeping on timers.
//   build/<dir>/bench/Tasks/TasksBenchmarks

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/Tasks/TestClock.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qeventloop.h>

#include <benchmark/benchmark.h>

using namespace std::chrono_literals;
using platform::Task;

namespace {

// Tasks resume through the event loop of a QCoreApplication.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "TasksBenchmarks";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

Task<int> trivial(int value)
{
    co_return value + 1;
}

Task<> awaitTrivialTasks(benchmark::State &state)
{
    int sum = 0;
    for (auto _ : state)
        sum = co_await trivial(sum);
    benchmark::DoNotOptimize(sum);
}

// Create a task, await it, let it finish: the cost of one `co_await f()` of a task that does not suspend.
void BM_CreateAwaitFinishTask(benchmark::State &state)
{
    ensureApplication();
    platform::launchDetached(awaitTrivialTasks(state));
    platform::runPendingTasks();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CreateAwaitFinishTask)->Iterations(1'000'000);

// Launch a task on its own (state, root frame, run queue) and run it to its end.
void BM_LaunchTask(benchmark::State &state)
{
    ensureApplication();
    struct Owner : QObject
    {
        platform::TaskScope tasks{this};
    } owner;
    for (auto _ : state) {
        platform::launch(&owner, trivial(1));
        platform::runPendingTasks();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LaunchTask);

Task<> sleepOnce(platform::Clock &clock, int &left, QEventLoop *loop)
{
    co_await clock.sleep(1ms);
    if (--left == 0 && loop)
        loop->quit();
}

// 100,000 tasks each sleeping 1 ms on the real (timerfd) clock, woken through the event loop.
void BM_HundredThousandTimers(benchmark::State &state)
{
    ensureApplication();
    constexpr int timers = 100'000;
    for (auto _ : state) {
        QEventLoop loop;
        int left = timers;
        for (int i = 0; i < timers; ++i)
            platform::launchDetached(sleepOnce(platform::SuspendingClock::shared(), left, &loop));
        loop.exec();
    }
    state.SetItemsProcessed(state.iterations() * timers);
}
BENCHMARK(BM_HundredThousandTimers)->Unit(benchmark::kMillisecond);

// The same on the test clock: the timer queue and resumptions without the kernel timer.
void BM_HundredThousandTestClockTimers(benchmark::State &state)
{
    ensureApplication();
    constexpr int timers = 100'000;
    for (auto _ : state) {
        platform::TestClock clock;
        int left = timers;
        for (int i = 0; i < timers; ++i)
            platform::launchDetached(sleepOnce(clock, left, nullptr));
        clock.advance(1ms);
    }
    state.SetItemsProcessed(state.iterations() * timers);
}
BENCHMARK(BM_HundredThousandTestClockTimers)->Unit(benchmark::kMillisecond);

} // namespace
