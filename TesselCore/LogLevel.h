#pragma once

#include <QtCore/qstring.h>

#include <optional>

namespace tessel {

// The five levels of a log line, lowest first.
enum class LogLevel { debug, info, notice, warning, error };

// "debug", "info", "notice", "warning", "error".
QString rawValue(LogLevel level);
// Exactly one of the five names, case-sensitive.
std::optional<LogLevel> logLevelFromRawValue(QStringView text);
// The name in upper case, in Latin-1, as the stored log line writes it.
const char *upperCaseName(LogLevel level);

} // namespace tessel
