/*
 * Reads the connection variant for QML: the QVariant getters return a value only while the
 * alternative that carries it is current.
 */
#include "Cinderly/FleetStore/StoreValues.h"

namespace cinderly {

QString ConnectionValue::state() const
{
    // The cases follow the order of the variant's alternatives; reordering those would change the
    // names without a compile error.
    switch (m_connection.value.index()) {
    case 0: return QStringLiteral("offline");
    case 1: return QStringLiteral("unreachable");
    case 2: return QStringLiteral("online");
    default: return QStringLiteral("reconnecting");
    }
}

QVariant ConnectionValue::offlineSince() const
{
    if (const auto *offline = std::get_if<ClientConnection::Offline>(&m_connection.value))
        return scriptTime(offline->since);
    return {};
}

QVariant ConnectionValue::retryIn() const
{
    if (const auto *unreachable = std::get_if<ClientConnection::Unreachable>(&m_connection.value))
        return double(unreachable->retryIn);
    return {};
}

} // namespace cinderly

#include "moc_StoreValues.cpp"
