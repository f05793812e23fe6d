#include "Cinderly/Charts/SmokeChartPainter.h"

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Analysis/ChartWindow.h"
#include "Cinderly/Charts/LaneDrawing.h"
#include "Cinderly/Charts/SmokeChartPainting.h"
#include "Cinderly/DesignSystem/ContinuousCorners.h"
#include "Cinderly/DesignSystem/Palette.h"

#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace chartpaint {

Frame::Frame(QPainter &painter, const SmokeChartModel &model, const EmberChartMetrics &metrics, QSizeF size,
             const ChartLook &look, const QLocale &locale)
    : painter(painter)
    , model(model)
    , metrics(metrics)
    , geometry(model, metrics, size)
    , look(look)
    , formatter(model.zone, QTimeZone::systemTimeZone(), locale)
    , k(metrics.k)
    , fontSize(metrics.fontSize)
{
}

QString Frame::clockText(Date instant) const
{
    return formatter.clockTime(millisecondsSince1970(instant));
}

void Frame::drawLabelText(const QRectF &rect, const QString &text, QFont::Weight weight, const QColor &color) const
{
    drawChartText(painter, text, font(weight), color, ChartTextAlignment::leading, rect.left(),
                  rect.center().y() + 0.36 * fontSize, fontSize);
}

void Frame::drawBacking(const QRectF &rect) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(continuousRoundedRect(labelBackingRect(rect), 6), look.color(Palette::plotSurface(), 0.92));
    painter.restore();
}

} // namespace chartpaint

namespace {

using chartpaint::Frame;

void drawPhaseShading(const Frame &frame)
{
    const EmberChartGeometry &g = frame.geometry;
    for (const SmokeChartModel::Span &span : frame.model.spans) {
        const double x1 = g.x(std::max(span.start, frame.model.t0));
        const double x2 = g.x(std::min(span.end, frame.model.t1));
        frame.painter.fillRect(QRectF(x1, g.top(), std::max(x2 - x1, 0.0), g.plotBottom() - g.top()),
                               frame.look.color(Palette::ink(), span.future ? 0.055 : 0.03));
    }
}

void drawLaneNamesAbove(const Frame &frame)
{
    if (!frame.metrics.namesAbove)
        return;
    const QList<LaneSegment> &lane = frame.model.actual.isEmpty() ? frame.model.plan : frame.model.actual;
    for (qsizetype i = 0; i < lane.size(); ++i) {
        const LaneSegment &segment = lane[i];
        const double x = frame.geometry.x(segment.start) + 2;
        const double limit = i + 1 < lane.size() ? frame.geometry.x(lane[i + 1].start) + 2 : frame.geometry.size.width() - 6;
        const bool now = segment.state == LaneSegment::State::now;
        const QFont font = frame.font(now ? QFont::Bold : QFont::Medium);
        // A name that does not fit is left out, never shortened.
        if (x + chartTextWidth(font, segment.name) + 5 <= limit) {
            drawChartText(frame.painter, segment.name, font, frame.look.color(now ? Palette::ink() : Palette::inkSecondary()),
                          ChartTextAlignment::leading, x, 22, frame.fontSize);
        }
    }
}

void drawRowName(const Frame &frame, const QString &name, double y, double height)
{
    drawChartText(frame.painter, name, frame.font(QFont::Medium), frame.look.color(Palette::inkSecondary()),
                  ChartTextAlignment::leading, frame.metrics.gutterX, y + height / 2 + 0.36 * frame.fontSize, frame.fontSize);
}

void drawLanes(const Frame &frame)
{
    const SmokeChartModel &model = frame.model;
    const EmberChartMetrics &m = frame.metrics;
    const TimeToX x = [&frame](Date date) { return frame.geometry.x(date); };
    LaneRowStyle row;
    row.labels = !m.namesAbove;
    row.inset = 1.5;
    row.textPadding = m.labelPad;
    row.lineWidth = 1.5;
    row.cornerRadius = m.laneRadius.value_or(0);
    row.autoCorner = !m.laneRadius;
    row.nowInner = true;

    if (!model.actual.isEmpty()) {
        if (!model.plan.isEmpty()) {
            drawRowName(frame, u"Plan"_s, m.planY, m.planHeight);
            LaneRowStyle planRow = row;
            planRow.y = m.planY;
            planRow.height = m.planHeight;
            planRow.fontSize = m.planFont;
            drawLaneRow(frame.painter, model.plan, x, planRow, frame.look);
            drawRowName(frame, u"Actual"_s, m.actualY, m.actualHeight);
        }
        LaneRowStyle actualRow = row;
        actualRow.now = model.now;
        actualRow.y = m.actualY;
        actualRow.height = m.actualHeight;
        actualRow.fontSize = m.laneFont;
        drawLaneRow(frame.painter, model.actual, x, actualRow, frame.look);
        return;
    }
    if (model.plan.isEmpty())
        return;
    LaneRowStyle planOnly = row;
    planOnly.y = m.namesAbove ? 31 : m.actualY;
    planOnly.height = m.namesAbove ? 15 : m.actualHeight;
    planOnly.fontSize = m.laneFont;
    drawLaneRow(frame.painter, model.plan, x, planOnly, frame.look);
    if (model.planTimes.isEmpty())
        return;
    QList<LaneTick> ticks;
    for (const Date planned : model.planTimes)
        ticks.append({planned, frame.clockText(planned)});
    LaneTimesStyle times;
    times.baseline = planOnly.y + planOnly.height + frame.fontSize + 4;
    times.fontSize = frame.fontSize;
    times.limit = frame.geometry.plotRight();
    drawLaneTimes(frame.painter, ticks, x, times, frame.look);
}

void drawTemperatureGrid(const Frame &frame)
{
    const EmberChartGeometry &g = frame.geometry;
    const QFont font = frame.font(QFont::Medium);
    const QColor labelColor = frame.look.color(Palette::inkSecondary());
    frame.painter.save();
    frame.painter.setPen(QPen(frame.look.color(Palette::gridFaint()), 1));
    for (const double value : frame.model.yDomain.ticks) {
        // Cut towards zero for the label: 225.9 reads 225°.
        if (!std::isfinite(value) || std::abs(value) > double(std::numeric_limits<std::int64_t>::max() / 2))
            continue;
        const double y = g.y(value);
        frame.painter.drawLine(QPointF(g.plotLeft(), y), QPointF(g.plotRight(), y));
        drawChartText(frame.painter, QString::number(std::int64_t(std::trunc(value))) + u'°', font, labelColor,
                      ChartTextAlignment::trailing, g.plotLeft() - 7 * frame.k, y + 0.36 * frame.fontSize, frame.fontSize);
    }
    frame.painter.restore();
}

void drawTimeLabels(const Frame &frame)
{
    const EmberChartGeometry &g = frame.geometry;
    const double density = g.size.width() < 420 ? 4.2 : 6.2;
    const QList<Date> ticks = ChartWindow::timeTicks(frame.model.t0, frame.model.t1, frame.model.zone, density, 0.03);
    const QFont font = frame.font(QFont::Medium);
    const QColor color = frame.look.color(Palette::inkSecondary());
    const QList<qsizetype> shown = timeLabelsShown(g, ticks, [&](Date tick) { return chartTextWidth(font, frame.clockText(tick)); });
    for (const qsizetype i : shown) {
        const double x = g.x(ticks[i]);
        drawChartText(frame.painter, frame.clockText(ticks[i]), font, color,
                      timeLabelTrailing(g, ticks, i) ? ChartTextAlignment::trailing : ChartTextAlignment::center, x,
                      g.plotBottom() + frame.fontSize + 7 * frame.k, frame.fontSize);
    }
}

void drawNowLabel(const Frame &frame, const ChartLabelPlan &plan)
{
    if (!plan.now)
        return;
    drawChartText(frame.painter, u"Now"_s, frame.font(QFont::DemiBold), frame.look.color(Palette::inkWarm()),
                  ChartTextAlignment::center, frame.geometry.x(*frame.model.now),
                  frame.geometry.top() - 8 * frame.k, frame.fontSize);
}

} // namespace

