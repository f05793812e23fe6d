#pragma once

#include "Cinderly/Domain/ActiveAlert.h"

#include "Platform/Tasks/Task.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtDBus/qdbusconnection.h>

#include <functional>
#include <memory>

namespace platform {
class UserDefaults;
}

namespace cinderly {

// The desktop's notification server (org.freedesktop.Notifications) as the application uses it:
// an alert becomes a notification with its category's buttons where the server shows buttons,
// a click on the body is the "default" action, and notifications left from an earlier run, whose
// clicks nobody could answer any more, are closed at start. A notification goes when its alert
// does, when one of its actions is taken, and with every other at sign-out. Main thread only.
class DesktopNotifications final : public QObject
{
    Q_OBJECT

public:
    static QString postedKey();
    // Whether a notification server owns its name on `bus`. The desktop asks the user nothing, so
    // this is whether alerts can show at all; a bus that does not answer within five seconds
    // counts as none.
    static platform::Task<bool> serverAnswers(QDBusConnection bus);

    DesktopNotifications(QDBusConnection bus, std::shared_ptr<platform::UserDefaults> defaults, QObject *parent = nullptr);
    ~DesktopNotifications() override;

    // Closes the earlier run's notifications and asks the server what it can show.
    void start();
    bool hasActions() const { return m_capabilities.contains(QStringLiteral("actions")); }
    const QStringList &capabilities() const { return m_capabilities; }
    void post(const ActiveAlert &alert);
    // A sentence the user only reads (a shortcut's answer): one notification without buttons.
    // `done` hears whether the server showed it.
    void postMessage(const QString &text, std::function<void(bool shown)> done = {});
    // The same, waiting for the server, for a process without an event loop yet (the command
    // line's answer when Cinderly is not running); whether it was shown.
    static bool postMessageNow(QDBusConnection bus, const QString &text);
    // Closes the notifications of the alert, also one whose server has not answered yet.
    void withdraw(const QString &alertID);
    // Closes every notification this run posted, alerts and messages alike.
    void withdrawAll();
    // The alerts with a notification on screen or on its way there.
    QStringList alertIDs() const;
    // Passive, active and time-sensitive as the server's low, normal and critical urgency.
    static uchar urgency(AlertLevel level);

Q_SIGNALS:
    // A click on a notification this run posted: its action ("default" for the body) and the
    // user info it was posted with.
    void responded(const QString &action, const QVariantMap &userInfo);
    void capabilitiesChanged();

private Q_SLOTS:
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);

private:
    struct Posted
    {
        QVariantMap userInfo;
        // Empty for a message.
        QString alertID;
    };
    // A Notify the server has not answered yet; withdrawn, it is closed as soon as it has an id.
    struct Pending
    {
        QString alertID;
        bool withdrawn = false;
    };

    void notify(const QDBusMessage &notify, Posted posted, std::function<void(bool shown)> done);
    void close(uint id);
    void rememberPosted();

    QDBusConnection m_bus;
    std::shared_ptr<platform::UserDefaults> m_defaults;
    QStringList m_capabilities;
    QHash<uint, Posted> m_posted;
    QHash<quint64, Pending> m_pending;
    quint64 m_nextPending = 0;
};

} // namespace cinderly
