#pragma once

// Where the widget's sparkline and chart put things, as plain geometry: the painters only stroke
// and fill what these say. Sizes are in points, y growing downwards. Snapshot temperatures are °F;
// the chart converts them to the display unit, the sparkline draws the values it is given.

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/SharedSnapshot.h"

#include <QtCore/qlist.h>
#include <QtCore/qline.h>
#include <QtCore/qpoint.h>
#include <QtCore/qsize.h>

#include <cstdint>
#include <optional>

namespace cinderly::widgets {

// The probe the widget puts first: the first with index 0 and a value, else the first with a value,
// else the first; none without probes.
std::optional<ProbeSnapshot> featuredProbe(const QList<ProbeSnapshot> &probes);

struct SparkValue
{
    Date time;
    double value = 0;

    bool operator==(const SparkValue &) const = default;
};

// One probe's values from the smoker's sparkline, oldest first, with the latest reading added when
// it is later than the last of them. Sparkline values that are not finite are left out.
QList<SparkValue> sparklinePoints(const std::optional<SmokerSnapshot> &smoker, std::int64_t probeIndex,
                                  std::optional<double> latestValue, std::optional<Date> latestTime);

// The sparkline: a faded curve of the last two hours, and while live the projection to the target
// and the "now" dot. A target that is not finite counts as none.
struct SparklineLayout
{
    // The visible values mapped; a curve is drawn only through two or more.
    QList<QPointF> series;
    // Where the projection ends, (ETA, target); none without both or unless live and not dimmed.
    std::optional<QPointF> projectionEnd;
    // The last point of the series, while live and not dimmed.
    std::optional<QPointF> nowDot;
    // The top of the curve's gradient and its bottom.
    qreal gradientTop = 0;
    qreal gradientBottom = 0;

    // With fewer than two values nothing is drawn at all.
    bool drawsNothing() const { return series.isEmpty(); }
    bool operator==(const SparklineLayout &) const = default;
};

SparklineLayout sparklineLayout(const QList<SparkValue> &points, std::optional<double> target, std::optional<Date> eta,
                                bool live, bool dimmed, QSizeF size);

// A polyline that the chart draws as one piece.
using ChartRun = QList<QPointF>;

struct ChartTick
{
    qreal y = 0;
    // "150°": the tick in the display unit, cut to a whole number.
    QString label;

    bool operator==(const ChartTick &) const = default;
};

struct ChartAxis
{
    double axisLow = 0;
    double axisHigh = 0;
    double step = 0;

    bool operator==(const ChartAxis &) const = default;
};

// The temperature axis: every value of the sparkline and the featured probe's target (100 to 250 °F
// when there is none) in the display unit, widened by 8 below and 6 above and rounded out to half
// of the grid step (50 °F, 25 °C). Values not finite in the display unit are left out.
ChartAxis chartAxis(const SmokerSnapshot &smoker, TemperatureUnit unit);

// The chart of the large widgets: grid, setpoint, the featured probe as a filled curve, the grill
// line, the other probes, marks, and while live the projection and the "now" dot.
struct GlanceChartLayout
{
    // Nothing is drawn for a smoker without spark points, not even the grid.
    bool empty = true;
    ChartAxis axis;
    // Left and right of the plot, for the grid lines and the curves' clip.
    qreal plotLeft = 30;
    qreal plotRight = 0;
    QList<ChartTick> ticks;
    QList<ChartRun> setpointRuns;
    QList<ChartRun> featuredRuns;
    // The featured curve is dimmed while the smoker is offline.
    bool featuredDimmed = false;
    QList<ChartRun> grillRuns;
    struct ProbeRuns
    {
        std::int64_t index = 0;
        QList<ChartRun> runs;
        bool operator==(const ProbeRuns &) const = default;
    };
    QList<ProbeRuns> otherProbes;
    std::optional<QLineF> projection;
    // Centres of the marks on the plot's bottom line.
    QList<QPointF> marks;
    std::optional<QPointF> nowDot;

    bool operator==(const GlanceChartLayout &) const = default;
};

GlanceChartLayout glanceChartLayout(const SmokerSnapshot &smoker, TemperatureUnit unit, QSizeF size);

} // namespace cinderly::widgets
