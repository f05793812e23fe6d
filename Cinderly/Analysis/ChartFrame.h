#pragma once

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Date.h"

#include <QtCore/qlist.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace cinderly {

struct Cook;

// How much of a smoke its detail chart shows at once. Identified by its raw value.
enum class ChartRange { thirtyMinutes, twoHours, sixHours, whole };

constexpr auto jsonRawValues(ChartRange)
{
    using enum ChartRange;
    return platform::json::rawValues<ChartRange>({{thirtyMinutes, "30m"}, {twoHours, "2h"}, {sixHours, "6h"}, {whole, "whole"}});
}

// The window's length; none for the whole smoke.
constexpr std::optional<std::chrono::milliseconds> windowLength(ChartRange range)
{
    switch (range) {
    case ChartRange::thirtyMinutes:
        return std::chrono::minutes(30);
    case ChartRange::twoHours:
        return std::chrono::hours(2);
    case ChartRange::sixHours:
        return std::chrono::hours(6);
    case ChartRange::whole:
        break;
    }
    return std::nullopt;
}

// One plotted point of a chart frame.
struct ChartPoint
{
    // Its index in the frame's points.
    std::int64_t id = 0;
    // The mean time of the readings of its bucket.
    Date time;
    double value = 0;
    // "grill", "setpoint" or "probe-" and the probe index.
    QString series;
    // The continuous line it belongs to: the series, "#", the segment number, and for a probe "."
    // and the number of its dropouts so far ("probe-2#0.1").
    QString segment;

    bool operator==(const ChartPoint &) const = default;
};

// A cook over a closed time range, downsampled for plotting: readings averaged into time buckets,
// lines split at gaps in the recording, and the axis domain to draw them in.
struct ChartFrame
{
    struct Series
    {
        QString id;
        QString name;

        bool operator==(const Series &) const = default;
    };

    // Bucket by bucket in time order; within a bucket grill, setpoint, then probes by index. A
    // mean that is not finite has no point.
    QList<ChartPoint> points;
    // The time of every bucket that held a reading.
    QList<Date> stops;
    // The cook's own gaps that touch the range and the silences found between readings, by start.
    QList<DateInterval> gaps;
    // The gaps longer than three minutes.
    QList<DateInterval> longGaps;
    DateInterval domain;
    double yLower = 0;
    double yUpper = 0;
    double yStride = 0;
    double bucketSeconds = 0;
    // Every series the frame can hold, hidden ones included.
    QList<Series> series;
    // Over the whole cook, not only the range.
    std::optional<Date> lastReadingAt;

    // `budget` is the wanted number of points per series over the range; `hidden` holds series ids
    // whose points are left out. One pass over the readings of the range.
    static ChartFrame fromCook(const Cook &cook, DateInterval range, TemperatureUnit unit, std::int64_t budget,
                               const QSet<QString> &hidden = {});
    // The same with the probe slots that hold a value somewhere in the cook, ascending, from a
    // caller that keeps them: finding them can take a walk of the whole cook.
    static ChartFrame fromCook(const Cook &cook, DateInterval range, TemperatureUnit unit, std::int64_t budget,
                               const QSet<QString> &hidden, const QList<std::int64_t> &probeList);
};

} // namespace cinderly
