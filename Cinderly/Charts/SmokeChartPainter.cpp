/*
 * Paints the chart's background layers and runs the whole drawing, and works out which part of it
 * a new reading changes. A draw builds one Frame, which carries the painter, geometry, look and
 * formatter to every layer, and one label plan, which the layers with labels share so that they
 * agree on positions. Time labels are first written as text, then thinned out by their measured
 * widths. The partial redraw test paints nothing: it compares two painters' models, curves and
 * label plans and gathers the columns that differ, giving up as soon as a change could reach
 * further.
 */
#include "Cinderly/Charts/SmokeChartPainter.h"

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Analysis/ChartGrid.h"
#include "Cinderly/Analysis/ChartWindow.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Charts/LaneDrawing.h"
#include "Cinderly/Charts/SmokeChartPainting.h"
#include "Cinderly/DesignSystem/ContinuousCorners.h"
#include "Cinderly/DesignSystem/Palette.h"

#include "Platform/Int64Range.h"

#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace chartpaint {

// Built afresh for each draw, so the formatter takes the system time zone as it is at that moment.
// labelMeasure sets up its formatter in the same way, which keeps measured and drawn times alike.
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

// Starts at the rectangle's left edge and centres the text on its height: for a top of 40, a
// height of 16 and a font size of 12 the baseline is 48 + 4.32. The text is not shortened to the
// width, so the rectangle must have been measured for it.
void Frame::drawLabelText(const QRectF &rect, const QString &text, QFont::Weight weight, const QColor &color) const
{
    drawChartText(painter, text, font(weight), color, ChartTextAlignment::leading, rect.left(),
                  rect.center().y() + 0.36 * fontSize, fontSize);
}

// Call it before the label's text. The plate is slightly translucent, so a curve beneath still
// shows faintly.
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

// Spans are cut to the window. One that lies wholly outside ends up with its right edge left of
// its left one, and the width is then held at zero. Future spans are shaded more strongly.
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

