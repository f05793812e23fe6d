#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

namespace tessel {

// The one-shot box of the browser sign-in: while a sign-in waits, the first callback address that
// arrives (handed over by a second process of the application) or the user's Cancel ends the wait;
// anything later, or anything while nobody waits, is dropped. A browser sends no word when its page
// is closed, so Cancel stands for that.
class WebSignInCallbacks final : public QObject
{
    Q_OBJECT

public:
    explicit WebSignInCallbacks(QObject *parent = nullptr);

    bool isWaiting() const { return m_waiting; }

    // Opens the box; false when a sign-in already waits.
    bool begin();
    // Closes it without an outcome (the waiting sign-in has gone).
    void end();

    // Hands the address to the waiting sign-in; false when none waits.
    bool deliver(const QString &address);
    // Ends the wait with nothing came back; false when none waits.
    bool cancel();

Q_SIGNALS:
    void waitingChanged();
    // `returned` is false when the wait was cancelled.
    void finished(bool returned, const QString &address);

private:
    bool take();

    bool m_waiting = false;
};

} // namespace tessel
