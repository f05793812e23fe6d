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

    // "Mac" for "macos" and so on; a code not in the table as it stands.
    QString clientName() const;
    // The name as stored, or the platform's name when the name holds only spaces and tabs.
    QString displayName() const;

    bool operator==(const AlertDevice &) const = default;
};

} // namespace cinderly
