#include "Cinderly/DesignSystem/ContinuousCorners.h"

#include <algorithm>

namespace cinderly {

namespace {

// The corner starts continuousCornerReach radii from the corner point along each side, with its
// handles this many radii from the corner: the curve then passes where a circular corner of the
// radius would at its middle, but meets the sides with almost no curvature.
constexpr qreal handleReach = 0.274;

} // namespace

QPainterPath continuousRoundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    const QRectF r = rect.normalized();
    if (radius <= 0 || r.isEmpty()) {
        path.addRect(r);
        return path;
    }
    const qreal half = std::min(r.width(), r.height()) / 2;
    const qreal extent = std::min(radius * continuousCornerReach, half);
    // A corner squeezed by a short side keeps its shape at a smaller size.
    const qreal handle = extent / continuousCornerReach * handleReach;

    const qreal left = r.left();
    const qreal top = r.top();
    const qreal right = r.right();
    const qreal bottom = r.bottom();

    path.moveTo(left + extent, top);
    path.lineTo(right - extent, top);
    path.cubicTo(right - handle, top, right, top + handle, right, top + extent);
    path.lineTo(right, bottom - extent);
    path.cubicTo(right, bottom - handle, right - handle, bottom, right - extent, bottom);
    path.lineTo(left + extent, bottom);
    path.cubicTo(left + handle, bottom, left, bottom - handle, left, bottom - extent);
    path.lineTo(left, top + extent);
    path.cubicTo(left, top + handle, left + handle, top, left + extent, top);
    path.closeSubpath();
    return path;
}

QPainterPath capsulePath(const QRectF &rect)
{
    QPainterPath path;
    const QRectF r = rect.normalized();
    const qreal radius = std::min(r.width(), r.height()) / 2;
    path.addRoundedRect(r, radius, radius);
    return path;
}

} // namespace cinderly
