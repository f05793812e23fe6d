#pragma once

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

// None for a number that is not finite or lies beyond a few thousand years, which no clock gives.
inline std::optional<std::chrono::system_clock::time_point> timeFromReferenceDate(double seconds)
{
    if (!(seconds > -1e11 && seconds < 1e11))
        return std::nullopt;
    const auto since = std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
    return std::chrono::system_clock::time_point(referenceDateOffset + since);
}

} // namespace tessel
