/*
 * Computes the geometry of two temperature charts, a small sparkline and a larger chart with axis,
 * grid lines and several series, as points for a view to draw. sparklinePoints prepares the values
 * that sparklineLayout places; glanceChartLayout takes its range from chartAxis and its lines from
 * chartRuns. Values pass through countedTemperature before they are placed, so one that a read-out
 * shows as a dash affects neither range nor lines. The first and last points are taken as the ends
 * of the time span, so a series must be in time order.
 */
#include "CinderlyWidgets/GlanceGeometry.h"

#include "Cinderly/Analysis/ChartGrid.h"
#include "Cinderly/Analysis/TemperatureText.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly::widgets {

namespace {

using Seconds = std::chrono::duration<double>;

double secondsBetween(Date from, Date to)
{
    return Seconds(to - from).count();
}

Date laterOf(Date a, std::optional<Date> b)
{
    return b && *b > a ? *b : a;
}

// The mapped points of a series split where the segment changes; a missing value, or one that a
// read-out shows as a dash, is stepped over without a break, and pieces of fewer than two points
// are dropped.
QList<ChartRun> chartRuns(const QList<SparkPoint> &points, const std::function<std::optional<double>(const SparkPoint &)> &value,
                          const std::function<QPointF(Date, double)> &map)
{
    QList<ChartRun> runs;
    ChartRun current;
    std::optional<std::int64_t> segment;
    for (const SparkPoint &point : points) {
        const std::optional<double> v = countedTemperature(value(point));
        if (!v)
            continue;
        // The comparison is with the segment of the last point kept, as skipped points don't
        // update it. Segments 1, 1, 2, 2 give two runs; 1, 1, 2 gives one, because the single
        // point at the end is dropped.
        if (segment && point.segment != *segment) {
            if (current.size() >= 2)
                runs.append(current);
            current.clear();
        }
        current.append(map(point.time, *v));
        segment = point.segment;
    }
    if (current.size() >= 2)
        runs.append(current);
    return runs;
}

std::optional<double> probeValue(const SparkPoint &point, std::int64_t index)
{
    // A point may hold fewer values than there are probes, so an index outside its list means no
    // value.
    if (index < 0 || index >= point.probes.size())
        return std::nullopt;
    return point.probes[qsizetype(index)];
}

} // namespace

std::optional<ProbeSnapshot> featuredProbe(const QList<ProbeSnapshot> &probes)
{
    // Three tries in order: the probe with index 0 if it has a value, the first probe that has
    // one, then the first in the list even without. If probe 0 shows a dash and probe 2 reads 150,
    // probe 2 is featured.
    const auto first = [&](const std::function<bool(const ProbeSnapshot &)> &fits) -> std::optional<ProbeSnapshot> {
        const auto found = std::find_if(probes.cbegin(), probes.cend(), fits);
        return found == probes.cend() ? std::nullopt : std::optional(*found);
    };
    // A value that a read-out shows as a dash is none.
    if (auto probe = first([](const ProbeSnapshot &p) { return p.index == 0 && countedTemperature(p.value); }))
        return probe;
    if (auto probe = first([](const ProbeSnapshot &p) { return countedTemperature(p.value).has_value(); }))
        return probe;
    return probes.isEmpty() ? std::nullopt : std::optional(probes.front());
}

QList<SparkValue> sparklinePoints(const std::optional<SmokerSnapshot> &smoker, std::int64_t probeIndex,
                                  std::optional<double> latestValue, std::optional<Date> latestTime)
{
    QList<SparkValue> points;
    if (smoker) {
        for (const SparkPoint &point : smoker->sparkline) {
            if (const std::optional<double> value = countedTemperature(probeValue(point, probeIndex)))
                points.append({point.time, *value});
        }
    }
    latestValue = countedTemperature(latestValue);
    if (latestValue && latestTime) {
        // The latest reading is added only when strictly newer than the series, so one that the
        // series already ends with isn't doubled. For an empty series, distantPast stands in as
        // the time to beat.
        const Date lastTime = points.isEmpty() ? distantPast : points.back().time;
        if (*latestTime > lastTime)
            points.append({*latestTime, *latestValue});
    }
    return points;
}

