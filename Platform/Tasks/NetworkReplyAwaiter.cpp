/*
 * Waits for a network reply by letting its finished and destroyed signals compete with two
 * optional alarms and with cancellation. await_suspend() sets up the connections and alarms, and
 * release() takes them down. A limit or a cancellation goes through abortReply() before end(), so
 * the wait ends with that error and not with the reply's own signal.
 */
#include "Platform/Tasks/NetworkReplyAwaiter.h"

#include <QtNetwork/qnetworkreply.h>

namespace platform {

ReplyAwaiter::ReplyAwaiter(QNetworkReply *reply, const ReplyLimits &limits)
    : m_reply(reply)
    , m_limits(limits)
    , m_clock(limits.clock ? limits.clock : &SuspendingClock::shared())
{
}

// Connections and alarms are not carried over, since they refer to the awaiter that made them:
// move only before the wait begins.
ReplyAwaiter::ReplyAwaiter(ReplyAwaiter &&other) noexcept
    : detail::Wait(std::move(other))
    , m_reply(other.m_reply)
    , m_limits(other.m_limits)
    , m_clock(other.m_clock)
{
}

ReplyAwaiter::~ReplyAwaiter()
{
    // Still waiting here means the task was destroyed in mid-wait, so nobody is left to take the
    // answer.
    if (isWaiting())
        abortReply();
    release();
}

bool ReplyAwaiter::await_suspend(std::coroutine_handle<> handle)
{
    if (!begin(handle))
        return parked();
    if (!m_reply) {
        endAtOnce(std::make_exception_ptr(ObjectDestroyedError()));
        return false;
    }
    // A finished reply does not emit finished() again, so connecting now would wait for nothing.
    if (m_reply->isFinished()) {
        endAtOnce();
        return false;
    }
    QNetworkReply *reply = m_reply.data();
    m_finished = QObject::connect(reply, &QNetworkReply::finished, reply, [this] { end(); });
    m_destroyed = QObject::connect(reply, &QObject::destroyed, reply, [this] { end(std::make_exception_ptr(ObjectDestroyedError())); });
    if (m_limits.total)
        m_clock->schedule(m_totalAlarm, detail::deadlineAfter(m_clock->now(), *m_limits.total));
    if (m_limits.idle) {
        m_downloadProgress = QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [this] { progressed(); });
        m_uploadProgress = QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [this] { progressed(); });
        // Starts the idle limit right away, so that a reply which never reports progress runs out
        // too.
        progressed();
    }
    return true;
}

void ReplyAwaiter::cancelWait()
{
    abortReply();
    end(detail::cancellationError());
}

void ReplyAwaiter::release()
{
    // May run again after abortReply(); disconnecting an empty or already cut connection does
    // nothing.
    QObject::disconnect(m_finished);
    QObject::disconnect(m_destroyed);
    QObject::disconnect(m_downloadProgress);
    QObject::disconnect(m_uploadProgress);
    m_totalAlarm.unschedule();
    m_idleAlarm.unschedule();
}

void abortUnlessFailed(QNetworkReply *reply)
{
    if (reply && reply->isRunning() && reply->error() == QNetworkReply::NoError)
        reply->abort();
}

// Our connections go first, so the finished() that abort() emits does not count as an answer.
void ReplyAwaiter::abortReply()
{
    release();
    if (m_limits.abortsOnEarlyEnd)
        abortUnlessFailed(m_reply.data());
}

void ReplyAwaiter::timedOut(TimeoutError::Limit limit)
{
    abortReply();
    end(std::make_exception_ptr(TimeoutError(limit)));
}

void ReplyAwaiter::progressed()
{
    // Counts from now: with an idle limit of 30 s, progress at 10 s puts the deadline at 40 s.
    m_clock->schedule(m_idleAlarm, detail::deadlineAfter(m_clock->now(), *m_limits.idle));
}

} // namespace platform
