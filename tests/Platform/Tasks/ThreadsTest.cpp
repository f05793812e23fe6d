#include "Platform/Tasks/MainThread.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/WorkerJob.h"

#include "TaskTestSupport.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qsemaphore.h>
#include <QtCore/qthread.h>
#include <QtCore/qthreadpool.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

using platform::Task;

namespace {

TEST(Threads, AWorkerJobRunsOffTheMainThreadAndItsResultArrivesOnIt)
{
    QThread *jobThread = nullptr;
    QThread *resumedOn = nullptr;
    const auto handle = platform::launchDetached([&]() -> Task<int> {
        const int value = co_await platform::runOnWorker([&] {
            jobThread = QThread::currentThread();
            return 6 * 7;
        });
        resumedOn = QThread::currentThread();
        co_return value;
    });
    ASSERT_TRUE(taskstest::waitUntilFinished(handle));

    EXPECT_EQ(handle.result(), 42);
    EXPECT_NE(jobThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(resumedOn, QCoreApplication::instance()->thread());
}

TEST(Threads, AWorkerJobsErrorIsRethrownInTheTask)
{
    const auto handle = platform::launchDetached([]() -> Task<> {
        co_await platform::runOnWorker([] { throw std::runtime_error("decode failed"); });
    });
    ASSERT_TRUE(taskstest::waitUntilFinished(handle));
    EXPECT_EQ(taskstest::outcomeOf(handle), "decode failed");
}

TEST(Threads, CancellingTheWaitForAJobEndsItWhileTheJobRunsOn)
{
    QThreadPool pool;
    QSemaphore started;
    QSemaphore release;
    std::atomic<bool> jobEnded = false;
    const auto handle = platform::launchDetached([&]() -> Task<> {
        co_await platform::runOnWorker([&] {
            started.release();
            release.acquire();
            jobEnded = true;
        }, &pool);
    });
    platform::runPendingTasks();
    started.acquire();

    handle.cancel();
    platform::runPendingTasks();
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    EXPECT_FALSE(jobEnded);

    release.release();
    pool.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(jobEnded);
}

TEST(Threads, ADetachedTaskMovesFromAWorkerLoopToTheMainThread)
{
    QThread worker;
    worker.start();
    QObject onWorker;
    onWorker.moveToThread(&worker);

    std::atomic<QThread *> before = nullptr;
    std::atomic<QThread *> after = nullptr;
    QMetaObject::invokeMethod(&onWorker, [&] {
        platform::launchDetached([&]() -> Task<> {
            before = QThread::currentThread();
            co_await platform::toMainThread();
            after = QThread::currentThread();
        });
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return after.load() != nullptr; }));
    EXPECT_EQ(before.load(), &worker);
    EXPECT_EQ(after.load(), QCoreApplication::instance()->thread());

    worker.quit();
    worker.wait();
}

} // namespace
