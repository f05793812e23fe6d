#pragma once

#include "TesselDevice/PathMonitor.h"

#include <functional>
#include <memory>

namespace tessel {

// Whether the machine has a usable network path, and a report each time that changes. The last
// reported state can be read from any thread. With the default monitor the reports arrive on the
// main thread.
class NetworkConnectivity
{
public:
    using MonitorFactory = std::function<std::shared_ptr<PathMonitor>()>;

    // Watches the system's network information (QueuedPathMonitor).
    NetworkConnectivity();
    explicit NetworkConnectivity(MonitorFactory makeMonitor);
    ~NetworkConnectivity();

    NetworkConnectivity(const NetworkConnectivity &) = delete;
    NetworkConnectivity &operator=(const NetworkConnectivity &) = delete;

    // False until a monitor first reports a usable path; after a stop, the last reported state.
    bool isOnline() const;

    // Begins monitoring, replacing a running monitor. The handler receives each state that differs
    // from the last one reported; updates of a replaced or stopped monitor are dropped.
    void start(std::function<void(bool online)> onChange);
    void stop();

private:
    struct State;

    MonitorFactory m_makeMonitor;
    std::shared_ptr<State> m_state;
};

} // namespace tessel