// Names the actual phases, or the planned ones while there are none.
void drawLaneNamesAbove(const Frame &frame)
{
    if (!frame.metrics.namesAbove)
        return;
    const QList<LaneSegment> &lane = frame.model.actual.isEmpty() ? frame.model.plan : frame.model.actual;
    for (qsizetype i = 0; i < lane.size(); ++i) {
        const LaneSegment &segment = lane[i];
        const double x = frame.geometry.x(segment.start) + 2;
        // A name may run up to where the next one begins, and the last up to 6 points from the
        // chart's edge. Neighbours are measured against even if they are themselves left out.
        const double limit = i + 1 < lane.size() ? frame.geometry.x(lane[i + 1].start) + 2 : frame.geometry.size.width() - 6;
        const bool now = segment.state == LaneSegment::State::now;
        // Chosen before measuring, since the bold face of the current phase is usually wider.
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

// Handles three cases: plan and actual as two named rows, actual alone in its usual place without
// a row name, and plan alone. Planned times are written only in the last case.
void drawLanes(const Frame &frame)
{
    const SmokeChartModel &model = frame.model;
    const EmberChartMetrics &m = frame.metrics;
    const TimeToX x = [&frame](Date date) { return frame.geometry.x(date); };
    LaneRowStyle row;
    // Names stand either above the lanes or inside them, so they are never written twice.
    row.labels = !m.namesAbove;
    row.inset = 1.5;
    row.textPadding = m.labelPad;
    row.lineWidth = 1.5;
    // The radius and the automatic corner go together: the 0 only fills the field when no radius
    // is given, and autoCorner is then set.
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
        // Only the actual row is given the current time; the plan rows keep the default.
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
    // With the names above at baseline 22, the lane sits just below them at a fixed 31. Otherwise
    // the plan takes the place and height of the actual row.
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
    // One line of text below the lane and 4 points of air: a lane at 31 of height 15 with font
    // size 11 gives 31 + 15 + 11 + 4 = 61.
    times.baseline = planOnly.y + planOnly.height + frame.fontSize + 4;
    times.fontSize = frame.fontSize;
    times.limit = frame.geometry.plotRight();
    drawLaneTimes(frame.painter, ticks, x, times, frame.look);
}

// Every usable tick gets a line, but labelledGridLines picks which of them get a number, from the
// font's height and the lines' positions.
void drawTemperatureGrid(const Frame &frame)
{
    const EmberChartGeometry &g = frame.geometry;
    const QFont font = frame.font(QFont::Medium);
    const QColor labelColor = frame.look.color(Palette::inkSecondary());
    frame.painter.save();
    frame.painter.setPen(QPen(frame.look.color(Palette::gridFaint()), 1));
    // Cut towards zero for the label: 225.9 reads 225°.
    QList<double> lines;
    for (const double value : frame.model.yDomain.ticks) {
        // Converting a double beyond the integer's range is undefined, so such a tick is dropped
        // here, before the label's cast, and gets no line either.
        if (platform::fitsInt64(std::trunc(value)))
            lines.append(value);
    }
    const auto y = [&](double value) { return g.y(value); };
    for (const double value : lines)
        frame.painter.drawLine(QPointF(g.plotLeft(), y(value)), QPointF(g.plotRight(), y(value)));
    for (const double value : labelledGridLines(lines, QFontMetricsF(font).height(), y)) {
        // Going through an integer also loses the sign of a negative zero: -0.4 reads 0°, not -0°.
        drawChartText(frame.painter, QString::number(std::int64_t(std::trunc(value))) + u'°', font, labelColor,
                      ChartTextAlignment::trailing, g.plotLeft() - 7 * frame.k, y(value) + 0.36 * frame.fontSize, frame.fontSize, 0,
                      g.size.width());
    }
    frame.painter.restore();
}

// Ticks, labels and newDays run in parallel, and the indices that timeLabelsShown returns are
// valid in each of them.
void drawTimeLabels(const Frame &frame)
{
    const EmberChartGeometry &g = frame.geometry;
    // Narrow charts ask for a lower density of ticks, before any label is left out for want of
    // room.
    const double density = g.size.width() < 420 ? 4.2 : 6.2;
    const QList<Date> ticks = ChartWindow::timeTicks(frame.model.t0, frame.model.t1, frame.model.zone, density, 0.03);
    const QFont font = frame.font(QFont::Medium);
    const QColor color = frame.look.color(Palette::inkSecondary());
    const QList<TimeLabel> labels = timeLabels(ticks, frame.formatter, frame.model.dayReference);
    QList<bool> newDays;
    for (const TimeLabel &label : labels)
        newDays.append(label.newDay);
    // The width callback receives a date, so the label is found by looking up its tick.
    const auto width = [&](Date tick) { return chartTextWidth(font, labels[qsizetype(ticks.indexOf(tick))].text); };
    for (const qsizetype i : timeLabelsShown(g, ticks, width, newDays)) {
        const double x = g.x(ticks[i]);
        drawChartText(frame.painter, labels[i].text, font, color,
                      timeLabelTrailing(g, ticks, i) ? ChartTextAlignment::trailing : ChartTextAlignment::center, x,
                      g.plotBottom() + frame.fontSize + 7 * frame.k, frame.fontSize, 0, g.size.width());
    }
}

// The plan decides whether there is room; a label in it presupposes that model.now is set, since
// that time gives the x.
void drawNowLabel(const Frame &frame, const ChartLabelPlan &plan)
{
    if (!plan.now)
        return;
    drawChartText(frame.painter, u"Now"_s, frame.font(QFont::DemiBold), frame.look.color(Palette::inkWarm()),
                  ChartTextAlignment::center, frame.geometry.x(*frame.model.now),
                  frame.geometry.top() - 8 * frame.k, frame.fontSize);
}

} // namespace

// Both timeLabelsShown and drawTimeLabels ask this, so the space reserved for a label is the space
// it is drawn in.
bool timeLabelTrailing(const EmberChartGeometry &geometry, const QList<Date> &ticks, qsizetype index)
{
    return index + 1 == ticks.size() && geometry.x(ticks[index]) > geometry.plotRight() - 20;
}

// With a reference on Saturday evening, ticks at 22:00, 00:00 and 02:00 give a plain time, a time
// with Sunday's weekday, and a plain time again. Without a reference no label carries a day, even
// across midnight.
QList<TimeLabel> timeLabels(const QList<Date> &ticks, const models::PhaseTimeFormatter &formatter,
                            std::optional<Date> dayReference)
{
    QList<TimeLabel> labels;
    labels.reserve(ticks.size());
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        const std::int64_t at = millisecondsSince1970(ticks[i]);
        TimeLabel label{formatter.clockTime(at), false};
        if (dayReference) {
            // Each tick is compared with its direct predecessor, so only the first tick of a day
            // is marked. The ticks must therefore be in time order.
            const Date before = i == 0 ? *dayReference : ticks[i - 1];
            label.newDay = !formatter.isSameDay(at, millisecondsSince1970(before));
            if (label.newDay)
                label.text = formatter.weekdayText(at) + u' ' + label.text;
        }
        labels.append(std::move(label));
    }
    return labels;
}

