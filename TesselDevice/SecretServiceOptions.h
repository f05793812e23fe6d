#pragma once

#include <QtCore/qstring.h>

#include <chrono>

namespace tessel {

// Where the Secret Service is reached and how long a keychain call waits for it. The defaults are
// the user's session bus and limits fit for a person at the keyboard; tests shorten them.
struct SecretServiceOptions
{
    // A D-Bus address; empty for the session bus.
    QString busAddress;
    // One method call of the service. The service answers in milliseconds; the limit also covers
    // its start on first use.
    std::chrono::milliseconds callLimit = std::chrono::seconds(10);
    // After a call got no answer in time, calls wait only this long until the service answers
    // again, so a service that hangs costs the full limit once, not on every call.
    std::chrono::milliseconds recheckLimit = std::chrono::seconds(2);
    // An unlock prompt: long enough for the user to answer it.
    std::chrono::milliseconds promptLimit = std::chrono::minutes(2);
};

} // namespace tessel
