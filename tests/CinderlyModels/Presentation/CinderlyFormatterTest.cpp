// Times, dates, spans, estimates and weights as the status lines write them, pinned to English
// (US) and named zones.

#include "CinderlyModels/Presentation/CinderlyFormatter.h"
#include "PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace cinderly_formatter_test {

using namespace std::chrono_literals;
using cinderly::models::CinderlyFormatter;
using cinderly::models::Temperature;
using cinderly::models::TemperatureUnit;
using cinderly::models::Timestamp;
using cinderly::models::Weight;
using presentation_test::usFormatter;
using presentation_test::wall;

// Checks the text CinderlyFormatter writes for instants, spans, estimates, weights and stalls.
// Text that depends on language or zone comes from a formatter object with a fixed locale and
// zone, so the machine's own settings don't change the expected strings; span texts come from
// static functions. Many cases sit in pairs on both sides of a rounding limit, so a changed
// rounding rule shows up as one failing row.
TEST(CinderlyFormatter, writesTimesAndDatesInItsOwnZone)
{
    const Timestamp instant = wall("America/Los_Angeles", 2026, 3, 3, 18, 45);
    EXPECT_EQ(usFormatter().timeText(instant), QStringLiteral("6:45 PM"));
    EXPECT_EQ(usFormatter().dateText(instant), QStringLiteral("Mar 3, 2026"));
    // The same instant is already the next morning in Berlin.
    EXPECT_EQ(usFormatter("Europe/Berlin").timeText(instant), QStringLiteral("3:45 AM"));
    EXPECT_EQ(usFormatter("Europe/Berlin").dateText(instant), QStringLiteral("Mar 4, 2026"));
    // 18:45 in Los Angeles is 02:45 UTC on the next day. Kathmandu is 5 h 45 min ahead of UTC,
    // which gives 8:30 and shows that offsets need not be whole hours.
    EXPECT_EQ(usFormatter("Asia/Kathmandu").timeText(instant), QStringLiteral("8:30 AM"));
    const CinderlyFormatter german(QLocale(QStringLiteral("de_DE")), presentation_test::zone("Europe/Berlin"));
    EXPECT_EQ(german.timeText(instant), QStringLiteral("03:45"));
}

// Both ends of the 64-bit millisecond range are valid input. The formatter must give some text or
// an empty string there, never an overflowed time.
TEST(CinderlyFormatter, neverFailsAtTheEndsOfTime)
{
    constexpr std::int64_t latest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t earliest = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t fiveMinutes = 300'000;
    // The latest instant is still a date, and rounding it to five minutes does not wrap it around.
    EXPECT_TRUE(usFormatter().dateText(Timestamp{latest}).endsWith(QStringLiteral("292278994")));
    EXPECT_FALSE(usFormatter().timeText(Timestamp{latest}).isEmpty());
    // The largest time lies 175'807 ms past a multiple of five minutes, which is more than half,
    // so rounding would normally go up. That result doesn't fit 64 bits, so the lower multiple is
    // expected.
    EXPECT_EQ(usFormatter().approximateClockTime(Timestamp{latest}),
              QStringLiteral("\u2248 ") + usFormatter().timeText(Timestamp{latest / fiveMinutes * fiveMinutes}));
    EXPECT_EQ(usFormatter().relativeDayText(Timestamp{latest}, Timestamp{0}), usFormatter().dateText(Timestamp{latest}));
    // The earliest has no time in a zone: nothing is written for it, and it is no day near now.
    EXPECT_EQ(usFormatter().timeText(Timestamp{earliest}), QString());
    EXPECT_EQ(usFormatter().dateText(Timestamp{earliest}), QString());
    // The approximation mark is written even when the time after it is empty.
    EXPECT_EQ(usFormatter().approximateClockTime(Timestamp{earliest}), QStringLiteral("\u2248 "));
    EXPECT_EQ(usFormatter().relativeDayText(Timestamp{earliest}, Timestamp{0}), QString());
}

