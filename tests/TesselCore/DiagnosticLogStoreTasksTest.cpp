/*
 * Exercises awaiting the log store while its writer is stuck, from a second thread, and with the
 * awaiting task cancelled. HeldWriter parks the writer on a future, so whatever is handed over
 * afterwards, a line, a status or a deletion, stays queued until release. The tests pump tasks and
 * events by hand to look at the state in between, then release the writer and wait for the
 * outcome.
 */
#include "LogStoreFixture.h"

#include "Platform/Tasks/TaskErrors.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qthread.h>

#include <atomic>
#include <future>

using namespace Qt::StringLiterals;
using platform::Task;
using tessel::DiagnosticLogStatus;
using tessel::LogLevel;

namespace {

// Keeps the store's writer busy until released, as a slow disk would.
class HeldWriter
{
public:
    explicit HeldWriter(tessel::DiagnosticLogStore &store)
    {
        // The queued work owns a copy of the shared future, so it never refers back to this
        // object.
        store.enqueueForTesting([released = m_released] { released.wait(); });
    }
    ~HeldWriter() { release(); }
    void release()
    {
        // A promise accepts one value and throws on a second, and an explicit release is followed
        // by the destructor's.
        if (!m_done) {
            m_done = true;
            m_release.set_value();
        }
    }

private:
    std::promise<void> m_release;
    // Must stay below m_release: members initialise in declaration order, and this one takes its
    // future from that promise.
    std::shared_future<void> m_released = m_release.get_future().share();
    bool m_done = false;
};

} // namespace

TEST_F(LogStoreTest, anAwaitedStatusWaitsForTheWriterWithoutBlockingTheCaller)
{
    auto store = makeStore();
    store->setEnabled(true);
    store->start();
    HeldWriter held(*store);
    store->write(LogLevel::info, u"tessel.t"_s, u"accepted before the status"_s);

    QThread *resumedOn = nullptr;
    const auto handle = platform::launchDetached([&]() -> Task<DiagnosticLogStatus> {
        const DiagnosticLogStatus status = co_await store->status();
        resumedOn = QThread::currentThread();
        co_return status;
    });
    // A status that wrongly skipped the queue gets its chance to finish here, which gives the
    // check below its meaning.
    platform::runPendingTasks();
    QCoreApplication::processEvents();
    EXPECT_FALSE(handle.isFinished());

    held.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handle.isFinished(); }, 5000));
    EXPECT_EQ(resumedOn, QCoreApplication::instance()->thread());
    // The status ran on the writer after the line handed over before it.
    EXPECT_EQ(handle.result().fileCount, 1);
}

TEST_F(LogStoreTest, anAwaitedOperationResumesOnTheThreadOfItsTask)
{
    auto store = makeStore();
    folder.write(u"Logs/tessel-2026-12-14.log"_s, "x");
    QThread worker;
    worker.start();
    QObject onWorker;
    onWorker.moveToThread(&worker);

    std::atomic<QThread *> resumedOn = nullptr;
    std::atomic<qint64> fileCount = -1;
    QMetaObject::invokeMethod(&onWorker, [&] {
        platform::launchDetached([&]() -> Task<> {
            const DiagnosticLogStatus status = co_await store->status();
            fileCount = status.fileCount;
            // Stored last because the main thread polls it: once it is non-null, fileCount is
            // already set.
            resumedOn = QThread::currentThread();
        });
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return resumedOn.load() != nullptr; }, 5000));
    EXPECT_EQ(resumedOn.load(), &worker);
    EXPECT_EQ(fileCount.load(), 1);

    // Destroying a QThread that still runs aborts the program, so the thread is ended first.
    worker.quit();
    worker.wait();
}

TEST_F(LogStoreTest, cancellingAnAwaiterEndsItsWaitWhileTheHandedWorkStillRuns)
{
    folder.write(u"Logs/tessel-2026-12-14.log"_s, "x");
    auto store = makeStore();
    HeldWriter held(*store);

    const auto handle = platform::launchDetached(store->deleteAllLogs());
    // Lets the task get as far as handing over the deletion before it is cancelled.
    platform::runPendingTasks();
    ASSERT_FALSE(handle.isFinished());
    handle.cancel();
    platform::runPendingTasks();
    ASSERT_TRUE(handle.isFinished());
    EXPECT_THROW(handle.result(), platform::CancellationError);
    EXPECT_TRUE(QFile::exists(logFolder() + u"/tessel-2026-12-14.log"_s));

    // The work was handed to the writer before the cancellation, so it runs to its end; its late
    // answer finds nobody waiting.
    held.release();
    store->flush();
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFile::exists(logFolder() + u"/tessel-2026-12-14.log"_s));
}
