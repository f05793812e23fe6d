#pragma once

// Launching tasks and the handles that cancel and await them. See Task.h for the guide.

#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/Tasks/detail/RootFrame.h"
#include "Platform/Tasks/detail/Scheduler.h"
#include "Platform/Tasks/detail/TaskState.h"
#include "Platform/Tasks/detail/Wait.h"

#include <cassert>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

class QObject;

namespace platform {

template<class T>
class TaskHandle;

namespace detail {

// Launches in `scope`, or detached when `detached` is set; refused when neither.
template<class T, class Body>
TaskHandle<T> launchTask(TaskScope *scope, bool detached, Body body);

template<class T>
class HandleAwaiter final : public Wait, private CompletionListener
{
public:
    explicit HandleAwaiter(std::shared_ptr<TaskResult<T>> awaited) : m_awaited(std::move(awaited)) {}
    HandleAwaiter(HandleAwaiter &&other) noexcept : Wait(std::move(other)), m_awaited(other.m_awaited) {}
    ~HandleAwaiter() { release(); }

    bool await_suspend(std::coroutine_handle<> handle)
    {
        if (!begin(handle))
            return parked();
        if (m_awaited->isFinished()) {
            endAtOnce();
            return false;
        }
        m_awaited->addListener(this);
        m_listening = true;
        return true;
    }

    T await_resume() const
    {
        rethrowIfFailed();
        return m_awaited->value();
    }

private:
    void taskCompleted(TaskState &) override
    {
        m_listening = false;
        end();
    }
    void release() override
    {
        if (std::exchange(m_listening, false))
            m_awaited->removeListener(this);
    }

    std::shared_ptr<TaskResult<T>> m_awaited;
    bool m_listening = false;
};

} // namespace detail

// A launched task. Copies refer to the same task and compare equal. Use it on the task's thread.
template<class T = void>
class TaskHandle
{
public:
    TaskHandle() = default;

    bool isValid() const { return static_cast<bool>(m_state); }
    // Ends the task's current wait with CancellationError; nothing happens to a finished task.
    void cancel() const
    {
        if (m_state)
            m_state->cancel();
    }
    bool isCancelled() const { return m_state && m_state->isCancelled(); }
    // Ended with a value or an error, or cancelled with its owner.
    bool isFinished() const { return m_state && m_state->isFinished(); }

    // The value of a finished task; rethrows its error.
    T result() const
    {
        if (!isFinished())
            throw std::logic_error("platform::TaskHandle::result: the task has not finished");
        return m_state->value();
    }

    // Waits for the task and yields its value or rethrows its error; every awaiter gets the same
    // outcome. Cancelling an awaiter ends its wait but leaves the task running.
    detail::HandleAwaiter<T> operator co_await() const
    {
        static_assert(std::is_void_v<T> || std::is_copy_constructible_v<T>, "awaiters each get a copy of the value");
        if (!m_state)
            throw std::logic_error("platform::TaskHandle: awaited an empty handle");
        return detail::HandleAwaiter<T>(m_state);
    }

    friend bool operator==(const TaskHandle &, const TaskHandle &) = default;

private:
    template<class U, class Body>
    friend TaskHandle<U> detail::launchTask(TaskScope *scope, bool detached, Body body);

    explicit TaskHandle(std::shared_ptr<detail::TaskResult<T>> state) : m_state(std::move(state)) {}

    std::shared_ptr<detail::TaskResult<T>> m_state;
};

template<class T, class Body>
TaskHandle<T> detail::launchTask(TaskScope *scope, bool detached, Body body)
{
    auto state = startTask<T>(nullptr, std::move(body), [scope, detached](const std::shared_ptr<TaskResult<T>> &task) {
        if (!detached)
            return keepLaunched(scope, task);
        Scheduler::keepDetached(task);
        return true;
    });
    return TaskHandle<T>(std::move(state));
}

// Starts `task` as a task of `owner`, on the owner's thread (the calling one), kept by the owner's
// TaskScope. It begins from the event loop, not inside this call. The scope ends it, without resuming
// it, when the owner is destroyed (so a destructor must not spin an event loop of its own). On an
// owner without a scope, or whose scope has begun to end, the task never runs: its handle is finished
// with CancellationError at once.
template<class T>
TaskHandle<T> launch(QObject *owner, Task<T> task)
{
    assert(owner && "launch needs an owner; use launchDetached for a task without one");
    return detail::launchTask<T>(detail::scopeOf(owner), false, detail::HeldTask<T>{std::move(task)});
}

// Starts the task `makeTask()` makes; the callable lives as long as the task, so a coroutine lambda's
// captures stay valid.
template<TaskFactory F>
TaskHandle<TaskFactoryResult<F>> launch(QObject *owner, F makeTask)
{
    assert(owner && "launch needs an owner; use launchDetached for a task without one");
    return detail::launchTask<TaskFactoryResult<F>>(detail::scopeOf(owner), false, std::move(makeTask));
}

// The same for an owner that is not a QObject, through its scope.
template<class T>
TaskHandle<T> launch(TaskScope &scope, Task<T> task)
{
    return detail::launchTask<T>(&scope, false, detail::HeldTask<T>{std::move(task)});
}

template<TaskFactory F>
TaskHandle<TaskFactoryResult<F>> launch(TaskScope &scope, F makeTask)
{
    return detail::launchTask<TaskFactoryResult<F>>(&scope, false, std::move(makeTask));
}

// A task without an owner: it runs until it ends or is cancelled through its handle.
template<class T>
TaskHandle<T> launchDetached(Task<T> task)
{
    return detail::launchTask<T>(nullptr, true, detail::HeldTask<T>{std::move(task)});
}

template<TaskFactory F>
TaskHandle<TaskFactoryResult<F>> launchDetached(F makeTask)
{
    return detail::launchTask<TaskFactoryResult<F>>(nullptr, true, std::move(makeTask));
}

// Runs the resumptions queued on this thread until none is left, without spinning the event loop.
// Tests use it to let launched tasks reach their next wait.
void runPendingTasks();

} // namespace platform
