/*
 * Works out, from a cook and a time, the ranges and marks by which the live chart places its
 * lines. The frame is filled in steps that rely on each other: the end and start, the projections,
 * the axis end they push to the right, the temperature range over visible readings and projected
 * targets, then gridlines and ticks. Its coordinate methods later map times and temperatures onto
 * a canvas from those ranges. The remaining functions pick the ticks to label, thin a series and
 * word the chart for assistive technologies.
 */
#include "Cinderly/LiveDevice/LiveChartFrame.h"

#include "Cinderly/Analysis/ChartFrame.h"
#include "Cinderly/Analysis/ChartGrid.h"
#include "Cinderly/Analysis/ProbeEstimate.h"
#include "Cinderly/Analysis/TemperatureText.h"

#include <QtCore/qstringlist.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// 2001-01-01 00:00:00 UTC, where the time ticks are counted from.
constexpr double tickEpochSeconds = 978'307'200;
// Bounds the gridline loop, which would otherwise not end where adding a stride no longer changes
// the value.
constexpr qsizetype maximumMarks = 1000;
// A tick every four hours over a 72-hour recording and its margin.
constexpr qsizetype maximumTicks = 20;

double seconds(Date time)
{
    return double(millisecondsSince1970(time)) / 1000;
}

Date fromSeconds(double value)
{
    return Date(std::chrono::milliseconds(std::llround(value * 1000)));
}

// Readings may hold fewer probes than the cook has labels; an index past them gives none.
std::optional<double> probeAt(const Reading &reading, std::int64_t index)
{
    return index < reading.probes.size() ? reading.probes.at(index) : std::nullopt;
}

// A probe's temperature as the chart takes it: none where a read-out shows a dash.
std::optional<double> countedProbe(const Reading &reading, std::int64_t index)
{
    return countedTemperature(probeAt(reading, index));
}

} // namespace

qreal LiveChartFrame::x(Date time, qreal width) const
{
    const double span = seconds(axisEnd) - seconds(start);
    const qreal plotWidth = width - rightInset() - left();
    // At width 500 and `k` 1 the plot is 500 - 34 - 46 = 420 wide, so a time halfway along falls
    // at 46 + 210 = 256. Without a span every time falls on the left edge instead of dividing by
    // zero.
    return left() + (span > 0 ? (seconds(time) - seconds(start)) / span : 0) * plotWidth;
}

qreal LiveChartFrame::yDisplayed(double value, qreal height) const
{
    const qreal bottom = height - bottomInset();
    // Canvas y grows downwards, hence the subtraction. The divisor is at least 1, so a narrower
    // range fills only part of the height.
    return bottom - (height - (LiveChartPlot::top + LiveChartPlot::bottomInset) * k) * (value - yLow) / std::max(1.0, yHigh - yLow);
}

qreal LiveChartFrame::y(double fahrenheit, qreal height) const
{
    return yDisplayed(displayValue(unit, fahrenheit), height);
}

