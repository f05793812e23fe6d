#pragma once

// Running a job on a worker thread: `QImage scaled = co_await runOnWorker([bytes] { return decode(bytes); });`
// The job runs on a QThreadPool; the task resumes on its own thread through a queued call, never on
// the worker. The job must not touch objects of the task's thread.

#include "Platform/Tasks/detail/Scheduler.h"
#include "Platform/Tasks/detail/Wait.h"

#include <QtCore/qobject.h>
#include <QtCore/qthreadpool.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

// A job cannot be stopped once it runs: cancelling the task ends the wait at once with
// CancellationError, and the job's result is dropped when it is done.
template<class R>
class [[nodiscard]] WorkerAwaiter final : public detail::Wait
{
public:
    template<class Job>
    WorkerAwaiter(Job job, QThreadPool *pool) : m_pool(pool), m_shared(std::make_shared<Shared>())
    {
        m_shared->job = [shared = m_shared.get(), job = std::make_shared<Job>(std::move(job))] {
            if constexpr (std::is_void_v<R>)
                (*job)();
            else
                shared->value.emplace((*job)());
        };
    }
    WorkerAwaiter(WorkerAwaiter &&other) noexcept : detail::Wait(std::move(other)), m_pool(other.m_pool), m_shared(std::move(other.m_shared)) {}
    ~WorkerAwaiter() { release(); }

    bool await_suspend(std::coroutine_handle<> handle)
    {
        if (!begin(handle))
            return parked();
        m_shared->waiter = this;
        m_shared->scheduler = task()->scheduler();
        m_pool->start([shared = m_shared] {
            try {
                shared->job();
            } catch (...) {
                shared->error = std::current_exception();
            }
            shared->job = nullptr;
            QMetaObject::invokeMethod(shared->scheduler->context(), [shared] {
                if (WorkerAwaiter *waiter = shared->waiter)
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
    // Shared with the worker. `job`, `value` and `error` are written there before the queued call that
    // hands them back; `waiter` is only touched on the task's thread.
    struct Shared
    {
        std::function<void()> job;
        std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> value{};
        std::exception_ptr error;
        WorkerAwaiter *waiter = nullptr;
        std::shared_ptr<detail::Scheduler> scheduler;
    };

    void release() override
    {
        if (m_shared)
            m_shared->waiter = nullptr;
    }

    QThreadPool *m_pool;
    std::shared_ptr<Shared> m_shared;
};

template<class Job>
    requires std::invocable<Job &>
WorkerAwaiter<std::invoke_result_t<Job &>> runOnWorker(Job job, QThreadPool *pool = QThreadPool::globalInstance())
{
    return WorkerAwaiter<std::invoke_result_t<Job &>>(std::move(job), pool);
}

} // namespace platform
