/*
 * Parses a timestamp in one pass from left to right: a shared cursor moves through the text as
 * each helper takes its part, and the first mismatch ends the parse with none. The field ranges
 * are checked after the whole text has been read. The local time is then shifted to UTC, checked
 * against the system clock's range, and given its fraction last.
 */
#include "TesselCore/ServiceDate.h"

#include "TesselCore/SystemTime.h"

namespace tessel {

namespace {

// Reads exactly count ASCII digits at position, advancing it.
std::optional<int> digits(QStringView text, qsizetype &position, int count)
{
    // Checked before any character is read. The cursor moves only on success, so a failed call
    // leaves it where it was.
    if (position + count > text.size())
        return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[position + i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    position += count;
    return value;
}

// Moves the cursor only on a match, so a caller may ignore the result when the character is
// optional.
bool expect(QStringView text, qsizetype &position, char16_t c)
{
    if (position >= text.size() || text[position] != c)
        return false;
    ++position;
    return true;
}

} // namespace

std::optional<std::chrono::system_clock::time_point> ServiceDate::parse(const std::optional<QString> &input)
{
    using namespace std::chrono;
    if (!input)
        return std::nullopt;
    const QStringView text = *input;
    qsizetype p = 0;

    const auto year = digits(text, p, 4);
    if (!year || !expect(text, p, u'-'))
        return std::nullopt;
    const auto month = digits(text, p, 2);
    if (!month || !expect(text, p, u'-'))
        return std::nullopt;
    const auto day = digits(text, p, 2);
    if (!day || !expect(text, p, u'T'))
        return std::nullopt;
    const auto hour = digits(text, p, 2);
    if (!hour || !expect(text, p, u':'))
        return std::nullopt;
    const auto minute = digits(text, p, 2);
    if (!minute || !expect(text, p, u':'))
        return std::nullopt;
    const auto second = digits(text, p, 2);
    if (!second)
        return std::nullopt;

    // The first nine digits are kept and later ones are skipped, so value cannot overflow. ".318"
    // reads as 318 with count 3, and six more factors of ten make it 318,000,000 nanoseconds.
    nanoseconds fraction{0};
    if (p < text.size() && text[p] == u'.') {
        ++p;
        int count = 0;
        long long value = 0;
        while (p < text.size() && text[p] >= u'0' && text[p] <= u'9') {
            if (count < 9) {
                value = value * 10 + (text[p].unicode() - u'0');
                ++count;
            }
            ++p;
        }
        // A dot must be followed by at least one digit.
        if (count == 0)
            return std::nullopt;
        for (int i = count; i < 9; ++i)
            value *= 10;
        fraction = nanoseconds(value);
    }

    minutes offset{0};
    if (p >= text.size())
        return std::nullopt;
    if (text[p] == u'Z') {
        ++p;
    } else if (text[p] == u'+' || text[p] == u'-') {
        const int sign = text[p] == u'-' ? -1 : 1;
        ++p;
        const auto offsetHours = digits(text, p, 2);
        if (!offsetHours)
            return std::nullopt;
        // The result is dropped on purpose: "+0230" and "+02:30" both give 150 minutes.
        expect(text, p, u':');
        const auto offsetMinutes = digits(text, p, 2);
        if (!offsetMinutes || *offsetHours > 23 || *offsetMinutes > 59)
            return std::nullopt;
        offset = minutes(sign * (*offsetHours * 60 + *offsetMinutes));
    } else {
        return std::nullopt;
    }
    // Text left over after the zone makes the whole input fail.
    if (p != text.size())
        return std::nullopt;

    const year_month_day date{std::chrono::year(*year), std::chrono::month(unsigned(*month)), std::chrono::day(unsigned(*day))};
    // ok() turns down days such as 30 February. A second of 60 is refused too, so leap seconds do
    // not parse.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    // Whole seconds first: a far year would overflow a count of nanoseconds.
    const sys_seconds whole = sys_days(date) + hours(*hour) + minutes(*minute) + seconds(*second) - offset;
    const auto time = systemTime(whole.time_since_epoch());
    if (!time)
        return std::nullopt;
    // The cast drops whatever is finer than the clock's tick.
    return *time + duration_cast<system_clock::duration>(fraction);
}

} // namespace tessel
