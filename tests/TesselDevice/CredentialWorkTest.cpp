/*
 * Checks that credential work runs one item at a time, in order, away from the main thread, for
 * both coroutine callers and blocking ones. Coroutine tests launch a detached task and then spin
 * the main event loop until it finishes, because the task resumes on that thread. Results,
 * exceptions and nested calls must come back to the caller intact.
 */
#include "TesselDevice/CredentialWork.h"
#include "TesselDevice/KeychainFailure.h"

#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qsemaphore.h>
#include <QtCore/qtestsupport_core.h>
#include <QtCore/qthread.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using platform::Task;
namespace CredentialWork = tessel::CredentialWork;

namespace {

// Waits by processing events, since a blocked main thread could not resume the coroutine. Returns
// false after five seconds, so a deadlock shows up as a failed test instead of a hang.
template<class T>
bool waitUntilFinished(const platform::TaskHandle<T> &handle)
{
    return QTest::qWaitFor([&] { return handle.isFinished(); }, 5000);
}

// Counts work items running at the same time.
struct Overlap
{
    std::atomic<int> running = 0;
    std::atomic<int> most = 0;

    void enter()
    {
        const int now = ++running;
        int seen = most.load();
        // Raises the maximum without a lock. A failed exchange reloads seen, so the loop ends once
        // the stored maximum is at least now: if another thread has just stored 3, a thread with
        // now = 2 stops.
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        // Gives other threads a chance to enter while this item is still counted, which makes an
        // overlap likelier to be noticed.
        QThread::yieldCurrentThread();
    }
    void leave() { --running; }
};

TEST(CredentialWork, TheWorkRunsOnTheQueueAndTheCallerResumesOnItsOwnThread)
{
    QThread *workThread = nullptr;
    QThread *resumedOn = nullptr;
    const auto handle = platform::launchDetached([&]() -> Task<int> {
        const int value = co_await CredentialWork::perform([&] {
            workThread = QThread::currentThread();
            return 42;
        });
        resumedOn = QThread::currentThread();
        co_return value;
    });
    ASSERT_TRUE(waitUntilFinished(handle));

    EXPECT_EQ(handle.result(), 42);
    EXPECT_NE(workThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(resumedOn, QCoreApplication::instance()->thread());
}

TEST(CredentialWork, TheWorksErrorReachesTheCallerUnchanged)
{
    const auto handle = platform::launchDetached([]() -> Task<qint32> {
        try {
            co_await CredentialWork::perform([] { throw tessel::KeychainFailure(-25293); });
        } catch (const tessel::KeychainFailure &failure) {
            co_return failure.status();
        }
        co_return 0;
    });
    ASSERT_TRUE(waitUntilFinished(handle));
    EXPECT_EQ(handle.result(), -25293);

    // The blocking form must rethrow on the calling thread just as co_await does.
    EXPECT_THROW(CredentialWork::performAndWait([] { throw tessel::KeychainFailure(-128); }), tessel::KeychainFailure);
}

TEST(CredentialWork, WorkRunsOneItemAtATimeInTheOrderSubmitted)
{
    std::mutex mutex;
    std::vector<int> order;
    Overlap overlap;
    QSemaphore gate;

    // The first item holds the queue until everything else is queued behind it.
    std::vector<platform::TaskHandle<>> handles;
    for (int index = 0; index < 20; ++index) {
        handles.push_back(platform::launchDetached([&, index]() -> Task<> {
            co_await CredentialWork::perform([&, index] {
                overlap.enter();
                // Item 0 blocks here, so the others pile up and their order is decided by
                // submission, not by chance timing.
                if (index == 0)
                    gate.acquire();
                {
                    std::lock_guard lock(mutex);
                    order.push_back(index);
                }
                overlap.leave();
            });
        }));
    }
    platform::runPendingTasks();
    // Opened only after the pending tasks have had their turn to submit; the wait below would time
    // out if the gate stayed shut.
    gate.release();
    for (const auto &handle : handles)
        ASSERT_TRUE(waitUntilFinished(handle));

    std::vector<int> expected(20);
    for (int index = 0; index < 20; ++index)
        expected[static_cast<size_t>(index)] = index;
    EXPECT_EQ(order, expected);
    // Exactly 1 also proves that the items went through enter() at all.
    EXPECT_EQ(overlap.most, 1);
}

TEST(CredentialWork, SynchronousCallersFromManyThreadsAreSerialised)
{
    Overlap overlap;
    int counter = 0; // unguarded on purpose: only the queue touches it
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([&] {
            for (int round = 0; round < 25; ++round) {
                CredentialWork::performAndWait([&] {
                    overlap.enter();
                    // Reading, yielding and then writing makes a lost update likely if two items
                    // ever overlap; 4 threads times 25 rounds must give exactly 100.
                    const int seen = counter;
                    QThread::yieldCurrentThread();
                    counter = seen + 1;
                    overlap.leave();
                });
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    EXPECT_EQ(CredentialWork::performAndWait([&] { return counter; }), 100);
    EXPECT_EQ(overlap.most, 1);
}

TEST(CredentialWork, WorkOnTheQueueThatWaitsForMoreWorkDoesNotDeadlock)
{
    const auto handle = platform::launchDetached([]() -> Task<int> {
        // The inner call is made from the queue itself. Were it queued behind the outer item,
        // which waits for it, neither could finish.
        co_return co_await CredentialWork::perform([] { return CredentialWork::performAndWait([] { return 20; }) + 22; });
    });
    ASSERT_TRUE(waitUntilFinished(handle));
    EXPECT_EQ(handle.result(), 42);
}

} // namespace
