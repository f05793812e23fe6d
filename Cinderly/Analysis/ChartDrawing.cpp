#include "Cinderly/Analysis/ChartDrawing.h"

#include "Cinderly/Analysis/CurveStroke.h"
#include "Cinderly/DesignSystem/Blur.h"
#include "Cinderly/DesignSystem/Palette.h"

#include "Platform/SignalStack.h"

#include <QtCore/qsemaphore.h>
#include <QtCore/qthread.h>
#include <QtCore/qthreadpool.h>
#include <QtGui/qimage.h>
#include <QtGui/qbrush.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace cinderly {

namespace {

constexpr qreal dotLength = 0.01;

const QColor emberTop = QColor::fromRgb(0xFF, 0x7A, 0x68);
const QColor emberMiddle = QColor::fromRgb(0xFF, 0x63, 0x63);
const QColor emberBottom = QColor::fromRgb(0xB8, 0x30, 0x3F);

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// A transparent layer over the part of the painter's device that `bounds` (in the painter's
// coordinates) covers, drawn with the painter's transform. Only that part is allocated, cleared
// and blurred: a curve's glow covers a small share of a wide chart.
struct Layer
{
    QImage image;
    // Its top left on the painter's device, in device-independent pixels.
    QPointF origin;
};

// With `even`, the layer starts and ends on even device pixels, so that half its pixels cover it
// exactly and every layer's half pixels fall on one grid. `clear` false leaves its pixels unset
// for a caller that writes every one. `beyond` device pixels past the device's edges are kept too,
// for a blur whose pixels on the device take in what lies that far outside it (a chart painted in
// columns ends its device at every column's edge).
Layer deviceLayer(const QPainter &painter, const QRectF &bounds, bool even = false, bool clear = true, int beyond = 0)
{
    const QPaintDevice *device = painter.device();
    const qreal dpr = device->devicePixelRatioF();
    // The device's width and height are in pixels already.
    QRect pixels = QRect(0, 0, device->width(), device->height())
                       .adjusted(-beyond, -beyond, beyond, beyond)
                       .intersected(QRectF(painter.transform().mapRect(bounds).topLeft() * dpr,
                                           painter.transform().mapRect(bounds).size() * dpr)
                                        .toAlignedRect());
    if (even) {
        const auto down = [](int value) { return value - (value & 1); };
        const auto up = [](int value) { return value + (value & 1); };
        pixels = QRect(QPoint(down(pixels.left()), down(pixels.top())),
                       QPoint(up(pixels.left() + pixels.width()) - 1, up(pixels.top() + pixels.height()) - 1));
    }
    Layer layer;
    layer.image = QImage(pixels.size().expandedTo(QSize(even ? 2 : 1, even ? 2 : 1)), QImage::Format_ARGB32_Premultiplied);
    layer.image.setDevicePixelRatio(dpr);
    if (clear)
        layer.image.fill(Qt::transparent);
    layer.origin = QPointF(pixels.topLeft()) / dpr;
    return layer;
}

QPainter &prepare(QPainter &layerPainter, const QPainter &painter, const Layer &layer)
{
    layerPainter.setRenderHint(QPainter::Antialiasing);
    layerPainter.setTransform(painter.transform() * QTransform::fromTranslate(-layer.origin.x(), -layer.origin.y()));
    return layerPainter;
}

// `piece` stroked with `pen` and blurred by `blur` points, on a layer over `bounds` of the target's
// device. The blur's pixels count the painter's scale as well as the device's pixel ratio: Qt
// Quick paints an item at two pixels a point by scaling the painter of a ratio-1 image. At two
// pixels a point or more the stroke is drawn and blurred at half the pixels, still one a point or
// more, and scaled up: a quarter of the work, and a glow or soft band drawn so differs from one
// drawn whole by a level or two.
// Device pixels a unit of the painter's coordinates.
qreal devicePixelsPerUnit(const QPainter &painter)
{
    return painter.device()->devicePixelRatioF() * std::sqrt(std::abs(painter.transform().determinant()));
}

Layer blurredStroke(const QPainter &target, const QRectF &bounds, const QPainterPath &piece, const QPen &pen, qreal blur)
{
    const qreal scale = devicePixelsPerUnit(target);
    const qreal sigma = blurSigma(blur, scale);
    // A blur reaches three deviations.
    const int reach = int(std::ceil(3 * sigma)) + 2;
    if (scale < 2) {
        Layer layer = deviceLayer(target, bounds, false, true, reach);
        {
            QPainter layerPainter(&layer.image);
            strokeCurve(prepare(layerPainter, target, layer), piece, pen);
        }
        blurImage(layer.image, sigma);
        return layer;
    }
    Layer layer = deviceLayer(target, bounds, true, false, reach);
    Layer half{QImage(layer.image.size() / 2, QImage::Format_ARGB32_Premultiplied), layer.origin};
    half.image.setDevicePixelRatio(layer.image.devicePixelRatio());
    half.image.fill(Qt::transparent);
    {
        QPainter halfPainter(&half.image);
        prepare(halfPainter, target, half);
        halfPainter.setTransform(halfPainter.transform() * QTransform::fromScale(0.5, 0.5));
        strokeCurve(halfPainter, piece, pen);
    }
    blurImage(half.image, sigma / 2);
    const qreal dpr = layer.image.devicePixelRatio();
    scaleUpTwice(half.image, layer.image);
    layer.image.setDevicePixelRatio(dpr);
    return layer;
}

void drawLayer(QPainter &target, const Layer &layer)
{
    target.save();
    target.resetTransform();
    target.drawImage(layer.origin, layer.image);
    target.restore();
}

QRectF grown(const QRectF &rect, qreal margin)
{
    return rect.adjusted(-margin, -margin, margin, margin);
}

void desaturate(QImage &image, qreal saturation)
{
    const qreal keep = std::clamp<qreal>(saturation, 0, 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const qreal luma = 0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel);
            const auto mix = [&](int channel) { return int(std::lround(luma + (channel - luma) * keep)); };
            line[x] = qRgba(mix(qRed(pixel)), mix(qGreen(pixel)), mix(qBlue(pixel)), qAlpha(pixel));
        }
    }
}

