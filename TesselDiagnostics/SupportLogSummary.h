#pragma once

#include <QtCore/qglobal.h>

namespace tessel {

// What a selection of log lines holds, for the report and the screens.
struct SupportLogSummary
{
    // Selected lines that carry a readable timestamp.
    qint64 entryCount = 0;
    // All selected bytes, line feeds included.
    qint64 byteCount = 0;
    // Matching entries older than the kept ones were dropped to stay within the byte budget.
    bool leftOutOlder = false;

    bool operator==(const SupportLogSummary &) const = default;
};

} // namespace tessel
