// Phase times in a smoke's own zone, when zone names are shown, and wall times read back into
// instants across changes of summer time.

#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"
#include "CinderlyModels/Presentation/ZonedTime.h"
#include "PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace phase_time_formatter_test {

using cinderly::models::PhaseKind;
using cinderly::models::PhaseTimeFormatter;
using presentation_test::wallMs;
using presentation_test::zone;
namespace ZonedTime = cinderly::models::ZonedTime;

constexpr std::int64_t hourMs = 3'600'000;

// The first zone is the one times are written in; the second belongs to the viewer and matters
// when deciding whether to show zone names. The fixed locale keeps the expected texts the same on
// every machine.
PhaseTimeFormatter formatter(const char *smokeZone, const char *viewerZone)
{
    return PhaseTimeFormatter(zone(smokeZone), zone(viewerZone), QLocale(QStringLiteral("en_US")));
}

TEST(PhaseTimeFormatter, writesTimesAndDaysInTheSmokesZone)
{
    const PhaseTimeFormatter berlin = formatter("Europe/Berlin", "America/Los_Angeles");
    // 6:30 AM in Berlin is 9:30 PM on Friday, March 6, in Los Angeles, so using the viewer's zone
    // by mistake would change the hour, the date and the weekday.
    const std::int64_t instant = wallMs("Europe/Berlin", 2026, 3, 7, 6, 30);
    EXPECT_EQ(berlin.clockTime(instant), QStringLiteral("6:30 AM"));
    EXPECT_EQ(berlin.dayText(instant), QStringLiteral("Sat, Mar 7"));
    EXPECT_EQ(berlin.weekdayText(instant), QStringLiteral("Sat"));
    EXPECT_EQ(berlin.zoneName(instant), QStringLiteral("CET"));
    // The abbreviation depends on the instant as well as the zone: in July Los Angeles is on PDT,
    // not PST.
    EXPECT_EQ(formatter("America/Los_Angeles", "UTC").zoneName(wallMs("America/Los_Angeles", 2026, 7, 1, 12, 0)), QStringLiteral("PDT"));
    // The smoke phase uses a fixed verb and ignores the name "Low and slow", while the rest phase
    // puts its given name into the line. The last argument decides whether the zone name follows
    // the time.
    EXPECT_EQ(berlin.startLine(PhaseKind::smoke, QStringLiteral("Low and slow"), instant, false),
              QString::fromUtf16(u"Start smoking at 6:30 AM · Sat, Mar 7"));
    EXPECT_EQ(berlin.startLine(PhaseKind::rest, QStringLiteral("Rest"), instant, true),
              QString::fromUtf16(u"Start Rest at 6:30 AM CET · Sat, Mar 7"));
}

// Some locales write seconds in their short time style; a clock time has hours and minutes only.
TEST(PhaseTimeFormatter, writesClockTimesWithoutSeconds)
{
    // The extra 42 seconds would show up in any format that writes seconds. They also pin that the
    // minute is cut, not rounded, since 14:05:42 must read 14:05.
    const std::int64_t instant = wallMs("Europe/Berlin", 2026, 3, 7, 14, 5) + 42'000;
    struct Case
    {
        const char *locale;
        const char *clock;
    };
    for (const Case &row : {Case{"C", "14:05"}, Case{"en_US", "2:05 PM"}, Case{"de_DE", "14:05"}}) {
        // Names the locale in a failure, since the check itself adds no message.
        SCOPED_TRACE(row.locale);
        const PhaseTimeFormatter berlin(zone("Europe/Berlin"), zone("Europe/Berlin"), QLocale(QString::fromLatin1(row.locale)));
        EXPECT_EQ(berlin.clockTime(instant), QString::fromLatin1(row.clock));
    }
}

