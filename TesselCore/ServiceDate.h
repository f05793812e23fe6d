#pragma once

#include <QtCore/qstring.h>

#include <chrono>
#include <optional>

namespace tessel {

// Reads the ISO 8601 times the Tessel service sends as text: "2026-03-09T17:05:42.318Z" or the same
// without the fraction. The date and time must be complete and carry a zone (Z, +hhmm or +hh:mm).
struct ServiceDate
{
    static std::optional<std::chrono::system_clock::time_point> parse(const std::optional<QString> &text);
};

} // namespace tessel
