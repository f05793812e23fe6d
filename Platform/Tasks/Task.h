#pragma once

// The task runtime: coroutines with cancellation, bound to the QObject that owns them.
//
// An async member function returns Task<T> and awaits other tasks and the runtime's awaitables:
//
//     platform::Task<Smoke> SmokeService::loadSmoke(QString id)        // take arguments by value
//     {
//         QNetworkReply *reply = ...;
//         co_await platform::replyFinished(reply, {.total = 30s});     // NetworkReplyAwaiter.h
//         co_return decodeSmoke(reply->readAll());                     // errors propagate as exceptions
//     }
//
// A Task is lazy: nothing runs until it is awaited or launched, and a task nobody awaits or launches
// never runs. Launch it on the object whose state it touches (TaskHandle.h). That object keeps its
// tasks in a TaskScope (TaskScope.h) declared as its last member, so that they end (their frames are
// destroyed, with every local) before any other member goes; `this` and every member stay valid
// inside a task for as long as it can run:
//
//     class SmokeService : public QObject
//     {
//         ...
//         QNetworkAccessManager m_network;
//         platform::TaskHandle<Smoke> m_load;
//         platform::TaskScope m_tasks{this};     // last; a debug build stops when it is not
//     };
//
//     m_load = platform::launch(this, loadSmoke(id));
//
// An owner whose destructor body does something a task could notice calls `m_tasks.close()` first.
// A launch on an object without a scope, or whose scope has begun to end (from the destructor of a
// task's local or of a child object), never runs; its handle is finished with CancellationError.
//
// Cancel the older request when a newer one starts, by keeping its handle:
//
//     void SearchModel::setQuery(QString query)
//     {
//         m_search.cancel();                     // its wait ends at once with CancellationError
//         m_search = platform::launch(this, search(std::move(query)));
//     }
//
// A task awaited inside another shares its cancellation: cancelling the outer one ends the innermost
// wait, however deep.
//
// A task made by a member function of an owner (the first argument of any other function counts the
// same) belongs to that owner, whoever awaits it. Awaited by the owner's own tasks it runs in place;
// awaited from anywhere else (another object's task, a detached one) it runs as a task of the owner's
// scope, a child of the awaiting task. When the owner goes, that task ends there like the owner's
// others, and the awaiting task gets CancellationError at once; awaited once the owner has begun to
// go, it does not run at all. So an operation never resumes into an owner that is gone, and a caller
// may destroy the object it waits on: nothing per call is needed.
//
//     platform::Task<void> FleetStore::stopRecording(QString cookID)
//     {
//         co_await m_live.stopCook(cookID);       // CancellationError when the live service goes
//         ...                                     // and this runs only while the store exists
//     } Every wait of the runtime throws CancellationError once its task is cancelled
// and releases what it held (the timer, the connection, the network reply). An error that leaves a
// launched task nobody awaits is logged under "platform.tasks", never thrown into the event loop.
//
// Waits take a Clock (Clock.h) so that tests pass a TestClock and drive them by hand:
//
//     platform::TestClock clock;
//     AccountModel model(&clock);
//     model.startCheckIns();
//     platform::runPendingTasks();                   // let it reach its first sleep
//     EXPECT_EQ(clock.nextDeadline(), clock.now() + 5min);
//     clock.advance(5min);                           // wakes it and runs it up to its next wait
//
// Where things are: TaskHandle.h (launch, handles), TaskScope.h, Cancellation.h, TaskGroup.h,
// SharedResult.h, Timeout.h, Clock.h and TestClock.h, SignalAwaiter.h, NetworkReplyAwaiter.h,
// WebSocketAwaiters.h, WorkerJob.h (runOnWorker, runOn any executor) and MainThread.h.
//
// Pitfalls: a coroutine lambda's captures die with the lambda, so pass launch() the lambda itself
// (it keeps it alive) rather than the task it returns; never take arguments of a task by reference
// unless the caller awaits it at once; all of a task's code runs on the thread that launched it. A
// class derived from an owner that adds members its tasks use declares a TaskScope of its own, last:
// `launch(this, ...)` uses the innermost one. A task that destroys its own owner touches nothing of it
// afterwards; it stops at its next wait.
//
// GCC 12 evaluates both arms of a `?:` that makes class-type values inside a co_await expression:
// compute such a value into a local first, then await.

#include "Platform/Tasks/detail/TaskState.h"

#include <cassert>
#include <concepts>
#include <memory>
#include <coroutine>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

class QObject;

namespace platform {

template<class T>
class Task;

namespace detail {

template<class T>
class ApartRun;

class TaskPromiseBase
{
public:
    TaskPromiseBase() = default;
    // A coroutine's promise is made with its arguments, the object first for a member function.
    template<class Self, class... Args>
    explicit TaskPromiseBase(Self &self, Args &...)
    {
        if constexpr (std::is_base_of_v<QObject, std::remove_cv_t<Self>>)
            m_owner = scopeLinkOf(const_cast<QObject *>(static_cast<const QObject *>(&self)));
    }

