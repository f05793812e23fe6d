#pragma once

// Conversions between instants and the wall-clock dates and times of a zone, as the phase editor
// shows and accepts them. A wall time that occurs twice (the hour repeated when summer time
// ends) is its first occurrence; one that never occurs (the hour skipped when it starts) is read
// with the offset in force the day before. Instants are milliseconds since 1970.

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

class QTimeZone;

namespace cinderly::models::ZonedTime {

// Fields of a Gregorian date and time; weekday counts from 1 for Sunday to 7 for Saturday.
struct DateComponents
{
    std::optional<std::int64_t> year;
    std::optional<std::int64_t> month;
    std::optional<std::int64_t> day;
    std::optional<std::int64_t> hour;
    std::optional<std::int64_t> minute;
    std::optional<std::int64_t> weekday;

    bool operator==(const DateComponents &) const = default;
};

// Fields outside their usual range carry over as a calendar does (month 13 is January of the
// next year); fields that form no date at all read as 1970-01-01 00:00:00 UTC.
std::int64_t instant(std::int64_t year, std::int64_t month, std::int64_t day, std::int64_t hour, std::int64_t minute,
                     std::int64_t second, const QTimeZone &zone);
// "2026-03-07" and "7:05" or "7:05:30"; none unless the date gives three numbers and the time at
// least two. Pieces that are not numbers are dropped.
std::optional<std::int64_t> instant(QStringView date, QStringView time, const QTimeZone &zone);
DateComponents components(std::int64_t instant, const QTimeZone &zone);
// Year, month and day of the first (absent: 1970, 1, 1), hour and minute of the second (absent:
// 0), second 0.
std::int64_t instant(const DateComponents &date, const DateComponents &time, const QTimeZone &zone);
// The hour and minute that `time` shows in `timeZone`, on the day that `onDayOf` falls on in `zone`.
std::int64_t instant(std::int64_t time, const QTimeZone &timeZone, std::int64_t onDayOf, const QTimeZone &zone);

} // namespace cinderly::models::ZonedTime
