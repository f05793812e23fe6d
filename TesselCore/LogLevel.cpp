/*
 * Translates log levels to and from text through two tables indexed by the enum's numeric value,
 * so the order and count of both must follow LogLevel; the index is not checked against the table
 * size.
 */
#include "TesselCore/LogLevel.h"

#include <array>

namespace tessel {

namespace {

constexpr std::array<QStringView, 5> rawNames{u"debug", u"info", u"notice", u"warning", u"error"};
constexpr std::array<const char *, 5> upperNames{"DEBUG", "INFO", "NOTICE", "WARNING", "ERROR"};

} // namespace

QString rawValue(LogLevel level)
{
    return rawNames[static_cast<std::size_t>(level)].toString();
}

std::optional<LogLevel> logLevelFromRawValue(QStringView text)
{
    for (std::size_t i = 0; i < rawNames.size(); ++i) {
        if (rawNames[i] == text)
            return static_cast<LogLevel>(i);
    }
    return std::nullopt;
}

const char *upperCaseName(LogLevel level)
{
    return upperNames[static_cast<std::size_t>(level)];
}

} // namespace tessel
