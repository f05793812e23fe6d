#pragma once

#include <QtCore/qstring.h>

namespace tessel {

// The user-defaults keys of the Tessel core, with their meaning when absent, in one place.
struct TesselDefaults
{
    // Boolean: diagnostic logging is on. Absent: off.
    static QString diagnosticLoggingEnabled() { return QStringLiteral("Tessel.diagnosticLoggingEnabled"); }
    // Seconds since 2001-01-01 00:00:00 UTC when logging was last turned on; present only while on.
    static QString diagnosticLoggingEnabledAt() { return QStringLiteral("Tessel.diagnosticLoggingEnabledAt"); }

    static constexpr bool diagnosticLoggingEnabledDefault = false;
};

} // namespace tessel