// Greedy: a label once placed is never moved or removed, so the order of placing decides who wins
// a conflict.
QList<qsizetype> timeLabelsShown(const EmberChartGeometry &geometry, const QList<Date> &ticks,
                                 const std::function<qreal(Date)> &width, const QList<bool> &first)
{
    // Twelve hours is the widest step between ticks, so a long window on a narrow chart would
    // write its times over each other: a label that would come within a few points of one already
    // written is left out.
    constexpr qreal gap = 4;
    struct Extent
    {
        qreal left;
        qreal right;
    };
    // Indexed like the ticks and not in placing order, which lets a label be tested against
    // neighbours on both sides and the result come out sorted.
    QList<std::optional<Extent>> written(ticks.size());
    const auto place = [&](qsizetype i) {
        const qreal x = geometry.x(ticks[i]);
        const qreal w = width(ticks[i]);
        const qreal left = timeLabelTrailing(geometry, ticks, i) ? x - w : x - w / 2;
        const bool clear = std::none_of(written.cbegin(), written.cend(), [&](const std::optional<Extent> &other) {
            // Two ranges clash when each begins before the other's end plus the gap. After a label
            // from 100 to 130, one starting at 133 is left out and one at 134 is written.
            return other && left < other->right + gap && other->left < left + w + gap;
        });
        if (clear)
            written[i] = Extent{left, left + w};
    };
    for (const bool firstPass : {true, false}) {
        for (qsizetype i = 0; i < ticks.size(); ++i) {
            // value() gives false past the end, so with an empty `first` every tick is placed in
            // the second pass, from left to right.
            if (first.value(i) == firstPass)
                place(i);
        }
    }
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        if (written[i])
            shown.append(i);
    }
    return shown;
}

// The two callbacks hold copies of the look, font size, clock and day, not the painter, so they
// stay valid after it is gone.
ChartLabelMeasure EmberChartPainter::labelMeasure() const
{
    const double fontSize = metrics.fontSize;
    const ChartLook chartLook = look;
    const SmokeTimeText clock(models::PhaseTimeFormatter(model.zone, QTimeZone::systemTimeZone(), locale));
    return ChartLabelMeasure{
        [chartLook, fontSize](const QString &text, QFont::Weight weight) {
            // The large box only gives the text room to lie on one line; just the resulting size
            // is used.
            return QFontMetricsF(chartLook.font(fontSize, weight))
                .boundingRect(QRectF(0, 0, 2000, 200), Qt::AlignLeft | Qt::AlignTop, text)
                .size();
        },
        [clock, day = model.dayReference](Date instant) { return clock.recordingTime(instant, day); }};
}

