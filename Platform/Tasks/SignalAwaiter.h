#pragma once

// Awaiting the next emission of a Qt signal: `auto [code, text] = co_await emitted(job, &Job::failed);`
// The await connects, with or without a time limit; emissions before it, or between two awaits, are
// not seen. When starting something makes it emit, possibly at once, connect first and start then:
//
//     co_await platform::emittedAfter(job, &Job::finished, [job] { job->start(); }, 30s);
//
// For a stream of messages keep a queue (WebSocketInbox) that connects once. Signals with a private
// tag argument (QTimer::timeout) cannot be awaited; wait on a Clock instead.

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/Timeout.h"
#include "Platform/Tasks/detail/Scheduler.h"
#include "Platform/Tasks/detail/Wait.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>

namespace platform {

// Yields nothing for a signal without arguments, the argument of a one-argument signal, and a tuple
// otherwise. Throws ObjectDestroyedError when the sender is destroyed first, also before the await.
template<class Sender, class... Args>
class [[nodiscard]] SignalAwaiter final : public detail::Wait
{
public:
    using Signal = void (Sender::*)(Args...);

    SignalAwaiter(Sender *sender, Signal signal, std::function<void()> start = {})
        : m_sender(sender), m_signal(signal), m_start(std::move(start))
    {
    }
    SignalAwaiter(SignalAwaiter &&other) noexcept
        : detail::Wait(std::move(other)), m_sender(std::move(other.m_sender)), m_signal(other.m_signal), m_start(std::move(other.m_start))
    {
    }
    ~SignalAwaiter() { release(); }

    bool await_suspend(std::coroutine_handle<> handle)
    {
        if (!begin(handle))
            return parked();
        if (!m_sender) {
            endAtOnce(std::make_exception_ptr(ObjectDestroyedError()));
            return false;
        }
        // The relay outlives this awaiter in queued calls from a sender on another thread.
        m_relay = std::make_shared<Relay>(Relay{this});
        QObject *context = task()->scheduler()->context();
        m_connection = QObject::connect(m_sender.data(), m_signal, context, [relay = m_relay](const std::decay_t<Args> &...args) {
            if (relay->target)
                relay->target->emitted(args...);
        });
        m_destroyed = QObject::connect(m_sender.data(), &QObject::destroyed, context, [relay = m_relay] {
            if (relay->target)
                relay->target->senderDestroyed();
        });
        if (!m_start)
            return true;
        // What ends the wait inside start() (an emission, the sender's destruction, a cancellation)
        // is kept for after it, when the await goes on without suspending.
        std::exception_ptr startError;
        m_starting = true;
        try {
            std::exchange(m_start, {})();
        } catch (...) {
            startError = std::current_exception();
        }
        m_starting = false;
        if (!startError && !m_endedStarting)
            return true;
        release();
        endAtOnce(startError ? startError : m_startOutcome);
        return false;
    }

    auto await_resume()
    {
        rethrowIfFailed();
        if constexpr (sizeof...(Args) == 1)
            return std::get<0>(std::move(*m_values));
        else if constexpr (sizeof...(Args) > 1)
            return std::move(*m_values);
    }

private:
    struct Relay
    {
        SignalAwaiter *target;
    };

    void emitted(const std::decay_t<Args> &...args)
    {
        m_values.emplace(args...);
        finish();
    }
    void senderDestroyed() { finish(std::make_exception_ptr(ObjectDestroyedError())); }
    void cancelWait() override { finish(detail::cancellationError()); }
    void finish(std::exception_ptr error = {})
    {
        if (!m_starting) {
            end(std::move(error));
        } else if (!m_endedStarting) {
            m_endedStarting = true;
            m_startOutcome = std::move(error);
            release();
        }
    }
    void release() override
    {
        if (m_relay) {
            m_relay->target = nullptr;
            m_relay.reset();
        }
        QObject::disconnect(m_connection);
        QObject::disconnect(m_destroyed);
    }

    QPointer<Sender> m_sender;
    Signal m_signal;
    std::function<void()> m_start;
    bool m_starting = false;
    bool m_endedStarting = false;
    std::exception_ptr m_startOutcome;
    std::shared_ptr<Relay> m_relay;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_destroyed;
    std::optional<std::tuple<std::decay_t<Args>...>> m_values;
};

template<class Object, class Sender, class... Args>
    requires std::derived_from<Object, Sender>
SignalAwaiter<Sender, Args...> emitted(Object *sender, void (Sender::*signal)(Args...))
{
    return SignalAwaiter<Sender, Args...>(sender, signal);
}

// The same with a time limit: throws TimeoutError when the signal has not come within `limit`.
template<class Object, class Sender, class... Args>
    requires std::derived_from<Object, Sender>
auto emitted(Object *sender, void (Sender::*signal)(Args...), Clock::Duration limit, Clock &clock = SuspendingClock::shared())
{
    return withTimeout(clock, limit, emitted(sender, signal));
}

// Connects to the signal, then calls `start` and waits for the emission, which may come inside it.
// An error that `start` throws ends the wait. A cancelled task does not call it.
template<class Object, class Sender, class... Args, std::invocable Start>
    requires std::derived_from<Object, Sender>
SignalAwaiter<Sender, Args...> emittedAfter(Object *sender, void (Sender::*signal)(Args...), Start start)
{
    return SignalAwaiter<Sender, Args...>(sender, signal, std::move(start));
}

template<class Object, class Sender, class... Args, std::invocable Start>
    requires std::derived_from<Object, Sender>
auto emittedAfter(Object *sender, void (Sender::*signal)(Args...), Start start, Clock::Duration limit,
                  Clock &clock = SuspendingClock::shared())
{
    return withTimeout(clock, limit, emittedAfter(sender, signal, std::move(start)));
}

} // namespace platform