TEST(PhaseTimeFormatter, putsTheWeekdayOnlyBeforeTimesOfAnotherDay)
{
    const PhaseTimeFormatter la = formatter("America/Los_Angeles", "America/Los_Angeles");
    // 11:00 PM on March 7 in Los Angeles is already March 8 in UTC. The first time below, 12:05 AM
    // on March 7, therefore shares the local day but not the UTC day, and must come without a
    // weekday.
    const std::int64_t reference = wallMs("America/Los_Angeles", 2026, 3, 7, 23, 0);
    EXPECT_EQ(la.dayAndTime(wallMs("America/Los_Angeles", 2026, 3, 7, 0, 5), reference, false), QStringLiteral("12:05 AM"));
    EXPECT_EQ(la.dayAndTime(wallMs("America/Los_Angeles", 2026, 3, 8, 0, 5), reference, false), QStringLiteral("Sun 12:05 AM"));
    // Clocks went forward at 2:00 that morning, so this time is PDT although the reference is
    // still PST; the zone name belongs to the time being written.
    EXPECT_EQ(la.dayAndTime(wallMs("America/Los_Angeles", 2026, 3, 8, 4, 0), reference, true), QStringLiteral("Sun 4:00 AM PDT"));
    // Same day in UTC is not what counts.
    EXPECT_FALSE(la.isSameDay(wallMs("America/Los_Angeles", 2026, 3, 7, 23, 0), wallMs("America/Los_Angeles", 2026, 3, 8, 0, 30)));
    // This local day has only 23 hours and changes its offset at 2:00, yet its first and last
    // minutes still count as the same day.
    EXPECT_TRUE(la.isSameDay(wallMs("America/Los_Angeles", 2026, 3, 8, 0, 0), wallMs("America/Los_Angeles", 2026, 3, 8, 23, 59)));
}

