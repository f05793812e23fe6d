/*
 * Chooses a rectangle for each chart annotation by turning model positions into candidate lists
 * and handing them to placeLabel(). One LabelPlanner carries the growing plan through a method per
 * label kind. Each rectangle taken joins plan.occupied, so the methods called earlier get first
 * choice and the later ones work around them. Offsets scale with k or the label line height, apart
 * from a few fixed margins.
 */
#include "Cinderly/Charts/ChartLabelPlan.h"

#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Charts/ChartMetrics.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// How far above a temperature some labels sit, in degrees Fahrenheit.
constexpr double wrapLabelOffsetF = 53;
constexpr double finalLabelOffsetF = 11;
constexpr double grillLabelOffsetF = 10;

// Converts a temperature difference, not a reading, so the 32 degree shift is left out: 53 °F
// becomes about 29.4 °C.
double unitOffset(const SmokeChartModel &model, double fahrenheitDegrees)
{
    return model.unit == TemperatureUnit::celsius ? fahrenheitDegrees * 5 / 9 : fahrenheitDegrees;
}

// Built by aggregate initialisation in planChartLabels(), so the field order must match the braces
// there; k and lh are both double, and swapping them would still compile. The references only need
// to last for that one call.
struct LabelPlanner
{
    const EmberChartGeometry &geometry;
    const ChartLabelMeasure &measure;
    const SmokeChartModel &model;
    const EmberChartMetrics &metrics;
    double k;
    double lh;
    ChartLabelPlan plan;

    // Calling this reserves space as a side effect: the rectangle it returns has already joined
    // plan.occupied.
    std::optional<LabelPlacement> place(const QList<QRectF> &candidates)
    {
        return placeLabel(candidates, plan.occupied, plan.obstacles, geometry.size.width());
    }

    // Must run before the first place() call, since labels placed earlier would be tested against
    // no curves at all.
    void obstacles()
    {
        plan.obstacles.curves.append(geometry.screenPoints(model.grill));
        plan.obstacles.curves.append(geometry.screenPoints(model.ghost));
        for (const SmokeChartModel::Series &line : model.lines)
            plan.obstacles.curves.append(geometry.screenPoints(line.points));
        plan.obstacles.hero = geometry.screenPoints(model.hero);
    }

    void now()
    {
        if (!model.now || (model.plan.isEmpty() && model.actual.isEmpty()))
            return;
        // A smoke that ended while its cook records on: now lies past the chart, and so would its label.
        if (*model.now < model.t0 || *model.now > model.t1)
            return;
        // This label takes its place directly, without candidates or clearance tests, and the
        // others then avoid it. Its middle lies above the plot top: with top 40, k 1 and font size
        // 10 it is 40 - 8 - 3.55 = 28.45.
        const QSizeF size = measure.size(u"Now"_s, QFont::DemiBold);
        const double centreY = geometry.top() - 8 * k - 0.355 * metrics.fontSize;
        const QRectF rect(geometry.x(*model.now) - size.width() / 2, centreY - size.height() / 2, size.width(), size.height());
        plan.now = rect;
        plan.occupied.append(rect);
    }

    void spans()
    {
        if (metrics.namesAbove || model.spans.size() < 2)
            return;
        for (qsizetype i = 0; i < model.spans.size(); ++i) {
            const SmokeChartModel::Span &span = model.spans[i];
            // A span that began before the window is labelled from the window's left edge.
            double ax = geometry.x(std::max(span.start, model.t0)) + 6 * k;
            if (span.position == 0) {
                std::optional<Date> rampEnd = model.rampEnd;
                // The name at position 0 starts after the ramp. When the model gives no ramp end,
                // the end of the first planned segment stands in, then that of the first actual
                // one.
                if (!rampEnd && !model.plan.isEmpty())
                    rampEnd = model.plan.front().end;
                if (!rampEnd && !model.actual.isEmpty())
                    rampEnd = model.actual.front().end;
                if (rampEnd)
                    ax = std::max(ax, geometry.x(*rampEnd) + 6 * k);
            }
            const double width = 16 * k + measure.width(span.name, QFont::Medium);
            // A name may overhang the end of its span by less than 80k, but must end before the
            // plot's right edge. With k 1, a span ending at 200 and a plot edge at 500, the limit
            // is 280: a 76 wide name starting at 190 ends at 266 and fits, while the next column,
            // ending at 326, is dropped.
            const double rightLimit = std::min(geometry.x(std::min(span.end, model.t1)) + 80 * k, geometry.plotRight());
            QList<QRectF> candidates;
            // All columns of a row are offered before the next row down, so names stay near the
            // top while there is room beside them.
            for (const double row : {0.0, 1.4 * lh, 2.8 * lh}) {
                for (const double column : {0.0, 60 * k, 120 * k}) {
                    const QRectF rect(ax + column, geometry.top() + 6 * k + row, width, lh);
                    if (rect.right() < rightLimit)
                        candidates.append(rect);
                }
            }
            // A span without room gets no entry, so the stored index, not the position in
            // plan.spans, tells which span a label belongs to.
            if (const std::optional<LabelPlacement> placement = place(candidates))
                plan.spans.append(SpanLabel{i, *placement});
        }
    }

