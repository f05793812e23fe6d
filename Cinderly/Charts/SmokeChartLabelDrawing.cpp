/*
 * Draws the chart's labels, with the stall's bracket and the wrap's leader line, at places already
 * chosen in the label plan. drawPlacedLabels runs the steps in a fixed order, so where two overlap
 * the later one lies on top. Positions of labels come from the plan, while names, times and values
 * come from the frame's model, so both must describe the same model: a span label finds its span
 * by index.
 */
#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Charts/SmokeChartPainting.h"
#include "Cinderly/DesignSystem/Palette.h"

#include <QtGui/qpainter.h>

using namespace Qt::StringLiterals;

namespace cinderly::chartpaint {

namespace {

// An empty placement means the label is left out. The backing goes first so that it lies under the
// text.
void drawPlaced(const Frame &frame, const std::optional<LabelPlacement> &placement, const QString &text,
                QFont::Weight weight, const DynamicColor &color)
{
    if (!placement)
        return;
    if (placement->backed)
        frame.drawBacking(placement->rect);
    frame.drawLabelText(placement->rect, text, weight, frame.look.color(color));
}

void drawSpanLabels(const Frame &frame, const ChartLabelPlan &plan)
{
    const double k = frame.k;
    for (const SpanLabel &label : plan.spans) {
        const SmokeChartModel::Span &span = frame.model.spans[label.span];
        const QRectF &rect = label.placement.rect;
        if (label.placement.backed)
            frame.drawBacking(rect);
        const StrokeStyle style = seriesStrokeStyle(span.position, 1.6 * k, 0.5);
        frame.painter.save();
        frame.painter.setPen(style.pen(frame.look.color(Palette::ink())));
        // A sample of the span's own stroke, 12 units long; the text starts at 16, leaving a gap
        // of 4. At k = 2 that is 24, 32 and 8 pixels.
        frame.painter.drawLine(QPointF(rect.left(), rect.center().y()), QPointF(rect.left() + 12 * k, rect.center().y()));
        frame.painter.restore();
        frame.drawLabelText(rect.translated(16 * k, 0), span.name, QFont::Medium, frame.look.color(Palette::ink()));
    }
}

void drawStall(const Frame &frame, const ChartLabelPlan &plan)
{
    if (!frame.model.stall)
        return;
    const SmokeChartModel::Stall &stall = *frame.model.stall;
    const EmberChartGeometry &g = frame.geometry;
    const double k = frame.k;
    const double x1 = g.x(stall.start);
    const double x2 = g.x(stall.end);
    // The bar sits 3 units above the stall's value and its ends reach 6 down. With k = 1 and the
    // value at y = 100, the bar is at 97 and the ends stop at 103.
    const double sy = g.y(stall.value) - 3 * k;
    if (std::isfinite(sy)) {
        QPainterPath bracket;
        bracket.moveTo(x1, sy + 6 * k);
        bracket.lineTo(x1, sy);
        bracket.lineTo(x2, sy);
        bracket.lineTo(x2, sy + 6 * k);
        frame.painter.strokePath(bracket, QPen(frame.look.color(Palette::ink()), 1.4 * k, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    }
    // The bracket is already drawn by now, so a stall whose label has no place still shows it.
    if (!plan.stall)
        return;
    if (plan.stall->backed)
        frame.drawBacking(plan.stall->rect);
    drawChartText(frame.painter, stall.label, frame.font(QFont::DemiBold), frame.look.color(Palette::ink()),
                  ChartTextAlignment::center, plan.stall->rect.center().x(),
                  plan.stall->rect.center().y() + 0.36 * frame.fontSize, frame.fontSize);
}

void drawWrap(const Frame &frame, const ChartLabelPlan &plan)
{
    if (!frame.model.wrapped || !plan.wrap)
        return;
    const SmokeChartModel::Marker &wrapped = *frame.model.wrapped;
    // Three degrees Fahrenheit as a difference, so Celsius takes only the 5/9 and no 32: about
    // 1.67. The leader thus starts the same distance above the marker in either unit.
    const double leaderOffset = frame.model.unit == TemperatureUnit::celsius ? 3.0 * 5 / 9 : 3.0;
    const double wx = frame.geometry.x(wrapped.time);
    StrokeStyle leader;
    leader.lineWidth = 1.2;
    leader.lineCap = Qt::FlatCap;
    leader.lineJoin = Qt::MiterJoin;
    leader.dashes = {2, 3};
    frame.painter.save();
    frame.painter.setPen(leader.pen(frame.look.color(Palette::ink())));
    frame.painter.drawLine(QPointF(wx, frame.geometry.y(wrapped.value + leaderOffset)), QPointF(wx, plan.wrap->rect.bottom()));
    frame.painter.restore();
    drawPlaced(frame, plan.wrap, plan.wrapText, QFont::DemiBold, Palette::ink());
}

} // namespace

void drawPlacedLabels(const Frame &frame, const ChartLabelPlan &plan)
{
    drawSpanLabels(frame, plan);
    drawStall(frame, plan);
    drawWrap(frame, plan);
    drawPlaced(frame, plan.final, plan.finalText, QFont::DemiBold, Palette::ink());
    // The plan holds only the ghost's place; its text is in the model and must exist before it is
    // dereferenced.
    if (frame.model.ghostLabel)
        drawPlaced(frame, plan.ghost, *frame.model.ghostLabel, QFont::Medium, Palette::inkSecondary());
    drawPlaced(frame, plan.grill, u"Grill"_s, QFont::Medium, Palette::inkSecondary());
}

} // namespace cinderly::chartpaint