SparklineLayout sparklineLayout(const QList<SparkValue> &points, std::optional<double> target, std::optional<Date> eta,
                                bool live, bool dimmed, QSizeF size)
{
    SparklineLayout layout;
    if (points.size() < 2)
        return layout;
    const Date first = points.front().time;
    const Date last = points.back().time;
    // At most the last two hours are shown: a series from 10:00 to 13:00 starts at 11:00.
    const Date start = std::max(first, last - std::chrono::milliseconds(7'200'000));
    const Date end = laterOf(last, eta);
    // Leaves 4% of the span free on the right, and at least 24 seconds, which also keeps the
    // divisor in x above zero. Two hours without an ETA give 7200 + 288 = 7488 seconds, so the
    // newest point sits at about 96% of the width.
    const double right = secondsBetween(start, end) + 0.04 * std::max(600.0, secondsBetween(start, end));

    QList<SparkValue> visible;
    std::copy_if(points.cbegin(), points.cend(), std::back_inserter(visible), [&](const SparkValue &p) { return p.time >= start; });
    target = countedTemperature(target);
    // Starting from the target keeps it within the range. Without one, front() is valid because
    // either the first or the last point is at or after start.
    double low = target.value_or(visible.front().value);
    double high = low;
    for (const SparkValue &p : visible) {
        low = std::min(low, p.value);
        high = std::max(high, p.value);
    }
    // The margins give even a flat series a range of 24. Values from 200 to 250 give 182 to 256;
    // at a height of 80, y puts 250 at 11 and 200 at 61.
    low -= 18;
    high += 6;
    const qreal w = size.width();
    const qreal h = size.height();
    const auto x = [&](Date t) { return w * secondsBetween(start, t) / right; };
    const auto y = [&](double v) { return (1 - (v - low) / std::max(1.0, high - low)) * (h - 6) + 5; };

    for (const SparkValue &p : visible)
        layout.series.append(QPointF(x(p.time), y(p.value)));
    qreal minY = layout.series.front().y();
    for (const QPointF &point : std::as_const(layout.series))
        minY = std::min(minY, point.y());
    layout.gradientTop = minY - 20;
    layout.gradientBottom = h;
    if (live && !dimmed) {
        if (target && eta)
            layout.projectionEnd = QPointF(x(*eta), y(*target));
        layout.nowDot = layout.series.back();
    }
    return layout;
}

ChartAxis chartAxis(const SmokerSnapshot &smoker, TemperatureUnit unit)
{
    std::optional<double> low;
    std::optional<double> high;
    // A value that a read-out shows as a dash has no place on the axis.
    const auto take = [&](std::optional<double> value) {
        value = countedTemperature(value);
        if (!value)
            return;
        // The first value taken sets both ends, as value_or falls back to the value itself.
        low = std::min(low.value_or(*value), *value);
        high = std::max(high.value_or(*value), *value);
    };
    for (const SparkPoint &point : smoker.sparkline) {
        take(point.grill);
        take(point.setpoint);
        for (const std::optional<double> &value : point.probes)
            take(value);
    }
    // Only the featured probe's target widens the axis; the targets of other probes are left out.
    if (const std::optional<ProbeSnapshot> featured = featuredProbe(smoker.probes))
        take(featured->target);

    ChartAxis axis;
    axis.step = unit == TemperatureUnit::celsius ? 25 : 50;
    // The ends are rounded outwards to half steps, after margins of 8 below and 6 above. With a
    // step of 50, a displayed low of 100 gives 92 and then 75, and a high of 250 gives 256 and
    // then 275.
    const double half = axis.step / 2;
    axis.axisLow = half * std::floor((displayValue(unit, low.value_or(100)) - 8) / half);
    axis.axisHigh = half * std::ceil((displayValue(unit, high.value_or(250)) + 6) / half);
    // Far out, the margins are less than the spacing of doubles.
    if (!(axis.axisHigh > axis.axisLow))
        axis.axisHigh = std::nextafter(axis.axisLow, std::numeric_limits<double>::infinity());
    return axis;
}

