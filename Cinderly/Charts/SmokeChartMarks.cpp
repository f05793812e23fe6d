/*
 * Paints the data marks of the chart: target line, curves, projections, pins, now line and key
 * band. Each drawing function takes a Frame, turns model values into pixels through the frame's
 * geometry, and skips data too short to draw. The functions that set a pen, brush, opacity or clip
 * save the painter first and restore it after, so that no setting leaks into the next layer. The
 * hero area's look, its gradient top and the target line's start are functions of their own
 * because the partial redraw test must reach the same values as the drawing.
 */
#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Analysis/CurveStroke.h"
#include "Cinderly/Charts/SmokeChartPainting.h"
#include "Cinderly/DesignSystem/Palette.h"

#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly::chartpaint {

namespace {

QPen roundPen(const QColor &color, qreal width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    return pen;
}

// Round dots `gap` apart: a dash of nothing with round caps.
QPen dottedPen(const QColor &color, qreal width, qreal gap)
{
    StrokeStyle style;
    style.lineWidth = width;
    style.lineCap = Qt::RoundCap;
    style.dashes = {0.01, gap};
    return style.pen(color);
}

QPainterPath curveThrough(const Frame &frame, const QList<QPointF> &modelPoints)
{
    return monotoneCurvePath(frame.geometry.screenPoints(modelPoints));
}

void drawHeroArea(const Frame &frame, double bottom)
{
    // One point gives no line and no area, so it draws nothing; the later front and back lookups
    // rely on this.
    const QList<QPointF> points = frame.geometry.screenPoints(frame.model.hero);
    if (points.size() < 2)
        return;
    const QPainterPath curve = monotoneCurvePath(points);
    // The area is the curve continued from its last point down to `bottom`, back under its first
    // point and up again. The curve itself stays open and is passed separately, so the sides and
    // base are not part of it.
    QPainterPath area = curve;
    area.lineTo(points.last().x(), bottom);
    area.lineTo(points.first().x(), bottom);
    area.closeSubpath();
    CurveAreaLook look = heroAreaLook(frame.k);
    look.gradientTop = heroGradientTop(frame.geometry);
    look.gradientBottom = bottom;
    fillCurveArea(frame.painter, curve, area, look);
}

void drawGrillLine(const Frame &frame)
{
    if (frame.model.grill.size() < 2)
        return;
    frame.painter.save();
    // Opacity belongs to the painter and not to the pen, so without the restore the series lines
    // drawn next would fade as well.
    frame.painter.setOpacity(frame.look.dark ? 0.72 : 0.85);
    strokeCurve(frame.painter, curveThrough(frame, frame.model.grill), roundPen(frame.look.color(Palette::grill()), 1.6 * frame.k));
    frame.painter.restore();
}

} // namespace

// Leaves the two gradient ends to drawHeroArea, since they depend on the data. The rest is enough
// for changedChartArea to work out how far the glow reaches beyond the curve.
CurveAreaLook heroAreaLook(double k)
{
    CurveAreaLook look;
    look.glow = true;
    look.weight = 0.14 * k;
    look.highlightOpacity = 0.32;
    return look;
}

// The y at which the area's gradient begins. With steps of ten, peaks of 203 and 204 both round to
// 200 and share a gradient, while 206 moves it to 210. When the result changes, changedChartArea
// asks for a full redraw.
double heroGradientTop(const EmberChartGeometry &geometry)
{
    const QList<QPointF> &hero = geometry.model->hero;
    if (hero.isEmpty())
        return 0;
    double highest = hero.front().y();
    for (const QPointF &point : hero)
        highest = std::max(highest, point.y());
    // To the nearest ten degrees (five Celsius), so that a rising curve moves its gradient, and
    // with it every pixel of its area, only now and then.
    const double step = geometry.model->unit == TemperatureUnit::celsius ? 5 : 10;
    return geometry.y(std::round(highest / step) * step) - 20;
}

// The line begins where the hero curve does, or the ghost curve if there is no hero, but never
// left of the plot. Labels can then only push it further right, so their order does not matter.
double targetLineStart(const EmberChartGeometry &g, double k, const QList<QRectF> &occupied)
{
    const SmokeChartModel &model = *g.model;
    // Without a target this is NaN, which fails both comparisons below, so no label moves the
    // start.
    const double ty = model.target ? g.y(*model.target) : qQNaN();
    double start = g.plotLeft();
    if (!model.hero.isEmpty())
        start = std::max(g.xForSeconds(model.hero.front().x()), g.plotLeft());
    else if (!model.ghost.isEmpty())
        start = std::max(g.xForSeconds(model.ghost.front().x()), g.plotLeft());
    // The line starts right of every label it would cross.
    for (const QRectF &rect : occupied) {
        // Only the height is tested, with one point to spare. A label from y 100 to 112 pushes the
        // start for a target anywhere from 99 to 113.
        if (rect.top() - 1 <= ty && ty <= rect.bottom() + 1)
            start = std::max(start, rect.right() + 6 * k);
    }
    return start;
}

