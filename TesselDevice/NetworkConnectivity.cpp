/*
 * Keeps the last reported network state and passes on changes from a replaceable PathMonitor. Each
 * start and stop takes a new run number under the mutex, and a monitor's callback carries the
 * number it was started with, so a late update is recognised and dropped. The callback holds the
 * shared state weakly and can therefore outlive this object.
 */
#include "TesselDevice/NetworkConnectivity.h"

#include "TesselDevice/QueuedPathMonitor.h"

#include <mutex>
#include <utility>

namespace tessel {

struct NetworkConnectivity::State
{
    mutable std::mutex mutex;
    bool online = false;
    std::shared_ptr<PathMonitor> monitor;
    // Raised by every start and stop, so that a late update of an earlier monitor is recognised.
    quint64 run = 0;
};

NetworkConnectivity::NetworkConnectivity()
    : NetworkConnectivity([] { return std::make_shared<QueuedPathMonitor>(); })
{
}

NetworkConnectivity::NetworkConnectivity(MonitorFactory makeMonitor)
    : m_makeMonitor(std::move(makeMonitor))
    , m_state(std::make_shared<State>())
{
}

NetworkConnectivity::~NetworkConnectivity()
{
    stop();
}

bool NetworkConnectivity::isOnline() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->online;
}

void NetworkConnectivity::start(std::function<void(bool online)> onChange)
{
    std::shared_ptr<PathMonitor> monitor = m_makeMonitor();
    std::shared_ptr<PathMonitor> previous;
    quint64 run = 0;
    {
        std::lock_guard lock(m_state->mutex);
        // Example: start takes run 1 and stop raises it to 2; an update still queued from run 1 no
        // longer matches and changes nothing.
        run = ++m_state->run;
        previous = std::exchange(m_state->monitor, monitor);
    }
    // Monitors and the handler run outside the lock: they may call back into this object.
    if (previous)
        previous->cancel();

    monitor->start([weakState = std::weak_ptr<State>(m_state), run, onChange = std::move(onChange)](bool usable) {
        const std::shared_ptr<State> state = weakState.lock();
        if (!state)
            return;
        bool changed = false;
        {
            std::lock_guard lock(state->mutex);
            if (state->run != run)
                return;
            // Compared and stored under one lock, so each change is reported once. As online
            // begins false, a first report of no usable path does not call the handler.
            changed = usable != state->online;
            state->online = usable;
        }
        if (changed)
            onChange(usable);
    });
}

void NetworkConnectivity::stop()
{
    std::shared_ptr<PathMonitor> monitor;
    {
        std::lock_guard lock(m_state->mutex);
        ++m_state->run;
        monitor = std::move(m_state->monitor);
    }
    if (monitor)
        monitor->cancel();
}

} // namespace tessel
