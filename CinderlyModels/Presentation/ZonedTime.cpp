/*
 * Turns wall-clock dates and times in a zone into milliseconds since 1970, and back into
 * components. Every route to an instant ends in the numeric overload, which counts the wall time
 * as if it were UTC and then subtracts an offset that the zone confirms. Text that cannot be read
 * gives none, whereas the numeric overload always gives a number.
 */
#include "CinderlyModels/Presentation/ZonedTime.h"

#include "CinderlyModels/Presentation/LocaleText.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlist.h>
#include <QtCore/qtimezone.h>

#include <algorithm>
#include <charconv>
#include <limits>
#include <vector>

namespace cinderly::models::ZonedTime {

namespace {

constexpr std::int64_t secondsPerDay = 86'400;

// Rounds down where C++ division rounds toward zero: -1 by 12 gives -1, not 0, which dates before
// the epoch and months below 1 rely on.
std::int64_t floorDivide(std::int64_t a, std::int64_t b)
{
    return a / b - (a % b != 0 && (a % b < 0) != (b < 0));
}

// Days since 1970-01-01 of a proleptic Gregorian date whose month is 1 to 12; the year is
// bounded by the caller so nothing here overflows.
std::int64_t daysFromCivil(std::int64_t year, std::int64_t month)
{
    // Years are counted from March, so a leap day falls at the end and January and February belong
    // to the year before. January 1970 becomes year 1969, era 4, year of era 369 and day of year
    // 306, which add up to 719468 and so to day 0.
    year -= month <= 2;
    const std::int64_t era = floorDivide(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468;
}

// The wall time read as UTC, in seconds; none when it forms no date whose milliseconds fit.
std::optional<std::int64_t> wallSeconds(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour,
                                        std::int64_t minute, std::int64_t second)
{
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    // Both have 1 subtracted below, which would overflow at the lowest value.
    if (month == lowest || day == lowest)
        return std::nullopt;
    // Carry the month into the year first, before the year is bounded.
    const std::int64_t monthIndex = month - 1;
    std::int64_t fullYear = 0;
    if (__builtin_add_overflow(year, floorDivide(monthIndex, 12), &fullYear))
        return std::nullopt;
    // Far beyond the millisecond range already; keeps the day count from overflowing.
    constexpr std::int64_t yearLimit = 400'000'000;
    if (fullYear > yearLimit || fullYear < -yearLimit)
        return std::nullopt;
    // Month 14 of 2023 becomes February 2024, and month 0 becomes December of the year before.
    const std::int64_t monthOfYear = monthIndex - floorDivide(monthIndex, 12) * 12 + 1;
    std::int64_t seconds = daysFromCivil(fullYear, monthOfYear) * secondsPerDay;
    // Day, hour, minute and second are added as plain amounts, so values outside the usual range
    // carry over: April 31 is May 1.
    const std::pair<std::int64_t, std::int64_t> parts[] = {{day - 1, secondsPerDay}, {hour, 3600}, {minute, 60}, {second, 1}};
    for (const auto &[count, unit] : parts) {
        std::int64_t scaled = 0;
        if (__builtin_mul_overflow(count, unit, &scaled) || __builtin_add_overflow(seconds, scaled, &seconds))
            return std::nullopt;
    }
    std::int64_t milliseconds = 0;
    // The product only proves that the milliseconds fit; the result stays in seconds.
    if (__builtin_mul_overflow(seconds, std::int64_t(1000), &milliseconds))
        return std::nullopt;
    return seconds;
}

int offsetAtSecond(const QTimeZone &zone, std::int64_t seconds)
{
    return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()));
}

std::optional<std::int64_t> wallNumber(QStringView piece)
{
    if (piece.startsWith(u'+'))
        piece = piece.mid(1);
    // The empty check is needed because all_of accepts an empty range. A minus sign fails the
    // digit test.
    if (piece.isEmpty() || !std::all_of(piece.begin(), piece.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const QByteArray digits = piece.toLatin1();
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    if (error != std::errc() || end != digits.constData() + digits.size())
        return std::nullopt;
    return value;
}

std::vector<std::int64_t> wallPieces(QStringView text, QChar separator)
{
    std::vector<std::int64_t> result;
    for (QStringView piece : text.split(separator, Qt::SkipEmptyParts)) {
        if (const std::optional<std::int64_t> number = wallNumber(piece))
            result.push_back(*number);
    }
    return result;
}

} // namespace

std::int64_t instant(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour, std::int64_t minute,
                     std::int64_t second, const QTimeZone &zone)
{
    // A wall time that cannot be represented becomes 0, midnight of 1970-01-01 in the zone. The
    // others fit in milliseconds, so moving a day either way cannot overflow.
    const std::int64_t wall = wallSeconds(year, month, day, hour, minute, second).value_or(0);
    // A day either side of the wanted wall time lies outside any change of offset around it.
    const std::int64_t before = wall - offsetAtSecond(zone, wall - secondsPerDay);
    const std::int64_t after = wall - offsetAtSecond(zone, wall + secondsPerDay);
    std::optional<std::int64_t> earliest;
    for (std::int64_t candidate : {before, after}) {
        // A candidate counts only if its own offset leads back to the wanted wall time. When 02:30
        // occurs twice, at +2 h and then +1 h, both 00:30 and 01:30 UTC qualify and the earlier
        // wins.
        if (candidate + offsetAtSecond(zone, candidate) == wall && (!earliest || candidate < *earliest))
            earliest = candidate;
    }
    // In a skipped hour neither qualifies. With +1 h before the change and +2 h after, 02:30
    // becomes 01:30 UTC, which the clock shows as 03:30.
    const std::int64_t seconds = earliest.value_or(before);
    std::int64_t milliseconds = 0;
    if (__builtin_mul_overflow(seconds, std::int64_t(1000), &milliseconds))
        return seconds < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return milliseconds;
}

std::optional<std::int64_t> instant(QStringView date, QStringView time, const QTimeZone &zone)
{
    const std::vector<std::int64_t> day = wallPieces(date, u'-');
    const std::vector<std::int64_t> clock = wallPieces(time, u':');
    // Seconds are optional and count as 0 when absent.
    if (day.size() != 3 || clock.size() < 2)
        return std::nullopt;
    return instant(day[0], day[1], day[2], clock[0], clock[1], clock.size() > 2 ? clock[2] : 0, zone);
}

DateComponents components(std::int64_t instant, const QTimeZone &zone)
{
    const QDateTime local = localeText::dateTime(instant, zone);
    if (!local.isValid())
        return {};
    const QDate date = local.date();
    const QTime time = local.time();
    // Qt counts Monday as 1 and Sunday as 7.
    return {date.year(), date.month(), date.day(), time.hour(), time.minute(), date.dayOfWeek() % 7 + 1};
}

std::int64_t instant(const DateComponents &date, const DateComponents &time, const QTimeZone &zone)
{
    // Missing fields fall back to midnight of 1970-01-01, and seconds are always dropped.
    return instant(date.year.value_or(1970), date.month.value_or(1), date.day.value_or(1), time.hour.value_or(0),
                   time.minute.value_or(0), 0, zone);
}

std::int64_t instant(std::int64_t time, const QTimeZone &timeZone, std::int64_t onDayOf, const QTimeZone &zone)
{
    // The time of day is read in its own zone and then placed on the other instant's date, so
    // 18:30 there stays 18:30 on the clock in zone.
    return instant(components(onDayOf, zone), components(time, timeZone), zone);
}

} // namespace cinderly::models::ZonedTime