    // The scope of the object whose task this is, while it was open when the task was made.
    const std::shared_ptr<ScopeLink> &owner() const { return m_owner; }

    std::suspend_always initial_suspend() const noexcept { return {}; }

    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        template<class Promise>
        void await_suspend(std::coroutine_handle<Promise> handle) const noexcept
        {
            static_cast<TaskPromiseBase &>(handle.promise()).ended();
        }
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() const noexcept { return {}; }

    void unhandled_exception() noexcept { m_error = std::current_exception(); }

    // Runs this task for the coroutine that awaits it. True when it suspended; false when it ended
    // before suspending, and the awaiting coroutine simply goes on. A task that ends later resumes
    // its awaiter directly. (Symmetric transfer is avoided: GCC does not turn it into a tail call
    // without optimisation, and a loop of awaits would overflow the stack.)
    bool runFor(std::coroutine_handle<> self, std::coroutine_handle<> awaiting)
    {
        assert(!m_continuation && "a Task is awaited once");
        m_continuation = awaiting;
        m_inline = true;
        self.resume();
        m_inline = false;
        return !m_endedInline;
    }

protected:
    std::exception_ptr m_error;

private:
    std::shared_ptr<ScopeLink> m_owner;

    void ended() noexcept
    {
        if (m_inline)
            m_endedInline = true;
        else
            m_continuation.resume();
    }

    std::coroutine_handle<> m_continuation;
    bool m_inline = false;
    bool m_endedInline = false;
};

template<class T>
class TaskPromise final : public TaskPromiseBase
{
public:
    using TaskPromiseBase::TaskPromiseBase;
    Task<T> get_return_object() noexcept;

    template<class U = T>
        requires std::convertible_to<U &&, T>
    void return_value(U &&value)
    {
        m_value.emplace(std::forward<U>(value));
    }

    T takeResult()
    {
        if (m_error)
            std::rethrow_exception(m_error);
        return std::move(*m_value);
    }

private:
    std::optional<T> m_value;
};

template<>
class TaskPromise<void> final : public TaskPromiseBase
{
public:
    using TaskPromiseBase::TaskPromiseBase;
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
    void takeResult()
    {
        if (m_error)
            std::rethrow_exception(m_error);
    }
};

} // namespace detail

// A lazy coroutine that yields a T or throws. Awaiting it runs it in the awaiting task and yields its
// value or rethrows its error; launch() runs it as a task of its own.
template<class T = void>
class [[nodiscard]] Task
{
    static_assert(!std::is_reference_v<T>, "a Task yields a value");

public:
    using promise_type = detail::TaskPromise<T>;
    using value_type = T;

    Task(Task &&other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task &operator=(Task &&other) noexcept
    {
        if (this != &other) {
            if (m_handle)
                m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Task(const Task &) = delete;
    Task &operator=(const Task &) = delete;
    ~Task()
    {
        if (m_handle)
            m_handle.destroy();
    }

    struct Awaiter
    {
        Task *task;
        // The task of another owner, run in that owner's scope.
        std::optional<detail::ApartRun<T>> apart;

        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> awaiting)
        {
            promise_type &promise = task->m_handle.promise();
            if (promise.owner() && detail::mustRunApart(*promise.owner())) {
                std::shared_ptr<detail::ScopeLink> owner = promise.owner();
                apart.emplace(std::move(owner), std::move(*task));
                return apart->await_suspend(awaiting);
            }
            return promise.runFor(task->m_handle, awaiting);
        }
        T await_resume()
        {
            if (apart)
                return apart->await_resume();
            return task->m_handle.promise().takeResult();
        }
    };
    Awaiter operator co_await() noexcept
    {
        assert(m_handle && "awaited an empty Task");
        return Awaiter{this, std::nullopt};
    }

private:
    friend promise_type;
    explicit Task(std::coroutine_handle<promise_type> handle) : m_handle(handle) {}

    std::coroutine_handle<promise_type> m_handle;
};

template<class T>
Task<T> detail::TaskPromise<T>::get_return_object() noexcept
{
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> detail::TaskPromise<void>::get_return_object() noexcept
{
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

namespace detail {

template<class>
inline constexpr bool isTask = false;
template<class T>
inline constexpr bool isTask<Task<T>> = true;

} // namespace detail

// A callable without arguments that makes a Task.
template<class F>
concept TaskFactory = std::invocable<F &> && detail::isTask<std::invoke_result_t<F &>>;

template<TaskFactory F>
using TaskFactoryResult = typename std::invoke_result_t<F &>::value_type;

} // namespace platform

// After Task: a task run apart is held in a root frame, which awaits a Task.
#include "Platform/Tasks/detail/ApartRun.h"
