#pragma once

#include "TesselCore/ClientIdentity.h"
#include "TesselCore/TesselConfiguration.h"

#include <QtCore/qurl.h>

#include <memory>
#include <optional>

namespace tessel {
class AccountModel;
class TesselClient;
}

namespace cinderly {

// How the application binds itself to the Tessel service: its project, the built-in origin (no
// other is ever chosen), the callback scheme, its identity, and where the account keeps its state.
tessel::TesselConfiguration appTesselConfiguration();
// The build's identity; an empty distribution channel reads as "app-store".
tessel::ClientIdentity appClientIdentity();
// The account model of the keychain item "com.halvo.Cinderly.account" and the "Cinderly."
// defaults, restoring the stored account before it returns.
std::unique_ptr<tessel::AccountModel> makeAccountModel();
// A client of the built-in origin with the application's identity, always online.
tessel::TesselClient makeAppTesselClient();

// Values the build fixes besides the bundle's.
struct AppBuildConfiguration
{
    AppBuildConfiguration() = delete;
    // The maker's page of the latest release (https).
    static QUrl releasePage();
    // The crash-reporting DSN the build carries; none by default.
    static std::optional<QString> crashReportingAddress();
    // A development build may report to a plain-http receiver on loopback.
    static bool reportsToLoopback();
    // The desktop entry the running copy is registered under (no ".desktop"), and the icon its
    // notifications show: an icon name where the icon is installed, else the icon file's path.
    static QString desktopEntry();
    static QString notificationIcon();
};

} // namespace cinderly
