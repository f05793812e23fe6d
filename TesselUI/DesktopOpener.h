#pragma once

#include <QtCore/qurl.h>
#include <QtDBus/qdbusconnection.h>

#include <functional>
#include <optional>

namespace tessel {

// Where the views hand addresses and files to the desktop: the desktop's URL handlers and the session
// bus of the file manager. Tests put stand-ins in their place, so no test starts a program.
struct DesktopOpener
{
    // True when the desktop took the address.
    using OpenUrl = std::function<bool(const QUrl &)>;

    static bool openUrl(const QUrl &url);
    // None: the desktop's own handlers again.
    static void setOpenUrl(OpenUrl opener);

    // The bus on which the file manager is asked to show a file.
    static QDBusConnection bus();
    // None: the session bus again.
    static void setBus(std::optional<QDBusConnection> bus);
};

} // namespace tessel