QPen curvePen(const QColor &color, qreal width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    return pen;
}

} // namespace

QPen StrokeStyle::pen(const QColor &color) const
{
    QPen pen(color, lineWidth, Qt::SolidLine, lineCap, lineJoin);
    pen.setMiterLimit(miterLimit);
    if (!dashes.empty() && lineWidth > 0) {
        QList<qreal> pattern;
        for (const qreal dash : dashes)
            pattern.append(dash / lineWidth);
        pen.setDashPattern(pattern);
        pen.setDashOffset(dashPhase / lineWidth);
    }
    return pen;
}

StrokeStyle seriesStrokeStyle(long long index, qreal lineWidth, qreal dashScale)
{
    // The remainder takes the sign of the index: every negative remainder takes the last style.
    const long long remainder = index % 4;
    StrokeStyle style;
    style.lineWidth = lineWidth;
    switch (remainder) {
    case 0:
        style.lineCap = Qt::RoundCap;
        break;
    case 1:
        style.dashes = {7, 5};
        break;
    case 2:
        style.lineCap = Qt::RoundCap;
        style.dashes = {dotLength, 8};
        break;
    default:
        style.dashes = {10, 4, 2, 4};
        break;
    }
    for (qreal &dash : style.dashes) {
        if (dash != dotLength)
            dash *= dashScale;
    }
    return style;
}

