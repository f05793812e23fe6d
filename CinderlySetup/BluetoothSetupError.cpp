/*
 * Builds, words, hashes and prints the error of Bluetooth set-up. The kind decides which other
 * fields carry meaning: a radio state for unavailable, a code and message for rpcError, and
 * defaults for the rest. The user's sentence covers several kinds at once, while what() names each
 * kind separately and serves as the start of the printed form.
 */
#include "CinderlySetup/BluetoothSetupError.h"

#include <ostream>

using namespace Qt::StringLiterals;

namespace cinderly::setup {

BluetoothSetupError BluetoothSetupError::unavailable(BluetoothAvailability state)
{
    BluetoothSetupError error(Kind::unavailable);
    error.m_availability = state;
    return error;
}

BluetoothSetupError BluetoothSetupError::rpcError(std::optional<qint64> code, std::optional<QString> message)
{
    BluetoothSetupError error(Kind::rpcError);
    error.m_code = code;
    error.m_message = std::move(message);
    return error;
}

QString BluetoothSetupError::message() const
{
    switch (m_kind) {
    case Kind::unavailable:
        // The qualifier is needed because this member hides the free function of the same name.
        // States without a text, such as resetting, get the fallback.
        return setup::message(m_availability).value_or(u"Bluetooth isn't ready."_s);
    case Kind::grillNotFound:
        return u"No grill found nearby. Make sure the grill is on, its Wi-Fi is connected, and you're within about 10 meters (30 feet)."_s;
    case Kind::connectionFailed:
    case Kind::disconnected:
    case Kind::timedOut:
        return u"Lost the Bluetooth connection to the grill. Move closer and try again."_s;
    case Kind::passwordRejected:
        return u"The grill didn't accept that password."_s;
    // These kinds share the closing sentence; the grill's own message is not shown even for
    // rpcError.
    case Kind::busy:
    case Kind::rpcUnavailable:
    case Kind::rpcError:
    case Kind::invalidReply:
        break;
    }
    return u"The grill didn't answer over Bluetooth. Move closer and try again."_s;
}

const char *BluetoothSetupError::what() const noexcept
{
    // Returns literals, so nothing is allocated and the pointer outlives the error.
    switch (m_kind) {
    case Kind::unavailable:
        return "BluetoothSetupError.unavailable";
    case Kind::grillNotFound:
        return "BluetoothSetupError.grillNotFound";
    case Kind::busy:
        return "BluetoothSetupError.busy";
    case Kind::connectionFailed:
        return "BluetoothSetupError.connectionFailed";
    case Kind::disconnected:
        return "BluetoothSetupError.disconnected";
    case Kind::timedOut:
        return "BluetoothSetupError.timedOut";
    case Kind::rpcUnavailable:
        return "BluetoothSetupError.rpcUnavailable";
    case Kind::passwordRejected:
        return "BluetoothSetupError.passwordRejected";
    case Kind::rpcError:
        return "BluetoothSetupError.rpcError";
    case Kind::invalidReply:
        break;
    }
    return "BluetoothSetupError.invalidReply";
}

size_t qHash(const BluetoothSetupError &error, size_t seed)
{
    // Equality compares every field, yet hashing only those the kind uses is enough: the others
    // keep their defaults, so equal errors hash alike.
    seed = qHashMulti(seed, int(error.kind()));
    if (error.kind() == BluetoothSetupError::Kind::unavailable)
        return qHash(error.availability(), seed);
    // Presence is hashed beside the value, so a missing code (false, 0) differs from a code of 0
    // (true, 0).
    if (error.kind() == BluetoothSetupError::Kind::rpcError)
        return qHashMulti(seed, error.code().has_value(), error.code().value_or(0), error.grillMessage().has_value(),
                          error.grillMessage().value_or(QString()));
    return seed;
}

void PrintTo(const BluetoothSetupError &error, std::ostream *out)
{
    *out << error.what();
    if (error.kind() == BluetoothSetupError::Kind::unavailable)
        *out << '(' << platform::json::rawValueView(error.availability()) << ')';
    // Prints "(code 5)" or "(code none)"; the grill's message stays out.
    if (error.kind() == BluetoothSetupError::Kind::rpcError)
        *out << "(code " << (error.code() ? std::to_string(*error.code()) : "none") << ')';
}

} // namespace cinderly::setup
