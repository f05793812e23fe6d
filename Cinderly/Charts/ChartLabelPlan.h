#pragma once

// Where the smoke chart's annotations go: "Now" over the now line, the names of the device spans,
// the stall caption, the projection labels, the wrap and final temperatures, the earlier smoke's
// name and "Grill". Each label kind offers its candidates in a fixed order and takes the first
// free one (ChartLabels.h). Texts are measured through the given functions, so tests place labels
// with widths of their own.

#include "Cinderly/Charts/ChartLabels.h"
#include "Cinderly/Domain/Date.h"

#include <QtCore/qlist.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtGui/qfont.h>

#include <functional>
#include <optional>

namespace cinderly {

struct EmberChartGeometry;

struct ChartLabelMeasure
{
    // The size of one line of chart text at the metrics' font size, in that weight.
    std::function<QSizeF(const QString &, QFont::Weight)> size;
    // The clock time of an instant in the smoke's zone.
    std::function<QString(Date)> clockText;

    qreal width(const QString &text, QFont::Weight weight) const { return size(text, weight).width(); }
};

struct SpanLabel
{
    // Index into the model's spans.
    qsizetype span = 0;
    LabelPlacement placement;

    bool operator==(const SpanLabel &) const = default;
};

struct ChartLabelPlan
{
    // Every rectangle taken, "Now" first.
    QList<QRectF> occupied;
    std::optional<QRectF> now;
    QList<SpanLabel> spans;
    std::optional<LabelPlacement> stall;
    // One per projection of the model; none for one without two points or without room.
    QList<std::optional<LabelPlacement>> projections;
    QString wrapText;
    std::optional<LabelPlacement> wrap;
    QString finalText;
    std::optional<LabelPlacement> final;
    std::optional<LabelPlacement> ghost;
    std::optional<LabelPlacement> grill;
    // What the placements kept clear of.
    LabelObstacles obstacles;

    // Every label in the same place with the same text; the obstacles are left out.
    bool samePlaces(const ChartLabelPlan &other) const
    {
        return occupied == other.occupied && now == other.now && spans == other.spans && stall == other.stall
            && projections == other.projections && wrapText == other.wrapText && wrap == other.wrap
            && finalText == other.finalText && final == other.final && ghost == other.ghost && grill == other.grill;
    }
};

// The label line height for a font size.
constexpr double chartLabelLineHeight(double fontSize)
{
    return 1.3 * fontSize;
}

// Places every annotation in the painting order, before any is drawn.
ChartLabelPlan planChartLabels(const EmberChartGeometry &geometry, const ChartLabelMeasure &measure);

// "Wrapped at 162°" for a wrap temperature in the display unit.
QString wrapLabelText(double temperature);
// "203° at 6:40 PM".
QString finalLabelText(double temperature, const QString &clockText);
// A temperature in the display unit rounded half away from zero, then "°"; none when not finite.
std::optional<QString> wholeDegreesText(double temperature);

} // namespace cinderly
