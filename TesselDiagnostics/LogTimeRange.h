#pragma once

#include "TesselDiagnostics/LogTimeframe.h"

#include <chrono>
#include <optional>

namespace tessel {

// The span of log lines a report carries; both bounds are inclusive, and no start means from the
// first saved line.
struct LogTimeRange
{
    using TimePoint = std::chrono::system_clock::time_point;

    std::optional<TimePoint> start;
    TimePoint end;

    // The span of a time frame that ends at now.
    static LogTimeRange of(LogTimeframe timeframe, TimePoint now);

    bool contains(TimePoint time) const { return time <= end && (!start || time >= *start); }

    bool operator==(const LogTimeRange &) const = default;
};

} // namespace tessel
