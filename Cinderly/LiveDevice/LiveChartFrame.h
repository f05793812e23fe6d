#pragma once

// What the live temperature chart computes before it draws: the time range of the recording it
// shows, the probes' projections to their targets, the temperature range with its grid, the time
// ticks and the decimated series. Recomputed at every redraw; nothing is kept.

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Date.h"

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qsize.h>

#include <optional>

namespace cinderly {

struct LiveChartProjection
{
    std::int64_t probe = 0;
    Date arrival;
    // °F.
    double current = 0;
    double target = 0;

    bool operator==(const LiveChartProjection &) const = default;
};

// The plot's edges in a canvas of that size at the standard label size: left 46, right W − 34,
// top 30, bottom H − 28. Larger labels grow the margins in proportion (the frame's `k`).
struct LiveChartPlot
{
    static constexpr qreal left = 46;
    static constexpr qreal rightInset = 34;
    static constexpr qreal top = 30;
    static constexpr qreal bottomInset = 28;
};

struct LiveChartFrame
{
    // No readings: the chart says so and draws nothing else.
    bool empty = true;
    // The recording is followed: the end is now, with projections and the Now marker.
    bool following = false;
    Date start;
    Date end;
    Date axisEnd;
    QList<LiveChartProjection> projections;
    // The first reading at or after the start.
    qsizetype firstVisible = 0;
    // In the display unit.
    double yLow = 0;
    double yHigh = 0;
    double step = 50;
    // The temperature gridlines, in the display unit.
    QList<double> gridValues;
    // The time ticks, multiples of the interval since 2001-01-01 UTC.
    QList<Date> ticks;
    TemperatureUnit unit = TemperatureUnit::fahrenheit;
    // The labels' size over the standard 11: the margins and the labels' offsets grow by it.
    qreal k = 1;

    qreal left() const { return LiveChartPlot::left * k; }
    qreal rightInset() const { return LiveChartPlot::rightInset * k; }
    qreal bottomInset() const { return LiveChartPlot::bottomInset * k; }
    qreal x(Date time, qreal width) const;
    // A stored temperature (°F).
    qreal y(double fahrenheit, qreal height) const;
    // A value already in the display unit.
    qreal yDisplayed(double value, qreal height) const;
};

// `window`: seconds before the end that the chart shows; none for the whole recording.
LiveChartFrame liveChartFrame(const Cook &cook, TemperatureUnit unit, Date now, std::optional<double> window);

// The ticks whose labels fit: right of 56, more than 70 points from the last label drawn, and
// more than 10 points left of the plot's right edge (each grown by the frame's `k`).
QList<Date> labelledTicks(const LiveChartFrame &frame, qreal width);

// The indices a series of n values keeps: every one below 200, else every (n / 200)th; the last
// is added again, so that the line always reaches the newest value.
QList<qsizetype> liveSeriesIndices(qsizetype count);

// The points of one series: `value` reads a reading's value (°F), absent where it has none. A
// value that a read-out shows as a dash has no point either.
template<class Value>
QList<QPointF> liveSeriesPoints(const Cook &cook, const LiveChartFrame &frame, QSizeF size, Value value)
{
    QList<qsizetype> having;
    for (qsizetype index = frame.firstVisible; index < cook.readings.size(); ++index) {
        if (countedTemperature(value(cook.readings[index])))
            having.append(index);
    }
    QList<QPointF> points;
    for (const qsizetype kept : liveSeriesIndices(having.size())) {
        const Reading &reading = cook.readings[having[kept]];
        points.append(QPointF(frame.x(reading.time, size.width()), frame.y(*value(reading), size.height())));
    }
    return points;
}

// What assistive technologies read of the chart.
QString liveChartAccessibleLabel(std::optional<double> window);
QString liveChartAccessibleValue(const Cook &cook, TemperatureUnit unit);

} // namespace cinderly
