#include "Cinderly/Analysis/ChartDrawing.h"

#include "Cinderly/DesignSystem/Blur.h"
#include "Cinderly/DesignSystem/Palette.h"

#include <QtGui/qimage.h>
#include <QtGui/qbrush.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>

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

Layer deviceLayer(const QPainter &painter, const QRectF &bounds)
{
    const QPaintDevice *device = painter.device();
    const qreal dpr = device->devicePixelRatioF();
    // The device's width and height are in pixels already.
    const QRect pixels = QRect(0, 0, device->width(), device->height())
                             .intersected(QRectF(painter.transform().mapRect(bounds).topLeft() * dpr,
                                                 painter.transform().mapRect(bounds).size() * dpr)
                                              .toAlignedRect());
    Layer layer;
    layer.image = QImage(pixels.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    layer.image.setDevicePixelRatio(dpr);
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

void strokeBlurred(QPainter &target, const QPainterPath &line, const QPen &pen, qreal blurRadius)
{
    // Half the pen and three deviations of the blur (half the radius) around the line.
    Layer layer = deviceLayer(target, grown(line.boundingRect(), pen.widthF() / 2 + 1.5 * blurRadius + 2));
    {
        QPainter layerPainter(&layer.image);
        prepare(layerPainter, target, layer).strokePath(line, pen);
    }
    blurImage(layer.image, blurSigma(blurRadius, layer.image.devicePixelRatio()));
    drawLayer(target, layer);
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

// The glow, the area in the ember gradient and the light band, drawn onto `target`.
void drawCurveArea(QPainter &target, const QPainterPath &line, const QPainterPath &area, const CurveAreaLook &look)
{
    if (look.glow)
        strokeBlurred(target, line, curvePen(withAlpha(emberMiddle, 0.1), 48 * look.weight), 16 * look.weight);

    const qreal bottom = std::max(look.gradientBottom, look.gradientTop + 1);
    QLinearGradient gradient(0, look.gradientTop, 0, bottom);
    gradient.setColorAt(0, emberTop);
    gradient.setColorAt(0.3, emberMiddle);
    gradient.setColorAt(1, emberBottom);
    target.fillPath(area, gradient);

    // The light band: only what falls inside the area shows. Its soft stroke is blurred where it
    // is drawn, since the band holds nothing else yet.
    const QPen soft = curvePen(withAlpha(Qt::white, 0.08), 72 * look.weight);
    const qreal softBlur = 12 * look.weight;
    Layer band = deviceLayer(target, area.boundingRect().united(grown(line.boundingRect(), soft.widthF() / 2 + 1.5 * softBlur + 2)));
    {
        QPainter bandPainter(&band.image);
        prepare(bandPainter, target, band).strokePath(line, soft);
    }
    blurImage(band.image, blurSigma(softBlur, band.image.devicePixelRatio()));
    {
        QPainter bandPainter(&band.image);
        prepare(bandPainter, target, band);
        bandPainter.strokePath(line, curvePen(withAlpha(Qt::white, look.highlightOpacity), std::max<qreal>(20 * look.weight, 2)));
        bandPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        bandPainter.fillPath(area, Qt::black);
    }
    drawLayer(target, band);
}

} // namespace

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

QRectF drawChartText(QPainter &painter, const QString &text, const QFont &font, const QColor &color,
                     ChartTextAlignment alignment, qreal x, qreal baselineY, qreal fontSize)
{
    const QSizeF size = QFontMetricsF(font).boundingRect(QRectF(0, 0, 2000, 200), Qt::AlignLeft | Qt::AlignTop, text).size();
    const qreal centreY = baselineY - 0.355 * fontSize;
    qreal left = x - size.width() / 2;
    if (alignment == ChartTextAlignment::leading)
        left = x;
    else if (alignment == ChartTextAlignment::trailing)
        left = x - size.width();
    const QRectF occupied(QPointF(left, centreY - size.height() / 2), size);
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
    for (qreal x = rect.left() - height; x < rect.right() + height; x += step) {
        lines.moveTo(x, rect.bottom());
        lines.lineTo(x + height, rect.top());
    }
    return lines;
}

void drawHatching(QPainter &painter, const QPainterPath &clip, const QColor &color, const QRectF &rect, qreal spacing,
                  qreal lineWidth)
{
    painter.save();
    painter.setClipPath(clip, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(hatchingPath(rect, spacing), QPen(color, lineWidth));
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
