/*
 * Maps the time frames to their raw names, titles and lengths through one table. The lookups by
 * frame index it directly, while the way back from text compares the raw names one after another.
 */
#include "TesselDiagnostics/LogTimeframe.h"

namespace tessel {

namespace {

struct TimeframeNames
{
    QStringView raw;
    QStringView title;
    std::chrono::seconds duration;
};

// Rows must keep the order of the LogTimeframe enumerators, whose values serve as indexes:
// last4Hours is 2 and finds the third row.
constexpr std::array<TimeframeNames, 5> timeframeNames{{
    {u"last15Minutes", u"Last 15 minutes", std::chrono::seconds(900)},
    {u"lastHour", u"Last hour", std::chrono::seconds(3600)},
    {u"last4Hours", u"Last 4 hours", std::chrono::seconds(14400)},
    {u"last24Hours", u"Last 24 hours", std::chrono::seconds(86400)},
    {u"allSaved", u"All saved logs", std::chrono::seconds(0)},
}};

const TimeframeNames &timeframeNamesOf(LogTimeframe timeframe)
{
    return timeframeNames[static_cast<std::size_t>(timeframe)];
}

} // namespace

QString rawValue(LogTimeframe timeframe)
{
    return timeframeNamesOf(timeframe).raw.toString();
}

std::optional<LogTimeframe> logTimeframeFromRawValue(QStringView text)
{
    for (const LogTimeframe timeframe : allLogTimeframes) {
        if (timeframeNamesOf(timeframe).raw == text)
            return timeframe;
    }
    return std::nullopt;
}

QString title(LogTimeframe timeframe)
{
    return timeframeNamesOf(timeframe).title.toString();
}

std::optional<std::chrono::seconds> duration(LogTimeframe timeframe)
{
    // Answered before the table is read, so the 0 seconds in its last row is not mistaken for an
    // empty span.
    if (timeframe == LogTimeframe::allSaved)
        return std::nullopt;
    return timeframeNamesOf(timeframe).duration;
}

} // namespace tessel
