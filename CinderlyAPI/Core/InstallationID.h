#pragma once

#include <QtCore/qstring.h>

namespace platform {
class UserDefaults;
}

namespace cinderly::api {

// The stable random identifier of this installation, kept in user defaults.
struct InstallationID
{
    InstallationID() = delete;

    // "CinderlyKit.installationID".
    static QString defaultsKey();

    // The stored identifier, or a new upper-case UUID stored in its place. The identifier goes
    // into a request header, so only 16 to 64 ASCII letters, digits and hyphens are taken as
    // stored; anything else (a tampered settings file) is replaced.
    static QString value(platform::UserDefaults &defaults, const QString &key = defaultsKey());
};

} // namespace cinderly::api