QPainterPath monotoneCurvePath(const QList<QPointF> &points)
{
    QPainterPath path;
    const qsizetype n = points.size();
    if (n == 0)
        return path;
    path.moveTo(points[0]);
    if (n == 1)
        return path;

    std::vector<qreal> widths(std::size_t(n - 1));
    std::vector<qreal> slopes(std::size_t(n - 1));
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const qreal h = std::max<qreal>(points[i + 1].x() - points[i].x(), 0.0001);
        widths[std::size_t(i)] = h;
        slopes[std::size_t(i)] = (points[i + 1].y() - points[i].y()) / h;
    }
    std::vector<qreal> tangents(static_cast<std::size_t>(n));
    tangents.front() = slopes.front();
    tangents.back() = slopes.back();
    for (qsizetype k = 1; k + 1 < n; ++k) {
        const qreal before = slopes[std::size_t(k - 1)];
        const qreal after = slopes[std::size_t(k)];
        if (before * after <= 0) {
            tangents[std::size_t(k)] = 0;
            continue;
        }
        const qreal hBefore = widths[std::size_t(k - 1)];
        const qreal hAfter = widths[std::size_t(k)];
        tangents[std::size_t(k)] = 3 * (hBefore + hAfter) / ((2 * hAfter + hBefore) / before + (hAfter + 2 * hBefore) / after);
    }
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const qreal third = widths[std::size_t(i)] / 3;
        const QPointF &from = points[i];
        const QPointF &to = points[i + 1];
        path.cubicTo(QPointF(from.x() + third, from.y() + tangents[std::size_t(i)] * third),
                     QPointF(to.x() - third, to.y() - tangents[std::size_t(i + 1)] * third), to);
    }
    return path;
}

namespace {

// A wide chart's glow and light band lie along its curve, a small share of the chart's bounds: they
// are drawn strip by strip across the curve, each strip on a layer that covers only its part of the
// curve and what reaches it, so little is cleared, blurred and composed for nothing.
struct CurveStrip
{
    // The curve's segments that reach into the strip, and the area under them.
    QPainterPath piece;
    QPainterPath pieceArea;
    // The layer, in the painter's coordinates.
    QRectF bounds;
    // The device pixel columns the strip draws, [first, end).
    int firstColumn = std::numeric_limits<int>::min();
    int endColumn = std::numeric_limits<int>::max();
};

struct PathSegment
{
    // The element that ends it: a line's, or the last of a cubic's three.
    int end = 0;
    bool cubic = false;
    QRectF hull;
};

// The segments of a curve drawn left to right as one subpath; none for any other path.
std::vector<PathSegment> leftToRightSegments(const QPainterPath &line)
{
    std::vector<PathSegment> segments;
    const int count = line.elementCount();
    if (count < 2 || !line.elementAt(0).isMoveTo())
        return {};
    QPointF start = line.elementAt(0);
    for (int i = 1; i < count;) {
        const QPainterPath::Element element = line.elementAt(i);
        PathSegment segment;
        QPointF end;
        if (element.isLineTo()) {
            end = element;
            segment = {i, false, QRectF(start, end).normalized()};
            i += 1;
        } else if (element.isCurveTo() && i + 2 < count) {
            const QPointF c1 = element;
            const QPointF c2 = line.elementAt(i + 1);
            end = line.elementAt(i + 2);
            // A cubic lies within the hull of its points.
            const auto [left, right] = std::minmax({start.x(), c1.x(), c2.x(), end.x()});
            const auto [top, bottom] = std::minmax({start.y(), c1.y(), c2.y(), end.y()});
            segment = {i + 2, true, QRectF(QPointF(left, top), QPointF(right, bottom))};
            i += 3;
        } else {
            return {};
        }
        if (end.x() < start.x())
            return {};
        segments.push_back(segment);
        start = end;
    }
    return segments;
}

// The strips of `line`, each `reach` wider and taller than its part of the curve; none when the
// curve is narrow or not drawn left to right, and is then drawn whole. With `bottom`, each strip
// carries the area down to it under its piece.
std::vector<CurveStrip> curveStrips(const QPainter &painter, const QPainterPath &line, qreal reach, std::optional<qreal> bottom)
{
    const QTransform &transform = painter.transform();
    if (transform.type() > QTransform::TxScale || transform.m11() <= 0)
        return {};
    const std::vector<PathSegment> segments = leftToRightSegments(line);
    if (segments.size() < 2)
        return {};
    const qreal dpr = painter.device()->devicePixelRatioF();
    // About 160 device pixels of curve a strip, and no narrower than its margins.
    const qreal stripWidth = std::max(160 / (transform.m11() * dpr), 2 * reach);
    const auto startOf = [&](std::size_t index) -> QPointF {
        return line.elementAt(index == 0 ? 0 : segments[index - 1].end);
    };
    const auto column = [&](qreal x) { return qRound(transform.map(QPointF(x, 0)).x() * dpr); };

    // The cuts fall on segment ends.
    std::vector<std::size_t> firstSegments{0};
    qreal stripStart = startOf(0).x();
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        const qreal end = QPointF(line.elementAt(segments[i].end)).x();
        if (end - stripStart >= stripWidth) {
            firstSegments.push_back(i + 1);
            stripStart = end;
        }
    }
    if (firstSegments.size() < 2)
        return {};

