#pragma once

// Locale and time-zone pieces shared by the formatters: plain integers in a locale's digits, and
// the date patterns that the locale itself does not name, derived from its long date format so
// that every locale keeps its own order and words.

#include <QtCore/qstring.h>

#include <cstdint>

class QDateTime;
class QLocale;
class QTime;
class QTimeZone;

namespace platform::localeText {

// Decimal in the locale's digits, never grouped: 1200 stays 1200.
QString plainInteger(std::int64_t value, const QLocale &locale);

// The locale's short time, hours and minutes without seconds ("h:mm AP" in English (US)).
QString shortTimePattern(const QLocale &locale);
QString shortTime(QTime time, const QLocale &locale);
// The locale's short date and time, without seconds ("M/d/yy h:mm AP" in English (US)).
QString shortDateTimePattern(const QLocale &locale);
// Month abbreviated, day and year, no weekday ("MMM d, yyyy" in English (US)).
QString abbreviatedDatePattern(const QLocale &locale);
// Weekday and month abbreviated, day, no year ("ddd, MMM d" in English (US)).
QString weekdayMonthDayPattern(const QLocale &locale);
// Month abbreviated and day alone ("MMM d" in English (US)).
QString abbreviatedMonthDayPattern(const QLocale &locale);

// The instant as a date and time in the zone. Qt's range of dates covers every int64 instant.
QDateTime dateTime(std::int64_t milliseconds, const QTimeZone &zone);
QString format(std::int64_t milliseconds, const QTimeZone &zone, const QLocale &locale, const QString &pattern);

} // namespace platform::localeText
