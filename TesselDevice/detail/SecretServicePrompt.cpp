/*
 * Receives the answer to a prompt on a single long-lived thread with its own event loop. A caller
 * gets an answer object already moved to that thread and waits on its future, which the completion
 * slot fills. Stopping ends the event loop, and from then on no new answer objects are handed out.
 */
#include "TesselDevice/detail/SecretServicePrompt.h"

#include "TesselDevice/detail/DeviceThreads.h"

#include "Platform/SignalStack.h"

#include <QtCore/qdeadlinetimer.h>
#include <QtCore/qthread.h>

#include <atomic>
#include <mutex>

using namespace Qt::StringLiterals;

namespace tessel::detail {

namespace {

constexpr int promptThreadStopLimitMs = 5'000;

class PromptThread
{
public:
    PromptThread()
    {
        m_thread.setObjectName(u"com.halvo.tessel.secret-service"_s);
        // Started is emitted on the new thread, while the QThread object belongs to its creator;
        // only a direct connection runs the lambda on the new thread.
        QObject::connect(&m_thread, &QThread::started, &m_thread, [] { platform::ensureSignalStack(); }, Qt::DirectConnection);
        m_thread.start();
    }

    static PromptThread *shared()
    {
        static PromptThread *const thread = [] {
            auto *created = new PromptThread; // lives until the process ends
            started().store(created);
            stopDeviceThreadsAtExit();
            return created;
        }();
        return thread;
    }

    // Kept apart from shared() so that stopSecretService() can look for the thread without
    // creating it.
    static std::atomic<PromptThread *> &started()
    {
        static std::atomic<PromptThread *> thread{nullptr};
        return thread;
    }

    // Hands the object to this thread, or returns false once it has stopped.
    bool adopt(QObject *object)
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped)
            return false;
        object->moveToThread(&m_thread);
        return true;
    }

    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            // Set under the lock and before quit(): an object is either moved before the flag is
            // set or refused, never moved afterwards.
            m_stopped = true;
        }
        m_thread.quit();
        m_thread.wait(QDeadlineTimer(promptThreadStopLimitMs));
    }

private:
    QThread m_thread;
    std::mutex m_mutex;
    bool m_stopped = false;
};

} // namespace

PromptAnswer *PromptAnswer::make()
{
    auto *answer = new PromptAnswer;
    if (!PromptThread::shared()->adopt(answer)) {
        delete answer;
        return nullptr;
    }
    return answer;
}

void PromptAnswer::completed(bool dismissed, const QDBusVariant &result)
{
    // A prompt completes once; a second signal from a confused service changes nothing.
    if (m_answered)
        return;
    m_answered = true;
    // A second set_value on the same promise would throw std::future_error, hence the check above.
    m_result.set_value({dismissed, result.variant()});
}

void stopSecretService()
{
    if (PromptThread *thread = PromptThread::started().load())
        thread->stop();
}

} // namespace tessel::detail

#include "moc_SecretServicePrompt.cpp"
