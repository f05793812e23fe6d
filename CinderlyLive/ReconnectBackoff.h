#pragma once

#include "CinderlyLive/LiveOptions.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

namespace cinderly::live {

// The delays between reconnect attempts: a step per attempt, the last one repeating, each spread
// by a relative jitter so that many clients do not come back in the same instant.
struct ReconnectBackoff
{
    std::vector<Duration> steps;
    double jitter = 0;
    // Delays handed out since the last reset.
    std::int64_t attempt = 0;

    // An empty list of steps becomes the single step of one second.
    ReconnectBackoff(std::vector<Duration> steps, double jitter);
    explicit ReconnectBackoff(const LiveOptions &options);

    // The next delay in whole milliseconds, never negative. `random` gives a number that is taken
    // as -1 to 1 (clamped); it may be called from any thread.
    std::chrono::milliseconds nextDelay(const std::function<double()> &random);
    void reset() { attempt = 0; }

    bool operator==(const ReconnectBackoff &) const = default;
};

size_t qHash(const ReconnectBackoff &backoff, size_t seed = 0);

} // namespace cinderly::live
