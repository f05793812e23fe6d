/*
 * Checks on which thread work runs when a task hands a job to a pool or an event loop, and on
 * which thread the task goes on. Jobs run on real threads here, so semaphores fix the order of
 * events and time limits keep most waits from hanging. Tasks need the main event loop to start and
 * resume, so the tests spin it while waiting and block the main thread only where the job already
 * has what it needs. Jobs refer to locals of their test, which therefore must not return before
 * they end.
 */
#include "Platform/SanitizerBuild.h"
#include "Platform/Tasks/MainThread.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/WorkerJob.h"

#include "TaskTestSupport.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qscopeguard.h>
#include <QtCore/qsemaphore.h>
#include <QtCore/qthread.h>
#include <QtCore/qthreadpool.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

#include <csignal>

using platform::Task;

namespace {

// A thread with an event loop of its own, whose queue takes jobs as a store's writer thread would.
class QueueThread
{
public:
    QueueThread()
    {
        // The context object is moved to the new thread so that calls invoked on it run in that
        // thread's event loop.
        m_thread.start();
        m_context.moveToThread(&m_thread);
    }
    ~QueueThread()
    {
        // A QThread must not be destroyed while it runs. Waiting here also means that m_context is
        // destroyed after its thread has ended.
        m_thread.quit();
        m_thread.wait();
    }
    QThread *thread() { return &m_thread; }
    platform::Executor executor()
    {
        // Holds a bare pointer to m_context, so the executor must not be used after the
        // QueueThread is gone. Called from another thread, invokeMethod queues the closure and
        // returns at once.
        return [context = &m_context](std::function<void()> closure) {
            QMetaObject::invokeMethod(context, std::move(closure));
        };
    }

private:
    QThread m_thread;
    QObject m_context;
};

TEST(Threads, AJobRunsOnItsExecutorAndItsValueOrErrorArrivesOnTheTasksThread)
{
    QThreadPool pool;
    QueueThread queue;
    struct Row
    {
        const char *name;
        platform::Executor executor;
        std::function<bool(QThread *)> isExecutorThread;
    };
    const Row rows[] = {
        {"a thread pool", [&pool](std::function<void()> closure) { pool.start(std::move(closure)); },
         [&pool](QThread *thread) { return pool.contains(thread); }},
        {"a thread's queue", queue.executor(), [&queue](QThread *thread) { return thread == queue.thread(); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Written by the job on the executor's thread, hence atomic. resumedOn is a plain pointer,
        // since the task is expected to resume on the main thread, where it is read.
        std::atomic<QThread *> jobThread = nullptr;
        QThread *resumedOn = nullptr;
        const auto value = platform::launchDetached([&]() -> Task<int> {
            const int result = co_await platform::runOn(row.executor, [&] {
                jobThread = QThread::currentThread();
                return 6 * 7;
            });
            resumedOn = QThread::currentThread();
            co_return result;
        });
        // Runs beside the first task on the same executor. The exception is thrown on the job's
        // thread and must come out of the co_await on the task's.
        const auto error = platform::launchDetached([&]() -> Task<> {
            co_await platform::runOn(row.executor, [] { throw std::runtime_error("decode failed"); });
        });
        ASSERT_TRUE(taskstest::waitUntilFinished(value));
        ASSERT_TRUE(taskstest::waitUntilFinished(error));

        EXPECT_EQ(value.result(), 42);
        EXPECT_TRUE(row.isExecutorThread(jobThread.load()));
        EXPECT_EQ(resumedOn, QCoreApplication::instance()->thread());
        EXPECT_EQ(taskstest::outcomeOf(error), "decode failed");
    }
}

TEST(Threads, RunOnWorkerHandsTheJobToTheWorkersPool)
{
    QThread *jobThread = nullptr;
    const auto handle = platform::launchDetached([&]() -> Task<> {
        co_await platform::runOnWorker([&] { jobThread = QThread::currentThread(); });
    });
    ASSERT_TRUE(taskstest::waitUntilFinished(handle));
    // The plain pointer may be read here because the task finishes only after its job has written
    // it.
    EXPECT_TRUE(platform::workerPool()->contains(jobThread));
}

// Qt's painter waits on the main thread for fills it hands to the global pool: a worker's job that
// waits for the main thread must never hold the only thread the painter can have.
TEST(Threads, AJobThatWaitsLeavesQtsGlobalPoolFree)
{
    QThreadPool &global = *QThreadPool::globalInstance();
    const int threads = global.maxThreadCount();
    // With a single thread in the global pool, one waiting job placed there would block everything
    // else in it. The guard below restores the count even when an ASSERT returns early.
    global.setMaxThreadCount(1);
    const auto restore = qScopeGuard([&] { global.setMaxThreadCount(threads); });
    QSemaphore running;
    QSemaphore released;
    const auto handle = platform::launchDetached([&]() -> Task<> {
        co_await platform::runOnWorker([&] {
            running.release();
            released.acquire();
        });
    });
    // Spins the event loop instead of acquiring, because the launched task gets its turn only from
    // that loop and would otherwise not hand over its job.
    ASSERT_TRUE(QTest::qWaitFor([&] { return running.available() > 0; }, 10'000));
    // What the painter does: hands a part to the global pool and waits for it.
    QSemaphore painted;
    global.start([&] { painted.release(); });
    // EXPECT rather than ASSERT: a failure must still reach the release below, or the worker's job
    // would stay blocked on a semaphore of this test.
    EXPECT_TRUE(painted.tryAcquire(1, 10'000));
    released.release();
    ASSERT_TRUE(taskstest::waitUntilFinished(handle));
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
    // The task must hand over its job before the main thread blocks in started.acquire(), as
    // nothing else would start it.
    platform::runPendingTasks();
    started.acquire();

    handle.cancel();
    platform::runPendingTasks();
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    // The job is still held by the release semaphore, so the task has ended ahead of it.
    EXPECT_FALSE(jobEnded);

    // The job uses locals of this test, so it is let go and waited for before they are destroyed.
    // Processing events then delivers whatever its end posted to this thread.
    release.release();
    pool.waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(jobEnded);
}

// What quitting waits for in a pool of decodes: the job running, never one still queued.
TEST(Threads, ADroppingPoolEndsWithoutRunningItsQueuedJobs)
{
    auto pool = std::make_unique<platform::DroppingThreadPool>();
    pool->setMaxThreadCount(1);
    QSemaphore running;
    QSemaphore queuedGone;
    std::atomic<bool> queuedRan = false;
    // Occupies the pool's only thread until the queued job is gone, so that job can't start while
    // the pool is being destroyed.
    pool->start([&] {
        running.release();
        queuedGone.tryAcquire(1, 10'000);
    });
    // Dropped or run, the queued job's end lets the running one end.
    std::shared_ptr<void> gone(nullptr, [&](void *) { queuedGone.release(); });
    // Moving gone leaves the closure as its only owner. Its deleter, which is called for a null
    // pointer too, thus fires when the closure is destroyed, whether it ran or was dropped.
    pool->start([&queuedRan, gone = std::move(gone)] { queuedRan = true; });
    running.acquire();
    // The queue has to be dropped before the running job is waited for, since that job waits up to
    // 10 seconds for the drop.
    pool.reset();
    EXPECT_FALSE(queuedRan);
}

// A thread's stack overflow is reported only from a signal stack of its own: two threads running
// jobs at once must not share one.
TEST(Threads, EveryThreadThatRunsAJobHasASignalStackOfItsOwn)
{
#if defined(CINDERLY_SANITIZER_BUILD)
    GTEST_SKIP() << "a sanitizer build leaves signal stacks to the sanitizer";
#endif
    QThreadPool ownPool;
    QueueThread queue;
    struct Row
    {
        const char *name;
        platform::Executor executor;
        // How many jobs must be running at the same moment; an event loop runs one at a time, so
        // its row has 1.
        int threads;
    };
    const auto poolExecutor = [](QThreadPool *pool) {
        return [pool](std::function<void()> closure) { pool->start(std::move(closure)); };
    };
    const Row rows[] = {
        {"the worker pool", poolExecutor(platform::workerPool()), 2},
        {"the result pool", poolExecutor(platform::resultPool()), 2},
        {"a pool of its own", poolExecutor(&ownPool), 2},
        {"a thread's queue", queue.executor(), 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The jobs wait until all have begun, so that a pool runs each on a thread of its own.
        QSemaphore begun;
        QSemaphore released;
        const auto stackOfAJob = [&, threads = row.threads] {
            begun.release();
            // With two jobs the first sees a count of 1 and waits, and the second sees 2 and frees
            // both. If both release before either looks, both see 2 and release four permits,
            // which does no harm as each job takes one.
            if (begun.available() == threads)
                released.release(threads);
            released.tryAcquire(1, 10'000);
            // With a null first argument sigaltstack changes nothing and only reports the calling
            // thread's signal stack.
            stack_t stack{};
            ::sigaltstack(nullptr, &stack);
            return stack;
        };
        std::vector<platform::TaskHandle<stack_t>> jobs;
        for (int index = 0; index < row.threads; ++index) {
            jobs.push_back(platform::launchDetached([&]() -> Task<stack_t> {
                // A copy for each task, because runOn takes the job by move and the next task
                // needs the original intact.
                auto job = stackOfAJob;
                co_return co_await platform::runOn(row.executor, std::move(job));
            }));
        }
        for (const auto &job : jobs) {
            // Longer than the 10 seconds a job may wait for its partner, so a pool that runs them
            // one by one fails the checks instead of this wait.
            ASSERT_TRUE(taskstest::waitUntilFinished(job, std::chrono::seconds(20)));
            EXPECT_FALSE(job.result().ss_flags & SS_DISABLE);
            EXPECT_GE(job.result().ss_size, std::size_t(64 * 1024));
        }
        if (row.threads == 2) {
            // Both threads were alive at the same time, so equal addresses would mean a shared
            // stack and not one reused after a thread ended.
            EXPECT_NE(jobs[0].result().ss_sp, jobs[1].result().ss_sp);
        }
    }
}

TEST(Threads, ADetachedTaskMovesFromAWorkerLoopToTheMainThread)
{
    QThread worker;
    worker.start();
    QObject onWorker;
    onWorker.moveToThread(&worker);

    std::atomic<QThread *> before = nullptr;
    std::atomic<QThread *> after = nullptr;
    // onWorker lives on the worker, so the lambda is queued there and the task is launched from
    // that thread's loop.
    QMetaObject::invokeMethod(&onWorker, [&] {
        platform::launchDetached([&]() -> Task<> {
            before = QThread::currentThread();
            co_await platform::toMainThread();
            after = QThread::currentThread();
        });
    });
    // Also runs the main event loop, which has to take the hop before after can be set.
    EXPECT_TRUE(QTest::qWaitFor([&] { return after.load() != nullptr; }));
    EXPECT_EQ(before.load(), &worker);
    EXPECT_EQ(after.load(), QCoreApplication::instance()->thread());

    worker.quit();
    worker.wait();
}

} // namespace
