#pragma once

// Awaiting a job run on another thread: `QImage scaled = co_await runOnWorker([bytes] { return decode(bytes); });`
// runOnWorker hands the job to a QThreadPool, workerPool() unless another is given; runOn hands it
// to any executor, such as the queue of a thread that does all the writes of a store. The task
// resumes on its own thread through a queued call, never on the executor's. The job must not touch
// objects of the task's thread.

#include "Platform/SignalStack.h"
#include "Platform/Tasks/detail/Scheduler.h"
#include "Platform/Tasks/detail/Wait.h"

#include <QtCore/qobject.h>
#include <QtCore/qthreadpool.h>

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

// Hands a closure to another thread, which runs it once.
using Executor = std::function<void(std::function<void()>)>;

// A job cannot be stopped once it is handed over: cancelling the task ends the wait at once with
// CancellationError, and the job's result is dropped when it is done.
template<class R>
class [[nodiscard]] JobAwaiter final : public detail::Wait
{
public:
    template<class Job>
    JobAwaiter(Executor executor, Job job) : m_executor(std::move(executor)), m_shared(std::make_shared<Shared>())
    {
        // Behind a pointer, so that a job that cannot be copied still fits in a std::function.
        m_shared->job = [shared = m_shared.get(), job = std::make_shared<Job>(std::move(job))] {
            if constexpr (std::is_void_v<R>)
                (*job)();
            else
                shared->value.emplace((*job)());
        };
    }
    JobAwaiter(JobAwaiter &&other) noexcept
        : detail::Wait(std::move(other)), m_executor(std::move(other.m_executor)), m_shared(std::move(other.m_shared))
    {
    }
    ~JobAwaiter() { release(); }

    bool await_suspend(std::coroutine_handle<> handle)
    {
        if (!begin(handle))
            return parked();
        m_shared->waiter = this;
        m_shared->scheduler = task()->scheduler();
        m_executor([shared = m_shared] {
            // A pool's threads start without one; the crash handler needs it to report an overflow.
            ensureSignalStack();
            try {
                shared->job();
            } catch (...) {
                shared->error = std::current_exception();
            }
            shared->job = nullptr;
            QMetaObject::invokeMethod(shared->scheduler->context(), [shared] {
                if (JobAwaiter *waiter = shared->waiter)
                    waiter->end(shared->error);
            }, Qt::QueuedConnection);
        });
        return true;
    }

    R await_resume()
    {
        rethrowIfFailed();
        if constexpr (!std::is_void_v<R>)
            return std::move(*m_shared->value);
    }

private:
    // Shared with the executor's thread. `job`, `value` and `error` are written there before the
    // queued call that hands them back; `waiter` is only touched on the task's thread.
    struct Shared
    {
        std::function<void()> job;
        std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> value{};
        std::exception_ptr error;
        JobAwaiter *waiter = nullptr;
        std::shared_ptr<detail::Scheduler> scheduler;
    };

    void release() override
    {
        if (m_shared)
            m_shared->waiter = nullptr;
    }

    Executor m_executor;
    std::shared_ptr<Shared> m_shared;
};

template<class Job>
    requires std::invocable<Job &>
JobAwaiter<std::invoke_result_t<Job &>> runOn(Executor executor, Job job)
{
    return JobAwaiter<std::invoke_result_t<Job &>>(std::move(executor), std::move(job));
}

// The pool of runOnWorker's jobs, apart from Qt's global pool: Qt's painter splits large fills among
// the global pool's threads and waits for them, so a job there that waits on the main thread (a
// peer that answers there, a lock) would hold up a frame, or stop it until the job gives up.
QThreadPool *workerPool();

// A pool whose jobs not yet started are dropped when it is destroyed, which waits only for the
// running ones: for jobs that only work out a result (decoding a picture), so that quitting waits
// on none that is still queued.
class DroppingThreadPool final : public QThreadPool
{
public:
    using QThreadPool::QThreadPool;
    ~DroppingThreadPool() override;
    // Drops the jobs not yet started and waits for the running ones.
    void dropQueued();
};

// The process's DroppingThreadPool, for work nobody needs once the program ends: every decode of a
// picture goes here. A write goes to workerPool(), which runs it to its end.
QThreadPool *resultPool();

// Drops resultPool()'s jobs not yet started and waits for the running ones. The program calls it
// once its event loop has ended and before the application object goes: a decode after that meets
// Qt's image plugins and global pool as they are torn down, and crashes or hangs. A dropped job's
// task never resumes; its owner is about to go.
void dropPendingResults();

template<class Job>
    requires std::invocable<Job &>
JobAwaiter<std::invoke_result_t<Job &>> runOnWorker(Job job, QThreadPool *pool = workerPool())
{
    return runOn([pool](std::function<void()> closure) { pool->start(std::move(closure)); }, std::move(job));
}

} // namespace platform
