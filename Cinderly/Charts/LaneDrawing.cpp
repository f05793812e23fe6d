/*
 * Draws a smoke's phases as one row of bars and the clock times that go with them. drawLaneRow()
 * turns instants into positions with the given TimeToX, gets each bar from laneBarRect() and
 * writes the label that laneLabel() finds room for. drawLaneTimes() measures its texts and lets
 * laneTicksShown() drop those that would collide. The functions that decide on layout need no
 * painter, only positions and widths. Bars and times line up only if both calls get the same
 * TimeToX.
 */
#include "Cinderly/Charts/LaneDrawing.h"

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/DesignSystem/ContinuousCorners.h"
#include "Cinderly/DesignSystem/Palette.h"

#include <QtGui/qpainter.h>

#include <algorithm>

namespace cinderly {

namespace {

QFont::Weight laneLabelWeight(LaneSegment::State state)
{
    return state == LaneSegment::State::done || state == LaneSegment::State::now ? QFont::DemiBold : QFont::Medium;
}

// Follows the fills in drawLaneBody(): the current phase is filled with inkWarm, so its text needs
// the matching light-on-dark counterpart.
QColor laneLabelColor(LaneSegment::State state, const ChartLook &look)
{
    switch (state) {
    case LaneSegment::State::done:
        return look.color(Palette::ink());
    case LaneSegment::State::now:
        return look.color(Palette::onInkWarm());
    case LaneSegment::State::next:
    case LaneSegment::State::plan:
        break;
    }
    return look.color(Palette::inkSecondary());
}

// Cap and join are set because a plain QPen has square caps and bevelled joins.
QPen outlinePen(const QColor &color, qreal width)
{
    QPen pen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    return pen;
}

void drawLaneBody(QPainter &painter, const LaneSegment &segment, const QRectF &rect, qreal radius, qreal lineWidth,
                  const ChartLook &look)
{
    const QPainterPath shape = continuousRoundedRect(rect, radius);
    const QRectF inner = rect.adjusted(lineWidth / 2, lineWidth / 2, -lineWidth / 2, -lineWidth / 2);
    switch (segment.state) {
    case LaneSegment::State::done:
        painter.fillPath(shape, look.color(Palette::well()));
        break;
    case LaneSegment::State::now:
        painter.fillPath(shape, look.color(Palette::inkWarm()));
        break;
    // The braces are needed: without them the next case label would jump past the initialization
    // of `dashed`.
    case LaneSegment::State::next: {
        drawHatching(painter, shape, look.color(Palette::hairlineStrong()), rect, 6, 2.4);
        StrokeStyle dashed;
        dashed.lineWidth = lineWidth;
        dashed.lineCap = Qt::FlatCap;
        dashed.lineJoin = Qt::MiterJoin;
        dashed.dashes = {3, 3};
        painter.strokePath(continuousRoundedRect(inner, radius), dashed.pen(look.color(Palette::inkSecondary(), 0.6)));
        break;
    }
    case LaneSegment::State::plan:
        painter.strokePath(continuousRoundedRect(inner, radius), outlinePen(look.color(Palette::inkSecondary(), 0.55), lineWidth));
        break;
    }
}

} // namespace

QRectF laneBarRect(const LaneSegment &segment, const TimeToX &x, const LaneRowStyle &style)
{
    const qreal start = x(segment.start);
    const qreal left = start + style.inset;
    // A very short phase stays visible at 3 wide, even if that reaches past its end: from 100 to
    // 101 with an inset of 1, the bar runs from 101 to 104.
    const qreal width = std::max<qreal>(x(segment.end) - start - 2 * style.inset, 3);
    return QRectF(left, style.y, width, style.height);
}

// Returns the first text that fits with padding on both sides, trying the preferred ones in their
// order and the bare name last. With a padding of 5, a bar 80 wide takes text up to and including
// 70. Quiet segments get none.
std::optional<QString> laneLabel(const LaneSegment &segment, qreal barWidth, qreal textPadding,
                                 const std::function<qreal(const QString &)> &textWidth)
{
    if (segment.quiet)
        return std::nullopt;
    QList<QString> candidates = segment.preferred;
    candidates.append(segment.name);
    for (const QString &candidate : std::as_const(candidates)) {
        if (textWidth(candidate) + 2 * textPadding <= barWidth)
            return candidate;
    }
    return std::nullopt;
}

void drawLaneRow(QPainter &painter, const QList<LaneSegment> &segments, const TimeToX &x, const LaneRowStyle &style,
                 const ChartLook &look)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A third of the height, at most 7: a lane 24 high gets 7, one 8 high about 2.7.
    const qreal radius = style.autoCorner ? std::min<qreal>(style.height / 3, 7) : style.cornerRadius;
    for (const LaneSegment &segment : segments) {
        const QRectF rect = laneBarRect(segment, x, style);
        drawLaneBody(painter, segment, rect, radius, style.lineWidth, look);
        // Matched by name, so segments that share the name are all outlined.
        if (style.highlight && *style.highlight == segment.name)
            painter.strokePath(continuousRoundedRect(rect, radius), QPen(look.color(Palette::ink()), 2));
        if (!style.labels)
            continue;
        // The weight depends on the state and changes the text's width, so the label is measured
        // in the very font it is drawn with.
        const QFont font = look.font(style.fontSize, laneLabelWeight(segment.state));
        const auto width = [&font](const QString &text) { return chartTextWidth(font, text); };
        if (const std::optional<QString> label = laneLabel(segment, rect.width(), style.textPadding, width)) {
            // The baseline lies 0.36 of the font size below the bar's middle, which centres the
            // letters by eye.
            drawChartText(painter, *label, font, laneLabelColor(segment.state, look), ChartTextAlignment::leading,
                          rect.left() + style.textPadding, style.y + style.height / 2 + 0.36 * style.fontSize, style.fontSize);
        }
    }
    // Comes after the loop so that no bar covers the marker. The line has the colour of the
    // current phase's fill and would vanish on it; the lighter inner line keeps it visible there.
    if (style.now) {
        const qreal nx = x(*style.now);
        painter.setPen(QPen(look.color(Palette::inkWarm()), 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(nx, style.y - 4), QPointF(nx, style.y + style.height + 4));
        if (style.nowInner) {
            painter.setPen(QPen(look.color(Palette::onInkWarm()), 1.6, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(nx, style.y + 2.5), QPointF(nx, style.y + style.height - 2.5));
        }
    }
    painter.restore();
}

// Goes from left to right and keeps a tick only if it clears the last one kept by more than 8, so
// `tickX` must be ascending. With ticks at 0, 30 and 60, each 40 wide, the first ends at 42, the
// second is dropped and the third is kept. The results are indexes into the full list.
QList<qsizetype> laneTicksShown(const QList<qreal> &tickX, const QList<qreal> &tickWidths, qreal trailingWidth,
                                const LaneTimesStyle &style)
{
    QList<qsizetype> shown;
    if (tickX.isEmpty())
        return shown;
    // Ticks give way to the trailing text: if that ends at 300 and is 60 wide, they must end
    // before 232.
    const qreal rightLimit = (style.trailing ? style.trailingX - trailingWidth : style.limit) - 8;
    // Far enough left that the first tick isn't held back by a predecessor it doesn't have.
    qreal lastEnd = -100;
    for (qsizetype i = 0; i < tickX.size() && i < tickWidths.size(); ++i) {
        const qreal left = tickX[i] + 2;
        if (left > lastEnd + 8 && left + tickWidths[i] < rightLimit) {
            shown.append(i);
            lastEnd = left + tickWidths[i];
        }
    }
    return shown;
}

void drawLaneTimes(QPainter &painter, const QList<LaneTick> &ticks, const TimeToX &x, const LaneTimesStyle &style,
                   const ChartLook &look)
{
    const QFont tickFont = look.font(style.fontSize, QFont::Medium);
    const QFont trailingFont = look.font(style.fontSize, QFont::DemiBold);
    QList<qreal> tickX;
    QList<qreal> widths;
    for (const LaneTick &tick : ticks) {
        tickX.append(x(tick.first));
        widths.append(chartTextWidth(tickFont, tick.second));
    }
    const qreal trailingWidth = style.trailing ? chartTextWidth(trailingFont, *style.trailing) : 0;
    const QColor tickColor = look.color(Palette::inkSecondary());
    for (const qsizetype i : laneTicksShown(tickX, widths, trailingWidth, style)) {
        // The offset of 2 is the one laneTicksShown() reckons with; change both together.
        drawChartText(painter, ticks[i].second, tickFont, tickColor, ChartTextAlignment::leading, tickX[i] + 2,
                      style.baseline, style.fontSize);
    }
    if (style.trailing) {
        drawChartText(painter, *style.trailing, trailingFont, look.color(Palette::ink()), ChartTextAlignment::trailing,
                      style.trailingX, style.baseline, style.fontSize);
    }
}

} // namespace cinderly
