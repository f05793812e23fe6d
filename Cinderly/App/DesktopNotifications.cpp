/*
 * Shows alerts and plain messages through the desktop's notification server on D-Bus and handles
 * the clicks and closings it reports. What notify() sends waits in m_pending under a local number
 * until the server replies with its own id, then moves to m_posted under that id. Withdrawing
 * covers both maps, so an alert can be taken back before the server has answered. The ids of
 * alerts on screen are also saved in the user defaults, where start() finds and closes those an
 * earlier run left behind; it therefore belongs before the first post.
 */
#include "Cinderly/App/DesktopNotifications.h"

#include "Cinderly/App/AppTessel.h"
#include "Cinderly/App/NotificationResponses.h"
#include "Cinderly/LiveService/LiveServiceLog.h"

#include "Platform/Tasks/SignalAwaiter.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/UserDefaults.h"

#include <QtDBus/qdbusconnectioninterface.h>
#include <QtDBus/qdbusreply.h>
#include <QtDBus/qdbusmessage.h>
#include <QtDBus/qdbuspendingcall.h>
#include <QtDBus/qdbuspendingreply.h>

#include <chrono>
#include <memory>

namespace cinderly {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(service, path, interface, method);
}

// Notify with this copy's name, icon and desktop entry, so the server shows and groups it as
// the application's own.
QDBusMessage notifyCall(const QString &summary, const QString &body, const QStringList &actions, QVariantMap hints)
{
    hints.insert(QStringLiteral("desktop-entry"), AppBuildConfiguration::desktopEntry());
    QDBusMessage notify = call(QStringLiteral("Notify"));
    // The 0 asks for a new notification instead of replacing one, and -1 leaves the display time
    // to the server. The casts matter: QtDBus picks the wire type from the C++ type.
    notify << QStringLiteral("Cinderly") << uint(0) << AppBuildConfiguration::notificationIcon() << summary << body
           << actions << hints << int(-1);
    return notify;
}

// A sentence the user only reads: no buttons, normal urgency, escaped where the server reads markup.
QDBusMessage messageCall(const QString &text, bool markup)
{
    // The urgency hint has to travel as a byte; a plain 1 would be sent as a 32-bit integer.
    return notifyCall(QStringLiteral("Cinderly"), markup ? text.toHtmlEscaped() : text, {},
                      {{QStringLiteral("urgency"), QVariant::fromValue(uchar(1))}});
}

} // namespace

// Written by rememberPosted() and read by start() in the next run: under a changed key, ids saved
// earlier would never be closed.
QString DesktopNotifications::postedKey()
{
    return QStringLiteral("Cinderly.postedNotifications");
}

// Asks the bus whether the name has an owner, not the server itself, so the question does not
// start a server that is not running.
platform::Task<bool> DesktopNotifications::serverAnswers(QDBusConnection bus)
{
    if (!bus.isConnected() || !bus.interface())
        co_return false;
    try {
        const QDBusPendingCall asked = bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), service);
        auto watcher = std::make_unique<QDBusPendingCallWatcher>(asked);
        if (!watcher->isFinished())
            co_await platform::emitted(watcher.get(), &QDBusPendingCallWatcher::finished, std::chrono::seconds(5));
        const QDBusPendingReply<bool> reply = *watcher;
        co_return !reply.isError() && reply.value();
    } catch (const platform::CancellationError &) {
        // Cancellation goes on to the awaiting task; other failures count as no server.
        throw;
    } catch (...) {
        co_return false;
    }
}

DesktopNotifications::DesktopNotifications(QDBusConnection bus, std::shared_ptr<platform::UserDefaults> defaults,
                                           QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_defaults(std::move(defaults))
{
    // The slots are matched by their text at run time, so a changed signature must be changed here
    // too.
    m_bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this, SLOT(actionInvoked(uint, QString)));
    m_bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(notificationClosed(uint, uint)));
}

