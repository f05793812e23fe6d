#include "CinderlySetup/SignalStrength.h"

using namespace Qt::StringLiterals;

namespace cinderly::setup {

SignalStrength signalStrength(int rssi)
{
    if (rssi >= -65)
        return SignalStrength::strong;
    if (rssi < -80)
        return SignalStrength::weak;
    return SignalStrength::fair;
}

QString rawValue(SignalStrength strength)
{
    switch (strength) {
    case SignalStrength::strong:
        return u"strong"_s;
    case SignalStrength::fair:
        return u"fair"_s;
    case SignalStrength::weak:
        break;
    }
    return u"weak"_s;
}

std::optional<SignalStrength> signalStrengthFromRawValue(const QString &text)
{
    for (const SignalStrength strength : {SignalStrength::strong, SignalStrength::fair, SignalStrength::weak}) {
        if (rawValue(strength) == text)
            return strength;
    }
    return std::nullopt;
}

QString title(SignalStrength strength)
{
    switch (strength) {
    case SignalStrength::strong:
        return u"Strong"_s;
    case SignalStrength::fair:
        return u"Fair"_s;
    case SignalStrength::weak:
        break;
    }
    return u"Weak"_s;
}

} // namespace cinderly::setup
