#pragma once

#include "TesselCore/SystemTime.h"

#include <chrono>
#include <optional>

namespace tessel {

// Times kept in user defaults and snapshots are seconds since 2001-01-01 00:00:00 UTC, the
// reference date of the platform the stored formats come from.
inline constexpr std::chrono::seconds referenceDateOffset{978307200};

inline double secondsSinceReferenceDate(std::chrono::system_clock::time_point time)
{
    return std::chrono::duration<double>(time.time_since_epoch() - referenceDateOffset).count();
}

// None for a number that is not finite or lies beyond what the system clock can hold.
inline std::optional<std::chrono::system_clock::time_point> timeFromReferenceDate(double seconds)
{
    return systemTime(std::chrono::duration<double>(seconds) + referenceDateOffset);
}

} // namespace tessel
