/*
 * Works out which stretch of a recording a chart shows and where its axis ticks fall. window()
 * clamps the wanted end into the recording and derives the start, padding and paging anchors from
 * it, so an anchor it returns can be passed back in to reach the neighbouring page. timeTicks()
 * works on instants and asks the zone only for the local clock. No state is kept between calls.
 */
#include "Cinderly/Analysis/ChartWindow.h"

#include <QtCore/qdatetime.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace cinderly::ChartWindow {

namespace {

constexpr std::chrono::milliseconds maxLivePad{300'000};
constexpr qsizetype maxTicksTaken = 8;

std::chrono::milliseconds windowMilliseconds(double seconds)
{
    return std::chrono::milliseconds(std::llround(seconds * 1000));
}

// The local hour of an instant in the zone.
int tickLocalHour(Date instant, const QTimeZone &zone)
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(instant), zone).time().hour();
}

} // namespace

Window window(Date start, Date latest, std::optional<Date> anchor, std::chrono::milliseconds length)
{
    const Date wanted = anchor.value_or(latest);
    // A page ends at least one length after the start, so paging back stops at a full first page:
    // with two-hour pages, anchor 1 h ends at 2 h. A recording shorter than the length ends at
    // latest and is live whatever the anchor.
    const Date to = std::min(std::max(wanted, start + length), latest);
    const Date from = std::max(to - length, start);
    const bool live = to >= latest;
    const std::chrono::milliseconds pad = live ? std::min(length / 20, maxLivePad) : std::chrono::milliseconds(0);

    Window result;
    result.from = from;
    // A short live recording still fills the length: 20 minutes recorded with an hour's length
    // shows 0 to 60 minutes, not 0 to 23.
    result.to = std::max(to + pad, from + length);
    result.isLive = live;
    if (from > start)
        result.earlier = from;
    if (!live)
        result.later = to + length >= latest ? Window::Later::live() : Window::Later::until(to + length);
    return result;
}

std::optional<DateInterval> overlap(DateInterval a, DateInterval b)
{
    const Date start = std::max(a.start, b.start);
    const Date end = std::min(a.end, b.end);
    if (!(start < end))
        return std::nullopt;
    return DateInterval{start, end};
}

QList<Date> timeTicks(Date start, Date end, const QTimeZone &zone, double maxTicks, double lead)
{
    const double span = double((end - start).count()) / 1000.0;
    if (!(span > 0))
        return {};

    constexpr std::array<std::int64_t, 9> steps{5, 10, 15, 30, 60, 120, 180, 240, 360};
    std::int64_t step = 720;
    for (const std::int64_t candidate : steps) {
        // Six hours with maxTicks 5 is 6 steps of 60 minutes, too many, but 3 of 120, so 120 is
        // taken. If none fits, 720 stays.
        if (maxTicks >= span / double(candidate * 60)) {
            step = candidate;
            break;
        }
    }
    const std::chrono::minutes stepLength{step};

    // The start of the local hour that contains w, on the clock in force at w.
    const Date w = start + windowMilliseconds(lead * span);
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(w), zone);
    if (!local.isValid())
        return {};
    const QTime clock = local.time();
    const Date h = w - std::chrono::minutes(clock.minute()) - std::chrono::seconds(clock.second())
                   - std::chrono::milliseconds(clock.msec());

    Date tick;
    if (step < 60) {
        const double minutes = double((w - h).count()) / 60'000.0;
        // Rounds up to a multiple of the step: 10:07 with step 15 gives 10:15, while 10:30 stays.
        tick = h + std::chrono::minutes(std::int64_t(std::ceil(minutes / double(step))) * step);
    } else {
        tick = h == w ? h : h + std::chrono::hours(1);
        if (step >= 120) {
            const int every = int(step / 60);
            const int hour = tickLocalHour(tick, zone);
            // With a step of 120, 13:00 moves to 14:00.
            if (hour % every != 0)
                tick += std::chrono::hours(every - hour % every);
        }
    }

    const Date limit = end - windowMilliseconds(0.01 * span);
    QList<Date> ticks;
    for (; tick <= limit && ticks.size() < maxTicksTaken; tick += stepLength)
        ticks.append(tick);
    return ticks;
}

} // namespace cinderly::ChartWindow