    void stall()
    {
        if (!model.stall)
            return;
        const double x1 = geometry.x(model.stall->start);
        const double x2 = geometry.x(model.stall->end);
        const double sy = geometry.y(model.stall->value) - 3 * k;
        const double width = measure.width(model.stall->label, QFont::DemiBold);
        double bx = (x1 + x2) / 2 - width / 2;
        bx = std::max(bx, metrics.left + 4 * k);
        // The right limit is applied last and wins when the caption is wider than the plot. The
        // rectangle then starts left of the plot, and the filter below drops it.
        bx = std::min(bx, geometry.plotRight() - width);
        const QRectF rect(bx, sy - 4 * k - lh, width, lh);
        QList<QRectF> candidates;
        for (const QRectF &candidate : {rect, rect.translated(30 * k, 0), rect.translated(-30 * k, 0), rect.translated(0, -lh)}) {
            if (candidate.left() >= metrics.left)
                candidates.append(candidate);
        }
        plan.stall = place(candidates);
    }

    void projections()
    {
        for (qsizetype i = 0; i < model.projections.size(); ++i) {
            const QList<QPointF> &points = model.projections[i].points;
            if (points.size() != 2) {
                // The empty entry keeps plan.projections[i] in step with model.projections[i];
                // without it later labels would move to the wrong line.
                plan.projections.append(std::nullopt);
                continue;
            }
            const QPointF p0 = geometry.point(points[0]);
            const QPointF p1 = geometry.point(points[1]);
            // With fewer labels than projections this gives an empty text instead of reading out
            // of range.
            const QString text = model.projectionLabels.value(i);
            const double width = measure.width(text, i == 0 ? QFont::DemiBold : QFont::Medium);
            plan.projections.append(place({
                QRectF(p0.x() + 6 * k, p1.y() - 4 * k - lh, width, lh),
                QRectF(p0.x() + 6 * k, p0.y() + 10 * k, width, lh),
                QRectF(p1.x() - 4 * k - width, p1.y() - 6 * k - lh, width, lh),
                QRectF(p1.x() + 6 * k, p1.y() + 8 * k, width, lh),
                QRectF(p0.x() + 6 * k, p0.y() + 10 * k + lh, width, lh),
            }));
        }
    }

    void wrap()
    {
        if (!model.wrapped)
            return;
        // Set before the placement, so the text is filled even when no candidate finds room.
        plan.wrapText = wrapLabelText(model.wrapped->value);
        const double wx = geometry.x(model.wrapped->time);
        const double width = measure.width(plan.wrapText, QFont::DemiBold);
        // Near the right edge the label is pulled back over the wrap line. In a drawing 400 wide
        // with k 1, a 90 wide text and the wrap at 330, it starts at min(335, 306) = 306.
        const double lx = std::min(wx + 5 * k, geometry.size.width() - 4 - width);
        // The offset is added to the temperature before the conversion to a screen position, so
        // the gap follows the axis scale: a wrap at 160 °F is labelled around the 213 °F level.
        const double ly = geometry.y(model.wrapped->value + unitOffset(model, wrapLabelOffsetF)) - 0.75 * lh;
        const QRectF rect(lx, ly, width, lh);
        // The last candidate changes sides and ends 5k left of the wrap time.
        plan.wrap = place({rect, rect.translated(0, -0.6 * lh), rect.translated(0, 0.6 * lh), QRectF(wx - 5 * k - width, ly, width, lh)});
    }