GlanceChartLayout glanceChartLayout(const SmokerSnapshot &smoker, TemperatureUnit unit, QSizeF size)
{
    GlanceChartLayout layout;
    if (smoker.sparkline.isEmpty())
        return layout;
    layout.empty = false;

    const std::optional<ProbeSnapshot> featured = featuredProbe(smoker.probes);
    const std::int64_t featuredIndex = featured ? featured->index : 0;
    // An ETA counts only while the cook is live; otherwise the time span ends at the last reading.
    const std::optional<Date> chartEta = smoker.state == CookState::live && featured ? featured->etaAt : std::nullopt;
    const Date start = smoker.sparkline.front().time;
    const Date last = smoker.sparkline.back().time;
    const Date end = laterOf(last, chartEta);
    // The margin is 5% of the time already recorded, at least 30 seconds, and doesn't grow with
    // the ETA. One hour of readings with an ETA an hour later gives 7200 + 180 seconds.
    const double right = secondsBetween(start, end) + 0.05 * std::max(600.0, secondsBetween(start, last));

    layout.axis = chartAxis(smoker, unit);
    const qreal w = size.width();
    const qreal h = size.height();
    layout.plotRight = w - 4;
    const double span = std::max(1.0, layout.axis.axisHigh - layout.axis.axisLow);
    // Time runs from 30 at start to w - 4 at the right end. Temperature runs from h - 4 at axisLow
    // up to 4 at axisHigh, as long as the axis spans at least one degree.
    const auto x = [&](Date t) { return 30 + (w - 34) * secondsBetween(start, t) / std::max(1.0, right); };
    const auto yDisplay = [&](double u) { return (h - 4) - (h - 8) * (u - layout.axis.axisLow) / span; };
    const auto y = [&](double fahrenheit) { return yDisplay(displayValue(unit, fahrenheit)); };
    const auto map = [&](Date t, double fahrenheit) { return QPointF(x(t), y(fahrenheit)); };

    // The bottom line of the plot is no grid line. Adding 0 turns -0 into 0 for the label.
    const double step = layout.axis.step;
    // The first grid line is the first multiple of the step above axisLow: with a step of 50, an
    // axis from 75 starts at 100, and one from 100 starts at 150.
    double first = std::ceil(layout.axis.axisLow / step) * step;
    if (!(first > layout.axis.axisLow))
        first = (std::ceil(layout.axis.axisLow / step) + 1) * step;
    for (const double tick : chartGridLines(first, layout.axis.axisHigh, step)) {
        if (tick > layout.axis.axisLow)
            layout.ticks.append({yDisplay(tick), QString::number(tick + 0.0, 'f', 0) + u'°'});
    }

    layout.setpointRuns = chartRuns(smoker.sparkline, [](const SparkPoint &p) { return p.setpoint; }, map);
    // With no probe in the snapshot the index is 0, so values recorded for it in the sparkline are
    // still drawn.
    layout.featuredRuns = chartRuns(smoker.sparkline, [&](const SparkPoint &p) { return probeValue(p, featuredIndex); }, map);
    layout.featuredDimmed = smoker.state == CookState::offline;
    layout.grillRuns = chartRuns(smoker.sparkline, [](const SparkPoint &p) { return p.grill; }, map);
    for (const ProbeSnapshot &probe : smoker.probes) {
        if (probe.index == featuredIndex)
            continue;
        layout.otherProbes.append(
            {probe.index, chartRuns(smoker.sparkline, [&](const SparkPoint &p) { return probeValue(p, probe.index); }, map)});
    }

    const std::optional<double> featuredValue = featured ? countedTemperature(featured->value) : std::nullopt;
    const std::optional<double> featuredTarget = featured ? countedTemperature(featured->target) : std::nullopt;
    // The line starts at the snapshot's own last reading, not at the last sparkline point.
    // chartEta is set only for a live cook, so no state check is needed here.
    if (chartEta && featuredValue && featuredTarget && smoker.lastReadingAt)
        layout.projection = QLineF(map(*smoker.lastReadingAt, *featuredValue), map(*chartEta, *featuredTarget));
    for (const SparkMark &mark : smoker.marks) {
        // A mark from before the first point would land left of the plot, so it is dropped. The
        // others sit on the bottom line.
        if (!mark.isAutomatic && mark.time >= start)
            layout.marks.append(QPointF(x(mark.time), h - 4));
    }
    if (smoker.state == CookState::live && featuredValue && smoker.lastReadingAt)
        layout.nowDot = map(*smoker.lastReadingAt, *featuredValue);
    return layout;
}

} // namespace cinderly::widgets
