/*
 * Answers whether alerts can show by asking for a notification server on the session bus, and logs
 * the answer.
 */
#include "Cinderly/Setup/AlertPermission.h"

#include "Cinderly/App/DesktopNotifications.h"
#include "Cinderly/LiveService/LiveServiceLog.h"

#include "TesselCore/TesselLogger.h"

#include <QtDBus/qdbusconnection.h>

namespace cinderly {

namespace {

platform::Task<bool> askDesktop()
{
    const bool granted = co_await DesktopNotifications::serverAnswers(QDBusConnection::sessionBus());
    liveservicelog::push().info(granted ? QStringLiteral("Notification authorization: true")
                                        : QStringLiteral("Notification authorization: false"));
    co_return granted;
}

} // namespace

AlertPermission desktopAlertPermission()
{
    // Nothing is kept between calls: each one starts a new task that asks and logs again.
    return [] { return askDesktop(); };
}

} // namespace cinderly
