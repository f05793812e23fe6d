/*
 * Derives the wait after failed check-ins from the failure count alone, keeping no state.
 */
#include "TesselTransport/CheckInSchedule.h"

#include <algorithm>

namespace tessel {

std::chrono::seconds CheckInSchedule::retryDelay(int afterFailures)
{
    constexpr std::chrono::seconds first{300};
    constexpr std::chrono::seconds longest{3'600};
    if (afterFailures < 2)
        return first;
    if (afterFailures >= 6)
        return longest;
    // Three failures give 300 * 4 = 1200 s; five give 4800, cut to 3600.
    return std::min(first * (1 << (afterFailures - 1)), longest);
}

} // namespace tessel
