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
    // Whether a limit running out or a cancellation aborts the reply. Off for an owner that deletes
    // the reply as the wait ends: deleting stops it as well, and also drops a failure the network
    // has already sent on its way, which would come after an abort as a second error.
    bool abortsOnEarlyEnd = true;
};

// Ends when the reply has finished, whatever its outcome. A limit that runs out aborts the reply and
// throws TimeoutError naming the limit; cancellation aborts it and throws CancellationError; a reply
// destroyed meanwhile throws ObjectDestroyedError. A task destroyed while it waits aborts the reply.
// A reply that has already reported its error is never aborted (see abortUnlessFailed).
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

// Stops a reply that is still on its way. One that has reported its error is left to finish by
// itself: aborting it would report a second error, which Qt refuses with a warning.
void abortUnlessFailed(QNetworkReply *reply);

inline ReplyAwaiter replyFinished(QNetworkReply *reply, const ReplyLimits &limits = {})
{
    return ReplyAwaiter(reply, limits);
}

} // namespace platform
