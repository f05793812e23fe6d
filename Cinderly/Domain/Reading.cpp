/*
 * The two lists may differ in length, so each is checked against its own bounds before it is read.
 */
#include "Cinderly/Domain/Reading.h"

namespace cinderly {

bool Reading::isProbeConnected(std::int64_t index) const
{
    if (index < 0)
        return false;
    // A flag of false wins even over a present temperature.
    if (index < probeConnected.size() && probeConnected[index])
        return *probeConnected[index];
    if (index < probes.size())
        return probes[index].has_value();
    return false;
}

} // namespace cinderly