// Computed anew at each call, so draw keeps the result and passes it on.
ChartLabelPlan EmberChartPainter::labelPlan() const
{
    return planChartLabels(EmberChartGeometry(model, metrics, size), labelMeasure());
}

namespace {

// The model without what a new reading changes in place: the curves' points, the final
// temperature (drawn only as a label, compared as one), and the legend's values and the summary,
// which the chart does not draw.
SmokeChartModel withoutCurves(const SmokeChartModel &model)
{
    // Whatever is not cleared here still takes part in the comparison and forces a full redraw
    // when it differs. Clearing another field that is drawn would need a check of its own in
    // changedChartArea.
    SmokeChartModel rest = model;
    rest.hero.clear();
    rest.grill.clear();
    // The lines stay in the list without their points, so a changed number of lines or a changed
    // colour still counts as a difference.
    for (SmokeChartModel::Series &line : rest.lines)
        line.points.clear();
    rest.final.reset();
    rest.summary.clear();
    rest.legend.clear();
    return rest;
}

// A range of x in the chart's points; empty when `from` lies right of `to`.
struct Columns
{
    // Starting inverted at infinity lets the first add() set both ends and leaves an untouched
    // range empty, with no separate flag.
    double from = qInf();
    double to = -qInf();

    void add(double left, double right)
    {
        from = std::min(from, left);
        to = std::max(to, right);
    }
};

// Adds where a curve through `after` differs from one through `before`, `margin` wider on each
// side; false when they differ from their first segments on. A point moves its neighbours'
// tangents, so the segment before the first point that changed changes too.
bool addChangedCurve(Columns &columns, const EmberChartGeometry &geometry, const QList<QPointF> &before,
                     const QList<QPointF> &after, double margin)
{
    // Equal curves add nothing and still count as a success.
    if (samePoints(before, after))
        return true;
    const qsizetype common = std::min(before.size(), after.size());
    qsizetype same = 0;
    while (same < common && before[same].x() == after[same].x() && before[same].y() == after[same].y())
        ++same;
    // The start is taken two points before the first difference, which needs at least two equal
    // points. It also means that both lists are non-empty when back() is called.
    if (same < 2)
        return false;
    // If a sixth point joins five unchanged ones, `same` is 5 and the range starts at the fourth:
    // the fifth point's tangent turns, and with it the segment leading to it.
    const double from = geometry.xForSeconds(before[same - 2].x());
    // Taking the further end also covers a curve that got shorter, whose old tail must be erased.
    // One geometry serves both lists, because the caller has already found window, metrics and
    // size equal.
    const double to = std::max(geometry.xForSeconds(before.back().x()), geometry.xForSeconds(after.back().x()));
    if (!std::isfinite(from) || !std::isfinite(to))
        return false;
    columns.add(from - margin, to + margin);
    return true;
}

// Every label of a plan with its text, in the planner's order; the wrap label is left out, since
// its leader line hangs from it.
QList<std::pair<std::optional<LabelPlacement>, QString>> placedLabels(const ChartLabelPlan &plan)
{
    // The caller compares two such lists index by index, so the order must be the same for every
    // plan. The text is there to reveal a label that stayed in place but changed its content.
    QList<std::pair<std::optional<LabelPlacement>, QString>> labels;
    labels.append({plan.now ? std::optional(LabelPlacement{*plan.now, false}) : std::nullopt, QString()});
    // The span's number stands in for its text, so a place taken over by another span counts as a
    // change.
    for (const SpanLabel &span : plan.spans)
        labels.append({span.placement, QString::number(span.span)});
    labels.append({plan.stall, QString()});
    for (const std::optional<LabelPlacement> &projection : plan.projections)
        labels.append({projection, QString()});
    labels.append({plan.final, plan.finalText});
    labels.append({plan.ghost, QString()});
    labels.append({plan.grill, QString()});
    return labels;
}

} // namespace

