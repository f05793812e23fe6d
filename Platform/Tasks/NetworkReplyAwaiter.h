#pragma once

// Awaiting a QNetworkReply: `co_await replyFinished(reply, {.total = 60s, .idle = 30s});`, then read
// the reply's error, status and body as usual.

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/detail/Wait.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

#include <optional>

class QNetworkReply;

namespace platform {

struct ReplyLimits
{
    // The whole exchange, from the await to the last byte.
    std::optional<Clock::Duration> total;
    // The longest stretch without any upload or download progress.
    std::optional<Clock::Duration> idle;
    // The clock both limits run on; the suspending clock when none is given.
    Clock *clock = nullptr;
};

// Ends when the reply has finished, whatever its outcome. A limit that runs out aborts the reply and
// throws TimeoutError naming the limit; cancellation aborts it and throws CancellationError; a reply
// destroyed meanwhile throws ObjectDestroyedError. A task destroyed while it waits aborts the reply.
class [[nodiscard]] ReplyAwaiter final : public detail::Wait
{
public:
    ReplyAwaiter(QNetworkReply *reply, const ReplyLimits &limits);
    ReplyAwaiter(ReplyAwaiter &&other) noexcept;
    ~ReplyAwaiter();

    bool await_suspend(std::coroutine_handle<> handle);
    void await_resume() const { rethrowIfFailed(); }

private:
    class Alarm final : public detail::Sleeper
    {
    public:
        Alarm(ReplyAwaiter *awaiter, TimeoutError::Limit limit) : m_awaiter(awaiter), m_limit(limit) {}
        void wake() override { m_awaiter->timedOut(m_limit); }

    private:
        ReplyAwaiter *m_awaiter;
        TimeoutError::Limit m_limit;
    };

    void cancelWait() override;
    void release() override;
    void abortReply();
    void timedOut(TimeoutError::Limit limit);
    void progressed();

    QPointer<QNetworkReply> m_reply;
    ReplyLimits m_limits;
    Clock *m_clock;
    Alarm m_totalAlarm{this, TimeoutError::Limit::Total};
    Alarm m_idleAlarm{this, TimeoutError::Limit::Idle};
    QMetaObject::Connection m_finished;
    QMetaObject::Connection m_downloadProgress;
    QMetaObject::Connection m_uploadProgress;
    QMetaObject::Connection m_destroyed;
};

inline ReplyAwaiter replyFinished(QNetworkReply *reply, const ReplyLimits &limits = {})
{
    return ReplyAwaiter(reply, limits);
}

} // namespace platform
