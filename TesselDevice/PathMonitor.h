#pragma once

#include <functional>

namespace tessel {

// Watches whether the machine has a usable network path.
class PathMonitor
{
public:
    using Handler = std::function<void(bool usable)>;

    virtual ~PathMonitor() = default;

    // The handler receives the current state soon after the start and every later update.
    virtual void start(Handler handler) = 0;
    // No update reaches the handler once the cancellation has taken effect.
    virtual void cancel() = 0;
};

} // namespace tessel
