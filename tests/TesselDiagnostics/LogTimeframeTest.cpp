/*
 * Checks the selectable log timeframes and the time ranges made from them. Each timeframe has a
 * raw text that must convert back to the same value, and a range is computed from a timeframe and
 * a given end time.
 */
#include "TesselDiagnostics/LogTimeRange.h"
#include "TesselDiagnostics/LogTimeframe.h"

#include <gtest/gtest.h>

using namespace std::chrono;
using namespace Qt::StringLiterals;

namespace {

TEST(LogTimeframe, RawValuesAreExactAndInPickerOrder)
{
    QStringList raw;
    for (const auto timeframe : tessel::allLogTimeframes) {
        raw.append(tessel::rawValue(timeframe));
        EXPECT_EQ(tessel::logTimeframeFromRawValue(raw.last()), timeframe);
    }
    EXPECT_EQ(raw, (QStringList{u"last15Minutes"_s, u"lastHour"_s, u"last4Hours"_s, u"last24Hours"_s, u"allSaved"_s}));
    // Matching is case-sensitive; unknown or empty text gives no value instead of a default.
    EXPECT_EQ(tessel::logTimeframeFromRawValue(u"LastHour"), std::nullopt);
    EXPECT_EQ(tessel::logTimeframeFromRawValue(u""), std::nullopt);
    EXPECT_EQ(tessel::title(tessel::LogTimeframe::last4Hours), u"Last 4 hours"_s);
    EXPECT_EQ(tessel::title(tessel::LogTimeframe::allSaved), u"All saved logs"_s);
}

TEST(LogTimeRange, SpanOfATimeframeEndsNowAndIncludesBothBounds)
{
    // A fixed time, passed in as the end of the ranges: the 15 minutes run from 08:45 to 09:00.
    const system_clock::time_point now = sys_days(year(2026) / 3 / 14) + hours(9);
    const auto range = tessel::LogTimeRange::of(tessel::LogTimeframe::last15Minutes, now);
    EXPECT_EQ(range.end, now);
    EXPECT_EQ(range.start, now - minutes(15));
    EXPECT_TRUE(range.contains(now));
    EXPECT_TRUE(range.contains(now - minutes(15)));
    EXPECT_FALSE(range.contains(now + microseconds(1)));
    EXPECT_FALSE(range.contains(now - minutes(15) - microseconds(1)));

    const auto all = tessel::LogTimeRange::of(tessel::LogTimeframe::allSaved, now);
    EXPECT_EQ(all.start, std::nullopt);
    // With no start there is no lower bound, so even a time in 1970 is inside.
    EXPECT_TRUE(all.contains(sys_days(year(1970) / 1 / 2)));
    EXPECT_EQ(tessel::LogTimeRange::of(tessel::LogTimeframe::last24Hours, now).start, now - hours(24));
}

} // namespace
