/*
 * Draws the chart and the sparkline from finished layouts, and holds the Qt Quick items that show
 * them. A setter that changes the look emits lookChanged, which the base class answers with
 * update(); paint() then computes the layout from the face, draws into an image through
 * paintedInPool and lays that image on the item. The sparkline item also keeps its last curve,
 * undimmed and without marks, beside the key it was painted from. While the key matches, a repaint
 * reuses that curve and redoes the marks and the dimming alone.
 */
#include "CinderlyWidgets/Views/GlancePainters.h"

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/DesignSystem/Palette.h"
#include "CinderlyWidgets/GlanceGeometry.h"
#include "CinderlyWidgets/Views/GlanceColors.h"

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace cinderly::widgets {

namespace {

// y grows downwards, so the highest point has the smallest y. The list must not be empty, because
// the result of the search is dereferenced at once.
qreal topOf(const QList<QPointF> &points)
{
    return std::min_element(points.cbegin(), points.cend(), [](QPointF a, QPointF b) { return a.y() < b.y(); })->y();
}

CurveAreaLook curveLook(bool dimmed, qreal weight, qreal top, qreal bottom)
{
    CurveAreaLook look;
    // The same 42 % and 30 % as in dimmedSparkline. The chart dims through this look, while the
    // sparkline passes false and dims the finished pixels, so the two places have to agree.
    look.opacity = dimmed ? 0.42 : 1;
    look.saturation = dimmed ? 0.3 : 1;
    look.weight = weight;
    look.gradientTop = top;
    look.gradientBottom = bottom;
    look.highlightOpacity = 0.3;
    return look;
}

StrokeStyle dotted(qreal width, qreal gap)
{
    StrokeStyle style;
    style.lineWidth = width;
    style.lineCap = Qt::RoundCap;
    // A dash of almost no length is drawn as its two round caps, which makes a dot about as wide
    // as the line.
    style.dashes = {0.01, gap};
    return style;
}

// The stroke straddles the circle: a diameter of 6.4 with a width of 1.5 reaches 7.9 across on the
// outside and leaves 4.9 open inside.
void strokeRing(QPainter &painter, QPointF centre, qreal diameter, const QColor &color, qreal width)
{
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
}

// Runs are drawn one by one, so the gap between two of them stays open. The brush is cleared first
// because drawPath would otherwise fill the curve. Pen and brush stay changed for the caller.
void strokeRuns(QPainter &painter, const QList<ChartRun> &runs, const QPen &pen, bool smooth)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen);
    for (const ChartRun &run : runs) {
        if (smooth)
            painter.drawPath(monotoneCurvePath(run));
        else
            painter.drawPolyline(run.constData(), int(run.size()));
    }
}