    std::vector<CurveStrip> strips;
    strips.reserve(firstSegments.size());
    std::size_t reachingFirst = 0;
    for (std::size_t s = 0; s < firstSegments.size(); ++s) {
        const std::size_t first = firstSegments[s];
        const std::size_t last = s + 1 < firstSegments.size() ? firstSegments[s + 1] - 1 : segments.size() - 1;
        const qreal left = startOf(first).x();
        const qreal right = QPointF(line.elementAt(segments[last].end)).x();
        // Every segment within `reach` of the strip adds to its pixels.
        while (segments[reachingFirst].hull.right() < left - reach)
            ++reachingFirst;
        std::size_t reachingLast = last;
        while (reachingLast + 1 < segments.size() && segments[reachingLast + 1].hull.left() <= right + reach)
            ++reachingLast;

        CurveStrip strip;
        const QPointF pieceStart = startOf(reachingFirst);
        strip.piece.moveTo(pieceStart);
        qreal top = pieceStart.y();
        qreal lowest = pieceStart.y();
        for (std::size_t i = reachingFirst; i <= reachingLast; ++i) {
            const PathSegment &segment = segments[i];
            if (segment.cubic)
                strip.piece.cubicTo(line.elementAt(segment.end - 2), line.elementAt(segment.end - 1), line.elementAt(segment.end));
            else
                strip.piece.lineTo(line.elementAt(segment.end));
            top = std::min(top, segment.hull.top());
            lowest = std::max(lowest, segment.hull.bottom());
        }
        if (bottom) {
            strip.pieceArea = strip.piece;
            strip.pieceArea.lineTo(strip.piece.currentPosition().x(), *bottom);
            strip.pieceArea.lineTo(pieceStart.x(), *bottom);
            strip.pieceArea.closeSubpath();
        }
        strip.bounds = QRectF(QPointF(left - reach, top - reach), QPointF(right + reach, lowest + reach));
        if (s > 0)
            strip.firstColumn = column(left);
        if (s + 1 < firstSegments.size())
            strip.endColumn = column(right);
        strips.push_back(std::move(strip));
    }
    return strips;
}

// Where the area's bottom edge lies when the area is the line closed down to a level, as every
// chart builds it.
std::optional<qreal> areaBottom(const QPainterPath &line, const QPainterPath &area)
{
    const int count = line.elementCount();
    if (count < 2 || area.elementCount() < count + 2)
        return std::nullopt;
    const QPainterPath::Element lineEnd = line.elementAt(count - 1);
    const QPainterPath::Element areaLineEnd = area.elementAt(count - 1);
    const QPainterPath::Element down = area.elementAt(count);
    const QPainterPath::Element across = area.elementAt(count + 1);
    if (areaLineEnd.x != lineEnd.x || areaLineEnd.y != lineEnd.y || !down.isLineTo() || !across.isLineTo()
        || down.x != lineEnd.x || across.y != down.y || across.x != line.elementAt(0).x)
        return std::nullopt;
    return down.y;
}

// The strip's columns of its layer onto the target.
void drawLayerColumns(QPainter &target, const Layer &layer, int firstColumn, int endColumn)
{
    const qreal dpr = layer.image.devicePixelRatio();
    const int layerLeft = qRound(layer.origin.x() * dpr);
    const int from = int(std::clamp<qint64>(qint64(firstColumn) - layerLeft, 0, layer.image.width()));
    const int to = int(std::clamp<qint64>(qint64(endColumn) - layerLeft, 0, layer.image.width()));
    if (to <= from)
        return;
    target.save();
    target.resetTransform();
    target.drawImage(QRectF((layerLeft + from) / dpr, layer.origin.y(), (to - from) / dpr, layer.image.height() / dpr),
                     layer.image, QRectF(from, 0, to - from, layer.image.height()));
    target.restore();
}

