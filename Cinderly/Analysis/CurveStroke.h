#pragma once

// A stroke of a long chart curve drawn as one filled outline. Qt's general stroker offsets every
// cubic of the curve and rounds every join, which on a chart's dense curves costs several times
// what filling the result does; here the curve is flattened to within a tenth of a device pixel
// and outlined directly, mitred at gentle turns and rounded outside sharp ones and at round ends,
// and the outline is filled in narrow strips, so the rasterizer never runs out of room. Pieces
// meet only along shared edges, so nothing is drawn twice and a translucent pen stays even.

#include <QtCore/qrect.h>
#include <QtGui/qpainterpath.h>
#include <QtGui/qpen.h>

#include <optional>

class QPainter;

namespace cinderly {

// The outline that strokeCurve fills, in the path's coordinates, flattened for `pixelsPerUnit`
// device pixels a unit; nothing when this pen needs Qt's own stroker (square caps, joins other
// than round, a cosmetic or zero width) or a point is not finite.
std::optional<QPainterPath> curveStrokeOutline(const QPainterPath &curve, const QPen &pen, qreal pixelsPerUnit);

// `path` with every cubic cut into lines that stay within a tenth of a device pixel of it, for
// `pixelsPerUnit` device pixels a unit. Qt cuts the cubics of a path it fills far more slowly, and
// again at every fill: an area filled more than once is cut once.
QPainterPath flattenedPath(const QPainterPath &path, qreal pixelsPerUnit);

// Strokes `curve` with `pen` as QPainter::strokePath would, through curveStrokeOutline where it can.
void strokeCurve(QPainter &painter, const QPainterPath &curve, const QPen &pen);

// Where the painter can still change pixels, in its coordinates: its clip, or else its device.
QRectF paintableRect(const QPainter &painter);

// A straight line of round dots `every` apart from `from`, as a round-capped pen with a dash of
// almost nothing draws it. Only the dots that can show are made: a line from a point far off the
// picture would otherwise take billions of them.
void fillDottedLine(QPainter &painter, QPointF from, QPointF to, qreal diameter, qreal every, const QColor &color);

} // namespace cinderly
