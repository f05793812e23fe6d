#pragma once

#include "Cinderly/Domain/Date.h"

#include <QtCore/qstring.h>

namespace cinderly {

// A device registered with the service to receive alerts.
struct AlertDevice
{
    QString id;
    // May be empty or blank.
    QString name;
    // The platform code: "ios", "ipados", "macos", "tvos", "web", or one this build does not know.
    QString client;
    Date lastSeenAt;
    bool alertsEnabled = false;
    // The device this application runs on.
    bool isCurrent = false;

    // "Mac" for "macos" and so on; a code not in the table as it stands. This computer registers as
    // "macos" because the service knows no other desktop, so its own row says "Computer".
    QString clientName() const;
    // The name as stored; when it holds only spaces and tabs, this computer's name for its own row
    // (the registration sends none) and the platform's name for the others.
    QString displayName() const;
    // A host name as this computer's title: "This computer" when it is blank.
    static QString thisComputerName(const QString &hostName);

    bool operator==(const AlertDevice &) const = default;
};

} // namespace cinderly
