/*
 * Opens addresses and supplies the D-Bus connection, preferring an override where one is set and
 * otherwise using Qt's desktop services and the session bus.
 */
#include "TesselUI/DesktopOpener.h"

#include <QtGui/qdesktopservices.h>

namespace tessel {

namespace {

DesktopOpener::OpenUrl &openerOverride()
{
    // Created on first use and shared by the whole process, so an override lasts until it is set
    // again.
    static DesktopOpener::OpenUrl opener;
    return opener;
}

std::optional<QDBusConnection> &busOverride()
{
    static std::optional<QDBusConnection> bus;
    return bus;
}

} // namespace

bool DesktopOpener::openUrl(const QUrl &url)
{
    if (const OpenUrl &opener = openerOverride())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

void DesktopOpener::setOpenUrl(OpenUrl opener)
{
    openerOverride() = std::move(opener);
}

QDBusConnection DesktopOpener::bus()
{
    return busOverride().value_or(QDBusConnection::sessionBus());
}

void DesktopOpener::setBus(std::optional<QDBusConnection> bus)
{
    busOverride() = std::move(bus);
}

} // namespace tessel
