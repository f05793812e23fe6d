#pragma once

#include "TesselDevice/PathMonitor.h"

#include <QtNetwork/qnetworkinformation.h>

#include <memory>

namespace tessel {

// The system's network information, watched on the application's main thread: start and cancel are
// queued there and every update is delivered there, in order. Without a backend that knows the
// reachability (no NetworkManager), the path counts as usable; so does an unknown reachability.
class QueuedPathMonitor final : public PathMonitor
{
public:
    QueuedPathMonitor();
    ~QueuedPathMonitor() override;

    QueuedPathMonitor(const QueuedPathMonitor &) = delete;
    QueuedPathMonitor &operator=(const QueuedPathMonitor &) = delete;

    void start(Handler handler) override;
    void cancel() override;

    static bool isUsable(QNetworkInformation::Reachability reachability);

private:
    struct Watch;
    std::shared_ptr<Watch> m_watch;
};

} // namespace tessel
