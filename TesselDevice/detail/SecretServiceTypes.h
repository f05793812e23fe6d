#pragma once

// The names and the one structured type of the Secret Service's D-Bus interface, shared by the
// client and by the tests' stand-in service.

#include <QtCore/qbytearray.h>
#include <QtCore/qmap.h>
#include <QtCore/qmetatype.h>
#include <QtCore/qstring.h>
#include <QtDBus/qdbusextratypes.h>

class QDBusArgument;

namespace tessel::detail {

namespace SecretServiceNames {
inline constexpr QLatin1String service{"org.freedesktop.secrets"};
inline constexpr QLatin1String servicePath{"/org/freedesktop/secrets"};
inline constexpr QLatin1String serviceInterface{"org.freedesktop.Secret.Service"};
inline constexpr QLatin1String collectionInterface{"org.freedesktop.Secret.Collection"};
inline constexpr QLatin1String itemInterface{"org.freedesktop.Secret.Item"};
inline constexpr QLatin1String sessionInterface{"org.freedesktop.Secret.Session"};
inline constexpr QLatin1String promptInterface{"org.freedesktop.Secret.Prompt"};
inline constexpr QLatin1String propertiesInterface{"org.freedesktop.DBus.Properties"};
inline constexpr QLatin1String itemLabel{"org.freedesktop.Secret.Item.Label"};
inline constexpr QLatin1String itemAttributes{"org.freedesktop.Secret.Item.Attributes"};
inline constexpr QLatin1String collectionLabel{"org.freedesktop.Secret.Collection.Label"};
inline constexpr QLatin1String isLockedError{"org.freedesktop.Secret.Error.IsLocked"};
inline constexpr QLatin1String noSuchObjectError{"org.freedesktop.Secret.Error.NoSuchObject"};
// The object path that stands for "none", also the path of a prompt that is not needed.
inline constexpr QLatin1String none{"/"};
} // namespace SecretServiceNames

using SecretAttributes = QMap<QString, QString>;

// One secret on the wire: the session it is encoded for, the encoding's parameters (an IV), the
// encoded bytes and their content type.
struct SecretServiceSecret
{
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

QDBusArgument &operator<<(QDBusArgument &argument, const SecretServiceSecret &secret);
const QDBusArgument &operator>>(const QDBusArgument &argument, SecretServiceSecret &secret);

// Makes the types above known to Qt DBus; safe to call from any thread, any number of times.
void registerSecretServiceTypes();

} // namespace tessel::detail

Q_DECLARE_METATYPE(tessel::detail::SecretServiceSecret)
