#include "Cinderly/Setup/AlertPermission.h"

#include "Cinderly/LiveService/LiveServiceLog.h"

#include "TesselCore/TesselLogger.h"

#include "Platform/Tasks/SignalAwaiter.h"
#include "Platform/Tasks/TaskErrors.h"

#include <QtDBus/qdbusconnection.h>
#include <QtDBus/qdbusconnectioninterface.h>
#include <QtDBus/qdbuspendingcall.h>
#include <QtDBus/qdbuspendingreply.h>

#include <chrono>
#include <memory>

namespace cinderly {

namespace {

platform::Task<bool> askDesktop()
{
    bool granted = false;
    try {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected() && bus.interface()) {
            const QDBusPendingCall call =
                bus.interface()->asyncCall(QStringLiteral("NameHasOwner"), QStringLiteral("org.freedesktop.Notifications"));
            auto watcher = std::make_unique<QDBusPendingCallWatcher>(call);
            if (!watcher->isFinished())
                co_await platform::emitted(watcher.get(), &QDBusPendingCallWatcher::finished, std::chrono::seconds(5));
            const QDBusPendingReply<bool> reply = *watcher;
            granted = !reply.isError() && reply.value();
        }
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        granted = false;
    }
    liveservicelog::push().info(granted ? QStringLiteral("Notification authorization: true")
                                        : QStringLiteral("Notification authorization: false"));
    co_return granted;
}

} // namespace

AlertPermission desktopAlertPermission()
{
    return [] { return askDesktop(); };
}

} // namespace cinderly
