#pragma once

#include "CinderlySetup/BluetoothAvailability.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <exception>
#include <iosfwd>
#include <optional>

namespace cinderly::setup {

// The failure of every Bluetooth set-up operation. The grill's own code and message of an RPC error
// stay in the value for callers and logs; the user reads message().
class BluetoothSetupError : public std::exception
{
public:
    // In declaration order, which hashing uses.
    enum class Kind {
        unavailable,
        grillNotFound,
        busy,
        connectionFailed,
        disconnected,
        timedOut,
        rpcUnavailable,
        passwordRejected,
        rpcError,
        invalidReply,
    };

    static BluetoothSetupError unavailable(BluetoothAvailability state);
    static BluetoothSetupError grillNotFound() { return BluetoothSetupError(Kind::grillNotFound); }
    static BluetoothSetupError busy() { return BluetoothSetupError(Kind::busy); }
    static BluetoothSetupError connectionFailed() { return BluetoothSetupError(Kind::connectionFailed); }
    static BluetoothSetupError disconnected() { return BluetoothSetupError(Kind::disconnected); }
    static BluetoothSetupError timedOut() { return BluetoothSetupError(Kind::timedOut); }
    static BluetoothSetupError rpcUnavailable() { return BluetoothSetupError(Kind::rpcUnavailable); }
    static BluetoothSetupError passwordRejected() { return BluetoothSetupError(Kind::passwordRejected); }
    static BluetoothSetupError rpcError(std::optional<qint64> code, std::optional<QString> message);
    static BluetoothSetupError invalidReply() { return BluetoothSetupError(Kind::invalidReply); }

    Kind kind() const { return m_kind; }
    // The radio's state of `unavailable`.
    BluetoothAvailability availability() const { return m_availability; }
    // The grill's code and message of `rpcError`.
    const std::optional<qint64> &code() const { return m_code; }
    const std::optional<QString> &grillMessage() const { return m_message; }

    // The text shown to the user.
    QString message() const;
    // The case's name only.
    const char *what() const noexcept override;

    bool operator==(const BluetoothSetupError &other) const
    {
        return m_kind == other.m_kind && m_availability == other.m_availability && m_code == other.m_code &&
               m_message == other.m_message;
    }

private:
    explicit BluetoothSetupError(Kind kind) : m_kind(kind) {}

    Kind m_kind;
    BluetoothAvailability m_availability = BluetoothAvailability::unknown;
    std::optional<qint64> m_code;
    std::optional<QString> m_message;
};

size_t qHash(const BluetoothSetupError &error, size_t seed = 0);
void PrintTo(const BluetoothSetupError &error, std::ostream *out);

} // namespace cinderly::setup
