#include "CinderlyWidgets/Views/GlancePainters.h"

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/DesignSystem/Palette.h"
#include "CinderlyWidgets/GlanceGeometry.h"
#include "CinderlyWidgets/Views/GlanceColors.h"

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <functional>

namespace cinderly::widgets {

namespace {

qreal topOf(const QList<QPointF> &points)
{
    return std::min_element(points.cbegin(), points.cend(), [](QPointF a, QPointF b) { return a.y() < b.y(); })->y();
}

CurveAreaLook curveLook(bool dimmed, qreal weight, qreal top, qreal bottom)
{
    CurveAreaLook look;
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
    style.dashes = {0.01, gap};
    return style;
}

void strokeRing(QPainter &painter, QPointF centre, qreal diameter, const QColor &color, qreal width)
{
    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
}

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
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// For a picture this small the pool's hand-overs of each antialiased fill cost more than the fill:
// one redraw woke the pool's thread some twenty times. Painted in the pool, it is handed over once.
QImage paintedInPool(QSizeF size, qreal dpr, const std::function<void(QPainter &)> &paint)
{
    std::vector<QImage> picture{QImage((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied)};
    if (picture.front().isNull())
        return {};
    picture.front().setDevicePixelRatio(dpr);
    paintInPool(picture, {paint});
    return picture.front();
}

} // namespace

void paintGlanceChart(QPainter &painter, const GlanceChartLayout &layout, QSizeF size, const QFont &labelFont, bool dark)
{
    if (layout.empty)
        return;
    const qreal w = size.width();
    const qreal h = size.height();
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor labelColor = GlanceColors::inkSecondary().resolved(dark);
    const qreal labelSize = labelFont.pixelSize() > 0 ? labelFont.pixelSize() : labelFont.pointSizeF();
    for (const ChartTick &tick : layout.ticks) {
        painter.setPen(QPen(GlanceColors::gridLine().resolved(dark), 1));
        painter.drawLine(QPointF(layout.plotLeft, tick.y), QPointF(layout.plotRight, tick.y));
        // The label's right side meets the grid line's level at x 26.
        drawChartText(painter, tick.label, labelFont, labelColor, ChartTextAlignment::trailing, 26,
                      tick.y + 0.355 * labelSize, labelSize);
    }

    StrokeStyle setpointStyle;
    setpointStyle.lineCap = Qt::FlatCap;
    setpointStyle.lineJoin = Qt::MiterJoin;
    setpointStyle.dashes = {4, 3};
    strokeRuns(painter, layout.setpointRuns, setpointStyle.pen(withOpacity(Palette::grill().resolved(dark), 0.8)), false);

    painter.save();
    painter.setClipRect(QRectF(layout.plotLeft, 0, w - 34, h));
    for (const ChartRun &run : layout.featuredRuns) {
        const QPainterPath line = monotoneCurvePath(run);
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
        painter.drawEllipse(square.adjusted(0.6, 0.6, -0.6, -0.6));
    }
    if (layout.nowDot)
        drawTwoToneDot(painter, *layout.nowDot, 3.6, dark);
}

void paintGlanceSparkline(QPainter &painter, const SparklineLayout &layout, QSizeF size, bool dimmed, const QColor &nowColor,
                          bool dark)
{
    if (layout.drawsNothing())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    if (layout.series.size() > 1) {
        // The curve fades in over the left 40 % of the width.
        const qreal dpr = painter.device()->devicePixelRatioF();
        QImage layer((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(dpr);
        layer.fill(Qt::transparent);
        {
            QPainter layerPainter(&layer);
            layerPainter.setRenderHint(QPainter::Antialiasing);
            const QPainterPath line = monotoneCurvePath(layout.series);
            fillCurveArea(layerPainter, line, areaUnder(line, layout.series, size.height()),
                          curveLook(dimmed, 0.07, layout.gradientTop, layout.gradientBottom));
            QLinearGradient fade(0, 0, size.width(), 0);
            fade.setColorAt(0, QColor(255, 255, 255, 0));
            fade.setColorAt(0.4, Qt::white);
            layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            layerPainter.fillRect(QRectF(QPointF(0, 0), size), fade);
        }
        painter.drawImage(QPointF(0, 0), layer);
    }
    const QColor ember = Palette::seriesRed().resolved(dark);
    if (layout.projectionEnd) {
        painter.setPen(dotted(2.2, 5.5).pen(ember));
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
}

GlancePicture::GlancePicture(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    connect(this, &GlancePicture::lookChanged, this, [this] { update(); });
}

void GlancePicture::setFace(const WidgetFace &face)
{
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
    countPaint();
    if (!face().valid())
        return;
    const QSizeF size = boundingRect().size();
    const GlanceChartLayout layout = glanceChartLayout(face().smoker(), face().unit(), size);
    const QFont labelFont = m_labelFont;
    const bool darkLook = dark();
    painter->drawImage(QPointF(0, 0), paintedInPool(size, painter->device()->devicePixelRatioF(), [&](QPainter &picture) {
                           paintGlanceChart(picture, layout, size, labelFont, darkLook);
                       }));
}

void GlanceSparklinePainter::setNowColor(const QColor &color)
{
    if (color == m_nowColor)
        return;
    m_nowColor = color;
    Q_EMIT lookChanged();
}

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
    const QColor nowColor = m_nowColor;
    const bool darkLook = dark();
    painter->drawImage(QPointF(0, 0), paintedInPool(size, painter->device()->devicePixelRatioF(), [&](QPainter &picture) {
                           paintGlanceSparkline(picture, layout, size, dimmed, nowColor, darkLook);
                       }));
}

} // namespace cinderly::widgets

#include "moc_GlancePainters.cpp"
