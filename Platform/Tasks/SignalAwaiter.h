#pragma once

// Awaiting the next emission of a Qt signal: `auto [code, text] = co_await emitted(job, &Job::failed);`
// Emissions before the await, or between two awaits, are not seen; for a stream of messages keep a
// queue (WebSocketInbox) that connects once. Signals with a private tag argument (QTimer::timeout)
// cannot be awaited; wait on a Clock instead.

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/Timeout.h"
#include "Platform/Tasks/detail/Scheduler.h"
#include "Platform/Tasks/detail/Wait.h"

#include <QtCore/qobject.h>

#include <concepts>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>

namespace platform {

// Yields nothing for a signal without arguments, the argument of a one-argument signal, and a tuple
// otherwise. Throws ObjectDestroyedError when the sender is destroyed first.
template<class Sender, class... Args>
class [[nodiscard]] SignalAwaiter final : public detail::Wait
{
public:
    using Signal = void (Sender::*)(Args...);

    SignalAwaiter(Sender *sender, Signal signal) : m_sender(sender), m_signal(signal) {}
    SignalAwaiter(SignalAwaiter &&other) noexcept : detail::Wait(std::move(other)), m_sender(other.m_sender), m_signal(other.m_signal) {}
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
        m_connection = QObject::connect(m_sender, m_signal, context, [relay = m_relay](const std::decay_t<Args> &...args) {
            if (relay->target)
                relay->target->emitted(args...);
        });
        m_destroyed = QObject::connect(m_sender, &QObject::destroyed, context, [relay = m_relay] {
            if (relay->target)
                relay->target->senderDestroyed();
        });
        return true;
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
        end();
    }
    void senderDestroyed() { end(std::make_exception_ptr(ObjectDestroyedError())); }
    void release() override
    {
        if (m_relay) {
            m_relay->target = nullptr;
            m_relay.reset();
        }
        QObject::disconnect(m_connection);
        QObject::disconnect(m_destroyed);
    }

    Sender *m_sender;
    Signal m_signal;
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

} // namespace platform
