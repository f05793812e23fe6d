/*
 * Tests label rectangles against curve points and earlier labels in view coordinates, where y
 * grows downward. The caller's occupied list is the only state carried from one placeLabel() call
 * to the next, so the order of calls decides which label gets a contested place.
 */
#include "Cinderly/Charts/ChartLabels.h"

#include <algorithm>
#include <cmath>

namespace cinderly {

bool labelIsClear(const QRectF &rect, const LabelObstacles &obstacles)
{
    const qreal left = rect.left() - 3;
    const qreal right = rect.right() + 3;
    for (const QList<QPointF> &curve : obstacles.curves) {
        for (const QPointF &point : curve) {
            if (point.x() >= left && point.x() <= right && point.y() >= rect.top() - 2 && point.y() <= rect.bottom() + 2)
                return false;
        }
    }
    for (const QPointF &point : obstacles.hero) {
        // There is no upper bound to the test: with a label bottom at 100, a hero point at 80
        // blocks it, while one at 120 leaves it above the curve.
        if (point.x() >= left && point.x() <= right && point.y() < rect.bottom() + 1)
            return false;
    }
    return true;
}

std::optional<LabelPlacement> placeLabel(const QList<QRectF> &candidates, QList<QRectF> &occupied,
                                         const LabelObstacles &obstacles, qreal drawingWidth)
{
    const auto qualifies = [&](const QRectF &candidate) {
        // A candidate at a time or temperature that is not a number has no place.
        if (!std::isfinite(candidate.left()) || !std::isfinite(candidate.top()) || !std::isfinite(candidate.width())
            || !std::isfinite(candidate.height()))
            return false;
        // Comparisons with NaN are false, so without the finite test above such a candidate would
        // pass these bounds.
        if (candidate.left() < 2 || candidate.right() > drawingWidth - 2)
            return false;
        return std::none_of(occupied.cbegin(), occupied.cend(), [&](const QRectF &taken) {
            // A taken label from 10 to 50 blocks 6 to 54: at the same height, a candidate starting
            // at 52 is refused and one at 54 passes.
            return taken.adjusted(-4, -2, 4, 2).intersects(candidate);
        });
    };
    std::optional<LabelPlacement> placement;
    for (const QRectF &candidate : candidates) {
        if (qualifies(candidate) && labelIsClear(candidate, obstacles)) {
            placement = LabelPlacement{candidate, false};
            break;
        }
    }
    if (!placement) {
        // The second pass drops only the curve test and keeps the order of preference.
        const auto first = std::find_if(candidates.cbegin(), candidates.cend(), qualifies);
        if (first != candidates.cend())
            placement = LabelPlacement{*first, true};
    }
    if (placement)
        occupied.append(placement->rect);
    return placement;
}

std::optional<QPointF> nearestPoint(const QList<QPointF> &points, qreal x)
{
    std::optional<QPointF> nearest;
    qreal best = 0;
    for (const QPointF &point : points) {
        const qreal distance = std::abs(point.x() - x);
        // The strict comparison keeps the earlier point on a tie: for x 15, points at 10 and 20
        // give the one listed first.
        if (!nearest || distance < best) {
            nearest = point;
            best = distance;
        }
    }
    return nearest;
}

QRectF labelBackingRect(const QRectF &label)
{
    return label.adjusted(-4, -1, 4, 1);
}

} // namespace cinderly