LiveChartFrame liveChartFrame(const Cook &cook, TemperatureUnit unit, Date now, std::optional<double> window)
{
    LiveChartFrame frame;
    frame.unit = unit;
    frame.step = unit == TemperatureUnit::celsius ? 25 : 50;
    if (cook.readings.isEmpty())
        return frame;
    frame.empty = false;
    frame.following = isMonitoring(cook.state);

    const Reading &first = cook.readings.first();
    const Reading &latest = cook.readings.last();
    // A reading stamped a little after now (another clock) moves Now with it: nothing is drawn
    // past the line.
    frame.end = frame.following ? std::max(now, latest.time) : latest.time;
    frame.start = first.time;
    if (window)
        frame.start = std::max(frame.start, fromSeconds(seconds(frame.end) - *window));

    if (frame.following) {
        // A probe is projected only with a countable target, a countable temperature in the latest
        // reading and an estimate; lacking one of these, it is passed over.
        for (std::int64_t probe = 0; probe < cook.probeLabels.size(); ++probe) {
            const FoodItem *food = cook.foodItem(probe);
            if (!food || !countedTemperature(food->target))
                continue;
            const std::optional<double> current = countedProbe(latest, probe);
            if (!current)
                continue;
            const CookProbeEstimate outlook = probeEstimate(cook, probe);
            const auto *estimate = std::get_if<CookProbeEstimate::Estimate>(&outlook.value);
            if (!estimate)
                continue;
            const double lead = roundedEstimateSeconds(estimate->secondsToTarget);
            // The lead counts from the latest reading, not from now: a reading at 12:00 with 90
            // minutes to go arrives at 13:30 even when now is 12:05.
            frame.projections.append({probe, fromSeconds(seconds(latest.time) + lead), *current, *food->target});
        }
    }

    // The right margin is 8% of the shown time, taken as ten minutes or more: two hours give 576
    // seconds, a new recording 48. Projections move the axis end but do not widen the margin.
    const double span = std::max(600.0, seconds(frame.end) - seconds(frame.start));
    Date latestEnd = frame.end;
    for (const LiveChartProjection &projection : std::as_const(frame.projections))
        latestEnd = std::max(latestEnd, projection.arrival);
    frame.axisEnd = fromSeconds(seconds(std::max(frame.end, latestEnd)) + 0.08 * span);

    frame.firstVisible = readingsFirstIndex(cook.readings, frame.start);
    std::optional<double> lowest;
    std::optional<double> highest;
    const auto take = [&](std::optional<double> value) {
        value = countedTemperature(value);
        if (!value)
            return;
        lowest = lowest ? std::min(*lowest, *value) : *value;
        highest = highest ? std::max(*highest, *value) : *value;
    };
    for (qsizetype index = frame.firstVisible; index < cook.readings.size(); ++index) {
        const Reading &reading = cook.readings[index];
        take(reading.grill);
        take(reading.setpoint);
        const qsizetype probes = std::min(reading.probes.size(), cook.probeLabels.size());
        for (qsizetype probe = 0; probe < probes; ++probe)
            take(reading.probes[probe]);
    }
    for (const LiveChartProjection &projection : std::as_const(frame.projections))
        take(projection.target);
    // Still in °F, converted below. A lowest value of 195 gives 183, which at a step of 50 rounds
    // down to 150; a highest of 268 gives 282, which is not rounded.
    const double low = lowest ? std::max(*lowest - 12, 0.0) : 88;
    const double high = highest ? *highest + 14 : 264;
    frame.yLow = frame.step * std::floor(displayValue(unit, low) / frame.step);
    frame.yHigh = displayValue(unit, high);
    // Far out, the margins are less than the spacing of doubles.
    if (!(frame.yHigh > frame.yLow))
        frame.yHigh = std::nextafter(frame.yLow, std::numeric_limits<double>::infinity());
    // Every line of a grill's range; past it a wide range steps by a multiple of the step, and far
    // up, where a stride no longer moves a double, a line is given once.
    const double stride = chartGridStride(frame.yLow, frame.yHigh, frame.step);
    // The first line is one stride above the bottom edge: from 150 to 282 at a stride of 50, the
    // lines are 200 and 250. Multiplying by the index avoids the rounding errors a running sum
    // would gather.
    for (qsizetype k = 0; k < maximumMarks; ++k) {
        const double value = (frame.yLow + stride) + double(k) * stride;
        if (value > frame.yHigh)
            break;
        if (!frame.gridValues.isEmpty() && !(value > frame.gridValues.last()))
            continue;
        frame.gridValues.append(value);
    }

    const double total = seconds(frame.axisEnd) - seconds(frame.start);
    double interval = total <= 10'800 ? 1800 : total <= 21'600 ? 3600 : total <= 43'200 ? 7200 : 14'400;
    const double fromEpoch = seconds(frame.start) - tickEpochSeconds;
    const double toEpoch = seconds(frame.axisEnd) - tickEpochSeconds;
    // Past a 72-hour recording, a few ticks a whole number of the widest intervals apart.
    if (std::ceil(toEpoch / interval) - std::ceil(fromEpoch / interval) > maximumTicks)
        interval *= std::ceil(total / (maximumTicks * interval));
    // Rounded up, so no tick falls before the start. Counting from a fixed epoch keeps the ticks
    // at the same times while the start moves on.
    const double firstTick = std::ceil(fromEpoch / interval);
    for (qsizetype k = 0; k < maximumTicks; ++k) {
        const double tick = tickEpochSeconds + (firstTick + double(k)) * interval;
        if (tick >= seconds(frame.axisEnd))
            break;
        frame.ticks.append(fromSeconds(tick));
    }
    return frame;
}

QList<Date> labelledTicks(const LiveChartFrame &frame, qreal width)
{
    QList<Date> labelled;
    qreal lastX = -100;
    for (const Date tick : frame.ticks) {
        const qreal x = frame.x(tick, width);
        // Only a labelled tick moves `lastX`: at `k` 1 on a wide canvas, ticks at 60, 100 and 140
        // label the first and the third.
        if (x > 56 * frame.k && x - lastX > 70 * frame.k && x < width - frame.rightInset() - 10 * frame.k) {
            labelled.append(tick);
            lastX = x;
        }
    }
    return labelled;
}

QList<qsizetype> liveSeriesIndices(qsizetype count)
{
    QList<qsizetype> indices;
    if (count == 0)
        return indices;
    // 481 values give a stride of 2 and the indices 0 to 480, with 480 there twice. Up to 399
    // every index is kept, so a series has at most 400 points.
    const qsizetype stride = count < 200 ? 1 : count / 200;
    for (qsizetype index = 0; index < count; index += stride)
        indices.append(index);
    indices.append(count - 1);
    return indices;
}

QString liveChartAccessibleLabel(std::optional<double> window)
{
    return window ? u"Temperatures, the last two hours"_s : u"Temperatures, the whole recording"_s;
}

// Speaks the newest reading whatever window is shown; a grill, setpoint or probe without a value
// is left out.
QString liveChartAccessibleValue(const Cook &cook, TemperatureUnit unit)
{
    const Reading *latest = cook.latestReading();
    if (!latest)
        return {};
    QStringList head;
    if (latest->grill)
        head.append(u"grill "_s + spokenTemperature(latest->grill, unit));
    if (latest->setpoint)
        head.append(u"set "_s + spokenTemperature(latest->setpoint, unit));
    QString value = head.join(u", "_s);
    for (std::int64_t probe = 0; probe < cook.probeLabels.size(); ++probe) {
        if (const std::optional<double> temperature = probeAt(*latest, probe))
            value += u", "_s + cook.probeLabel(probe) + u' ' + spokenTemperature(temperature, unit);
    }
    return value;
}

} // namespace cinderly
