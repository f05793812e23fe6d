#pragma once

// Waiting for the answer to a Secret Service prompt. The answer is a D-Bus signal, delivered only
// to an object on a thread with an event loop, while the keychain calls block their own thread
// (often the credential queue, at start-up the main thread). So the object that receives the
// answer lives on a thread of its own, and the caller waits for its future.

#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>
#include <QtDBus/qdbusextratypes.h>

#include <future>

namespace tessel::detail {

class PromptAnswer : public QObject
{
    Q_OBJECT

public:
    struct Result
    {
        bool dismissed = true;
        QVariant value;
    };

    // Made on the prompt thread; null once that thread has stopped.
    static PromptAnswer *make();

    std::future<Result> result() { return m_result.get_future(); }

public Q_SLOTS:
    // The prompt's Completed signal.
    void completed(bool dismissed, const QDBusVariant &result);

private:
    PromptAnswer() = default;

    std::promise<Result> m_result;
    bool m_answered = false;
};

} // namespace tessel::detail
