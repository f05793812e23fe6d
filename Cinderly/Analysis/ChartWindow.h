#pragma once

// The visible part of a smoke's detail chart with the anchors that page it earlier and later, and
// the tick times of a chart's time axis.

#include "Cinderly/Domain/Date.h"

#include <QtCore/qlist.h>
#include <QtCore/qtimezone.h>

#include <chrono>
#include <optional>

namespace cinderly::ChartWindow {

struct Window
{
    // Where paging later leads: a page ending at a time, or back to the live window.
    struct Later
    {
        // None for the live window.
        std::optional<Date> end;

        static Later live() { return {std::nullopt}; }
        static Later until(Date end) { return {end}; }
        bool isLive() const { return !end; }

        bool operator==(const Later &) const = default;
    };

    Date from;
    // Including the live padding.
    Date to;
    bool isLive = false;
    // The anchor one page earlier; none at the start.
    std::optional<Date> earlier;
    // None while live.
    std::optional<Later> later;

    bool operator==(const Window &) const = default;
};

// A window of `length` over the times from `start` to `latest`, ending at the anchor; live (ending
// at the latest time, with a little room after it) when there is no anchor or it lies past the
// latest time.
Window window(Date start, Date latest, std::optional<Date> anchor, std::chrono::milliseconds length);

// The common part of two ranges; none when they only touch or do not meet.
std::optional<DateInterval> overlap(DateInterval a, DateInterval b);

// At most 8 tick times from a little after `start` (`lead` of the span) to a little before `end`, a
// round step apart on the clock of `zone`: minutes past the hour below an hour, hours of the day
// from two hours on. The step is the smallest that gives at most `maxTicks` over the span.
QList<Date> timeTicks(Date start, Date end, const QTimeZone &zone, double maxTicks, double lead);

} // namespace cinderly::ChartWindow
