#pragma once

// The small charts of cards, rows, the menu bar and the widget: a smoke's plan as one lane (plan
// bar), a temperature curve, a dotted curve of an earlier smoke, a phase lane, the strip of an
// earlier smoke and a probe's sparkline. Each draws plain values into a painter of the given size
// and thins long point lists itself before building a path.
//
// Point lists of instants hold milliseconds since 1970 in x and degrees Fahrenheit in y.

#include "Cinderly/Analysis/PhaseLanes.h"
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Charts/ChartLook.h"
#include "Cinderly/Charts/LaneDrawing.h"
#include "Cinderly/Domain/Date.h"

#include <QtCore/qlist.h>
#include <QtCore/qlocale.h>
#include <QtCore/qpoint.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>

#include <optional>

class QPainter;

namespace cinderly {

struct Cook;

// The positions of every n-th of `count` items (n = count ÷ divisor, at least 1) and then the
// last once more, even when the step already took it.
QList<qsizetype> thinnedIndexes(qsizetype count, qsizetype divisor);

struct PlanBar
{
    SmokeSchedule schedule;
    QTimeZone zone;
    // Of the lane; the times row adds 22 below it.
    qreal height = 24;
    std::optional<QString> serveLabel;
    bool showsTimes = false;

    // A plan outline per phase, labelled "Name · 2 h 30 min" where that fits; preheat unlabelled.
    QList<LaneSegment> segments() const;
    // The start of every phase but the first with its clock time.
    QList<LaneTick> ticks(const QLocale &locale = QLocale()) const;
    // "Smoke, 2 hours, starts 6:30 AM. Rest, …".
    QString accessibilityLabel(const QLocale &locale = QLocale()) const;
    qreal totalHeight() const { return showsTimes ? height + 22 : height; }
    // From the first phase's planned start over the plan's length, at least a minute, across `width`.
    TimeToX x(qreal width) const;

    void draw(QPainter &painter, QSizeF size, const ChartLook &look, const QLocale &locale = QLocale()) const;
};

struct CurveThumb
{
    QList<QPointF> points;
    // None: a little before the first point and after the last.
    std::optional<Date> start;
    std::optional<Date> end;
    // Faded and without the end dot.
    bool dimmed = false;
    bool dot = false;

    // The thinned points in the drawing; 20 °F on the bottom edge, 225 °F on the top one.
    QList<QPointF> mapped(QSizeF size) const;
    void draw(QPainter &painter, QSizeF size, const ChartLook &look) const;
};

struct GhostThumb
{
    // x any growing value, y °F.
    QList<QPointF> points;
    // Between the dots.
    qreal gap = 4;
    // The dots' diameter.
    qreal dotWidth = 2;

    QList<QPointF> mapped(QSizeF size) const;
    void draw(QPainter &painter, QSizeF size, const ChartLook &look) const;
};

struct LaneThumb
{
    QList<LaneSegment> segments;
    Date start;
    Date end;
    std::optional<Date> now;
    qreal laneHeight = 8;

    void draw(QPainter &painter, QSizeF size, const ChartLook &look) const;
};

struct LogStrip
{
    // Hours since the smoke's start and °F.
    QList<QPointF> points;
    double duration = 0;
    // Across the full width; at least 1.
    double hours = 1;
    // Drawn when there is no curve.
    QList<LaneSegment> phases;
    // Hour 0 of the lane; none: no lane.
    std::optional<Date> phaseStart;
    // Every 4 hours.
    bool guides = false;

    // The hours of the guide lines.
    QList<double> guideHours() const;
    void draw(QPainter &painter, QSizeF size, const ChartLook &look) const;
};

struct Sparkline
{
    QList<QPointF> points;
    // Seconds shown before the end.
    double window = 7200;
    std::optional<double> target;
    std::optional<Date> eta;
    Date now;
    // Marks the latest reading and the projection to the target.
    bool live = false;

    struct Layout
    {
        // The thinned visible points in the drawing.
        QList<QPointF> curve;
        // Where the projection ends; none without a target and an arrival time.
        std::optional<QPointF> projectionEnd;
    };
    // Empty when fewer than two points with finite values fall in the window.
    Layout layout(QSizeF size) const;
    void draw(QPainter &painter, QSizeF size, const ChartLook &look) const;
};

// A probe's readings as (ms since 1970, °F), readings without a value for it left out.
QList<QPointF> probeCurvePoints(const Cook *cook, qsizetype probe);

} // namespace cinderly