// The pens of an area's glow and light band, and how far from the line each reaches: half the pen
// and three deviations of the blur (half its radius), and two points more.
struct AreaPens
{
    QPen glow;
    qreal glowBlur;
    QPen soft;
    qreal softBlur;
    QPen highlight;

    explicit AreaPens(const CurveAreaLook &look)
        : glow(curvePen(withAlpha(emberMiddle, 0.1), 48 * look.weight))
        , glowBlur(16 * look.weight)
        , soft(curvePen(withAlpha(Qt::white, 0.08), 72 * look.weight))
        , softBlur(12 * look.weight)
        , highlight(curvePen(withAlpha(Qt::white, look.highlightOpacity), std::max<qreal>(20 * look.weight, 2)))
    {
    }

    qreal glowReach() const { return glow.widthF() / 2 + 1.5 * glowBlur + 2; }
    qreal bandReach() const { return std::max(soft.widthF() / 2 + 1.5 * softBlur, highlight.widthF() / 2) + 2; }
};

// The strip lays on no column the painter's clip lets through: a repaint of part of a chart
// neither draws nor blurs it.
bool clipMisses(const QPainter &target, const CurveStrip &strip)
{
    if (!target.hasClipping())
        return false;
    const qreal dpr = target.device()->devicePixelRatioF();
    const QRectF clip = target.transform().mapRect(target.clipBoundingRect());
    const QRectF bounds = target.transform().mapRect(strip.bounds);
    const qint64 from = std::max<qint64>(strip.firstColumn, qint64(std::floor(bounds.left() * dpr)));
    const qint64 to = std::min<qint64>(strip.endColumn, qint64(std::ceil(bounds.right() * dpr)));
    return to <= qint64(std::floor(clip.left() * dpr)) - 1 || from >= qint64(std::ceil(clip.right() * dpr)) + 1;
}

// The glow, the area in the ember gradient and the light band, drawn onto `target`.
void drawCurveArea(QPainter &target, const QPainterPath &line, const QPainterPath &area, const CurveAreaLook &look)
{
    const AreaPens pens(look);
    if (look.glow) {
        const std::vector<CurveStrip> strips = curveStrips(target, line, pens.glowReach(), std::nullopt);
        for (const CurveStrip &strip : strips) {
            if (!clipMisses(target, strip))
                drawLayerColumns(target, blurredStroke(target, strip.bounds, strip.piece, pens.glow, pens.glowBlur), strip.firstColumn,
                                 strip.endColumn);
        }
        if (strips.empty())
            drawLayer(target, blurredStroke(target, grown(line.boundingRect(), pens.glowReach()), line, pens.glow, pens.glowBlur));
    }

    const qreal bottom = std::max(look.gradientBottom, look.gradientTop + 1);
    QLinearGradient gradient(0, look.gradientTop, 0, bottom);
    gradient.setColorAt(0, emberTop);
    gradient.setColorAt(0.3, emberMiddle);
    gradient.setColorAt(1, emberBottom);
    // The band's layer has the target's scale: a band over the whole area masks with this same
    // flattened area.
    const qreal pixelsPerUnit = devicePixelsPerUnit(target);
    const QPainterPath flatArea = flattenedPath(area, pixelsPerUnit);
    target.fillPath(flatArea, gradient);

    // The light band: only what falls inside the area shows. Its soft stroke is blurred where it
    // is drawn, since the band holds nothing else yet.
    const qreal reach = pens.bandReach();
    const auto drawBand = [&](const QRectF &bounds, const QPainterPath &piece, const QPainterPath &flatPieceArea) {
        Layer band = blurredStroke(target, bounds, piece, pens.soft, pens.softBlur);
        {
            QPainter bandPainter(&band.image);
            prepare(bandPainter, target, band);
            strokeCurve(bandPainter, piece, pens.highlight);
            bandPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            bandPainter.fillPath(flatPieceArea, Qt::black);
        }
        return band;
    };
    const std::optional<qreal> areaBottomEdge = areaBottom(line, area);
    const std::vector<CurveStrip> strips = areaBottomEdge ? curveStrips(target, line, reach, areaBottomEdge) : std::vector<CurveStrip>{};
    for (const CurveStrip &strip : strips) {
        if (!clipMisses(target, strip))
            drawLayerColumns(target, drawBand(strip.bounds, strip.piece, flattenedPath(strip.pieceArea, pixelsPerUnit)),
                             strip.firstColumn, strip.endColumn);
    }
    if (strips.empty())
        drawLayer(target, drawBand(area.boundingRect().united(grown(line.boundingRect(), reach)), line, flatArea));
}

} // namespace

