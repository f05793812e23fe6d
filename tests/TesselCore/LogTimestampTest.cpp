/*
 * Checks the text form of log times in both directions, and the listing of a log's last entries.
 * Stored timestamps have a fixed width of 31 characters with microseconds and an offset, while the
 * listing uses a shorter form in whole seconds.
 */
#include "TesselCore/DiagnosticLog.h"
#include "TesselCore/DiagnosticLogStore.h"
#include "TesselCore/LogTimestamp.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono;
using namespace tessel;

TEST(LogTimestamp, formatsMicrosecondsInUtcAndReadsThemBack)
{
    const auto time = sys_days(2026y / March / 9) + 17h + 5min + 42s + 318204us;
    const QString text = DiagnosticLogStore::timestamp(time);
    EXPECT_EQ(text, u"2026-03-09 17:05:42.318204+0000"_s);
    EXPECT_EQ(text.size(), 31);
    EXPECT_EQ(DiagnosticLogStore::day(time), u"2026-03-09"_s);
    EXPECT_EQ(DiagnosticLogStore::date(text), time);

    // This lies 100 ms before the epoch. Seconds must be rounded down, not towards zero, to get
    // 23:59:59 and .900000.
    const auto beforeEpoch = sys_days(1969y / December / 31) + 23h + 59min + 59s + 900000us;
    EXPECT_EQ(DiagnosticLogStore::timestamp(beforeEpoch), u"1969-12-31 23:59:59.900000+0000"_s);
}

TEST(LogTimestamp, parsingRefusesOtherShapes)
{
    // Another offset is accepted and taken off: 18:05:42+0100 is 17:05:42 UTC.
    EXPECT_EQ(DiagnosticLogStore::date(u"2026-03-09 18:05:42.000000+0100"_s), sys_days(2026y / March / 9) + 17h + 5min + 42s);
    // The year 9999 has the right shape, but a 64-bit nanosecond clock ends in 2262.
    for (const QString &text : {u"2026-03-09 17:05:42.318+0000"_s, u"2026-03-09T17:05:42.318204+0000"_s,
                                u"2026-02-30 17:05:42.318204+0000"_s, u"2026-03-09 17:05:42.318204Z"_s, u"9999-12-31 23:59:59.000000+0000"_s, QString()})
        EXPECT_EQ(DiagnosticLogStore::date(text), std::nullopt) << text.toStdString();
}

TEST(DiagnosticLog, textListsTheLastEntries)
{
    const auto at = sys_days(2026y / March / 9) + 17h + 5min + 42s + 500ms;
    const DiagnosticLog log{{
        {at, LogLevel::info, u"tessel.a"_s, u"first"_s},
        {at, LogLevel::warning, u"tessel.b"_s, u"second"_s},
        {at, LogLevel::error, u"tessel.c"_s, u"third"_s},
    }};
    EXPECT_EQ(log.text(2), u"2026-03-09T17:05:42Z warning tessel.b second\n2026-03-09T17:05:42Z error tessel.c third"_s);
    EXPECT_EQ(log.text(10).count(u'\n'), 2);
    EXPECT_EQ(log.text(0), QString());
}
