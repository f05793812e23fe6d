/*
 * Checks how a task awaits a Qt signal: it gets the signal's arguments, resumes from the event
 * loop and not inside the emission, and leaves no connection behind. A signal is not kept for late
 * listeners, so much depends on when the wait connects. Several tests therefore emit, or destroy
 * the sender, at the earliest moment that still has to be noticed. The others end a wait by an
 * error, a cancellation or a time limit on a test clock.
 */
#include "Platform/Tasks/SignalAwaiter.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"

#include "Emitter.h"
#include "TaskTestSupport.h"

#include <QtCore/qcoreapplication.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>

using namespace std::chrono_literals;
using platform::Task;
using taskstest::Emitter;

namespace {

TEST(Signals, YieldTheirArgumentsAndResumeFromTheEventLoop)
{
    Emitter emitter;
    bool pinged = false;
    int number = 0;
    std::tuple<int, QString> pair;
    // The result follows the signal's arguments: nothing for none, the plain value for one, a
    // tuple for several.
    const auto handle = platform::launchDetached([&]() -> Task<> {
        co_await platform::emitted(&emitter, &Emitter::ping);
        pinged = true;
        number = co_await platform::emitted(&emitter, &Emitter::number);
        pair = co_await platform::emitted(&emitter, &Emitter::pair);
    });
    platform::runPendingTasks();

    Q_EMIT emitter.ping();
    EXPECT_FALSE(pinged) << "no task code runs inside the emission";
    // Resumes the task and brings it to its next wait. Each emission below needs this step before
    // it, or it would come before the task has connected and be lost.
    platform::runPendingTasks();
    EXPECT_TRUE(pinged);
    Q_EMIT emitter.number(7);
    platform::runPendingTasks();
    Q_EMIT emitter.pair(3, QStringLiteral("three"));
    platform::runPendingTasks();

    EXPECT_TRUE(handle.isFinished());
    EXPECT_EQ(number, 7);
    EXPECT_EQ(pair, std::make_tuple(3, QStringLiteral("three")));
    EXPECT_FALSE(emitter.isListenedTo());
}

TEST(Signals, ASenderDestroyedWhileAwaitedEndsTheWait)
{
    auto emitter = std::make_unique<Emitter>();
    const auto handle = platform::launchDetached([&]() -> Task<> { co_await platform::emitted(emitter.get(), &Emitter::ping); });
    platform::runPendingTasks();

    // No signal can come from a destroyed sender, so the wait must end with an error, or the task
    // would hang.
    emitter.reset();
    platform::runPendingTasks();

    EXPECT_EQ(taskstest::outcomeOf(handle), "the awaited object was destroyed");
}

struct TimingCase
{
    const char *name;
    bool timed;
};

// Names the row in test output and in CTest test names.
void PrintTo(const TimingCase &row, std::ostream *out)
{
    *out << row.name;
}

class SignalWaitsConnectWhenAwaited : public ::testing::TestWithParam<TimingCase>
{
protected:
    // Awaits the number signal, plain or with a limit.
    Task<int> awaitNumber(Emitter *emitter)
    {
        // The test clock is not advanced in these tests, so the limit can't be what ends a timed
        // wait.
        if (GetParam().timed)
            co_return co_await platform::emitted(emitter, &Emitter::number, 5s, clock);
        co_return co_await platform::emitted(emitter, &Emitter::number);
    }