// Withdraws nothing: alerts still on screen stay there, and their saved ids let the next start()
// close them.
DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::start()
{
    // Ids are saved as decimal text, so "42" becomes 42; an entry that is no number is skipped.
    for (const QString &id : m_defaults->stringListValue(postedKey()).value_or(QStringList())) {
        bool ok = false;
        const uint number = id.toUInt(&ok);
        if (!ok)
            continue;
        QDBusMessage close = call(QStringLiteral("CloseNotification"));
        close << number;
        m_bus.call(close, QDBus::NoBlock);
    }
    liveservicelog::push().noteSave(m_defaults->remove(postedKey()), QStringLiteral("The removal of the closed notifications"));

    // On an error or after five seconds without a reply, m_capabilities stays as it was and
    // capabilitiesChanged() is not emitted.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call(QStringLiteral("GetCapabilities")), 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        const QDBusPendingReply<QStringList> reply = *finished;
        finished->deleteLater();
        if (reply.isError()) {
            liveservicelog::push().notice(QStringLiteral("The desktop's notification server did not answer."));
            return;
        }
        m_capabilities = reply.value();
        Q_EMIT capabilitiesChanged();
    });
}

uchar DesktopNotifications::urgency(AlertLevel level)
{
    switch (level) {
    case AlertLevel::passive:
        return 0;
    case AlertLevel::active:
        return 1;
    case AlertLevel::timeSensitive:
        return 2;
    }
    // Reached only by a value outside the enumerators, which gets normal urgency.
    return 1;
}

void DesktopNotifications::post(const ActiveAlert &alert)
{
    QStringList actions;
    // A click on the body opens the application, with or without buttons. Its label stays empty,
    // as desktop applications send it: a server that lists every action would otherwise show it
    // beside the category's own "Open".
    actions << NotificationResponses::defaultAction() << QString();
    if (hasActions()) {
        for (const NotificationResponses::Action &action : NotificationResponses::actions(alert.kind))
            actions << action.identifier << action.title;
    }
    // Service text stays text, also where the server reads markup.
    const bool markup = m_capabilities.contains(QStringLiteral("body-markup"));
    // Only the body is escaped, since body-markup says nothing about the title.
    const QString body = markup ? alert.body.toHtmlEscaped() : alert.body;
    notify(notifyCall(alert.title, body, actions, {{QStringLiteral("urgency"), QVariant::fromValue(urgency(alert.level))}}),
           {NotificationResponses::userInfo(alert), alert.id}, {});
}

void DesktopNotifications::postMessage(const QString &text, std::function<void(bool shown)> done)
{
    // The empty Posted marks a message: with no alert id it is neither saved nor listed by
    // alertIDs(), and only withdrawAll() takes it back.
    notify(messageCall(text, m_capabilities.contains(QStringLiteral("body-markup"))), {}, std::move(done));
}

void DesktopNotifications::notify(const QDBusMessage &notify, Posted posted, std::function<void(bool shown)> done)
{
    // The server's id is unknown until the reply, so a number of our own stands in. If withdraw()
    // marks entry 7 and the reply then brings id 42, 42 is closed at once and never enters
    // m_posted.
    const quint64 pending = m_nextPending++;
    m_pending.insert(pending, {posted.alertID});
    // The watcher is a child of this object: if the object goes first, the reply is dropped and
    // done never runs.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(notify, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, pending, posted = std::move(posted), done = std::move(done)](QDBusPendingCallWatcher *finished) {
                const QDBusPendingReply<uint> reply = *finished;
                finished->deleteLater();
                const bool withdrawn = m_pending.take(pending).withdrawn;
                if (reply.isError()) {
                    liveservicelog::push().notice(QStringLiteral("The desktop did not show a notification."));
                } else if (withdrawn) {
                    close(reply.value());
                } else {
                    m_posted.insert(reply.value(), posted);
                    if (!posted.alertID.isEmpty())
                        rememberPosted();
                }
                // Called last, when both maps are up to date. A message withdrawn meanwhile still
                // reports true, since the server accepted it.
                if (done)
                    done(!reply.isError());
            });
}