QPainterPath areaUnder(const QPainterPath &line, const QList<QPointF> &points, qreal bottom)
{
    QPainterPath area = line;
    area.lineTo(points.last().x(), bottom);
    area.lineTo(points.first().x(), bottom);
    area.closeSubpath();
    return area;
}

qreal curveAreaReach(const CurveAreaLook &look)
{
    const AreaPens pens(look);
    return std::max(look.glow ? pens.glowReach() : 0, pens.bandReach());
}

void fillCurveArea(QPainter &painter, const QPainterPath &line, const QPainterPath &area, const CurveAreaLook &look)
{
    // Fully opaque and saturated, the parts compose over the painter as they would over a layer.
    if (look.opacity >= 1 && look.saturation >= 1 && painter.opacity() >= 1
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        drawCurveArea(painter, line, area, look);
        painter.restore();
        return;
    }
    // Otherwise everything is drawn into one layer first, so that opacity and saturation apply to
    // the whole.
    const qreal glowReach = look.glow ? 48 * look.weight + 2 : 0;
    Layer layer = deviceLayer(painter, area.boundingRect().united(grown(line.boundingRect(), glowReach)));
    {
        QPainter target(&layer.image);
        prepare(target, painter, layer);
        drawCurveArea(target, line, area, look);
    }
    if (look.saturation < 1)
        desaturate(layer.image, look.saturation);
    painter.save();
    painter.setOpacity(painter.opacity() * look.opacity);
    drawLayer(painter, layer);
    painter.restore();
}

void paintInPool(std::vector<QImage> &pictures, const std::vector<std::function<void(QPainter &)>> &paints)
{
    Q_ASSERT(pictures.size() == paints.size());
    const auto paintOne = [&](std::size_t index) {
        pictures[index].fill(Qt::transparent);
        QPainter painter(&pictures[index]);
        paints[index](painter);
    };
    // From a thread of the pool, each is painted in place: waiting for others could wait for
    // the very slot this thread holds.
    if (QThreadPool::globalInstance()->contains(QThread::currentThread())) {
        for (std::size_t index = 0; index < pictures.size(); ++index)
            paintOne(index);
        return;
    }
    QSemaphore painted;
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        QThreadPool::globalInstance()->start([&, index] {
            platform::ensureSignalStack();
            paintOne(index);
            painted.release();
        });
    }
    painted.acquire(int(pictures.size()));
}

bool laysOnBlankExactly(QPainter &painter)
{
    if (painter.opacity() < 1 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // With the world transform undoing the device's ratio, the painter must map to the device as is.
    const qreal pixelRatio = painter.device()->devicePixelRatioF();
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / pixelRatio, 1 / pixelRatio));
    const bool exact = painter.deviceTransform().isIdentity();
    painter.restore();
    return exact;
}

QByteArray painterPictureKey(const QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    const QTransform transform = painter.worldTransform();
    const QRectF clip = painter.hasClipping() ? painter.clipBoundingRect() : QRectF();
    const qreal numbers[] = {qreal(device->width()), qreal(device->height()), device->devicePixelRatioF(), transform.m11(),
                             transform.m12(), transform.m13(), transform.m21(), transform.m22(), transform.m23(),
                             transform.m31(), transform.m32(), transform.m33(), qreal(int(painter.renderHints())),
                             qreal(painter.hasClipping()), clip.x(), clip.y(), clip.width(), clip.height()};
    return QByteArray(reinterpret_cast<const char *>(numbers), sizeof(numbers));
}

