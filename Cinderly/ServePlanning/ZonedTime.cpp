/*
 * Converts between instants and a zone's wall clock, to the minute, by adding or taking away the
 * zone's UTC offset. Going back from a wall time has no single answer around a clock change, so
 * zonedInstant proposes two instants and lets wallTime confirm which of them the clock really
 * shows.
 */
#include "Cinderly/ServePlanning/ZonedTime.h"

#include <algorithm>
#include <optional>

namespace cinderly {

namespace {

constexpr std::int64_t dayMs = 86'400'000;

std::int64_t offsetMs(const QTimeZone &zone, std::int64_t at)
{
    return std::int64_t(zone.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(at, QTimeZone::utc()))) * 1000;
}

} // namespace

WallTime wallTime(Date instant, const QTimeZone &zone)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(instant), zone);
    return {local.date(), QTime(local.time().hour(), local.time().minute())};
}

Date zonedInstant(QDate date, QTime time, const QTimeZone &zone)
{
    // An invalid date becomes 1 January 1970 and an invalid time midnight, so the sums below have
    // valid input.
    const QDate day = date.isValid() ? date : QDate(1970, 1, 1);
    const QTime clock = time.isValid() ? QTime(time.hour(), time.minute()) : QTime(0, 0);
    const std::int64_t asUtc = QDateTime(day, clock, QTimeZone::utc()).toMSecsSinceEpoch();
    // Example: a zone goes from UTC+1 to UTC+2 at 02:00 and 02:30 is wanted. The offset before
    // gives 01:30 UTC, shown as 03:30; the offset after gives 00:30 UTC, shown as 01:30. Neither
    // matches, so the result falls back to the first, 03:30.
    const std::int64_t before = asUtc - offsetMs(zone, asUtc - dayMs);
    const std::int64_t after = asUtc - offsetMs(zone, asUtc + dayMs);
    const WallTime wanted{day, clock};
    std::optional<std::int64_t> best;
    for (const std::int64_t candidate : {before, after}) {
        const Date at{std::chrono::milliseconds(candidate)};
        if (wallTime(at, zone) == wanted)
            best = best ? std::min(*best, candidate) : candidate;
    }
    return Date(std::chrono::milliseconds(best.value_or(before)));
}

} // namespace cinderly
