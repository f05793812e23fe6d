#pragma once

#include "Platform/Tasks/detail/Scheduler.h"
#include "Platform/Tasks/detail/TaskState.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace platform {
// Task.h includes this header at its end.
template<class T>
class Task;
} // namespace platform

namespace platform::detail {

// The outermost frame of a task started on its own: it runs the task made by `body` and stores the
// outcome in the task's state. The body (a factory, or a wrapper holding a Task) lives in this frame
// for the whole run, so the captures of a coroutine lambda stay alive.
class RootFrame
{
public:
    struct promise_type
    {
        RootFrame get_return_object() noexcept { return RootFrame(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        std::suspend_always final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // The body catches everything.
        void unhandled_exception() const noexcept { std::terminate(); }
    };

    RootFrame(RootFrame &&other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    RootFrame &operator=(RootFrame &&) = delete;
    ~RootFrame()
    {
        if (m_handle)
            m_handle.destroy();
    }

    std::coroutine_handle<> release() { return std::exchange(m_handle, {}); }

private:
    explicit RootFrame(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}
    std::coroutine_handle<promise_type> m_handle;
};

template<class T, class Body>
RootFrame runRoot(TaskResult<T> &result, Body body)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::invoke(body);
            result.setValue();
        } else {
            result.setValue(co_await std::invoke(body));
        }
    } catch (...) {
        result.setError(std::current_exception());
    }
}

// Holds a Task for the root frame, which awaits it in place.
template<class T>
struct HeldTask
{
    Task<T> task;
    Task<T> &operator()() { return task; }
};

// Makes the state of a new task (a child of `parent` when given) and lets `keep` register it. When
// kept, its first run is queued on this thread; when refused, it ends with CancellationError without
// running, and the body is destroyed at once.
template<class T, class Body, class Keep>
std::shared_ptr<TaskResult<T>> startTask(TaskState *parent, Body body, Keep &&keep)
{
    auto state = std::make_shared<TaskResult<T>>(parent);
    std::coroutine_handle<> frame = runRoot<T>(*state, std::move(body)).release();
    if (keep(state))
        state->start(frame);
    else
        state->refuse(frame);
    return state;
}

template<class T>
std::shared_ptr<TaskResult<T>> startChild(TaskState &parent, Task<T> task)
{
    return startTask<T>(&parent, HeldTask<T>{std::move(task)}, [](const auto &) { return true; });
}

// Makes a child of `parent` and runs it at once, up to its first wait, as awaiting it in place would;
// `before` is called with the new state before the child runs.
template<class T, class Before>
std::shared_ptr<TaskResult<T>> runChildNow(TaskState &parent, Task<T> task, Before &&before)
{
    auto state = std::make_shared<TaskResult<T>>(&parent);
    std::coroutine_handle<> frame = runRoot<T>(*state, HeldTask<T>{std::move(task)}).release();
    before(state);
    state->startNow(frame);
    return state;
}

} // namespace platform::detail
