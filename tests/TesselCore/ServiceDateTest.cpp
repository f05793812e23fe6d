/*
 * Pins down which date texts ServiceDate::parse turns into a system clock time and which it
 * answers with an empty optional. A single table pairs each text with its expected result and one
 * loop compares them, so a further case needs just one more row.
 */
#include "TesselCore/ServiceDate.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono;
using tessel::ServiceDate;

TEST(ServiceDate, readsCompleteUtcTimesWithOrWithoutFraction)
{
    // Apart from the 2262 row, the accepted texts name this instant plus their fraction:
    // 18:05:42+0100 and 12:05:42-05:00 both come out as 17:05:42 UTC.
    const auto base = sys_days(2026y / March / 9) + 17h + 5min + 42s;
    // The 2262 row lies under a second before the end of a signed 64-bit nanosecond count from
    // 1970, which runs out at 23:47:16.85 that day.
    const struct {
        const char *name;
        QString text;
        std::optional<system_clock::time_point> time;
    } cases[] = {
        {"fraction", u"2026-03-09T17:05:42.318Z"_s, base + 318ms},
        {"microseconds", u"2026-03-09T17:05:42.318204Z"_s, base + 318204us},
        {"no fraction", u"2026-03-09T17:05:42Z"_s, base},
        {"offset without colon", u"2026-03-09T18:05:42+0100"_s, base},
        {"offset with colon", u"2026-03-09T12:05:42-05:00"_s, base},
        {"blank instead of T", u"2026-03-09 17:05:42Z"_s, std::nullopt},
        {"date only", u"2026-03-09"_s, std::nullopt},
        {"no zone", u"2026-03-09T17:05:42"_s, std::nullopt},
        {"no zone with fraction", u"2026-03-09T17:05:42.5"_s, std::nullopt},
        {"empty fraction", u"2026-03-09T17:05:42.Z"_s, std::nullopt},
        {"impossible day", u"2026-02-30T17:05:42Z"_s, std::nullopt},
        {"hour 24", u"2026-03-09T24:00:00Z"_s, std::nullopt},
        {"trailing text", u"2026-03-09T17:05:42Zx"_s, std::nullopt},
        {"lower-case zone", u"2026-03-09T17:05:42z"_s, std::nullopt},
        {"empty", u""_s, std::nullopt},
        {"beyond the clock's span", u"9999-12-31T23:59:59Z"_s, std::nullopt},
        {"late second the clock holds", u"2262-04-11T23:47:15.999Z"_s, sys_days(2262y / April / 11) + 23h + 47min + 15999ms},
        {"before the clock's span", u"1000-01-01T00:00:00Z"_s, std::nullopt},
    };
    for (const auto &c : cases) {
        const auto parsed = ServiceDate::parse(c.text);
        EXPECT_EQ(parsed, c.time) << c.name;
    }
    // An absent text gives the same empty result as an unreadable one.
    EXPECT_EQ(ServiceDate::parse(std::nullopt), std::nullopt);
}