// Blocks for up to 2 + 5 seconds, while BlockWithGui keeps handling GUI events, so other code can
// run meanwhile. Without a capabilities reply the text is still sent, unescaped. The id is not
// kept, so nothing can withdraw this message later.
bool DesktopNotifications::postMessageNow(QDBusConnection bus, const QString &text)
{
    const QDBusReply<QStringList> capabilities = bus.call(call(QStringLiteral("GetCapabilities")), QDBus::BlockWithGui, 2000);
    const bool markup = capabilities.isValid() && capabilities.value().contains(QStringLiteral("body-markup"));
    return bus.call(messageCall(text, markup), QDBus::BlockWithGui, 5000).type() == QDBusMessage::ReplyMessage;
}

void DesktopNotifications::withdraw(const QString &alertID)
{
    // Messages carry an empty alert id, so an empty argument would otherwise withdraw them.
    if (alertID.isEmpty())
        return;
    for (Pending &pending : m_pending) {
        if (pending.alertID == alertID)
            pending.withdrawn = true;
    }
    // Collected first, because removing from m_posted would invalidate the iterator. An alert
    // posted twice has two ids here.
    QList<uint> ids;
    for (auto each = m_posted.cbegin(); each != m_posted.cend(); ++each) {
        if (each->alertID == alertID)
            ids.append(each.key());
    }
    for (const uint id : std::as_const(ids)) {
        m_posted.remove(id);
        close(id);
    }
    if (!ids.isEmpty())
        rememberPosted();
}

void DesktopNotifications::withdrawAll()
{
    for (Pending &pending : m_pending)
        pending.withdrawn = true;
    const QList<uint> ids = m_posted.keys();
    // Must follow the marking above and precede the clear: with the pending ones withdrawn,
    // alertIDs() names only alerts on screen, the ones in the saved list.
    const bool alerts = !alertIDs().isEmpty();
    m_posted.clear();
    for (const uint id : ids)
        close(id);
    if (alerts)
        rememberPosted();
}

// Alerts on screen or on their way there, without messages, withdrawn ones or repeats.
QStringList DesktopNotifications::alertIDs() const
{
    QStringList ids;
    const auto add = [&ids](const QString &id) {
        if (!id.isEmpty() && !ids.contains(id))
            ids.append(id);
    };
    for (const Posted &posted : m_posted)
        add(posted.alertID);
    for (const Pending &pending : m_pending) {
        if (!pending.withdrawn)
            add(pending.alertID);
    }
    return ids;
}

// Leaves m_posted alone. Callers remove the entry first, so the server's NotificationClosed finds
// nothing and causes no second save.
void DesktopNotifications::close(uint id)
{
    QDBusMessage close = call(QStringLiteral("CloseNotification"));
    close << id;
    m_bus.call(close, QDBus::NoBlock);
}

void DesktopNotifications::actionInvoked(uint id, const QString &action)
{
    // A message offers no action to answer.
    const auto posted = m_posted.constFind(id);
    // An id not in m_posted, such as another application's or one already withdrawn, is ignored.
    if (posted == m_posted.cend() || posted->alertID.isEmpty())
        return;
    // Copied before the erase, which ends the entry's life.
    const QVariantMap userInfo = posted->userInfo;
    // Answered: a server keeps a critical notification after its action, and it would ask again.
    m_posted.erase(posted);
    close(id);
    rememberPosted();
    Q_EMIT responded(action, userInfo);
}

// The reason is ignored: expired, dismissed or closed by a call, the notification is gone.
void DesktopNotifications::notificationClosed(uint id, uint)
{
    if (m_posted.remove(id) > 0)
        rememberPosted();
}

// Rewrites the whole list from m_posted, so it has to run after the map has changed. Messages are
// left out, and with no alerts the key is removed.
void DesktopNotifications::rememberPosted()
{
    QStringList ids;
    for (auto each = m_posted.cbegin(); each != m_posted.cend(); ++each) {
        if (!each->alertID.isEmpty())
            ids.append(QString::number(each.key()));
    }
    // Unsaved, a notification left on screen at a quit stays there after the next start.
    liveservicelog::push().noteSave(ids.isEmpty() ? m_defaults->remove(postedKey()) : m_defaults->setStringList(postedKey(), ids),
                                    QStringLiteral("The notifications on screen"));
}

} // namespace cinderly

#include "moc_DesktopNotifications.cpp"
