#pragma once

// Rounded rectangles whose corners ease into their sides (the curvature starts at nothing and
// grows) instead of joining a quarter circle to a straight line. Every rounded shape of the design
// system takes its outline from here.

#include <QtCore/qrect.h>
#include <QtGui/qpainterpath.h>

namespace cinderly {

// How far a corner reaches along each side, in radii (less where a short side squeezes it).
inline constexpr qreal continuousCornerReach = 1.52;

QPainterPath continuousRoundedRect(const QRectF &rect, qreal radius);
// Ends of a full half circle, as capsules have.
QPainterPath capsulePath(const QRectF &rect);

} // namespace cinderly