QImage pictureInPool(const QPainter &painter, const std::function<void(QPainter &)> &paint)
{
    const QPaintDevice *device = painter.device();
    const QTransform transform = painter.worldTransform();
    const QPainter::RenderHints hints = painter.renderHints();
    const std::optional<QRectF> clip = painter.hasClipping() ? std::optional(painter.clipBoundingRect()) : std::nullopt;
    std::vector<QImage> pictures{QImage(QSize(device->width(), device->height()), QImage::Format_ARGB32_Premultiplied)};
    pictures.front().setDevicePixelRatio(device->devicePixelRatioF());
    paintInPool(pictures, {[&](QPainter &picture) {
                    picture.setRenderHints(hints);
                    picture.setWorldTransform(transform);
                    if (clip)
                        picture.setClipRect(*clip);
                    paint(picture);
                }});
    pictures.front().setDevicePixelRatio(1);
    return std::move(pictures.front());
}

void layOnBlank(QPainter &painter, const QImage &picture)
{
    const qreal pixelRatio = painter.device()->devicePixelRatioF();
    painter.save();
    painter.setWorldTransform(QTransform::fromScale(1 / pixelRatio, 1 / pixelRatio));
    // Over nothing, laying on is copying, which Qt does row by row without blending.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), picture);
    painter.restore();
}

void paintOnBlankInPool(QPainter &painter, const std::function<void(QPainter &)> &paint, KeptPicture *kept, const QByteArray &what)
{
    if (!laysOnBlankExactly(painter)) {
        paint(painter);
        return;
    }
    if (!kept) {
        layOnBlank(painter, pictureInPool(painter, paint));
        return;
    }
    // Everything but `what` that the picture's pixels depend on.
    const QByteArray key = painterPictureKey(painter) + what;
    if (kept->key != key || kept->picture.isNull())
        *kept = KeptPicture{pictureInPool(painter, paint), key};
    layOnBlank(painter, kept->picture);
}

void paintInColumns(QPainter &painter, const QRectF &rect, const std::function<void(QPainter &)> &paint)
{
    // Strokes cut their strips every 128 device pixels from the device's left edge.
    constexpr int unit = 128;
    // Below two units a column, the work every column repeats outweighs what it shares out; past
    // four columns it mostly adds to the processor time.
    constexpr int narrowest = 2 * unit;
    constexpr int most = 4;
    const QTransform device = painter.deviceTransform();
    const QPaintDevice *target = painter.device();
    QRect pixels = device.mapRect(rect).toAlignedRect().intersected(QRect(0, 0, target->width(), target->height()));
    if (painter.hasClipping())
        pixels = pixels.intersected(device.mapRect(painter.clipBoundingRect()).toAlignedRect());
    const int columns = std::min({pixels.width() / narrowest, QThread::idealThreadCount(), most});
    if (device.type() > QTransform::TxScale || columns < 2) {
        if (!pixels.isEmpty())
            paint(painter);
        return;
    }
    // Each column's picture starts on a unit, so that its strips fall where the device's would.
    const int left = pixels.left() - pixels.left() % unit;
    const int width = (pixels.right() + 1 - left + columns * unit - 1) / (columns * unit) * unit;
    std::vector<QRect> cuts;
    for (int x = left; x <= pixels.right(); x += width)
        cuts.emplace_back(x, pixels.top(), std::min(width, pixels.right() + 1 - x), pixels.height());
    std::vector<QImage> images;
    std::vector<std::function<void(QPainter &)>> paints;
    images.reserve(cuts.size());
    paints.reserve(cuts.size());
    for (const QRect &cut : cuts) {
        images.emplace_back(cut.size(), QImage::Format_ARGB32_Premultiplied);
        paints.push_back([&, cut](QPainter &column) {
            // The clip tells the painting which strips and layers it may leave out.
            column.setClipRect(pixels.intersected(cut).translated(-cut.topLeft()));
            column.setTransform(device * QTransform::fromTranslate(-cut.x(), -cut.y()));
            paint(column);
        });
    }
    paintInPool(images, paints);
    // Back in device pixels: without a world transform a painter still scales by its device's ratio.
    const qreal ratio = target->devicePixelRatioF();
    painter.save();
    painter.resetTransform();
    for (std::size_t i = 0; i < images.size(); ++i) {
        images[i].setDevicePixelRatio(ratio);
        painter.drawImage(QPointF(cuts[i].topLeft()) / ratio, images[i]);
    }
    painter.restore();
}

