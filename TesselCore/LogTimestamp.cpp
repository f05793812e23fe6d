/*
 * Formats log timestamps by calendar arithmetic on the UTC time point and reads them back. The
 * time is floored to a day and the rest within it, which putDate and putTime write into fixed
 * buffers; each writer returns the end of its output, where the next continues. format wraps
 * append, and parse accepts the same 31-character layout, also with offsets other than +0000.
 */
#include "TesselCore/LogTimestamp.h"

#include "TesselCore/SystemTime.h"

namespace tessel {

using namespace std::chrono;

namespace {

// Fills from the right, so short values get leading zeros and digits beyond count are dropped: 42
// with count 6 gives "000042". The value must not be negative, or the remainder would yield
// characters below '0'.
char *putDigits(char *out, long long value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return out + count;
}

// Fills "yyyy-MM-dd" and returns the end.
char *putDate(char *out, sys_days days)
{
    const year_month_day date{days};
    out = putDigits(out, static_cast<int>(date.year()), 4);
    *out++ = '-';
    out = putDigits(out, static_cast<unsigned>(date.month()), 2);
    *out++ = '-';
    return putDigits(out, static_cast<unsigned>(date.day()), 2);
}

// Fills "HH:mm:ss" for the time of day and returns the end.
char *putTime(char *out, microseconds timeOfDay)
{
    const hh_mm_ss<microseconds> clock{timeOfDay};
    out = putDigits(out, clock.hours().count(), 2);
    *out++ = ':';
    out = putDigits(out, clock.minutes().count(), 2);
    *out++ = ':';
    return putDigits(out, clock.seconds().count(), 2);
}

// The caller must have checked the length, as positions are read unguarded.
std::optional<int> readDigits(QStringView text, qsizetype position, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[position + i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

sys_days LogTimestamp::daysOf(system_clock::time_point time)
{
    return floor<days>(time);
}

void LogTimestamp::append(QByteArray &buffer, system_clock::time_point time)
{
    // floor rounds towards the past even before 1970, where a plain cast would round towards zero
    // and could leave a negative time of day.
    const auto micro = floor<microseconds>(time);
    const sys_days days = floor<std::chrono::days>(micro);
    const microseconds timeOfDay = micro - days;
    // Exactly 10 + 1 + 8 + 1 + 6 + 5 = 31 characters, without a terminating zero, hence the
    // explicit length below.
    char text[length];
    char *out = putDate(text, days);
    *out++ = ' ';
    out = putTime(out, timeOfDay);
    *out++ = '.';
    out = putDigits(out, (timeOfDay % seconds(1)).count(), 6);
    for (const char c : {'+', '0', '0', '0', '0'})
        *out++ = c;
    buffer.append(text, length);
}

QString LogTimestamp::format(system_clock::time_point time)
{
    QByteArray buffer;
    append(buffer, time);
    return QString::fromLatin1(buffer);
}

QString LogTimestamp::day(sys_days days)
{
    char text[10];
    putDate(text, days);
    return QString::fromLatin1(text, 10);
}

QString LogTimestamp::day(system_clock::time_point time)
{
    return day(daysOf(time));
}

QString LogTimestamp::internetDateTime(system_clock::time_point time)
{
    const auto whole = floor<seconds>(time);
    const sys_days days = floor<std::chrono::days>(whole);
    char text[20];
    char *out = putDate(text, days);
    *out++ = 'T';
    out = putTime(out, whole - days);
    *out = 'Z';
    return QString::fromLatin1(text, 20);
}

std::optional<system_clock::time_point> LogTimestamp::parse(QStringView text)
{
    // yyyy-MM-dd HH:mm:ss.SSSSSS±hhmm
    if (text.size() != length || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':'
        || text[16] != u':' || text[19] != u'.' || (text[26] != u'+' && text[26] != u'-'))
        return std::nullopt;
    const auto year = readDigits(text, 0, 4), month = readDigits(text, 5, 2), day = readDigits(text, 8, 2);
    const auto hour = readDigits(text, 11, 2), minute = readDigits(text, 14, 2), second = readDigits(text, 17, 2);
    const auto fraction = readDigits(text, 20, 6);
    const auto offsetHours = readDigits(text, 27, 2), offsetMinutes = readDigits(text, 29, 2);
    if (!year || !month || !day || !hour || !minute || !second || !fraction || !offsetHours || !offsetMinutes)
        return std::nullopt;
    const year_month_day date{std::chrono::year(*year), std::chrono::month(unsigned(*month)), std::chrono::day(unsigned(*day))};
    // The digit checks let 2026-02-30 or hour 24 get this far; they are refused here.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59 || *offsetHours > 23 || *offsetMinutes > 59)
        return std::nullopt;
    // The offset is subtracted to reach UTC: 17:05:42 at +0200 is 120 minutes ahead, so 15:05:42;
    // at -0200 it becomes 19:05:42.
    const minutes offset((text[26] == u'-' ? -1 : 1) * (*offsetHours * 60 + *offsetMinutes));
    const auto local = sys_days(date) + hours(*hour) + minutes(*minute) + seconds(*second) + microseconds(*fraction);
    return systemTime((local - offset).time_since_epoch());
}

} // namespace tessel
