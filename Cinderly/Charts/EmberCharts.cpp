/*
 * Draws the small charts: plan bar, curve and lane thumbnails, log strip and sparkline. Each maps
 * its times and temperatures to points with a scale of its own, then leaves the drawing to the
 * shared curve and lane helpers. The thumbnails and the strip use fixed temperature scales, so
 * their curves can be compared with one another, while the sparkline fits its scale to the visible
 * values. A mapping that yields fewer than two points means there is no curve to draw.
 */
#include "Cinderly/Charts/EmberCharts.h"

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Analysis/CurveStroke.h"
#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/DesignSystem/Palette.h"

#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"

#include <QtCore/qstringlist.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Drawn scales of the small curves: 20 °F at the bottom.
constexpr double thumbLow = 20;

qreal msSince1970(Date date)
{
    return qreal(millisecondsSince1970(date));
}

// The highest point on screen has the smallest y. The list must not be empty, since the iterator
// is dereferenced unchecked; the callers pass at least two points.
qreal highestY(const QList<QPointF> &points)
{
    return std::min_element(points.cbegin(), points.cend(), [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); })->y();
}

void fillThumbCurve(QPainter &painter, const QList<QPointF> &points, qreal areaBottom, CurveAreaLook look)
{
    const QPainterPath curve = monotoneCurvePath(points);
    // The look is a copy, so these two values replace whatever the caller set without reaching
    // back to it. The gradient starts 20 points above the curve's peak.
    look.gradientTop = highestY(points) - 20;
    look.gradientBottom = areaBottom;
    fillCurveArea(painter, curve, areaUnder(curve, points, areaBottom), look);
}

QPen dots(const QColor &color, qreal width, qreal gap)
{
    StrokeStyle style;
    style.lineWidth = width;
    style.lineCap = Qt::RoundCap;
    // A dash of almost no length shows as little more than its two round caps, which makes a dot
    // as wide as the line.
    style.dashes = {0.01, gap};
    return style.pen(color);
}

models::PhaseTimeFormatter planFormatter(const QTimeZone &zone, const QLocale &locale)
{
    return models::PhaseTimeFormatter(zone, QTimeZone::systemTimeZone(), locale);
}

} // namespace

// Picks evenly spaced indexes and always ends on the last one, so a thinned curve still reaches
// the newest point. 200 points with a divisor of 80 give a step of 2: 0, 2 and so on to 198, then
// 199, 101 in total. The last index comes twice when the loop has already reached it: a count of 5
// gives 0, 1, 2, 3, 4, 4. The divisor must be above zero.
QList<qsizetype> thinnedIndexes(qsizetype count, qsizetype divisor)
{
    QList<qsizetype> indexes;
    if (count <= 0)
        return indexes;
    const qsizetype step = count >= divisor ? count / divisor : 1;
    for (qsizetype i = 0; i < count; i += step)
        indexes.append(i);
    indexes.append(count - 1);
    return indexes;
}

QList<LaneSegment> PlanBar::segments() const
{
    QList<LaneSegment> lane;
    for (const PhaseTiming &timing : schedule.phases) {
        LaneSegment segment;
        segment.name = timing.phase.name;
        segment.start = timing.plannedStart;
        segment.end = timing.plannedEnd;
        segment.state = LaneSegment::State::plan;
        segment.preferred = {timing.phase.name + u" · "_s + compactDurationText(timing.phase.plannedDuration)};
        segment.quiet = timing.phase.kind == PhaseKind::preheat;
        lane.append(segment);
    }
    return lane;
}

QList<LaneTick> PlanBar::ticks(const QLocale &locale) const
{
    const models::PhaseTimeFormatter clock = planFormatter(zone, locale);
    QList<LaneTick> ticks;
    // Begins at the second phase: the ticks mark the changes between phases, and the bar's own
    // start gets none.
    for (qsizetype i = 1; i < schedule.phases.size(); ++i) {
        const Date start = schedule.phases[i].plannedStart;
        ticks.append({start, clock.clockTime(millisecondsSince1970(start))});
    }
    return ticks;
}

QString PlanBar::accessibilityLabel(const QLocale &locale) const
{
    const models::PhaseTimeFormatter clock = planFormatter(zone, locale);
    QStringList phases;
    for (const PhaseTiming &timing : schedule.phases) {
        phases.append(timing.phase.name + u", "_s + spokenDuration(timing.phase.plannedDuration) + u", starts "_s
                      + clock.clockTime(millisecondsSince1970(timing.plannedStart)));
    }
    return phases.join(u". "_s);
}

