#pragma once

// A time limit around any awaitable: `co_await withTimeout(clock, 10s, loadSmoke(id))`.

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/detail/RootFrame.h"
#include "Platform/Tasks/detail/Wait.h"

#include <optional>
#include <type_traits>
#include <utility>

namespace platform {

namespace detail {

template<class A>
decltype(auto) awaiterOf(A &&awaitable)
{
    if constexpr (requires { std::forward<A>(awaitable).operator co_await(); })
        return std::forward<A>(awaitable).operator co_await();
    else
        return std::forward<A>(awaitable);
}

template<class A>
using AwaitResult = decltype(awaiterOf(std::declval<A>()).await_resume());

template<class A>
Task<AwaitResult<A>> awaitInTask(A awaitable)
{
    if constexpr (std::is_void_v<AwaitResult<A>>)
        co_await std::move(awaitable);
    else
        co_return co_await std::move(awaitable);
}

} // namespace detail

// Runs the work as a child of the awaiting task, starting it at once, as awaiting it in place would:
// whatever it does before its first wait (connecting to a signal, sending a request) is done when the
// await suspends. When the limit runs out first, the work is cancelled and, once it has ended,
// TimeoutError is thrown. Cancelling the awaiting task cancels the work too, lets it end its own way,
// and then throws CancellationError.
template<class T>
class [[nodiscard]] TimeoutAwaiter final : public detail::Wait, private detail::CompletionListener, private detail::Sleeper
{
public:
    TimeoutAwaiter(Clock &clock, Clock::Duration limit, Task<T> work) : m_clock(&clock), m_limit(limit), m_work(std::move(work)) {}
    TimeoutAwaiter(TimeoutAwaiter &&other) noexcept
        : detail::Wait(std::move(other)), m_clock(other.m_clock), m_limit(other.m_limit), m_work(std::move(other.m_work))
    {
    }
    ~TimeoutAwaiter() { release(); }

    bool await_suspend(std::coroutine_handle<> handle)
    {
        if (!begin(handle))
            return parked();
        const Clock::Instant deadline = detail::deadlineAfter(m_clock->now(), m_limit);
        m_starting = true;
        m_child = detail::runChildNow(*task(), std::move(*m_work), [this](const auto &child) {
            child->addListener(this);
            m_listening = true;
        });
        m_starting = false;
        if (m_child->isFinished()) {
            endAtOnce(m_cancelled ? detail::cancellationError() : std::exception_ptr());
            return false;
        }
        if (!m_cancelled)
            m_clock->schedule(*this, deadline);
        return true;
    }

    T await_resume()
    {
        rethrowIfFailed();
        return m_child->takeValue();
    }

private:
    void wake() override
    {
        m_timedOut = true;
        m_child->cancel();
    }
    // The work is a child of the cancelled task, so it is cancelled as well; the wait goes on until
    // it has ended.
    void cancelWait() override
    {
        m_cancelled = true;
        unschedule();
        if (m_child)
            m_child->cancel();
    }
    void taskCompleted(detail::TaskState &) override
    {
        m_listening = false;
        // Ended within await_suspend, which goes on without suspending.
        if (m_starting)
            return;
        std::exception_ptr error;
        if (m_cancelled)
            error = detail::cancellationError();
        else if (m_timedOut)
            error = std::make_exception_ptr(TimeoutError());
        end(std::move(error));
    }
    // Also when the awaiting task's frame is destroyed while it waits: the work is then ended with it.
    void release() override
    {
        unschedule();
        if (std::exchange(m_listening, false))
            m_child->removeListener(this);
        if (m_child && !m_child->isFinished())
            m_child->abandon();
    }

    Clock *m_clock;
    Clock::Duration m_limit;
    std::optional<Task<T>> m_work;
    std::shared_ptr<detail::TaskResult<T>> m_child;
    bool m_listening = false;
    bool m_starting = false;
    bool m_timedOut = false;
    bool m_cancelled = false;
};

template<class T>
TimeoutAwaiter<T> withTimeout(Clock &clock, Clock::Duration limit, Task<T> work)
{
    return TimeoutAwaiter<T>(clock, limit, std::move(work));
}

template<class Awaitable>
    requires(!detail::isTask<std::remove_cvref_t<Awaitable>>)
TimeoutAwaiter<detail::AwaitResult<Awaitable>> withTimeout(Clock &clock, Clock::Duration limit, Awaitable awaitable)
{
    return withTimeout(clock, limit, detail::awaitInTask(std::move(awaitable)));
}

} // namespace platform