    platform::TestClock clock;
};

TEST_P(SignalWaitsConnectWhenAwaited, SeeAnEmissionOfTheNextTurn)
{
    Emitter emitter;
    const auto handle = platform::launchDetached([&]() -> Task<int> {
        // Queued before the wait begins and delivered in the next turn of the event loop. The wait
        // sees it only if it connects at once when awaited; connecting one turn later would miss
        // it.
        QMetaObject::invokeMethod(&emitter, [&emitter] { Q_EMIT emitter.number(7); }, Qt::QueuedConnection);
        co_return co_await awaitNumber(&emitter);
    });
    ASSERT_TRUE(taskstest::waitUntilFinished(handle, 1s));
    // Checked before the value, so that a failed wait shows its error text here. An empty outcome
    // means the task ended normally.
    EXPECT_EQ(taskstest::outcomeOf(handle), "");
    EXPECT_EQ(handle.result(), 7);
}

TEST_P(SignalWaitsConnectWhenAwaited, SeeTheSenderDestroyedInTheNextTurn)
{
    auto *emitter = new Emitter;
    const auto handle = platform::launchDetached([&]() -> Task<int> {
        // Posted to the application object and not to the emitter, so the emitter isn't deleted
        // while it handles an event of its own.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [emitter] { delete emitter; }, Qt::QueuedConnection);
        co_return co_await awaitNumber(emitter);
    });
    ASSERT_TRUE(taskstest::waitUntilFinished(handle, 1s));
    EXPECT_EQ(taskstest::outcomeOf(handle), "the awaited object was destroyed");
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWaitsConnectWhenAwaited,
                         ::testing::Values(TimingCase{"plain", false}, TimingCase{"timed", true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Signals, AnEmissionWhileStartingAfterConnectingIsSeen)
{
    Emitter emitter;
    platform::TestClock clock;
    const auto handle = platform::launchDetached([&]() -> Task<int> {
        // The signal is emitted inside the start function itself. It is seen because the
        // connection is made first; starting and then awaiting with emitted() would miss it.
        const int first = co_await platform::emittedAfter(&emitter, &Emitter::number, [&] { Q_EMIT emitter.number(1); });
        const int second = co_await platform::emittedAfter(&emitter, &Emitter::number, [&] { Q_EMIT emitter.number(2); }, 5s, clock);
        // Keeps both values and their order visible: 1 * 10 + 2 gives 12.
        co_return first * 10 + second;
    });
    platform::runPendingTasks();

    EXPECT_EQ(taskstest::outcomeOf(handle), "");
    EXPECT_EQ(handle.result(), 12);
    EXPECT_FALSE(emitter.isListenedTo());
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

TEST(Signals, AStartThatThrowsEndsTheWaitWithItsError)
{
    Emitter emitter;
    const auto handle = platform::launchDetached([&]() -> Task<> {
        // The exception leaves the start function after the connection is made, so the wait has to
        // pass it on to the task and also disconnect.
        co_await platform::emittedAfter(&emitter, &Emitter::ping, [] { throw std::runtime_error("could not start"); });
    });
    platform::runPendingTasks();

    EXPECT_EQ(taskstest::outcomeOf(handle), "could not start");
    EXPECT_FALSE(emitter.isListenedTo());
}

struct EndingCase
{
    const char *name;
    bool cancel;
    // The text outcomeOf() gives for the ended task.
    std::string outcome;
};

// Names the row in test output and in CTest test names.
void PrintTo(const EndingCase &row, std::ostream *out)
{
    *out << row.name;
}

class SignalWaitsEndingEarly : public ::testing::TestWithParam<EndingCase>
{
};

TEST_P(SignalWaitsEndingEarly, Disconnect)
{
    const EndingCase &row = GetParam();
    Emitter emitter;
    platform::TestClock clock;
    const auto handle = platform::launchDetached([&]() -> Task<int> { co_return co_await platform::emitted(&emitter, &Emitter::number, 5s, clock); });
    platform::runPendingTasks();
    // Makes sure there is a connection to remove; without it the later check for none would prove
    // nothing.
    ASSERT_TRUE(emitter.isListenedTo());

    if (row.cancel)
        handle.cancel();
    // Reaches the 5s limit exactly. In the cancelled row the task has already been told to stop,
    // and the limit running out must not turn its outcome into a timeout.
    clock.advance(5s);

    EXPECT_EQ(taskstest::outcomeOf(handle), row.outcome);
    EXPECT_FALSE(emitter.isListenedTo());
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalWaitsEndingEarly,
                         ::testing::Values(EndingCase{"cancelled", true, "cancelled"}, EndingCase{"limitRunsOut", false, "timeout"}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
