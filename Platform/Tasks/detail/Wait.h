#pragma once

#include "Platform/Tasks/detail/TaskState.h"

#include <coroutine>
#include <exception>

namespace platform::detail {

// The base of every awaitable that suspends a task on something outside it (a timer, a signal, a
// reply, another task). It checks cancellation on entry, ends promptly when the task is cancelled,
// and resumes the task through its scheduler, exactly once.
//
// A subclass's await_suspend starts with `if (!begin(handle)) return parked();`, then arms its source
// (or calls endAtOnce() when the result is already there), and calls end() when the source answers.
class Wait : public Suspension
{
public:
    Wait() = default;
    // Awaitables are passed around by value before they are awaited, never while they wait.
    Wait(Wait &&) noexcept {}
    Wait &operator=(Wait &&) = delete;

    bool await_ready() const noexcept { return false; }

protected:
    ~Wait()
    {
        if (m_waiting)
            m_task->leaveWait(this);
    }

    // Starts waiting in the current task. False when the task must not wait: it is cancelled (then
    // await_resume throws CancellationError) or it is being abandoned (then it stays suspended until
    // its frame is destroyed; parked() tells await_suspend to stay).
    bool begin(std::coroutine_handle<> handle)
    {
        if (!enter(handle))
            return false;
        if (m_task->isCancelled()) {
            endAtOnce(cancellationError());
            return false;
        }
        return true;
    }
    // The same for a wait that a cancelled task may still enter, to let work it started end.
    bool enter(std::coroutine_handle<> handle)
    {
        TaskState &task = requireCurrentTask();
        if (task.isAbandoned()) {
            m_parked = true;
            return false;
        }
        m_task = &task;
        m_handle = handle;
        m_waiting = true;
        task.enterWait(this);
        return true;
    }
    bool parked() const { return m_parked; }

    // The outcome was there already: go on without suspending (await_suspend returns false).
    void endAtOnce(std::exception_ptr error = {})
    {
        m_waiting = false;
        m_error = std::move(error);
        m_task->leaveWait(this);
    }

    // Ends the wait, with an error for await_resume to throw, and queues the task's resumption.
    void end(std::exception_ptr error = {})
    {
        if (!m_waiting)
            return;
        m_waiting = false;
        m_error = std::move(error);
        m_task->leaveWait(this);
        release();
        m_task->resumeLater(m_handle);
    }

    bool isWaiting() const { return m_waiting; }
    TaskState *task() const { return m_task; }
    bool failed() const { return static_cast<bool>(m_error); }
    void rethrowIfFailed() const
    {
        if (m_error)
            std::rethrow_exception(m_error);
    }

    void cancelWait() override { end(cancellationError()); }

private:
    // Drops what the wait holds: connections, timers, registrations. Safe to call more than once.
    virtual void release() = 0;

    TaskState *m_task = nullptr;
    std::coroutine_handle<> m_handle;
    std::exception_ptr m_error;
    bool m_waiting = false;
    bool m_parked = false;
};

} // namespace platform::detail