void drawTwoToneDot(QPainter &painter, QPointF centre, qreal radius, bool darkAppearance)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::inkWarm().resolved(darkAppearance));
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Palette::seriesRed().resolved(darkAppearance));
    painter.drawEllipse(centre, radius * 0.42, radius * 0.42);
    painter.restore();
}

qreal keptWithin(qreal left, qreal width, qreal from, qreal to)
{
    return std::max(from, std::min(left, to - width));
}

QRectF drawChartText(QPainter &painter, const QString &text, const QFont &font, const QColor &color,
                     ChartTextAlignment alignment, qreal x, qreal baselineY, qreal fontSize, qreal from, qreal to)
{
    const QSizeF size = QFontMetricsF(font).boundingRect(QRectF(0, 0, 2000, 200), Qt::AlignLeft | Qt::AlignTop, text).size();
    const qreal centreY = baselineY - 0.355 * fontSize;
    qreal left = x - size.width() / 2;
    if (alignment == ChartTextAlignment::leading)
        left = x;
    else if (alignment == ChartTextAlignment::trailing)
        left = x - size.width();
    left = keptWithin(left, size.width(), from, to);
    const QRectF occupied(QPointF(left, centreY - size.height() / 2), size);
    // Wider than the room it must keep within: a cut number would read as another.
    if (size.width() > to - from)
        return occupied;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(occupied, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
    return occupied;
}

QPainterPath hatchingPath(const QRectF &rect, qreal spacing)
{
    const qreal height = rect.height();
    // Along the edge, lines this far apart lie `spacing` apart square to them.
    const qreal step = spacing * 1.4142;
    QPainterPath lines;
    if (!(step > 0) || !(height >= 0))
        return lines;
    // Counted, not stepped: far out, adding a step no longer moves a double.
    const qreal from = rect.left() - height;
    const qint64 count = qint64(std::ceil((rect.width() + 2 * height) / step));
    for (qint64 index = 0; index < count; ++index) {
        const qreal x = from + qreal(index) * step;
        lines.moveTo(x, rect.bottom());
        lines.lineTo(x + height, rect.top());
    }
    return lines;
}

void drawHatching(QPainter &painter, const QPainterPath &clip, const QColor &color, const QRectF &rect, qreal spacing,
                  qreal lineWidth)
{
    // Only the lines that can show, cut off by whole steps so that they keep their places.
    const qreal step = spacing * 1.4142;
    const QRectF shown = paintableRect(painter).adjusted(-rect.height() - step, 0, rect.height() + step, 0);
    painter.save();
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF hatched = rect;
    if (step > 0 && shown.left() > rect.left()) {
        qreal left = rect.left() + std::floor((shown.left() - rect.left()) / step) * step;
        // Far out, the rounding may land past the edge.
        if (left > shown.left())
            left -= std::ceil((left - shown.left()) / step) * step;
        hatched.setLeft(left);
    }
    if (shown.right() < hatched.right())
        hatched.setRight(std::max(hatched.left(), shown.right()));
    painter.strokePath(hatchingPath(hatched, spacing), QPen(color, lineWidth));
    painter.restore();
}

const DynamicColor &paletteColor(ChartColor color)
{
    switch (color) {
    case ChartColor::seriesRed:
        return Palette::seriesRed();
    case ChartColor::seriesBlue:
        return Palette::seriesBlue();
    case ChartColor::seriesYellow:
        return Palette::seriesYellow();
    case ChartColor::seriesGreen:
        return Palette::seriesGreen();
    case ChartColor::grill:
        break;
    }
    return Palette::grill();
}

} // namespace cinderly
