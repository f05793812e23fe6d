#pragma once

// How the smoke chart's annotation labels find a free place: each label offers candidate
// rectangles in order of preference, and the first that meets no label placed before it and,
// where possible, no curve is taken. A label that only finds room across a curve gets a backing
// plate. Pure geometry, so it is tested on rectangles.

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>

#include <optional>

namespace cinderly {

struct LabelPlacement
{
    QRectF rect;
    // Free of other labels but not of the curves: drawn on a plate.
    bool backed = false;

    bool operator==(const LabelPlacement &) const = default;
};

// What labels keep clear of, in view points.
struct LabelObstacles
{
    // The curves' points (grill, ghost, further lines).
    QList<QList<QPointF>> curves;
    // The hero probe's points: labels never sit in the filled area below them.
    QList<QPointF> hero;
};

// No curve point within the rectangle grown by 3 sideways and 2 up and down, and no hero point
// within its width (grown by 3) higher than one point below its bottom.
bool labelIsClear(const QRectF &rect, const LabelObstacles &obstacles);

// The first candidate inside the drawing (2 points from either side) that meets no occupied
// rectangle (grown by 4 sideways and 2 up and down) and is clear of the curves; else the first
// that only meets no occupied rectangle, backed; else none. A taken rectangle joins `occupied`.
std::optional<LabelPlacement> placeLabel(const QList<QRectF> &candidates, QList<QRectF> &occupied,
                                         const LabelObstacles &obstacles, qreal drawingWidth);

// The first point whose x is nearest; none for an empty list.
std::optional<QPointF> nearestPoint(const QList<QPointF> &points, qreal x);

// The plate behind a backed label: the label grown by 4 sideways and 1 up and down.
QRectF labelBackingRect(const QRectF &label);

} // namespace cinderly
