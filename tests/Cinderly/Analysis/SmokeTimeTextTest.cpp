/*
 * Checks how moments and lengths of time are written for a smoke: in the smoke's own zone,
 * whatever zone the viewer is in. timeTextIn pairs the two zones, and moments are given in UTC, so
 * an expected clock time follows from a known offset. A weekday is added relative to a reference
 * day; for recordings that day comes from recordingDayReference and is handed on to recordingTime.
 * The viewer's zone comes in when deciding whether a zone label is needed.
 */
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeTimeText.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

using analysis_test::utc;
using analysis_test::zone;

SmokeTimeText timeTextIn(const QString &smokeZone, const char *viewerZone)
{
    Smoke smoke;
    smoke.timeZoneID = smokeZone;
    return SmokeTimeText::forSmoke(smoke, zone(viewerZone), QLocale(u"en_US"_s));
}

SmokeSchedule spanning(Date from, Date to)
{
    // The actual start and end are filled in and the rest keeps its defaults: these two moments
    // are enough to decide on a zone label.
    SmokeSchedule schedule;
    schedule.actualStart = from;
    schedule.actualEnd = to;
    return schedule;
}

TEST(SmokeTimeText, TimesAreTheSmokesOwnZoneWithItsNameOnlyWhenAsked)
{
    const SmokeTimeText text = timeTextIn(u"America/New_York"_s, "Europe/Berlin");
    // 10:30 UTC is 6:30 in New York, four hours behind in June, but 12:30 in Berlin, so using the
    // viewer's zone would show. Beginning and end are checked apart because the locale data
    // decides which kind of space stands before AM.
    const Date morning = utc(2025, 6, 14, 10, 30);
    EXPECT_TRUE(text.clockTime(morning).startsWith(u"6:30"_s));
    EXPECT_TRUE(text.clockTime(morning).endsWith(u"AM"_s));
    EXPECT_TRUE(text.clockTime(morning, true).endsWith(u" EDT"_s));
    // Kathmandu runs 5:45 ahead.
    const SmokeTimeText kathmandu = timeTextIn(u"Asia/Kathmandu"_s, "Asia/Kathmandu");
    // 10:30 plus 5:45 is 16:15. An offset cut to whole hours would miss the quarter.
    EXPECT_TRUE(kathmandu.clockTime(morning).startsWith(u"4:15"_s));
}

TEST(SmokeTimeText, AnUnknownZoneFallsBackToTheSystemZone)
{
    // An id that names no zone and an empty id end the same way, with a usable zone instead of an
    // invalid one.
    EXPECT_EQ(smokeTimeZone(u"Not/AZone"_s), QTimeZone::systemTimeZone());
    EXPECT_EQ(smokeTimeZone(QString()), QTimeZone::systemTimeZone());
    EXPECT_EQ(smokeTimeZone(u"Asia/Kolkata"_s).id(), "Asia/Kolkata");
}

TEST(SmokeTimeText, TheWeekdayComesFirstOnlyOnAnotherDayInTheSmokesZone)
{
    // 23:30 in New York is already the next day for a viewer in Berlin: still the same day here.
    const SmokeTimeText text = timeTextIn(u"America/New_York"_s, "Europe/Berlin");
    // 03:30 UTC on Sunday is 23:30 on Saturday in New York. Against a reference on Saturday
    // morning there it needs no weekday; against one on Sunday morning it does.
    const Date evening = utc(2025, 6, 15, 3, 30);
    EXPECT_FALSE(text.dayAndTime(evening, utc(2025, 6, 14, 14, 0)).startsWith(u"Sat"_s));
    EXPECT_TRUE(text.dayAndTime(evening, utc(2025, 6, 15, 14, 0)).startsWith(u"Sat "_s));
}

