#pragma once

// Draws a smoke's main chart by hand: phase shading, lanes, the temperature grid and time labels,
// the target line, the earlier smoke's dotted curve, the temperature curves, projections,
// annotations, pins, the now line and the key band, in that order. A painter lives for one draw
// and keeps nothing between draws; the canvas decides when to draw.
//
// The model is drawn as given: the chart view passes SmokeChartModel::visible() of its model, so
// hidden lines are gone while the temperature axis stays the one built for all lines.

#include "Cinderly/Charts/ChartLook.h"
#include "Cinderly/Charts/ChartMetrics.h"

#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"

#include <QtCore/qlist.h>
#include <QtCore/qlocale.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>

#include <functional>
#include <optional>

class QPainter;

namespace cinderly {

struct ChartLabelPlan;
struct ChartLabelMeasure;

struct EmberChartPainter
{
    const SmokeChartModel &model;
    EmberChartMetrics metrics;
    QSizeF size;
    ChartLook look;
    // Clock times follow it.
    QLocale locale;

    void draw(QPainter &painter) const;

    // Where the annotations go, measured with the painter's fonts.
    ChartLabelPlan labelPlan() const;
    ChartLabelMeasure labelMeasure() const;
};

// The part of the chart, in its coordinates, whose pixels differ between a drawing of `before` and
// one of `after` where the two differ only in the newest points of their curves, as after a new
// reading on an axis that stays; none when the whole chart must be drawn again.
std::optional<QRectF> changedChartArea(const EmberChartPainter &before, const EmberChartPainter &after);

// The last time label ends at its tick when the tick is within 20 points of the plot's right edge.
bool timeLabelTrailing(const EmberChartGeometry &geometry, const QList<Date> &ticks, qsizetype index);

struct TimeLabel
{
    QString text;
    // The tick falls on another day than the one before it (the first: than the day reference).
    bool newDay = false;

    bool operator==(const TimeLabel &) const = default;
};

// The time axis's labels: clock times, and against a day reference (the model's) the weekday
// before each time at a change of day.
QList<TimeLabel> timeLabels(const QList<Date> &ticks, const models::PhaseTimeFormatter &formatter,
                            std::optional<Date> dayReference);
// The ticks whose labels are written, in order: each one clear of the labels written beside it.
// The ticks `first` marks are placed before the others, so that a narrow chart keeps its days.
QList<qsizetype> timeLabelsShown(const EmberChartGeometry &geometry, const QList<Date> &ticks,
                                 const std::function<qreal(Date)> &width, const QList<bool> &first = {});

} // namespace cinderly