bool timeLabelTrailing(const EmberChartGeometry &geometry, const QList<Date> &ticks, qsizetype index)
{
    return index + 1 == ticks.size() && geometry.x(ticks[index]) > geometry.plotRight() - 20;
}

QList<qsizetype> timeLabelsShown(const EmberChartGeometry &geometry, const QList<Date> &ticks,
                                 const std::function<qreal(Date)> &width)
{
    // Twelve hours is the widest step between ticks, so a long window on a narrow chart would
    // write its times over each other: a label that would come within a few points of the one
    // before it is left out.
    constexpr qreal gap = 4;
    QList<qsizetype> shown;
    qreal previousRight = -std::numeric_limits<qreal>::infinity();
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        const qreal x = geometry.x(ticks[i]);
        const qreal w = width(ticks[i]);
        const qreal left = timeLabelTrailing(geometry, ticks, i) ? x - w : x - w / 2;
        if (left < previousRight + gap)
            continue;
        shown.append(i);
        previousRight = left + w;
    }
    return shown;
}

ChartLabelMeasure EmberChartPainter::labelMeasure() const
{
    const double fontSize = metrics.fontSize;
    const ChartLook chartLook = look;
    const models::PhaseTimeFormatter formatter(model.zone, QTimeZone::systemTimeZone(), locale);
    return ChartLabelMeasure{
        [chartLook, fontSize](const QString &text, QFont::Weight weight) {
            return QFontMetricsF(chartLook.font(fontSize, weight))
                .boundingRect(QRectF(0, 0, 2000, 200), Qt::AlignLeft | Qt::AlignTop, text)
                .size();
        },
        [formatter](Date instant) { return formatter.clockTime(millisecondsSince1970(instant)); }};
}

ChartLabelPlan EmberChartPainter::labelPlan() const
{
    return planChartLabels(EmberChartGeometry(model, metrics, size), labelMeasure());
}

void EmberChartPainter::draw(QPainter &painter) const
{
    if (size.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const Frame frame(painter, model, metrics, size, look, locale);
    drawPhaseShading(frame);
    drawLaneNamesAbove(frame);
    drawLanes(frame);
    drawTemperatureGrid(frame);
    drawTimeLabels(frame);
    const ChartLabelPlan plan = labelPlan();
    drawNowLabel(frame, plan);
    chartpaint::drawTargetLine(frame, plan.occupied);
    chartpaint::drawGhostCurve(frame);
    chartpaint::drawCurveLayer(frame);
    chartpaint::drawProjections(frame, plan);
    chartpaint::drawPlacedLabels(frame, plan);
    chartpaint::drawPins(frame);
    chartpaint::drawNowLine(frame);
    if (frame.geometry.showsLegendBand())
        chartpaint::drawKeyBand(frame);
    painter.restore();
}

} // namespace cinderly
