#pragma once

#include "TesselCore/LogLevel.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <chrono>

namespace tessel {

struct DiagnosticLogEntry
{
    std::chrono::system_clock::time_point at;
    LogLevel level = LogLevel::info;
    QString category;
    QString message;

    bool operator==(const DiagnosticLogEntry &) const = default;
};

// Recent log lines, oldest first.
struct DiagnosticLog
{
    QList<DiagnosticLogEntry> entries;

    bool operator==(const DiagnosticLog &) const = default;

    // The last count entries, one line each: "2026-03-09T17:05:42Z info tessel.transport message",
    // joined by line feeds; empty for a count below 1.
    QString text(qsizetype last) const;
};

} // namespace tessel