// The zone is shown when the two offsets differ at either end of the span, or when the smoke's own
// offset changes within it. The zones' names play no part.
TEST(PhaseTimeFormatter, showsZoneNamesWhenTheViewersClockDiffersOrTheSpanCrossesAChange)
{
    struct Case { const char *name; const char *smoke; const char *viewer; std::int64_t from; std::int64_t to; bool shows; };
    const std::int64_t winter = wallMs("Europe/Berlin", 2026, 1, 10, 8, 0);
    // The span runs from 8:00 PM to 2:00 PM the next day, across the change at 2:00 AM. A viewer
    // in Los Angeles has the same offset as the smoke at both ends, so only the check for a change
    // within the span can make that row true.
    const std::int64_t acrossSpring = wallMs("America/Los_Angeles", 2026, 3, 7, 20, 0);
    const std::int64_t afterSpring = wallMs("America/Los_Angeles", 2026, 3, 8, 14, 0);
    // Berlin and Paris share an offset, so nothing is shown. Kathmandu is at +5:45 and India at
    // +5:30; comparing whole hours would see 5 and 5 and miss the difference.
    const Case cases[] = {
        {"same zone, no change", "America/Los_Angeles", "America/Los_Angeles", winter, winter + 3 * hourMs, false},
        {"another zone with the same offset", "Europe/Berlin", "Europe/Paris", winter, winter + 3 * hourMs, false},
        {"another offset", "Europe/Berlin", "America/Los_Angeles", winter, winter + 3 * hourMs, true},
        {"a change within the span, viewer in that very zone", "America/Los_Angeles", "America/Los_Angeles", acrossSpring, afterSpring, true},
        // Phoenix keeps its offset; Denver leaves it that night, so the two differ at the end only.
        {"offsets differ only at the end", "America/Phoenix", "America/Denver", acrossSpring, afterSpring, true},
        {"Kathmandu against India, a quarter hour apart", "Asia/Kathmandu", "Asia/Kolkata", winter, winter + hourMs, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatter(c.smoke, c.viewer).showsZone(c.from, c.to), c.shows) << c.name;
}

TEST(PhaseTimeFormatter, labelsPhaseStartsAndDurations)
{
    // Preheat and smoke have fixed wording and ignore the given name. Rest and unrecognized kinds
    // use it, so a phase of an unknown kind still gets a sensible label.
    EXPECT_EQ(PhaseTimeFormatter::phaseStartLabel(PhaseKind::preheat, QStringLiteral("Warm up")), QStringLiteral("Start preheating"));
    EXPECT_EQ(PhaseTimeFormatter::phaseStartLabel(PhaseKind::smoke, QStringLiteral("Smoke")), QStringLiteral("Start smoking"));
    EXPECT_EQ(PhaseTimeFormatter::phaseStartLabel(PhaseKind::rest, QStringLiteral("Rest")), QStringLiteral("Start Rest"));
    EXPECT_EQ(PhaseTimeFormatter::phaseStartLabel(PhaseKind::unrecognized, QStringLiteral("Glaze")), QStringLiteral("Start Glaze"));
    EXPECT_EQ(PhaseTimeFormatter::phaseDurationText(90 * 60'000), QStringLiteral("1 h 30 min"));
    // One millisecond short of two minutes still reads "1 min", because only whole minutes count.
    EXPECT_EQ(PhaseTimeFormatter::phaseDurationText(119'999), QStringLiteral("1 min"));
    EXPECT_EQ(PhaseTimeFormatter::phaseDurationText(-hourMs), QStringLiteral("0 min"));
    // The smallest 64-bit value has no positive counterpart, so code that negated the duration
    // before clamping it to zero would overflow here.
    EXPECT_EQ(PhaseTimeFormatter::phaseDurationText(std::numeric_limits<std::int64_t>::min()), QStringLiteral("0 min"));
}

TEST(ZonedTime, readsWallTimesAcrossChangesOfSummerTime)
{
    struct Case { const char *name; const char *zoneId; int y, mo, d, h, mi; std::int64_t expectedUtc; };
    // Expected instants are given in UTC, which has no summer time to confuse them. The skipped
    // 2:30 in Los Angeles, read at UTC-8, is 10:30 UTC. The repeated 1:30, read at UTC-7, is 8:30
    // UTC; its second occurrence would be 9:30. Fields out of range carry over instead of failing:
    // day 0 of March 2026 is February 28, as 2026 is not a leap year.
    const Case cases[] = {
        {"ordinary time", "America/Los_Angeles", 2026, 1, 10, 8, 15, wallMs("UTC", 2026, 1, 10, 16, 15)},
        // 02:30 never happens on the spring-forward night: read with the offset before (UTC-8).
        {"skipped hour", "America/Los_Angeles", 2026, 3, 8, 2, 30, wallMs("UTC", 2026, 3, 8, 10, 30)},
        // 01:30 happens twice when summer time ends: the first, still in summer time.
        {"repeated hour", "America/Los_Angeles", 2026, 11, 1, 1, 30, wallMs("UTC", 2026, 11, 1, 8, 30)},
        {"repeated hour in Berlin", "Europe/Berlin", 2026, 10, 25, 2, 30, wallMs("UTC", 2026, 10, 25, 0, 30)},
        {"skipped hour in Berlin", "Europe/Berlin", 2026, 3, 29, 2, 30, wallMs("UTC", 2026, 3, 29, 1, 30)},
        {"quarter-hour zone", "Asia/Kathmandu", 2026, 3, 7, 6, 0, wallMs("UTC", 2026, 3, 7, 0, 15)},
        {"month 13 carries into the next year", "UTC", 2025, 13, 1, 0, 0, wallMs("UTC", 2026, 1, 1, 0, 0)},
        {"day 0 is the last of the month before", "UTC", 2026, 3, 0, 12, 0, wallMs("UTC", 2026, 2, 28, 12, 0)},
        {"hour 25 is the next day", "UTC", 2026, 3, 7, 25, 0, wallMs("UTC", 2026, 3, 8, 1, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZonedTime::instant(c.y, c.mo, c.d, c.h, c.mi, 0, zone(c.zoneId)), c.expectedUtc) << c.name;
    // The skipped wall time shows as 03:30 once it is read back.
    const auto back = ZonedTime::components(wallMs("UTC", 2026, 3, 8, 10, 30), zone("America/Los_Angeles"));
    // The change takes place at 10:00 UTC, so 10:30 UTC is already at UTC-7 and reads 3:30. A
    // skipped time therefore does not survive the round trip.
    EXPECT_EQ(back.hour, 3);
    EXPECT_EQ(back.minute, 30);
}

TEST(ZonedTime, readsFieldsThatFormNoDateAsTheEpoch)
{
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const std::int64_t min = std::numeric_limits<std::int64_t>::min();
    // When carrying the fields gives no usable date, the wall time 1970-01-01 00:00 is used
    // instead and is then read in the given zone. The result is 0 in UTC but not in other zones,
    // as the Berlin check shows.
    EXPECT_EQ(ZonedTime::instant(max, 1, 1, 0, 0, 0, zone("UTC")), 0);
    EXPECT_EQ(ZonedTime::instant(2026, min, min, 0, 0, 0, zone("UTC")), 0);
    // Extreme hours, minutes and seconds must not wrap around into some plausible date; they end
    // at the epoch too.
    EXPECT_EQ(ZonedTime::instant(2026, 1, 1, max, max, max, zone("UTC")), 0);
    // Epoch wall time read in Berlin is an hour before the epoch.
    EXPECT_EQ(ZonedTime::instant(1'000'000'000, 1, 1, 0, 0, 0, zone("Europe/Berlin")), -hourMs);
}

// Unlike the overload that takes numbers, the one for texts reports failure as nullopt, so a
// caller can tell bad input from the epoch.
TEST(ZonedTime, parsesDateAndTimeTexts)
{
    struct Case { const char *name; const char16_t *date; const char16_t *time; std::optional<std::int64_t> expected; };
    // A date needs exactly three numbers. A time needs at least two, takes a third as seconds and
    // ignores the rest. Empty pieces are dropped before counting, which is why "2026--03-07" still
    // has three. The twenty-digit hour does not fit 64 bits, so the whole text is refused.
    const Case cases[] = {
        {"short pieces", u"2026-3-7", u"7:05", wallMs("UTC", 2026, 3, 7, 7, 5)},
        {"seconds", u"2026-03-07", u"07:05:30", wallMs("UTC", 2026, 3, 7, 7, 5, 30)},
        {"further time pieces are ignored", u"2026-03-07", u"7:05:30:99", wallMs("UTC", 2026, 3, 7, 7, 5, 30)},
        {"empty pieces are dropped", u"2026--03-07", u"7::05", wallMs("UTC", 2026, 3, 7, 7, 5)},
        {"two date numbers", u"2026-03", u"7:05", std::nullopt},
        {"a date piece that is not a number", u"2026-03-x7", u"7:05", std::nullopt},
        {"four date numbers", u"2026-03-07-01", u"7:05", std::nullopt},
        {"one time number", u"2026-03-07", u"7", std::nullopt},
        {"a number beyond the range is no number", u"2026-03-07", u"99999999999999999999:05", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ZonedTime::instant(QStringView(c.date), QStringView(c.time), zone("UTC")), c.expected) << c.name;
    // Texts follow the same rule for a repeated hour: the first 1:30, still in summer time, is
    // chosen.
    EXPECT_EQ(ZonedTime::instant(u"2026-11-01", u"1:30", zone("America/Los_Angeles")), wallMs("UTC", 2026, 11, 1, 8, 30));
}

TEST(ZonedTime, splitsInstantsIntoComponentsAndBack)
{
    const ZonedTime::DateComponents c = ZonedTime::components(wallMs("Asia/Kathmandu", 2026, 3, 7, 6, 45), zone("Asia/Kathmandu"));
    // The fields run from year to minute, followed by the weekday, which counts from 1 for Sunday
    // to 7 for Saturday.
    EXPECT_EQ(c, (ZonedTime::DateComponents{2026, 3, 7, 6, 45, 7}));   // a Saturday
    EXPECT_EQ(ZonedTime::components(wallMs("UTC", 2026, 3, 8, 0, 0), zone("UTC")).weekday, 1);   // a Sunday
    // The day comes from the first set of components and the time from the second. Only the hour
    // is given there, and the missing minute counts as zero.
    EXPECT_EQ(ZonedTime::instant(ZonedTime::DateComponents{2026, 3, 7}, ZonedTime::DateComponents{{}, {}, {}, 18}, zone("Europe/Berlin")),
              wallMs("Europe/Berlin", 2026, 3, 7, 18, 0));
    EXPECT_EQ(ZonedTime::instant(ZonedTime::DateComponents{}, ZonedTime::DateComponents{}, zone("UTC")), 0);
}

TEST(ZonedTime, placesAClockTimeOnTheDayOfAnotherInstant)
{
    // 18:30 as a Berlin viewer picked it, put on the smoke's day in Los Angeles.
    const std::int64_t picked = wallMs("Europe/Berlin", 2026, 1, 2, 18, 30);
    // 11:50 PM on March 7 in Los Angeles is already March 8 in both UTC and Berlin, so the day
    // must be read in the smoke's zone or the result lands a day late.
    const std::int64_t smokeDay = wallMs("America/Los_Angeles", 2026, 3, 7, 23, 50);
    // Each instant is read in the zone that follows it. Read in Los Angeles, the picked time would
    // be 9:30 AM instead of 18:30. The result is the same clock time in the smoke's zone, not the
    // same instant.
    EXPECT_EQ(ZonedTime::instant(picked, zone("Europe/Berlin"), smokeDay, zone("America/Los_Angeles")),
              wallMs("America/Los_Angeles", 2026, 3, 7, 18, 30));
}

} // namespace phase_time_formatter_test
