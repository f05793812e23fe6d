/*
 * Decides through ownership of a D-Bus name whether this process is the running application or a
 * later start. claim() tries to register the name; if another process holds it, the arguments go
 * to that owner in a blocking Activate call. In the owner that call arrives at the Activate()
 * slot, which trims the list and emits activated(). The role that claim() stores also tells the
 * destructor whether there is a registration to undo.
 */
#include "Cinderly/App/SingleInstance.h"

#include "Cinderly/LiveService/LiveServiceLog.h"

#include <QtDBus/qdbusconnectioninterface.h>

namespace cinderly {

QString SingleInstance::serviceName()
{
    return QStringLiteral("com.halvo.Cinderly");
}

QString SingleInstance::objectPath()
{
    return QStringLiteral("/com/halvo/Cinderly");
}

QDBusMessage SingleInstance::activateCall(const QStringList &arguments)
{
    QDBusMessage activate = QDBusMessage::createMethodCall(serviceName(), objectPath(),
                                                           QStringLiteral("com.halvo.Cinderly.Application"),
                                                           QStringLiteral("Activate"));
    // The list goes in as one string-array argument, which is the signature of the Activate()
    // slot; adding the strings one by one would not match it.
    activate << arguments;
    activate.setAutoStartService(false);
    return activate;
}

SingleInstance::SingleInstance(QObject *parent) : QObject(parent) {}

SingleInstance::~SingleInstance()
{
    // Only the primary registered anything, so the other roles have nothing to release.
    if (m_role == Role::primary) {
        m_bus.unregisterObject(objectPath());
        m_bus.unregisterService(serviceName());
    }
}

SingleInstance::Role SingleInstance::claim(QDBusConnection bus, const QStringList &arguments)
{
    m_bus = bus;
    if (!bus.isConnected()) {
        liveservicelog::app().notice(QStringLiteral("No session bus: Cinderly runs without a single-instance check."));
        return m_role = Role::alone;
    }
    if (bus.registerService(serviceName())) {
        // Other interfaces of the application (its intents) are adaptors of this object.
        bus.registerObject(objectPath(), this, QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAdaptors);
        return m_role = Role::primary;
    }
    // Blocks for at most 5000 ms without running the event loop. An error reply, a timeout
    // included, is not a ReplyMessage and yields handOverFailed.
    const QDBusMessage reply = bus.call(activateCall(arguments), QDBus::Block, 5000);
    return m_role = reply.type() == QDBusMessage::ReplyMessage ? Role::handedOver : Role::handOverFailed;
}

void SingleInstance::Activate(const QStringList &arguments)
{
    // Whatever another process of the session sends is bounded before it is read.
    QStringList kept;
    for (const QString &argument : arguments) {
        // Counts the arguments kept, not those received: an overlong one is skipped without using
        // up a place, so 17 arguments with one too long still deliver 16.
        if (kept.size() == argumentLimit)
            break;
        if (argument.size() <= argumentBytes)
            kept.append(argument);
    }
    // Emitted for an empty list too, so a later start without arguments is still noticed.
    Q_EMIT activated(kept);
}

} // namespace cinderly

#include "moc_SingleInstance.cpp"