TEST(CinderlyFormatter, namesTodayAndYesterdayByTheDaysOfItsZone)
{
    // Half an hour after midnight, on the day after the clocks went forward. This makes elapsed
    // hours and calendar days disagree in the cases below.
    const Timestamp now = wall("America/Los_Angeles", 2026, 3, 9, 0, 30);
    struct Case { const char *name; Timestamp instant; const char *expected; };
    // Days are compared by calendar date, not by hours passed. 23:59 on March 7 is only 23 h 31
    // min before now because of the lost hour, yet it is two days back and gets a date. Future
    // days get a date too; there is no word for tomorrow.
    const Case cases[] = {
        {"same day", wall("America/Los_Angeles", 2026, 3, 9, 0, 5), "Today"},
        // Already the present day in UTC, but yesterday where the formatter is.
        {"23:30 yesterday", wall("America/Los_Angeles", 2026, 3, 8, 23, 30), "Yesterday"},
        // The day before lost an hour to summer time; it is still one calendar day back.
        {"start of the shortened day", wall("America/Los_Angeles", 2026, 3, 8, 0, 0), "Yesterday"},
        {"two days back", wall("America/Los_Angeles", 2026, 3, 7, 23, 59), "Mar 7, 2026"},
        {"tomorrow", wall("America/Los_Angeles", 2026, 3, 10, 9, 0), "Mar 10, 2026"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(usFormatter().relativeDayText(c.instant, now), QString::fromUtf8(c.expected)) << c.name;
}

TEST(CinderlyFormatter, roundsApproximateClockTimesToFiveMinutesHalvesUp)
{
    // 18:42:30 is exactly halfway between 6:40 and 6:45 and goes up. The next line is one
    // millisecond earlier and goes down.
    EXPECT_EQ(usFormatter().approximateClockTime(wall("America/Los_Angeles", 2026, 3, 3, 18, 42, 30)), QString::fromUtf16(u"≈ 6:45 PM"));
    EXPECT_EQ(usFormatter().approximateClockTime(wall("America/Los_Angeles", 2026, 3, 3, 18, 42, 29, 999)), QString::fromUtf16(u"≈ 6:40 PM"));
    EXPECT_EQ(usFormatter("Asia/Kathmandu").approximateClockTime(wall("Asia/Kathmandu", 2026, 3, 3, 8, 32, 29)), QString::fromUtf16(u"≈ 8:30 AM"));
}

TEST(CinderlyFormatter, writesMinutesAsMinutesHoursOrBoth)
{
    // A part that is zero is left out, so 60 gives "1 h" and not "1 h 0 min". Only a total of zero
    // still writes its minutes.
    const std::pair<std::int64_t, const char *> cases[] = {
        {0, "0 min"}, {59, "59 min"}, {60, "1 h"}, {61, "1 h 1 min"}, {65, "1 h 5 min"}, {120, "2 h"}, {1439, "23 h 59 min"},
    };
    for (const auto &[minutes, expected] : cases)
        EXPECT_EQ(CinderlyFormatter::minutesText(minutes), QString::fromUtf8(expected)) << minutes;
    // Spans are cut to whole minutes, not rounded: 150'000 ms is two and a half minutes and gives
    // 2. Negative spans count as zero, down to the smallest value, which has no positive
    // counterpart in 64 bits.
    EXPECT_EQ(CinderlyFormatter::minutesText(59'999ms), QStringLiteral("0 min"));
    EXPECT_EQ(CinderlyFormatter::minutesText(-5min), QStringLiteral("0 min"));
    EXPECT_EQ(CinderlyFormatter::minutesText(150'000ms), QStringLiteral("2 min"));
    EXPECT_EQ(CinderlyFormatter::minutesText(std::chrono::milliseconds(std::numeric_limits<std::int64_t>::min())), QStringLiteral("0 min"));
}

TEST(CinderlyFormatter, writesDurationsCompactly)
{
    // Seconds appear only below one minute and are dropped after that. Unlike minutesText, a full
    // hour keeps its "0 min", and hours go on past 24 without turning into days.
    const std::pair<std::chrono::milliseconds, const char *> cases[] = {
        {-5s, "0 s"}, {999ms, "0 s"}, {1s, "1 s"}, {59'999ms, "59 s"}, {60s, "1 min"}, {3599s, "59 min"},
        {3600s, "1 h 0 min"}, {3660s, "1 h 1 min"}, {26h + 5min, "26 h 5 min"},
    };
    for (const auto &[span, expected] : cases)
        EXPECT_EQ(CinderlyFormatter::durationText(span), QString::fromUtf8(expected)) << span.count();
    EXPECT_EQ(CinderlyFormatter::agoText(90s), QStringLiteral("1 min ago"));
}

TEST(CinderlyFormatter, roundsEstimatesToFiveMinutesThenTen)
{
    // Below an hour the step is five minutes, from an hour on it is ten, with halves going up: 7
    // min 30 s gives 10 and 65 min gives 70. The result is never below 5, even for a span that is
    // zero or negative. 6 h 44 min is 404 minutes and gives 400.
    const std::pair<std::chrono::milliseconds, std::int64_t> cases[] = {
        {-10min, 5}, {0ms, 5}, {7min + 29s, 5}, {7min + 30s, 10}, {12min + 29s, 10}, {12min + 30s, 15},
        {59min + 59s, 60}, {62min, 60}, {65min, 70}, {6h + 44min, 400},
    };
    for (const auto &[span, minutes] : cases)
        EXPECT_EQ(CinderlyFormatter::roundedEstimateMinutes(span), minutes) << span.count();
    // The text is made from the rounded minutes: 59 min 59 s rounds to 60 and so reads as an hour.
    EXPECT_EQ(CinderlyFormatter::approximateText(59min + 59s), QString::fromUtf16(u"≈ 1 h"));
    EXPECT_EQ(CinderlyFormatter::approximateText(23min), QString::fromUtf16(u"≈ 25 min"));
}

TEST(CinderlyFormatter, speaksEstimatesInWords)
{
    // The spoken form uses the rounded estimate too, so 0 ms is spoken as 5 minutes. One hour is
    // singular, and a zero minutes part is not spoken.
    const std::pair<std::chrono::milliseconds, const char *> cases[] = {
        {0ms, "about 5 minutes to target, estimate"},
        {80min, "about 1 hour 20 minutes to target, estimate"},
        {60min, "about 1 hour to target, estimate"},
        {2h, "about 2 hours to target, estimate"},
        {150min, "about 2 hours 30 minutes to target, estimate"},
    };
    for (const auto &[span, expected] : cases)
        EXPECT_EQ(CinderlyFormatter::spokenEstimate(span), QString::fromUtf8(expected)) << span.count();
}

TEST(CinderlyFormatter, writesWeightsWithUpToTwoFractionDigitsUngrouped)
{
    // Trailing zeros go after rounding to two digits: 2.996 becomes 3.00 and then "3". A small
    // negative value that rounds to zero must not keep its minus sign.
    const std::tuple<double, Weight::Unit, const char *> cases[] = {
        {2.0, Weight::Unit::lb, "2 lb"}, {12.5, Weight::Unit::lb, "12.5 lb"}, {1.25, Weight::Unit::kg, "1.25 kg"},
        {3, Weight::Unit::kg, "3 kg"}, {1234.5, Weight::Unit::lb, "1234.5 lb"}, {0.333, Weight::Unit::kg, "0.33 kg"},
        {2.996, Weight::Unit::lb, "3 lb"}, {-0.001, Weight::Unit::lb, "0 lb"},
    };
    for (const auto &[value, unit, expected] : cases)
        EXPECT_EQ(usFormatter().weightText(value, unit), QString::fromUtf8(expected)) << value;
    const CinderlyFormatter german(QLocale(QStringLiteral("de_DE")), presentation_test::zone("Europe/Berlin"));
    // The decimal sign follows the locale, while the thousands separator stays out in German as
    // well.
    EXPECT_EQ(german.weightText(1234.5, Weight::Unit::kg), QStringLiteral("1234,5 kg"));
}

TEST(CinderlyFormatter, writesTheStallLineInTheDisplayUnit)
{
    const Timestamp since{1'000'000};
    // Without a display unit the temperature stays in its own. 160.4 is rounded to 160, and the 59
    // seconds beyond 45 minutes are dropped.
    EXPECT_EQ(usFormatter().stallText(Temperature{160.4, TemperatureUnit::fahrenheit}, since, Timestamp{since.milliseconds + 45 * 60'000 + 59'000}, std::nullopt),
              QString::fromUtf16(u"Stall · since 160° · 45 min"));
    // 160 °F is about 71.1 °C. The present lies one millisecond before the start here, which must
    // read as 0 min and not as a negative span.
    EXPECT_EQ(usFormatter().stallText(Temperature{160, TemperatureUnit::fahrenheit}, since, Timestamp{since.milliseconds - 1}, TemperatureUnit::celsius),
              QString::fromUtf16(u"Stall · since 71° · 0 min"));
}

TEST(CinderlyFormatter, writesOnOffAndTheMissingValue)
{
    EXPECT_EQ(CinderlyFormatter::onOffText(true), QStringLiteral("On"));
    EXPECT_EQ(CinderlyFormatter::onOffText(false), QStringLiteral("Off"));
    // An unknown state is not the same as off: it gets the dash for a missing value.
    EXPECT_EQ(CinderlyFormatter::onOffText(std::nullopt), QString::fromUtf16(u"—"));
}

} // namespace cinderly_formatter_test
