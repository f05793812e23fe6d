#pragma once

#include <QtCore/qstring.h>

#include <array>
#include <chrono>
#include <optional>

namespace tessel {

// The spans of saved logs a user can send, in the order the pickers show them.
enum class LogTimeframe { last15Minutes, lastHour, last4Hours, last24Hours, allSaved };

inline constexpr std::array<LogTimeframe, 5> allLogTimeframes{LogTimeframe::last15Minutes, LogTimeframe::lastHour,
                                                               LogTimeframe::last4Hours, LogTimeframe::last24Hours,
                                                               LogTimeframe::allSaved};

// "last15Minutes", "lastHour", ...: the stored and compared form.
QString rawValue(LogTimeframe timeframe);
// Exactly one of the raw values, letter case included; anything else is none.
std::optional<LogTimeframe> logTimeframeFromRawValue(QStringView text);
// "Last 15 minutes", ..., "All saved logs".
QString title(LogTimeframe timeframe);
// None for all saved logs.
std::optional<std::chrono::seconds> duration(LogTimeframe timeframe);

} // namespace tessel
