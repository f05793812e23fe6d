/*
 * Words a device's row from its stored name, falling back to the host name or the platform code.
 */
#include "Cinderly/Domain/AlertDevice.h"

#include "Cinderly/Domain/TextRules.h"

#include <QtCore/qsysinfo.h>

namespace cinderly {

QString AlertDevice::clientName() const
{
    if (isCurrent)
        return QStringLiteral("Computer");
    static const struct { QStringView code; QStringView name; } names[] = {
        {u"ios", u"iPhone"}, {u"ipados", u"iPad"}, {u"macos", u"Mac"}, {u"tvos", u"Apple TV"}, {u"web", u"Web browser"},
    };
    // The match is exact, case included, so "macOS" would be returned unchanged.
    for (const auto &entry : names) {
        if (entry.code == client)
            return entry.name.toString();
    }
    return client;
}

QString AlertDevice::displayName() const
{
    // Trimming only tests for blankness; a name with text in it keeps its outer spaces.
    if (!trimmingSpacesAndTabs(name).isEmpty())
        return name;
    return isCurrent ? thisComputerName(QSysInfo::machineHostName()) : clientName();
}

QString AlertDevice::thisComputerName(const QString &hostName)
{
    const QString trimmed = hostName.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("This computer") : trimmed;
}

} // namespace cinderly
