/*
 * Describes the secret structure to Qt D-Bus field by field and registers it together with the
 * attribute map. Registration has to come before either type is put into a message or read from
 * one.
 */
#include "TesselDevice/detail/SecretServiceTypes.h"

#include <QtDBus/qdbusargument.h>
#include <QtDBus/qdbusmetatype.h>

#include <mutex>

namespace tessel::detail {

QDBusArgument &operator<<(QDBusArgument &argument, const SecretServiceSecret &secret)
{
    argument.beginStructure();
    // The order is the wire format, signature (oayays); the reading operator must follow the same
    // order.
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, SecretServiceSecret &secret)
{
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

void registerSecretServiceTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qDBusRegisterMetaType<SecretServiceSecret>();
        qDBusRegisterMetaType<SecretAttributes>();
    });
}

} // namespace tessel::detail