    // The name is legal because C++ gives final its special meaning only in certain positions of a
    // declaration.
    void final()
    {
        if (!model.final || metrics.namesAbove)
            return;
        plan.finalText = finalLabelText(model.final->value, measure.clockText(model.final->time));
        const double width = measure.width(plan.finalText, QFont::DemiBold);
        double fx = geometry.x(model.final->time) + 5 * k;
        const double fy = geometry.y(model.final->value + unitOffset(model, finalLabelOffsetF)) - lh;
        // Text that would come too close to the plot's right edge moves to the left of the point.
        // With k 1, the edge at 400, the point at 330 and a width of 80, 335 + 80 exceeds 398, so
        // it starts at 245.
        if (fx + width > geometry.plotRight() - 2)
            fx = geometry.x(model.final->time) - 5 * k - width;
        const QRectF rect(fx, fy, width, lh);
        plan.final = place({rect, rect.translated(0, -lh)});
    }

    void ghost()
    {
        if (!model.ghostLabel || model.ghost.size() < 3 || metrics.namesAbove)
            return;
        // Without a stall the anchor is the point three tenths into the list, in integer
        // arithmetic: index 0 of 3 points, 6 of 20. The label keeps the anchor's x and borrows
        // only its height from the nearest ghost point.
        const double anchor = model.stall ? chartSeconds(model.stall->start) : model.ghost[3 * model.ghost.size() / 10].x();
        const std::optional<QPointF> nearest = nearestPoint(model.ghost, anchor);
        const double value = nearest ? nearest->y() : model.ghost.front().y();
        const double gx = geometry.xForSeconds(anchor);
        const double gy = geometry.y(value);
        const double width = measure.width(*model.ghostLabel, QFont::Medium);
        const QRectF rect(gx - 8 * k, gy + 12 * k, width, lh);
        plan.ghost = place({rect, rect.translated(0, 8 * k), rect.translated(50 * k, 0)});
    }

    void grill()
    {
        if (!metrics.grillLabel || model.grill.isEmpty())
            return;
        // The peak of the whole curve sets the height, so one label height suits every candidate
        // position along it.
        double highest = model.grill.front().y();
        for (const QPointF &point : model.grill)
            highest = std::max(highest, point.y());
        const double ex = geometry.xForSeconds(model.grill.back().x());
        const double width = measure.width(u"Grill"_s, QFont::Medium);
        const double ly = geometry.y(highest + unitOffset(model, grillLabelOffsetF)) - lh;
        QList<QRectF> candidates;
        // The positions step left from the curve's end, nearest first. With k 1, the end at 200
        // and metrics.left at 50, the left edges 160, 110 and 60 are offered and the rest are
        // dropped.
        for (const int offset : {40, 90, 140, 190, 240, 290}) {
            if (ex - offset * k > metrics.left)
                candidates.append(QRectF(ex - offset * k, ly, width, lh));
        }
        plan.grill = place(candidates);
    }
};

} // namespace

ChartLabelPlan planChartLabels(const EmberChartGeometry &geometry, const ChartLabelMeasure &measure)
{
    // The geometry's model pointer is dereferenced without a test, so it must be set.
    LabelPlanner planner{geometry, measure, *geometry.model, geometry.metrics, geometry.metrics.k,
                         chartLabelLineHeight(geometry.metrics.fontSize), {}};
    planner.obstacles();
    planner.now();
    planner.spans();
    planner.stall();
    planner.projections();
    planner.wrap();
    planner.final();
    planner.ghost();
    planner.grill();
    // A member of a local object is not moved implicitly on return; without std::move the lists
    // would be copied.
    return std::move(planner.plan);
}

std::optional<QString> wholeDegreesText(double temperature)
{
    // The temperature is already in the display unit, so the fixed unit keeps a Celsius value from
    // being converted again: 71.6 reads 72°.
    const std::optional<std::int64_t> whole = displayDegrees(temperature, TemperatureUnit::fahrenheit);
    if (!whole)
        return std::nullopt;
    return QString::number(*whole) + u'°';
}

QString wrapLabelText(double temperature)
{
    return u"Wrapped at "_s + wholeDegreesText(temperature).value_or(u"—"_s);
}

QString finalLabelText(double temperature, const QString &clockText)
{
    // A temperature that is not finite turns into a dash and keeps the rest of the text, as in "—
    // at 6:40 PM".
    return wholeDegreesText(temperature).value_or(u"—"_s) + u" at "_s + clockText;
}

} // namespace cinderly