void drawTargetLine(const Frame &frame, const QList<QRectF> &occupied)
{
    if (!frame.model.target)
        return;
    const EmberChartGeometry &g = frame.geometry;
    const double ty = g.y(*frame.model.target);
    if (!std::isfinite(ty))
        return;
    const double start = targetLineStart(g, frame.k, occupied);
    // A stub of 16 points or less is not worth drawing, but the degrees beside the plot are still
    // written.
    if (g.plotRight() - 16 > start) {
        StrokeStyle style;
        style.lineWidth = 1.4 * frame.k;
        style.lineCap = Qt::FlatCap;
        style.lineJoin = Qt::MiterJoin;
        style.dashes = {1.4 * frame.k, 3.6 * frame.k};
        frame.painter.save();
        frame.painter.setPen(style.pen(frame.look.color(Palette::seriesRed(), 0.6)));
        frame.painter.drawLine(QPointF(start, ty), QPointF(g.plotRight(), ty));
        frame.painter.restore();
    }
    // The baseline lies 0.36 of the font size below the line, which centres the digits on it: 3.6
    // points at size 10.
    if (const std::optional<QString> text = wholeDegreesText(*frame.model.target)) {
        drawChartText(frame.painter, *text, frame.font(QFont::Medium), frame.look.color(Palette::inkSecondary()),
                      ChartTextAlignment::leading, g.plotRight() + 5 * frame.k, ty + 0.36 * frame.fontSize, frame.fontSize, 0,
                      g.size.width());
    }
}

void drawGhostCurve(const Frame &frame)
{
    if (frame.model.ghost.size() < 2)
        return;
    strokeCurve(frame.painter, curveThrough(frame, frame.model.ghost),
                dottedPen(frame.look.color(Palette::seriesRed()), 2.6 * frame.k, 6.5 * frame.k));
}

void drawCurveLayer(const Frame &frame)
{
    const EmberChartGeometry &g = frame.geometry;
    const double top = g.top();
    const double bottom = g.plotBottom();
    QPainter &painter = frame.painter;
    // The clip narrows one the caller may have set instead of replacing it. The restore at the end
    // lifts it again, because pins are centred on the plot's bottom edge and would lose their
    // lower halves.
    painter.save();
    // Curves may rise 30 points above the plot, but never leave it sideways or downwards.
    painter.setClipRect(QRectF(QPointF(g.plotLeft(), top - 30), QPointF(g.plotRight(), bottom)), Qt::IntersectClip);
    drawHeroArea(frame, bottom);
    drawGrillLine(frame);
    for (const SmokeChartModel::Series &series : frame.model.lines) {
        const QList<QPointF> points = g.screenPoints(series.points);
        if (points.size() < 2)
            continue;
        // changedChartArea allows a margin of 2 * k and some slack around these lines, so a wider
        // stroke here needs a wider margin there.
        const double width = series.color == ChartColor::grill ? 1.6 * frame.k : 2 * frame.k;
        const StrokeStyle style = seriesStrokeStyle(series.position, width, 0.5);
        strokeCurve(painter, monotoneCurvePath(points), style.pen(frame.look.color(paletteColor(series.color))));
    }
    painter.restore();
}

// The index ties three lists together: a projection, its placement in the plan and its label text.
// The line and its end ring are drawn even when no label was placed.
void drawProjections(const Frame &frame, const ChartLabelPlan &plan)
{
    const double k = frame.k;
    for (qsizetype i = 0; i < frame.model.projections.size(); ++i) {
        const SmokeChartModel::Series &projection = frame.model.projections[i];
        if (projection.points.size() != 2)
            continue;
        const QPointF p0 = frame.geometry.point(projection.points[0]);
        const QPointF p1 = frame.geometry.point(projection.points[1]);
        if (!std::isfinite(p0.x()) || !std::isfinite(p0.y()) || !std::isfinite(p1.x()) || !std::isfinite(p1.y()))
            continue;
        const QColor color = frame.look.color(paletteColor(projection.color));
        frame.painter.save();
        frame.painter.setPen(dottedPen(color, 2.6 * k, 6.5 * k));
        frame.painter.drawLine(p0, p1);
        // The ring's stroke follows the scale but stays at least 1.5 wide: 1.82 at k = 1, and 1.5
        // instead of 0.91 at k = 0.5.
        frame.painter.setPen(QPen(color, std::max(0.7 * 2.6 * k, 1.5)));
        frame.painter.setBrush(Qt::NoBrush);
        frame.painter.drawEllipse(p1, 4 * k, 4 * k);
        frame.painter.restore();
        // value() yields an empty placement when the plan holds fewer entries than the model.
        const std::optional<LabelPlacement> placement = plan.projections.value(i);
        if (!placement || i >= frame.model.projectionLabels.size())
            continue;
        // The plate goes down before the text, which it would otherwise cover.
        if (placement->backed)
            frame.drawBacking(placement->rect);
        const bool lead = i == 0;
        frame.drawLabelText(placement->rect, frame.model.projectionLabels[i], lead ? QFont::DemiBold : QFont::Medium,
                            frame.look.color(lead ? Palette::ink() : Palette::inkSecondary()));
    }
}

