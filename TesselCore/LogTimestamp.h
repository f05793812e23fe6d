#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <optional>

namespace tessel {

// The timestamp of stored log lines, "2026-03-09 17:05:42.318204+0000": always UTC, six fractional
// digits. Computed with std::chrono so the microseconds are real and no lock is needed.
struct LogTimestamp
{
    static constexpr qsizetype length = 31;

    static QString format(std::chrono::system_clock::time_point time);
    // Appends the 31 characters to a UTF-8 buffer without allocating a QString.
    static void append(QByteArray &buffer, std::chrono::system_clock::time_point time);
    static std::optional<std::chrono::system_clock::time_point> parse(QStringView text);

    // "2026-03-09": the first ten characters of the timestamp.
    static QString day(std::chrono::system_clock::time_point time);
    static QString day(std::chrono::sys_days days);
    static std::chrono::sys_days daysOf(std::chrono::system_clock::time_point time);

    // "2026-03-09T17:05:42Z", whole seconds.
    static QString internetDateTime(std::chrono::system_clock::time_point time);
};

} // namespace tessel
