/*
 * Plays the settings portal on a private bus: the constructor connects, registers this object and
 * takes the service name, after which Read calls arrive in handleMessage and are answered from the
 * stored scheme. setColorScheme changes that value and sends the change signal through announce.
 */
#include "PortalDouble.h"

#include <QtDBus/qdbusextratypes.h>
#include <QtDBus/qdbusmessage.h>

using namespace Qt::StringLiterals;

namespace designtest {

namespace {

const QString portalPath = u"/org/freedesktop/portal/desktop"_s;
const QString settingsInterface = u"org.freedesktop.portal.Settings"_s;

} // namespace

PortalDouble::PortalDouble(const QString &address, std::optional<unsigned> colorScheme)
    : m_connectionName(u"portal-double"_s)
    , m_bus(QDBusConnection::connectToBus(address, m_connectionName))
    , m_colorScheme(colorScheme)
{
    // The object goes up before the name, so a client that sees the name can already call it. Any
    // failed step leaves m_serving false.
    m_serving = m_bus.isConnected() && m_bus.registerVirtualObject(portalPath, this)
        && m_bus.registerService(u"org.freedesktop.portal.Desktop"_s);
}

PortalDouble::~PortalDouble()
{
    m_bus.unregisterObject(portalPath);
    // The member's own reference has to go first, since QtDBus closes a connection only when no
    // QDBusConnection object still holds it.
    m_bus = QDBusConnection(QString());
    QDBusConnection::disconnectFromBus(m_connectionName);
}

void PortalDouble::setColorScheme(unsigned value)
{
    // Stored before the signal goes out, so a Read made in response gets the new value.
    m_colorScheme = value;
    announce(u"org.freedesktop.appearance"_s, u"color-scheme"_s, value);
}

void PortalDouble::announce(const QString &group, const QString &key, unsigned value)
{
    QDBusMessage signal = QDBusMessage::createSignal(portalPath, settingsInterface, u"SettingChanged"_s);
    // One variant layer here, two in the reply to Read.
    signal << group << key << QVariant::fromValue(QDBusVariant(QVariant::fromValue(value)));
    m_bus.send(signal);
}

QString PortalDouble::introspect(const QString &) const
{
    return u"<interface name=\"org.freedesktop.portal.Settings\">"
           u"<method name=\"Read\"><arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
           u"<arg type=\"v\" direction=\"out\"/></method>"
           u"<signal name=\"SettingChanged\"><arg type=\"s\"/><arg type=\"s\"/><arg type=\"v\"/></signal>"
           u"</interface>"_s;
}

bool PortalDouble::handleMessage(const QDBusMessage &message, const QDBusConnection &connection)
{
    if (message.interface() != settingsInterface || message.member() != u"Read")
        return false;
    const QList<QVariant> arguments = message.arguments();
    // With no scheme held, even a correct Read gets the NotFound error. That still counts as
    // handled, hence true.
    if (!m_colorScheme || arguments.size() != 2 || arguments.at(0) != u"org.freedesktop.appearance"_s
        || arguments.at(1) != u"color-scheme"_s) {
        connection.send(message.createErrorReply(u"org.freedesktop.portal.Error.NotFound"_s, u"Requested setting not found"_s));
        return true;
    }
    // The portal's Read answers a variant inside the variant.
    const QDBusVariant inner(QVariant::fromValue(*m_colorScheme));
    connection.send(message.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(inner)))));
    return true;
}

} // namespace designtest
