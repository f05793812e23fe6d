/*
 * Puts a cook's readings into named series and two axis ranges that a screen reader can speak. The
 * time range is settled first; the first reading inside it then bounds both the temperature range
 * and the series. Temperatures are converted to the display unit as they are collected, and times
 * become seconds since 2001, which `describeTime` turns back into a clock time.
 */
#include "Cinderly/LiveDevice/LiveChartDescriptor.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/LiveDevice/LiveTexts.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

constexpr double epoch2001Seconds = 978'307'200;

double since2001(Date time)
{
    return double(millisecondsSince1970(time)) / 1000 - epoch2001Seconds;
}

ChartSeriesDescriptor series(const QString &name, const ReadingList &readings, qsizetype first, TemperatureUnit unit,
                             const std::function<std::optional<double>(const Reading &)> &value)
{
    QList<QPointF> collected;
    for (qsizetype index = first; index < readings.size(); ++index) {
        if (const std::optional<double> found = countedTemperature(value(readings[index])))
            collected.append(QPointF(since2001(readings[index].time), displayValue(unit, *found)));
    }
    ChartSeriesDescriptor described{name, {}, true};
    // One value makes no line: the series comes back without points, and the caller leaves it out.
    if (collected.size() <= 1)
        return described;
    // Whole-number division: 481 values give a stride of 4 and 121 points, while 239 give 1 and
    // keep them all, the most a series can have.
    const qsizetype stride = collected.size() < 120 ? 1 : collected.size() / 120;
    for (qsizetype index = 0; index < collected.size(); index += stride)
        described.points.append(collected[index]);
    return described;
}

} // namespace

QString ChartDescriptor::describeTime(double secondsSince2001)
{
    return shortClockTime(Date(std::chrono::milliseconds(std::llround((secondsSince2001 + epoch2001Seconds) * 1000))));
}

QString ChartDescriptor::describeTemperature(double value)
{
    return QString::number(std::llround(value)) + u" degrees"_s;
}

ChartDescriptor liveChartDescriptor(const Cook &cook, TemperatureUnit unit, std::optional<double> window, Date now)
{
    const ReadingList &readings = cook.readings;
    // A monitored cook runs to now, or to its last reading if that is stamped later; any other
    // ends at its last reading.
    const Date end = readings.isEmpty() ? now : isMonitoring(cook.state) ? std::max(now, readings.last().time) : readings.last().time;
    Date start = readings.isEmpty() ? cook.startedAt : readings.first().time;
    // The start only moves forward, so a window longer than the recording shows all of it.
    if (window)
        start = std::max(start, end - std::chrono::milliseconds(std::llround(*window * 1000)));
    const qsizetype first = readingsFirstIndex(readings, start);

    ChartDescriptor chart;
    chart.title = cook.smokerName;
    // At least a minute wide, so that a single reading does not give an axis of no width.
    chart.xAxis = {u"Time"_s, since2001(start), std::max(since2001(end), since2001(start) + 60)};

    std::optional<double> lowest;
    std::optional<double> highest;
    const auto take = [&](std::optional<double> value) {
        value = countedTemperature(value);
        if (!value)
            return;
        const double shown = displayValue(unit, *value);
        lowest = lowest ? std::min(*lowest, shown) : shown;
        highest = highest ? std::max(*highest, shown) : shown;
    };
    for (qsizetype index = first; index < readings.size(); ++index) {
        take(readings[index].grill);
        const qsizetype probes = std::min(readings[index].probes.size(), cook.probeLabels.size());
        for (qsizetype probe = 0; probe < probes; ++probe)
            take(readings[index].probes[probe]);
    }
    // Five units of margin on each side: values from 195 to 268 give 190 to 273. With no value at
    // all the axis runs from -5 to 305.
    const double lower = lowest ? *lowest - 5 : -5;
    const double upper = std::max(highest ? *highest + 5 : 305, lower + 10);
    chart.yAxis = {u"Temperature"_s, lower, upper};

    QList<ChartSeriesDescriptor> all;
    all.append(series(cook.smokerName + u", grill"_s, readings, first, unit, [](const Reading &r) { return r.grill; }));
    all.append(series(cook.smokerName + u", setpoint"_s, readings, first, unit,
                      [](const Reading &r) { return r.setpoint; }));
    for (std::int64_t probe = 0; probe < cook.probeLabels.size(); ++probe) {
        all.append(series(cook.smokerName + u", "_s + cook.probeLabel(probe), readings, first, unit,
                          [probe](const Reading &r) {
                              // A reading may hold fewer probes than the cook has labels; it then
                              // adds no point.
                              return probe < r.probes.size() ? r.probes.at(probe) : std::nullopt;
                          }));
    }
    for (ChartSeriesDescriptor &described : all) {
        if (!described.points.isEmpty())
            chart.series.append(std::move(described));
    }
    return chart;
}

} // namespace cinderly