QColor withOpacity(QColor color, qreal opacity)
{
    // Multiplies the alpha the colour already has: 0.5 at an opacity of 0.8 becomes 0.4.
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// For a picture this small the pool's hand-overs of each antialiased fill cost more than the fill:
// one redraw woke the pool's thread some twenty times. Painted in the pool, it is handed over once.
QImage paintedInPool(QSizeF size, qreal dpr, const std::function<void(QPainter &)> &paint)
{
    std::vector<QImage> picture{QImage((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied)};
    // An empty size gives a null image. The callers may draw the null result, which leaves nothing
    // on the item.
    if (picture.front().isNull())
        return {};
    picture.front().setDevicePixelRatio(dpr);
    // The image is read right after this call, and the callers' lambdas hold references to their
    // locals, so both rely on the painting being finished when paintInPool returns.
    paintInPool(picture, {paint});
    return picture.front();
}

} // namespace

// Later steps cover earlier ones: grid and labels, setpoint, featured area, grill, other probes,
// then projection, marks and the "now" dot.
void paintGlanceChart(QPainter &painter, const GlanceChartLayout &layout, QSizeF size, const QFont &labelFont, bool dark)
{
    if (layout.empty)
        return;
    const qreal w = size.width();
    const qreal h = size.height();
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor labelColor = GlanceColors::inkSecondary().resolved(dark);
    // pixelSize() is -1 for a font set in points; its point size then stands in.
    const qreal labelSize = labelFont.pixelSize() > 0 ? labelFont.pixelSize() : labelFont.pointSizeF();
    for (const ChartTick &tick : layout.ticks) {
        painter.setPen(QPen(GlanceColors::gridLine().resolved(dark), 1));
        painter.drawLine(QPointF(layout.plotLeft, tick.y), QPointF(layout.plotRight, tick.y));
        // The label's right side meets the grid line's level at x 26.
        drawChartText(painter, tick.label, labelFont, labelColor, ChartTextAlignment::trailing, 26,
                      tick.y + 0.355 * labelSize, labelSize, 0, w);
    }

    StrokeStyle setpointStyle;
    setpointStyle.lineCap = Qt::FlatCap;
    setpointStyle.lineJoin = Qt::MiterJoin;
    setpointStyle.dashes = {4, 3};
    // Drawn with straight segments, as smoothing would round off the corners where the setpoint
    // changes.
    strokeRuns(painter, layout.setpointRuns, setpointStyle.pen(withOpacity(Palette::grill().resolved(dark), 0.8)), false);

    painter.save();
    // The clip holds for the curves alone. Projection, marks and dot come after restore(), so one
    // that sits on the plot's edge is not cut.
    painter.setClipRect(QRectF(layout.plotLeft, 0, w - 34, h));
    for (const ChartRun &run : layout.featuredRuns) {
        const QPainterPath line = monotoneCurvePath(run);
        // Area and gradient both end 4 above the bottom, and the gradient starts 20 above the
        // run's own highest point. A run peaking at y 50 in a height of 150 is shaded from 30 to
        // 146.
        fillCurveArea(painter, line, areaUnder(line, run, h - 4), curveLook(layout.featuredDimmed, 0.08, topOf(run) - 20, h - 4));
    }
    QPen grillPen(withOpacity(Palette::grill().resolved(dark), 0.78), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    strokeRuns(painter, layout.grillRuns, grillPen, true);
    for (const GlanceChartLayout::ProbeRuns &probe : layout.otherProbes) {
        QPen pen(seriesColor(probe.index).resolved(dark), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
        strokeRuns(painter, probe.runs, pen, true);
    }
    painter.restore();

    const QColor ember = Palette::seriesRed().resolved(dark);
    if (layout.projection) {
        StrokeStyle style = dotted(2, 5);
        painter.setPen(style.pen(ember));
        painter.drawLine(*layout.projection);
        strokeRing(painter, layout.projection->p2(), 6.4, ember, 1.5);
    }
    for (const QPointF &mark : layout.marks) {
        const QRectF square(mark.x() - 4.5, mark.y() - 4.5, 9, 9);
        painter.setPen(Qt::NoPen);
        painter.setBrush(GlanceColors::markFill().resolved(dark));
        painter.drawEllipse(square);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(GlanceColors::ink().resolved(dark), 1.2));
        // Inset by half the pen's width, so the outline ends flush with the disc: 9 - 1.2 is 7.8
        // across, and the stroke brings it back to 9.
        painter.drawEllipse(square.adjusted(0.6, 0.6, -0.6, -0.6));
    }
    if (layout.nowDot)
        drawTwoToneDot(painter, *layout.nowDot, 3.6, dark);
}

void paintGlanceSparkline(QPainter &painter, const SparklineLayout &layout, QSizeF size, bool dimmed, const QColor &nowColor,
                          bool dark)
{
    paintSparklineCurve(painter, layout, size, dimmed);
    paintSparklineMarks(painter, layout, nowColor, dark);
}

void paintSparklineCurve(QPainter &painter, const SparklineLayout &layout, QSizeF size, bool dimmed)
{
    if (layout.series.size() < 2)
        return;
    // The curve fades in over the left 40 % of the width.
    const qreal dpr = painter.device()->devicePixelRatioF();
    // The fade needs a layer of its own: DestinationIn scales whatever is already in its target,
    // which on the caller's painter would include earlier drawing.
    QImage layer((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels, which would show around the curve.
    layer.fill(Qt::transparent);
    {
        // This painter ends with its block, before the layer is read below.
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath line = monotoneCurvePath(layout.series);
        fillCurveArea(layerPainter, line, areaUnder(line, layout.series, size.height()),
                      curveLook(false, 0.07, layout.gradientTop, layout.gradientBottom));
        QLinearGradient fade(0, 0, size.width(), 0);
        fade.setColorAt(0, QColor(255, 255, 255, 0));
        fade.setColorAt(0.4, Qt::white);
        // Keeps the curve's colours and multiplies them by the gradient's alpha: half at 20 % of
        // the width, full from 40 % on.
        layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layerPainter.fillRect(QRectF(QPointF(0, 0), size), fade);
    }
    painter.drawImage(QPointF(0, 0), dimmed ? dimmedSparkline(layer) : layer);
}

QImage dimmedSparkline(const QImage &curve)
{
    // Saturation and opacity act on each pixel alone, and both are linear in its premultiplied
    // channels: dimming after the fade is dimming before it. In 16-bit fixed point, a channel c
    // becomes 0.42 × (0.7 × luma + 0.3 × c), with luma 0.2126 r + 0.7152 g + 0.0722 b.
    constexpr std::uint32_t red = 4096;
    // The three luma weights and `own` add up to `opacity`, so greys keep their hue: opaque white,
    // 255 in each channel, becomes 107 at alpha 107.
    constexpr std::uint32_t green = 13780;
    constexpr std::uint32_t blue = 1391;
    constexpr std::uint32_t own = 8258;
    constexpr std::uint32_t opacity = 27525;
    constexpr std::uint32_t half = 1U << 15;
    QImage dimmed = curve.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < dimmed.height(); ++y) {
        // Reading pixels as QRgb depends on the 32-bit format set above. scanLine() detaches the
        // image, so the caller's curve keeps its pixels.
        auto *line = reinterpret_cast<QRgb *>(dimmed.scanLine(y));
        for (int x = 0; x < dimmed.width(); ++x) {
            const QRgb pixel = line[x];
            if (pixel == 0)
                continue;
            const std::uint32_t grey = red * qRed(pixel) + green * qGreen(pixel) + blue * qBlue(pixel) + half;
            const std::uint32_t alpha = (opacity * qAlpha(pixel) + half) >> 16;
            // `grey` already carries the rounding half, so it is not added again. The cap keeps a
            // channel from exceeding alpha, which premultiplied pixels do not allow. Opaque red
            // (255, 0, 0) becomes (48, 16, 16) at alpha 107.
            const auto mix = [&](std::uint32_t channel) { return std::min(alpha, (grey + own * channel) >> 16); };
            line[x] = qRgba(int(mix(qRed(pixel))), int(mix(qGreen(pixel))), int(mix(qBlue(pixel))), int(alpha));
        }
    }
    return dimmed;
}

void paintSparklineMarks(QPainter &painter, const SparklineLayout &layout, const QColor &nowColor, bool dark)
{
    if (layout.drawsNothing())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ember = Palette::seriesRed().resolved(dark);
    if (layout.projectionEnd) {
        painter.setPen(dotted(2.2, 5.5).pen(ember));
        // The line starts at the newest point, so a layout with a projectionEnd must have a
        // non-empty series.
        painter.drawLine(layout.series.back(), *layout.projectionEnd);
        strokeRing(painter, *layout.projectionEnd, 7.2, ember, 1.54);
    }
    if (layout.nowDot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(nowColor);
        painter.drawEllipse(*layout.nowDot, 3.6, 3.6);
        painter.setBrush(ember);
        painter.drawEllipse(*layout.nowDot, 0.42 * 3.6, 0.42 * 3.6);
    }
    painter.restore();
}

GlancePicture::GlancePicture(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // Leaves mouse presses to the items beneath the picture.
    setAcceptedMouseButtons(Qt::NoButton);
    connect(this, &GlancePicture::lookChanged, this, [this] { update(); });
}

void GlancePicture::setFace(const WidgetFace &face)
{
    // A face that would look the same is stored without a signal: face() returns the new one, but
    // nothing is repainted.
    if (face.valid() == m_face.valid() && drawsAlike(face, m_face)) {
        m_face = face;
        return;
    }
    m_face = face;
    Q_EMIT lookChanged();
}

bool GlancePicture::drawsAlike(const WidgetFace &one, const WidgetFace &other) const
{
    return one.smoker() == other.smoker() && one.unit() == other.unit();
}

void GlancePicture::setDark(bool dark)
{
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT lookChanged();
}

void GlanceChartPainter::setLabelFont(const QFont &font)
{
    if (font == m_labelFont)
        return;
    m_labelFont = font;
    Q_EMIT lookChanged();
}

void GlanceChartPainter::paint(QPainter *painter)
{
    // Counted before the checks, so a paint that draws nothing counts too.
    countPaint();
    if (!face().valid())
        return;
    const QSizeF size = boundingRect().size();
    const GlanceChartLayout layout = glanceChartLayout(face().smoker(), face().unit(), size);
    // Font and look are copied on this thread, so the painting in the pool does not read the
    // item's members.
    const QFont labelFont = m_labelFont;
    const bool darkLook = dark();
    painter->drawImage(QPointF(0, 0), paintedInPool(size, painter->device()->devicePixelRatioF(), [&](QPainter &picture) {
                           paintGlanceChart(picture, layout, size, labelFont, darkLook);
                       }));
}

// The colour is not part of the curve's key, so a change repaints the marks over the kept curve.
void GlanceSparklinePainter::setNowColor(const QColor &color)
{
    if (color == m_nowColor)
        return;
    m_nowColor = color;
    Q_EMIT lookChanged();
}

// Compares what paint() reads, with the state reduced to its two tests, live and offline. A field
// that paint() comes to depend on needs a term here, or a change in it would leave the old picture
// standing.
bool GlanceSparklinePainter::drawsAlike(const WidgetFace &one, const WidgetFace &other) const
{
    const SmokerSnapshot &a = one.smoker();
    const SmokerSnapshot &b = other.smoker();
    return a.sparkline == b.sparkline && featuredProbe(a.probes) == featuredProbe(b.probes)
           && a.lastReadingAt == b.lastReadingAt && (a.state == CookState::live) == (b.state == CookState::live)
           && (a.state == CookState::offline) == (b.state == CookState::offline);
}

void GlanceSparklinePainter::paint(QPainter *painter)
{
    countPaint();
    if (!face().valid())
        return;
    const SmokerSnapshot &smoker = face().smoker();
    const std::optional<ProbeSnapshot> featured = featuredProbe(smoker.probes);
    if (!featured)
        return;
    const QSizeF size = boundingRect().size();
    const QList<SparkValue> points = sparklinePoints(smoker, featured->index, featured->value, smoker.lastReadingAt);
    const bool dimmed = smoker.state == CookState::offline;
    const SparklineLayout layout = sparklineLayout(points, featured->target, featured->etaAt,
                                                   smoker.state == CookState::live, dimmed, size);
    if (layout.drawsNothing())
        return;
    const qreal dpr = painter->device()->devicePixelRatioF();
    // Dimming and marks are left out of the key because the kept curve has neither.
    CurveKey key{layout.series, layout.gradientTop, layout.gradientBottom, size, dpr};
    const bool keepsCurve = key == m_curveKey && !m_curve.isNull();
    const bool marks = layout.projectionEnd || layout.nowDot;
    // A smoker that only ages keeps its curve: it loses its marks when it turns stale, and its
    // colours when it goes offline. The kept curve is laid on here, a copy that stays on this
    // thread, where a wake after minutes asleep would find the pool's thread cold.
    if (keepsCurve && !marks) {
        // Dims a copy, so m_curve is still in full colour if the smoker comes back.
        painter->drawImage(QPointF(0, 0), dimmed ? dimmedSparkline(m_curve) : m_curve);
        return;
    }
    if (!keepsCurve) {
        ++m_curvePaintCount;
        m_curveKey = std::move(key);
    }
    QImage curve = keepsCurve ? m_curve : QImage();
    const QColor nowColor = m_nowColor;
    const bool darkLook = dark();
    const QImage shown = paintedInPool(size, dpr, [&](QPainter &picture) {
        // Without marks the picture is the curve itself and can be kept as it is, with no second
        // image.
        if (!marks) {
            paintSparklineCurve(picture, layout, size, false);
            return;
        }
        // With marks the curve gets its own image, so that the one kept stays free of them. A kept
        // curve arrives here non-null and is not painted again.
        if (curve.isNull()) {
            curve = QImage((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
            curve.setDevicePixelRatio(dpr);
            curve.fill(Qt::transparent);
            QPainter curvePainter(&curve);
            paintSparklineCurve(curvePainter, layout, size, false);
        }
        picture.drawImage(QPointF(0, 0), curve);
        paintSparklineMarks(picture, layout, nowColor, darkLook);
    });
    // Stored before any dimming. After a null picture the isNull() test above makes the next paint
    // start afresh.
    m_curve = marks ? curve : shown;
    painter->drawImage(QPointF(0, 0), dimmed ? dimmedSparkline(shown) : shown);
}

} // namespace cinderly::widgets

#include "moc_GlancePainters.cpp"