// There are three results: nothing means draw the whole chart, an empty rectangle means no pixel
// changed, and otherwise it is a strip of full height, since only x ranges are tracked.
std::optional<QRectF> changedChartArea(const EmberChartPainter &before, const EmberChartPainter &after)
{
    const SmokeChartModel &was = before.model;
    const SmokeChartModel &is = after.model;
    // Everything that could shift or restyle the whole chart ends the attempt here. The legend's
    // content is ignored, but not whether there is one.
    if (before.size != after.size || before.size.isEmpty() || !(before.metrics == after.metrics) || !(before.look == after.look)
        || before.locale != after.locale || !(was.yDomain == is.yDomain) || was.legend.isEmpty() != is.legend.isEmpty()
        || !(withoutCurves(was) == withoutCurves(is)))
        return std::nullopt;
    const EmberChartGeometry wasGeometry(was, before.metrics, before.size);
    const EmberChartGeometry geometry(is, after.metrics, after.size);
    const double k = after.metrics.k;
    // Another gradient top recolours the area along its whole length, not just at the new points.
    if (chartpaint::heroGradientTop(wasGeometry) != chartpaint::heroGradientTop(geometry))
        return std::nullopt;

    // Beyond a stroke's half width and its smoothing, and beyond the reach of a blur drawn at half
    // the pixels and scaled up.
    constexpr double slack = 4;
    const double lineMargin = 2 * k + slack;
    Columns columns;
    // The hero gets a wider margin than the lines because its glow spreads beyond the stroke. The
    // chain stops at the first curve that cannot be limited to a range.
    bool partial = addChangedCurve(columns, geometry, was.hero, is.hero, curveAreaReach(chartpaint::heroAreaLook(k)) + slack)
        && addChangedCurve(columns, geometry, was.grill, is.grill, lineMargin);
    // Indexing was.lines with the other's count relies on the equality of the stripped models
    // above.
    for (qsizetype i = 0; partial && i < is.lines.size(); ++i)
        partial = addChangedCurve(columns, geometry, was.lines[i].points, is.lines[i].points, lineMargin);
    if (!partial)
        return std::nullopt;

    // Labels keep clear of the curves, so a label may move or, the final one, change its text.
    const ChartLabelPlan wasPlan = before.labelPlan();
    const ChartLabelPlan plan = after.labelPlan();
    const auto wasLabels = placedLabels(wasPlan);
    const auto labels = placedLabels(plan);
    // The wrap label and the target line can change far from the new points, so any move of theirs
    // means a full redraw. A different number of labels leaves nothing to pair up.
    if (wasPlan.wrap != plan.wrap || wasPlan.wrapText != plan.wrapText || wasLabels.size() != labels.size()
        || (is.target && chartpaint::targetLineStart(wasGeometry, k, wasPlan.occupied) != chartpaint::targetLineStart(geometry, k, plan.occupied)))
        return std::nullopt;
    // A span label's text starts 16 points right of its rectangle, and a backing plate reaches
    // 4 points beyond a label.
    const double labelMargin = 16 * k + slack + 4;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        if (wasLabels[i] == labels[i])
            continue;
        // Both places count: the old one has to be erased and the new one drawn.
        for (const std::optional<LabelPlacement> &placement : {wasLabels[i].first, labels[i].first}) {
            if (placement)
                columns.add(placement->rect.left() - labelMargin, placement->rect.right() + labelMargin);
        }
    }

    // Cut to the chart: columns from 310 to 420 in a width of 400 give a strip from 310 to 400. If
    // nothing was added, the infinite ends fail the test below and the rectangle is empty.
    const double left = std::max(columns.from, 0.0);
    const double right = std::min(columns.to, after.size.width());
    return right > left ? QRectF(left, 0, right - left, after.size.height()) : QRectF();
}

// Layers are painted from back to front, so moving a call changes what covers what. The outer save
// and restore give the caller back its render hints.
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
    // Made once, before the first layer that needs it: the target line must know the labels'
    // occupied rectangles even though most of those labels are painted after it.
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
