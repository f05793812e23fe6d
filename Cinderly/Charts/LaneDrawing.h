#pragma once

// A smoke's phases drawn as a lane of rounded bars whose fill or outline tells whether a phase is
// done, running, next or only planned, and a row of short time texts along a lane. The main
// chart, the plan bar, the lane thumbnail and the log strip draw their lanes with these two and
// differ only in their arguments. The caller maps instants to x, so any time scale works.

#include "Cinderly/Analysis/PhaseLanes.h"
#include "Cinderly/Charts/ChartLook.h"
#include "Cinderly/Domain/Date.h"

#include <QtCore/qlist.h>
#include <QtCore/qrect.h>
#include <QtCore/qstring.h>

#include <functional>
#include <optional>
#include <utility>

class QPainter;

namespace cinderly {

using TimeToX = std::function<qreal(Date)>;

struct LaneRowStyle
{
    // Labels inside the bars, chosen by fit.
    bool labels = true;
    // Where the now marker stands; none: no marker.
    std::optional<Date> now;
    qreal y = 0;
    qreal height = 20;
    qreal fontSize = 11;
    // Taken off each bar on both sides.
    qreal inset = 1.5;
    qreal textPadding = 6;
    qreal lineWidth = 1.5;
    qreal cornerRadius = 4;
    // The corner radius follows the height instead: a third of it, at most 7.
    bool autoCorner = false;
    // The marker gets a thin light line inside the bar.
    bool nowInner = true;
    // The bar of this name gets an ink outline.
    std::optional<QString> highlight;
};

void drawLaneRow(QPainter &painter, const QList<LaneSegment> &segments, const TimeToX &x, const LaneRowStyle &style,
                 const ChartLook &look);

// The rectangle of one bar; at least 3 points wide.
QRectF laneBarRect(const LaneSegment &segment, const TimeToX &x, const LaneRowStyle &style);
// The text a bar shows: the first of its label candidates, then its name, that fits with the
// padding on both sides; none for a quiet bar or when nothing fits.
std::optional<QString> laneLabel(const LaneSegment &segment, qreal barWidth, qreal textPadding,
                                 const std::function<qreal(const QString &)> &textWidth);

using LaneTick = std::pair<Date, QString>;

struct LaneTimesStyle
{
    // Drawn right-aligned at trailingX.
    std::optional<QString> trailing;
    qreal baseline = 0;
    qreal fontSize = 11;
    // No tick may end at or past it when there is no trailing text.
    qreal limit = 0;
    qreal trailingX = 0;
};

// Ticks too close to the previous one or too near the right end are left out.
void drawLaneTimes(QPainter &painter, const QList<LaneTick> &ticks, const TimeToX &x, const LaneTimesStyle &style,
                   const ChartLook &look);

// The ticks drawLaneTimes keeps, by index, given the width of each tick's text and of the trailing
// text (0 without one).
QList<qsizetype> laneTicksShown(const QList<qreal> &tickX, const QList<qreal> &tickWidths, qreal trailingWidth,
                                const LaneTimesStyle &style);

} // namespace cinderly
