#pragma once

// The drawing primitives every chart shares, so a series line or a temperature curve looks the
// same everywhere. Coordinates are in points, y growing downwards.

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtGui/qpainterpath.h>
#include <QtGui/qpen.h>

#include <vector>

class QPainter;

namespace cinderly {

struct StrokeStyle
{
    qreal lineWidth = 1;
    Qt::PenCapStyle lineCap = Qt::FlatCap;
    Qt::PenJoinStyle lineJoin = Qt::RoundJoin;
    qreal miterLimit = 10;
    // In points; empty for a solid line.
    std::vector<qreal> dashes;
    qreal dashPhase = 0;

    // A pen in this style; Qt counts dash lengths in line widths.
    QPen pen(const QColor &color) const;

    bool operator==(const StrokeStyle &) const = default;
};

// The style of chart series `index`: solid, dashed, dotted or dash-dotted by the index modulo 4,
// every dash length times `dashScale` but dots (0.01) kept as dots.
StrokeStyle seriesStrokeStyle(long long index, qreal lineWidth, qreal dashScale);

// A smooth curve through the points in their order that never overshoots between two of them.
QPainterPath monotoneCurvePath(const QList<QPointF> &points);

struct CurveAreaLook
{
    bool glow = false;
    qreal opacity = 1;
    qreal saturation = 1;
    // Scales the glow and the highlight band.
    qreal weight = 1;
    qreal gradientTop = 0;
    qreal gradientBottom = 0;
    qreal highlightOpacity = 0.3;
};

// The ember look of a temperature curve: an optional glow along the line, the area under it in the
// ember gradient, and a soft light band along the top of the area.
void fillCurveArea(QPainter &painter, const QPainterPath &line, const QPainterPath &area, const CurveAreaLook &look);

} // namespace cinderly