// Spans the first phase's start to the last phase's end, so the phases must be in time order;
// without phases the schedule's own times serve. The span is at least one minute, which avoids
// dividing by zero. Over a four-hour plan 200 points wide, one hour takes 50 points. The returned
// function holds copies and does not depend on the bar afterwards.
TimeToX PlanBar::x(qreal width) const
{
    const Date start = schedule.phases.isEmpty() ? schedule.plannedStart : schedule.phases.front().plannedStart;
    const Date end = schedule.phases.isEmpty() ? schedule.plannedEnd : schedule.phases.back().plannedEnd;
    const qreal total = std::max<qreal>(qreal((end - start).count()), 60'000);
    return [start, total, width](Date t) { return qreal((t - start).count()) / total * width; };
}

void PlanBar::draw(QPainter &painter, QSizeF size, const ChartLook &look, const QLocale &locale) const
{
    const TimeToX toX = x(size.width());
    LaneRowStyle row;
    row.labels = true;
    row.y = 0;
    row.height = height;
    row.fontSize = 11;
    row.inset = 1.5;
    row.textPadding = 6;
    row.lineWidth = 1.5;
    row.cornerRadius = 6;
    drawLaneRow(painter, segments(), toX, row, look);
    if (!showsTimes)
        return;
    LaneTimesStyle times;
    times.trailing = serveLabel;
    // The times stand below the lane, so the drawing needs more room than the lane's height when
    // they are shown.
    times.baseline = height + 17;
    times.fontSize = 11;
    times.limit = size.width();
    times.trailingX = size.width();
    drawLaneTimes(painter, ticks(locale), toX, times, look);
}

QList<QPointF> CurveThumb::mapped(QSizeF size) const
{
    QList<QPointF> drawn;
    if (points.size() < 2)
        return drawn;
    const qreal first = points.front().x();
    const qreal last = points.back().x();
    const qreal span = last - first;
    // Without a fixed start or end the window leaves 3 % of the curve's span free before it and 5
    // % after it. A curve of 100 minutes gets a window of 108, with its first point at 3 and its
    // last at 103.
    const qreal lo = start ? msSince1970(*start) : first - 0.03 * span;
    const qreal hi = end ? msSince1970(*end) : last + 0.05 * span;
    const qreal total = std::max<qreal>(hi - lo, 60'000);
    for (const qsizetype i : thinnedIndexes(points.size(), 80)) {
        const QPointF &point = points[i];
        // 20 degrees lies on the bottom edge and 225 on the top edge; hotter points get a negative
        // y instead of being clamped.
        drawn.append(QPointF((point.x() - lo) / total * size.width(), (1 - (point.y() - thumbLow) / 205) * size.height()));
    }
    return drawn;
}

void CurveThumb::draw(QPainter &painter, QSizeF size, const ChartLook &look) const
{
    const QList<QPointF> drawn = mapped(size);
    if (drawn.size() < 2)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    CurveAreaLook area;
    area.opacity = dimmed ? 0.42 : 1;
    area.saturation = dimmed ? 0.3 : 1;
    area.weight = 0.09;
    area.highlightOpacity = 0.3;
    // The area closes, and its gradient ends, 40 points below the drawing's lower edge.
    fillThumbCurve(painter, drawn, size.height() + 40, area);
    if (dot && !dimmed) {
        // Filled as a polygon within a tenth of a device pixel of the circle, as the curve is:
        // Qt's own cutting of an ellipse cost a tenth of the thumbnail.
        QPainterPath dotPath;
        // The centre stays 4.2 points from the right edge, so a dot of radius 3.2 keeps one point
        // clear there.
        dotPath.addEllipse(QPointF(std::min(drawn.last().x(), size.width() - 4.2), drawn.last().y()), 3.2, 3.2);
        // The square root of the determinant is the transform's overall scale: doubling both axes
        // gives a determinant of 4 and a scale of 2. The flattening needs it to judge its
        // tolerance in device pixels.
        const qreal pixelsPerPoint = painter.device()->devicePixelRatioF() * std::sqrt(std::abs(painter.transform().determinant()));
        painter.fillPath(flattenedPath(dotPath, pixelsPerPoint), look.color(Palette::inkWarm()));
    }
    painter.restore();
}

QList<QPointF> GhostThumb::mapped(QSizeF size) const
{
    QList<QPointF> drawn;
    // The times must also advance, because their difference is the divisor below.
    if (points.size() < 2 || !(points.front().x() < points.back().x()))
        return drawn;
    const qreal x0 = points.front().x();
    const qreal x1 = points.back().x();
    for (const QPointF &point : points) {
        // Leaves 3 points free at the sides and 4 above and below: 20 degrees lands at the height
        // minus 4, 225 degrees at 4.
        drawn.append(QPointF(3 + (point.x() - x0) / (x1 - x0) * (size.width() - 6),
                             (size.height() - 4) - (point.y() - thumbLow) / 205 * (size.height() - 8)));
    }
    return drawn;
}

void GhostThumb::draw(QPainter &painter, QSizeF size, const ChartLook &look) const
{
    const QList<QPointF> drawn = mapped(size);
    if (drawn.size() < 2)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    strokeCurve(painter, monotoneCurvePath(drawn), dots(look.color(Palette::seriesRed(), 0.9), dotWidth, gap));
    painter.restore();
}

void LaneThumb::draw(QPainter &painter, QSizeF size, const ChartLook &look) const
{
    const qreal total = std::max<qreal>(qreal((end - start).count()), 60'000);
    const Date from = start;
    const qreal width = size.width();
    // Keeps 2 points free at either end, with the same one-minute minimum span as the plan bar.
    const TimeToX x = [from, total, width](Date t) { return 2 + qreal((t - from).count()) / total * (width - 4); };
    LaneRowStyle row;
    row.labels = false;
    row.now = now;
    row.y = (size.height() - laneHeight) / 2;
    row.height = laneHeight;
    row.inset = 1;
    row.lineWidth = 1.5;
    row.cornerRadius = 4;
    row.nowInner = true;
    drawLaneRow(painter, segments, x, row, look);
}

// Hours of the vertical guides, every fourth one strictly inside the strip: 12 hours give 4 and 8,
// while 4 hours or fewer give none. The cap of 1000 ends the loop even for an endless number of
// hours.
QList<double> LogStrip::guideHours() const
{
    QList<double> guides;
    // The local list hides the member flag of the same name, hence this->.
    if (!this->guides || !(hours > 4))
        return guides;
    for (double h = 4; h < hours && guides.size() < 1000; h += 4)
        guides.append(h);
    return guides;
}

void LogStrip::draw(QPainter &painter, QSizeF size, const ChartLook &look) const
{
    const qreal width = size.width();
    const qreal height = size.height();
    // A strip covers at least one hour, so zero hours cannot become a divisor and a very short
    // smoke is not stretched to the full width.
    const double scale = std::max(hours, 1.0);
    const auto x = [scale, width](double h) { return h / scale * width; };
    const qreal baseline = height - 3;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(look.color(Palette::gridFaint()), 1));
    for (const double h : guideHours())
        painter.drawLine(QPointF(x(h), 2), QPointF(x(h), baseline));
    const qreal endX = std::min(width, x(duration));
    painter.setPen(QPen(look.color(Palette::inkSecondary(), 0.45), 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(0, baseline), QPointF(endX, baseline));
    // The curve takes precedence, and the phases are drawn just when there are too few points. The
    // points' x is in hours here, unlike the milliseconds of the other curves, and the scale puts
    // 20 degrees at the height minus 4 and 215 at the top.
    if (points.size() >= 2) {
        QList<QPointF> drawn;
        for (const QPointF &point : points)
            drawn.append(QPointF(x(point.x()), (1 - (point.y() - thumbLow) / 195) * (height - 4)));
        CurveAreaLook area;
        area.weight = 0.08;
        area.highlightOpacity = 0.3;
        fillThumbCurve(painter, drawn, height - 3.5, area);
    } else if (phaseStart && !phases.isEmpty()) {
        const Date hourZero = *phaseStart;
        LaneRowStyle row;
        row.labels = false;
        row.y = baseline - 18;
        row.height = 15;
        row.inset = 0.8;
        row.lineWidth = 1.5;
        row.cornerRadius = 3;
        // Phases carry dates, so they are first turned into hours since phaseStart to share the
        // strip's scale.
        drawLaneRow(painter, phases, [&](Date t) { return x(double((t - hourZero).count()) / 3'600'000); }, row, look);
    }
    painter.setPen(QPen(look.color(Palette::inkSecondary()), 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(endX, baseline - 9), QPointF(endX, baseline + 1.5));
    painter.restore();
}

// Computes the curve and the projection's end without painting. The result stays empty when fewer
// than two countable readings fall inside the window.
Sparkline::Layout Sparkline::layout(QSizeF size) const
{
    Layout layout;
    // The window ends at the later of now and the last reading, so a reading stamped ahead of the
    // clock is still shown.
    const qreal end = std::max(points.isEmpty() ? msSince1970(now) : points.back().x(), msSince1970(now));
    const qreal windowMs = window * 1000;
    const qreal start = end - windowMs;
    const qreal right = eta ? std::max(end, msSince1970(*eta)) : end;
    // A later ETA extends the axis, and 4 % of the window stays free at the right. With a window
    // of 60 minutes and an ETA 30 minutes ahead the span is 92.4 minutes, which puts the present
    // at about 65 % of the width.
    const qreal span = right + 0.04 * windowMs - start;
    QList<QPointF> visible;
    for (const QPointF &point : points) {
        // A value that a read-out shows as a dash would leave the real ones without a scale.
        if (point.x() >= start && countedTemperature(point.y()))
            visible.append(point);
    }
    if (visible.size() < 2 || !(span > 0))
        return layout;
    qreal lowest = visible.front().y();
    qreal highest = lowest;
    for (const QPointF &point : std::as_const(visible)) {
        lowest = std::min(lowest, point.y());
        highest = std::max(highest, point.y());
    }
    const std::optional<double> shownTarget = countedTemperature(target);
    // The target joins the scale so that the projection's end stays inside the drawing.
    if (shownTarget && *shownTarget > 0) {
        lowest = std::min(lowest, *shownTarget);
        highest = std::max(highest, *shownTarget);
    }
    // Leaves 25 degrees below the lowest value and 8 above the highest. Values from 150 to 203
    // give a lower end of 125 and a range of 86, so at a height of 40 the highest lies at about
    // 7.3 and the lowest at about 29.5.
    const qreal lo = lowest - 25;
    const qreal range = std::max<qreal>(highest + 8 - lo, 1);
    const auto x = [&](qreal t) { return (t - start) / span * size.width(); };
    const auto y = [&](qreal v) { return (1 - (v - lo) / range) * (size.height() - 4) + 4; };
    // Thinned only after the scale is settled, so a peak that is skipped here still counts towards
    // the range.
    for (const qsizetype i : thinnedIndexes(visible.size(), 60))
        layout.curve.append(QPointF(x(visible[i].x()), y(visible[i].y())));
    if (shownTarget && eta)
        layout.projectionEnd = QPointF(x(msSince1970(*eta)), y(*shownTarget));
    return layout;
}

void Sparkline::draw(QPainter &painter, QSizeF size, const ChartLook &look) const
{
    const Layout drawn = layout(size);
    if (drawn.curve.size() < 2)
        return;
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    // The curve gets a layer of its own because the fade below erases by alpha and would otherwise
    // also wipe out what the target already shows. The image is sized in device pixels, and its
    // pixel ratio lets the code draw in points.
    QImage layer((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Qt::transparent);
    {
        // Lives in its own block so that painting on the layer has ended before the layer is
        // drawn.
        QPainter layerPainter(&layer);
        layerPainter.setRenderHint(QPainter::Antialiasing);
        CurveAreaLook area;
        area.weight = 0.1;
        area.highlightOpacity = 0.32;
        fillThumbCurve(layerPainter, drawn.curve, size.height() + 30, area);
        // The line fades in from the left.
        QLinearGradient fade(0, 0, size.width(), 0);
        // Only the alpha matters with DestinationIn: the curve is invisible at the left edge and
        // at full strength from 35 % of the width.
        fade.setColorAt(0, QColor(255, 255, 255, 0));
        fade.setColorAt(0.35, Qt::white);
        layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        layerPainter.fillRect(QRectF(QPointF(0, 0), size), fade);
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawImage(QRectF(QPointF(0, 0), size), layer);
    // Drawn straight onto the target after the fade, so the projection and the dot keep their full
    // strength. The dot comes last and covers the start of the dotted line.
    if (live) {
        const QPointF last = drawn.curve.last();
        if (drawn.projectionEnd) {
            const QColor red = look.color(Palette::seriesRed());
            painter.setPen(dots(red, 2.2, 5.5));
            painter.drawLine(last, *drawn.projectionEnd);
            painter.setPen(QPen(red, 1.54));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(*drawn.projectionEnd, 3.5, 3.5);
        }
        drawTwoToneDot(painter, last, 4.2, look.dark);
    }
    painter.restore();
}

// Gives x in milliseconds since 1970, the unit CurveThumb and Sparkline compare their dates with.
// No cook or a negative probe gives an empty list.
QList<QPointF> probeCurvePoints(const Cook *cook, qsizetype probe)
{
    QList<QPointF> points;
    if (!cook || probe < 0)
        return points;
    for (const Reading &reading : cook->readings) {
        // A reading with too few probes counts as one without a value. Such readings are skipped,
        // so the curve later joins the points on either side of the gap.
        if (const std::optional<double> value = countedTemperature(probe < reading.probes.size() ? reading.probes[probe] : std::nullopt))
            points.append(QPointF(msSince1970(reading.time), *value));
    }
    return points;
}

} // namespace cinderly
