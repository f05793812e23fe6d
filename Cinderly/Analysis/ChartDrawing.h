#pragma once

// The drawing primitives every chart shares, so a series line or a temperature curve looks the
// same everywhere. Coordinates are in points, y growing downwards.

#include "Cinderly/Analysis/ChartColor.h"
#include "Cinderly/DesignSystem/DynamicColor.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>
#include <QtGui/qpainterpath.h>
#include <QtGui/qimage.h>
#include <QtGui/qpen.h>

#include <functional>
#include <limits>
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

// The curve `line` through `points` closed down to `bottom` under it: the area the ember look fills.
QPainterPath areaUnder(const QPainterPath &line, const QList<QPointF> &points, qreal bottom);

// How far from its line the ember look of a curve draws anything (its glow and light band), in points.
qreal curveAreaReach(const CurveAreaLook &look);

// The ember look of a temperature curve: an optional glow along the line, the area under it in the
// ember gradient, and a soft light band along the top of the area.
void fillCurveArea(QPainter &painter, const QPainterPath &line, const QPainterPath &area, const CurveAreaLook &look);

// Paints each picture, cleared to transparent, with the paint of the same index, all at once in
// threads of Qt's pool, and returns when every one is done. Qt's raster engine hands each fill of
// more than about a hundred spans of a translucent colour or a gradient to that pool batch by batch
// and waits for it; painted from a thread of the pool, it fills in place.
void paintInPool(std::vector<QImage> &pictures, const std::vector<std::function<void(QPainter &)>> &paints);

// Whether a picture of the painter's whole device, of ratio 1, laid on with `layOnBlank`, lands
// pixel for pixel where the painter would have painted: no opacity, plain composition, and no
// transform between the painter and its device beyond the device's pixel ratio.
bool laysOnBlankExactly(QPainter &painter);

// The painter's device size and ratio, transform, hints and clip as bytes: what a picture painted
// for it depends on besides what is painted.
QByteArray painterPictureKey(const QPainter &painter);

// A picture of the painter's whole device, of ratio 1, holding what `paint` paints with the
// painter's transform, clip and hints, painted in a thread of Qt's pool (see `paintInPool`).
QImage pictureInPool(const QPainter &painter, const std::function<void(QPainter &)> &paint);

// Lays such a picture on the painter's device, which must hold nothing yet.
void layOnBlank(QPainter &painter, const QImage &picture);

// Paints with `paint` what it would paint onto the painter's device, which must hold nothing yet,
// but on a picture painted in a thread of Qt's pool and then laid on: from any other thread, Qt's
// raster engine hands each fill of more than about a hundred spans to that pool and waits for it.
// A painter whose picture would not lay on pixel for pixel, or that lays on at an opacity or in
// another composition mode, is painted directly. `paint` gets the painter's transform, clip and
// hints, and must not draw text: a font is set up anew in each thread that draws it.
// With `kept`, the picture is kept there, and laid on again as it is while the painter's device,
// transform, clip and hints and `what` (all else that `paint` depends on) stay the same.
struct KeptPicture
{
    QImage picture;
    QByteArray key;
};
void paintOnBlankInPool(QPainter &painter, const std::function<void(QPainter &)> &paint, KeptPicture *kept = nullptr,
                        const QByteArray &what = {});

// Paints `paint` over the device pixels that `rect` (in the painter's coordinates) and the
// painter's clip cover, cut into columns painted at once in threads of Qt's pool, each clipped to
// its own, and laid side by side: a wide chart whose every layer spans its width paints in about
// the time of one column. Columns start on multiples of 128 device pixels, where curve strokes cut
// their strips, so the picture is the one `paint` draws alone. A narrow area, or a painter that
// rotates or shears, is painted directly.
void paintInColumns(QPainter &painter, const QRectF &rect, const std::function<void(QPainter &)> &paint);

// The two-tone marker dot: ink, with a red centre of 0.42 of its radius.
void drawTwoToneDot(QPainter &painter, QPointF centre, qreal radius, bool darkAppearance);

enum class ChartTextAlignment { leading, center, trailing };

// The left edge of something `width` wide placed at `left`, moved the least that keeps it between
// `from` and `to`; at `from` when it is wider than that.
qreal keptWithin(qreal left, qreal width, qreal from, qreal to);

// Draws one line of plain text with its vertical centre at 0.355 of the font size above the
// baseline and its anchor at x, moved in where it would cross `from` or `to`, and not at all
// where it is wider than that; returns the rectangle it occupies or would.
QRectF drawChartText(QPainter &painter, const QString &text, const QFont &font, const QColor &color,
                     ChartTextAlignment alignment, qreal x, qreal baselineY, qreal fontSize,
                     qreal from = -std::numeric_limits<qreal>::infinity(), qreal to = std::numeric_limits<qreal>::infinity());

// Lines rising at 45 degrees from the bottom edge to the top edge, spread from one height left of the
// rectangle to one height right of it, `spacing` apart square to them.
QPainterPath hatchingPath(const QRectF &rect, qreal spacing);
// Those lines stroked, clipped to the path.
void drawHatching(QPainter &painter, const QPainterPath &clip, const QColor &color, const QRectF &rect, qreal spacing,
                  qreal lineWidth);

// The palette colour of a chart line.
const DynamicColor &paletteColor(ChartColor color);

} // namespace cinderly
