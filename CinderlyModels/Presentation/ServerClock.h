#pragma once

#include "CinderlyModels/Foundation/Timestamp.h"

#include <QtCore/qhashfunctions.h>

#include <chrono>
#include <cstdint>

namespace cinderly::models {

// The skew between this computer's clock and the service's, so that ages and estimates are
// measured on the service's clock.
struct ServerClock
{
    std::int64_t offsetMilliseconds = 0;   // the service's clock minus ours; 0 until one was seen

    ServerClock() = default;
    explicit ServerClock(std::int64_t offsetMilliseconds) : offsetMilliseconds(offsetMilliseconds) {}
    ServerClock(Timestamp serverTime, Timestamp localNow);

    Timestamp now(Timestamp localNow) const;
    // Never below zero.
    std::chrono::milliseconds elapsed(Timestamp since, Timestamp localNow) const;

    bool operator==(const ServerClock &) const = default;
};

inline size_t qHash(const ServerClock &clock, size_t seed = 0)
{
    return ::qHash(clock.offsetMilliseconds, seed);
}

// Durations that the freshness, estimate and lifecycle rules share.
namespace CookTimings {
inline constexpr std::chrono::milliseconds freshLimit = std::chrono::seconds(180);
inline constexpr std::chrono::milliseconds staleLimit = std::chrono::seconds(600);
// How long a new cook waits for its first reading before the wording says none came.
inline constexpr std::chrono::milliseconds firstReadingWait = std::chrono::seconds(600);
// After this long without readings the service stops a cook.
inline constexpr std::chrono::milliseconds silenceStop = std::chrono::hours(3);
} // namespace CookTimings

} // namespace cinderly::models
