#include "TesselDevice/QueuedPathMonitor.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qobject.h>

namespace tessel {

namespace {

// Loaded once, on the main thread; null when the system offers no backend.
QNetworkInformation *networkInformation()
{
    static QNetworkInformation *const information = [] {
        return QNetworkInformation::loadDefaultBackend() ? QNetworkInformation::instance() : nullptr;
    }();
    return information;
}

template<class Function>
void onMainThread(Function function)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, std::move(function), Qt::QueuedConnection);
}

} // namespace

// Touched only on the main thread.
struct QueuedPathMonitor::Watch
{
    std::unique_ptr<QObject> connections;
};

QueuedPathMonitor::QueuedPathMonitor() : m_watch(std::make_shared<Watch>()) {}

QueuedPathMonitor::~QueuedPathMonitor()
{
    cancel();
}

bool QueuedPathMonitor::isUsable(QNetworkInformation::Reachability reachability)
{
    // Only a backend that knows the machine is cut off says so; anything else may reach the service.
    return reachability != QNetworkInformation::Reachability::Disconnected;
}

void QueuedPathMonitor::start(Handler handler)
{
    onMainThread([watch = m_watch, handler = std::move(handler)] {
        if (watch->connections)
            return;
        watch->connections = std::make_unique<QObject>();
        QNetworkInformation *information = networkInformation();
        if (!information || !information->supports(QNetworkInformation::Feature::Reachability)) {
            handler(true);
            return;
        }
        QObject::connect(information, &QNetworkInformation::reachabilityChanged, watch->connections.get(),
                         [handler](QNetworkInformation::Reachability reachability) { handler(isUsable(reachability)); });
        handler(isUsable(information->reachability()));
    });
}

void QueuedPathMonitor::cancel()
{
    onMainThread([watch = m_watch] { watch->connections.reset(); });
}

} // namespace tessel
