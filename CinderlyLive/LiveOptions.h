#pragma once

#include <QtCore/qhashfunctions.h>

#include <chrono>
#include <vector>

namespace cinderly::live {

// Spans of the monotonic clock the session sleeps on.
using Duration = std::chrono::nanoseconds;

// How a live session paces itself. Every field has its default; an owner may set any of them.
struct LiveOptions
{
    Duration pingInterval = std::chrono::seconds(30);
    // Silence after which an open socket counts as dead.
    Duration deadAfter = std::chrono::seconds(75);
    // Reconnect delays by back-off attempt; the last repeats.
    std::vector<Duration> backoffSteps{std::chrono::seconds(1), std::chrono::seconds(2), std::chrono::seconds(5),
                                       std::chrono::seconds(10), std::chrono::seconds(30)};
    // Largest relative deviation of a reconnect delay.
    double jitter = 0.3;
    // A connection open this long starts the back-off from its first step again.
    Duration backoffResetAfter = std::chrono::seconds(60);
    // After a rate-limited upgrade or a close that asks to wait.
    Duration rateLimitDelay = std::chrono::seconds(60);
    Duration pollAfterDisconnect = std::chrono::seconds(120);
    Duration pollInterval = std::chrono::seconds(15);
    bool pollingEnabled = true;

    bool operator==(const LiveOptions &) const = default;
};

inline size_t qHash(const LiveOptions &options, size_t seed = 0)
{
    seed = qHashMulti(seed, options.pingInterval.count(), options.deadAfter.count(), options.jitter,
                      options.backoffResetAfter.count(), options.rateLimitDelay.count(),
                      options.pollAfterDisconnect.count(), options.pollInterval.count(), options.pollingEnabled);
    for (const Duration step : options.backoffSteps)
        seed = qHashMulti(seed, step.count());
    return seed;
}

} // namespace cinderly::live
