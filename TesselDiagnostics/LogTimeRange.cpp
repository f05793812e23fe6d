/*
 * Turns a time frame into a range ending at now; a frame without a duration leaves the start
 * unset.
 */
#include "TesselDiagnostics/LogTimeRange.h"

namespace tessel {

LogTimeRange LogTimeRange::of(LogTimeframe timeframe, TimePoint now)
{
    LogTimeRange range;
    range.end = now;
    if (const auto span = duration(timeframe))
        range.start = now - *span;
    return range;
}

} // namespace tessel
