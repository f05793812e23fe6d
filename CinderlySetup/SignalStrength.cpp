/*
 * Sorts a signal strength into one of three bands and makes a band's title by capitalising its raw
 * value.
 */
#include "CinderlySetup/SignalStrength.h"

using namespace Qt::StringLiterals;

namespace cinderly::setup {

SignalStrength signalStrength(int rssi)
{
    if (rssi >= -65)
        return SignalStrength::strong;
    // -66 and -80 both fall through to fair; -81 is weak.
    if (rssi < -80)
        return SignalStrength::weak;
    return SignalStrength::fair;
}

QString title(SignalStrength strength)
{
    QString raw = platform::json::rawValue(strength);
    raw[0] = raw[0].toUpper();
    return raw;
}

} // namespace cinderly::setup
