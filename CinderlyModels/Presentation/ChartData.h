#pragma once

// The data of a cook chart, ready to draw: one line per series cut into unbroken segments, and
// shaded bands over the recorded gaps, all in one display unit.

#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Live/ReadingSeries.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <optional>
#include <vector>

namespace cinderly::models {

template<class T>
struct ClosedRange
{
    T lower;
    T upper;

    bool contains(const T &value) const { return lower <= value && value <= upper; }
    bool operator==(const ClosedRange &) const = default;
};

// Which line: the grill, the setpoint, or one probe channel.
struct ChartSeriesKind
{
    enum class Case { grill, setpoint, probe };

    Case kind = Case::grill;
    QString channel;   // probe only

    static ChartSeriesKind grill() { return {Case::grill, {}}; }
    static ChartSeriesKind setpoint() { return {Case::setpoint, {}}; }
    static ChartSeriesKind probe(QString channel) { return {Case::probe, std::move(channel)}; }

    // "grill", "setpoint" or the channel itself.
    QString description() const;
    // The line's colour role: "series-grill", "series-setpoint", or "series-probe-" and 1 to 4,
    // counted round from the probe number (food-5 is 1 again; a channel without one is 1).
    QString colorKey() const;

    bool operator==(const ChartSeriesKind &) const = default;
};

inline size_t qHash(const ChartSeriesKind &kind, size_t seed = 0)
{
    return qHashMulti(seed, int(kind.kind), kind.channel);
}

// One point of a line, in the display unit.
struct ChartPoint
{
    Timestamp time;
    double value = 0;

    Timestamp::Date date() const { return time.date(); }

    bool operator==(const ChartPoint &) const = default;
};

inline size_t qHash(const ChartPoint &point, size_t seed = 0)
{
    return qHashMulti(seed, point.time.milliseconds, point.value + 0.0);
}

// An unbroken run of one line; never empty, in ascending time.
struct ChartSegment
{
    ChartSeriesKind kind;
    int index = 0;   // 0 for the first segment of its kind
    std::vector<ChartPoint> points;

    // "grill#0", "food-2#3".
    QString id() const { return kind.description() + u'#' + QString::number(index); }

    bool operator==(const ChartSegment &) const = default;
};

// A recorded stretch without readings; open while it has no end.
struct ChartGapBand
{
    Timestamp from;
    std::optional<Timestamp> to;
    Gap::Reason reason = Gap::Reason::silence;

    // Longer than three minutes, an open one counted up to now.
    bool isLong(Timestamp now) const;

    bool operator==(const ChartGapBand &) const = default;
};

struct ChartData
{
    TemperatureUnit unit = TemperatureUnit::fahrenheit;
    std::vector<ChartSegment> segments;
    std::vector<ChartGapBand> gaps;

    // The kinds of the segments, in order of first appearance.
    std::vector<ChartSeriesKind> kinds() const;
    std::vector<ChartSegment> segmentsOf(const ChartSeriesKind &kind) const;
    // The last point of the kind's last segment.
    std::optional<ChartPoint> latest(const ChartSeriesKind &kind) const;
    std::optional<ClosedRange<Timestamp>> timeRange() const;
    // A value axis on round steps (10 °C or 25 °F) with room around every point and every extra
    // value, such as targets.
    std::optional<ClosedRange<double>> valueRange(const std::vector<double> &including = {}) const;

    bool operator==(const ChartData &) const = default;
};

} // namespace cinderly::models