// Works on a sorted copy, because each pin is compared only with the last one drawn.
void drawPins(const Frame &frame)
{
    const EmberChartGeometry &g = frame.geometry;
    const double k = frame.k;
    QList<Date> pins = frame.model.pins;
    std::sort(pins.begin(), pins.end());
    QPainter &painter = frame.painter;
    painter.save();
    double last = -100;
    for (const Date pin : std::as_const(pins)) {
        // Pins outside the window move to its nearer edge. The inner max keeps the upper bound
        // from falling below the lower one, for which std::clamp is undefined.
        const double px = std::clamp(g.x(pin), g.plotLeft(), std::max(g.plotLeft(), g.plotRight()));
        // At k = 1, pins at 100, 105 and 109 leave 100 and 109: the middle one is too close and
        // does not become the new reference. Written as a negation so that a NaN position is
        // skipped too.
        if (!(px - last > 8 * k))
            continue;
        last = px;
        const QPointF centre(px, g.plotBottom());
        painter.setPen(Qt::NoPen);
        painter.setBrush(frame.look.color(Palette::plotSurface()));
        painter.drawEllipse(centre, 6 * k, 6 * k);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(frame.look.color(Palette::ink()), 1.6 * k));
        // The stroke is centred on its radius, so 5.2 * k with a width of 1.6 * k ends exactly at
        // the plate's edge of 6 * k.
        painter.drawEllipse(centre, 6 * k - 0.8 * k, 6 * k - 0.8 * k);
        painter.setPen(Qt::NoPen);
        painter.setBrush(frame.look.color(Palette::ink()));
        painter.drawEllipse(centre, 2.1 * k, 2.1 * k);
    }
    painter.restore();
}

void drawNowLine(const Frame &frame)
{
    if (!frame.model.now)
        return;
    const EmberChartGeometry &g = frame.geometry;
    const double nx = g.x(*frame.model.now);
    frame.painter.save();
    frame.painter.setPen(QPen(frame.look.color(Palette::inkWarm()), 1.6 * frame.k));
    frame.painter.drawLine(QPointF(nx, g.top() - 4 * frame.k), QPointF(nx, g.plotBottom()));
    frame.painter.restore();
    // The dot needs a live hero curve and a value that maps to a finite y; the line is drawn
    // without them.
    if (frame.model.nowValue && frame.model.heroLive && std::isfinite(g.y(*frame.model.nowValue)))
        drawTwoToneDot(frame.painter, QPointF(nx, g.y(*frame.model.nowValue)), 4.6 * frame.k, frame.look.dark);
}

void drawKeyBand(const Frame &frame)
{
    const SmokeChartModel &model = frame.model;
    const double width = frame.geometry.size.width();
    const double baseline = frame.geometry.size.height() - 14;
    const QFont font = frame.font(QFont::Medium);
    const QFontMetricsF metrics(font);
    const QColor textColor = frame.look.color(Palette::inkSecondary());
    QPainter &painter = frame.painter;
    // The same two-point rule as in drawGhostCurve, so the key never names a curve that is not
    // drawn. This key replaces the span entries altogether.
    if (model.ghostLabel && model.ghost.size() >= 2) {
        painter.save();
        StrokeStyle dots;
        dots.lineWidth = 2.4;
        dots.lineCap = Qt::RoundCap;
        dots.dashes = {0.01, 5};
        painter.setPen(dots.pen(frame.look.color(Palette::seriesRed())));
        painter.drawLine(QPointF(14, baseline - 4), QPointF(28, baseline - 4));
        painter.restore();
        // A long title is cut at the band's end.
        drawChartText(painter, metrics.elidedText(*model.ghostLabel, Qt::ElideRight, std::max(width - 34 - 6, 0.0)), font,
                      textColor, ChartTextAlignment::leading, 34, baseline, frame.fontSize);
        return;
    }
    double x = 14;
    for (qsizetype i = 0; i < model.spans.size(); ++i) {
        // The first entry is always tried. Later ones stop once they would begin in the last 40
        // points, where little but an ellipsis would fit.
        if (i > 0 && x > width - 40)
            break;
        const SmokeChartModel::Span &span = model.spans[i];
        QString text = span.name;
        if (span.position != 0)
            text += u", "_s + SmokeChartModel::startNote(span.start, model, frame.formatter.locale);
        const StrokeStyle style = seriesStrokeStyle(span.position, 1.6, 0.5);
        painter.save();
        painter.setPen(style.pen(textColor));
        painter.drawLine(QPointF(x, baseline - 4), QPointF(x + 14, baseline - 4));
        painter.restore();
        // The text begins 20 points after the sample line's start and ends 6 before the edge: at x
        // = 14 in a width of 300 it gets 260 points.
        const QString shown = metrics.elidedText(text, Qt::ElideRight, std::max(width - (x + 20) - 6, 0.0));
        const QRectF drawn = drawChartText(painter, shown, font, textColor, ChartTextAlignment::leading, x + 20, baseline,
                                           frame.fontSize);
        // The next entry follows the text as drawn, so a shortened name takes up only its
        // shortened width.
        x = drawn.right() + 16;
    }
}

} // namespace cinderly::chartpaint