// A recording longer than a day repeats its clock times: its later days carry their weekday,
// counted in the smoke's zone from the recording's start.
TEST(SmokeTimeText, ARecordingLongerThanADayWritesTheWeekdayOfItsLaterDays)
{
    const Date start = utc(2025, 6, 13, 16, 51);
    // Exactly 24 hours give no reference day; one millisecond more gives the recording's start.
    EXPECT_FALSE(recordingDayReference(start, start + 24h));
    EXPECT_EQ(recordingDayReference(start, start + 24h + 1ms), start);

    const SmokeTimeText text = timeTextIn(u"America/New_York"_s, "America/New_York");
    // The start is Friday, 12:51 in New York. 72 hours later it is Monday at the same clock time,
    // as no daylight saving change lies between, so clockTime(start) serves for both expectations.
    const std::optional<Date> day = recordingDayReference(start, start + 72h);
    EXPECT_EQ(text.recordingTime(start, day), text.clockTime(start));
    EXPECT_EQ(text.recordingTime(start + 72h, day), u"Mon "_s + text.clockTime(start));
    EXPECT_EQ(text.recordingTime(start + 72h, std::nullopt), text.clockTime(start));
    // 23:00 in New York is still the start's Friday.
    EXPECT_EQ(text.recordingTime(utc(2025, 6, 14, 3, 0), day), text.clockTime(utc(2025, 6, 14, 3, 0)));
    EXPECT_TRUE(text.recordingTime(start + 72h, day, true).endsWith(u" EDT"_s));

    // Over a smoke, from its first device's start to its last device's stop; a device still
    // recording runs to its last reading.
    analysis_test::Fleet fleet;
    // The first cook runs from hour 0 to hour 10, the second from hour 9 to its last reading at
    // hour 30. Neither is longer than a day, but together they span 30 hours.
    Cook first = analysis_test::cook(u"first"_s, start);
    first.stoppedAt = start + 10h;
    Cook second = analysis_test::cook(u"second"_s, start + 9h, {analysis_test::reading(start + 30h, 225)}, CookState::live);
    fleet.add(first);
    fleet.add(second);
    Smoke smoke = analysis_test::smoke(u"s"_s, start, {},
                                       {analysis_test::device(u"A"_s, 0, u"first"_s, DeviceState::stopped),
                                        analysis_test::device(u"B"_s, 1, u"second"_s)});
    EXPECT_EQ(recordingDayReference(smoke, fleet.records(start + 30h)), start);
    // The fleet still holds the second cook, but the smoke no longer has its device. Ten hours
    // remain, too short for a reference day.
    smoke.devices.pop_back();
    EXPECT_FALSE(recordingDayReference(smoke, fleet.records(start + 30h)));
}

TEST(SmokeTimeText, AZoneLabelIsNeededForAnotherClockOrADaylightSavingChange)
{
    struct Row { const char *name; const char *smokeZone; const char *viewerZone; Date from; Date to; bool needed; };
    // The offset decides, not the name: Detroit shares New York's, Chicago is an hour off. In the
    // second row New York moves its clocks at 07:00 UTC, inside the span from 04:00 to 12:00, so a
    // label is needed even for a viewer in the same zone.
    const Row rows[] = {
        {"same zone, ordinary day", "America/New_York", "America/New_York", utc(2025, 6, 14, 12), utc(2025, 6, 15, 2), false},
        {"same zone across the spring change", "America/New_York", "America/New_York", utc(2025, 3, 9, 4), utc(2025, 3, 9, 12), true},
        {"another name, same offset", "America/Detroit", "America/New_York", utc(2025, 6, 14, 12), utc(2025, 6, 15, 2), false},
        {"another offset", "America/Chicago", "America/New_York", utc(2025, 6, 14, 12), utc(2025, 6, 15, 2), true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(timeTextIn(QString::fromLatin1(row.smokeZone), row.viewerZone).needsZoneLabel(spanning(row.from, row.to)), row.needed);
    }
}

TEST(SmokeTimeText, DurationsAreWholeMinutesNeverNegative)
{
    struct Row { double seconds; QString text; };
    // Minutes are cut, not rounded, so 59.9 s is still 0 min. A whole hour drops its minutes, and
    // 7260 s is two hours with 60 s left over.
    for (const Row &row : {Row{59.9, u"0 min"_s}, Row{-5, u"0 min"_s}, Row{3600, u"1 h"_s}, Row{5400, u"1 h 30 min"_s},
                           Row{7260, u"2 h 1 min"_s}, Row{std::numeric_limits<double>::quiet_NaN(), u"0 min"_s}}) {
        SCOPED_TRACE(row.seconds);
        EXPECT_EQ(SmokeTimeText::durationText(row.seconds), row.text);
    }
}

TEST(SmokeTimeText, APhaseStartLineNamesTheActionTheTimeAndTheDay)
{
    const SmokeTimeText text = timeTextIn(u"UTC"_s, "UTC");
    // This phase is given no name and reads as an action, "smoking". The next one brings its own
    // name, which is written as it stands and not replaced by a word for its kind.
    const SmokePhase smoking = analysis_test::phase(u"p"_s, PhaseKind::smoke, 1h);
    const SmokePhase wrap = analysis_test::phase(u"w"_s, PhaseKind::tenderize, 1h, std::nullopt, u"Wrap"_s);
    const Date at = utc(2025, 6, 14, 6, 30);
    const QString clock = text.clockTime(at);
    EXPECT_EQ(text.phaseStartLine(smoking, at), u"Start smoking at "_s + clock + u" \u00b7 Sat, Jun 14"_s);
    // The flag puts the zone between the clock time and the date.
    EXPECT_EQ(text.phaseStartLine(wrap, at, true), u"Start Wrap at "_s + clock + u" UTC \u00b7 Sat, Jun 14"_s);
}

} // namespace

} // namespace cinderly
