#include "Cinderly/Analysis/ChartTable.h"
#include "Cinderly/Analysis/ChartWindow.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

using analysis_test::utc;
using analysis_test::zone;

QList<QTime> localTimes(const QList<Date> &ticks, const QTimeZone &in)
{
    QList<QTime> times;
    for (const Date tick : ticks)
        times.append(QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(tick), in).time());
    return times;
}

TEST(ChartTable, RowsSitOnUnixMultiplesOfTheStepWithSamplesWithinHalfAStep)
{
    const Date early = utc(2025, 6, 14, 12, 7, 30);
    const Date later = utc(2025, 6, 14, 12, 20);
    // The first row time, 12:15, lies after the only sample.
    EXPECT_TRUE(ChartTable::rows({{{early, 100}}}, 900s).isEmpty());
    // 12:15 takes the 12:20 sample: 300 s away, nearer than 450 s the other way. An empty series
    // leaves its cell absent.
    EXPECT_EQ(ChartTable::rows({{{early, 100}, {later, 110}}, {}}, 900s),
              (QList<ChartTable::Row>{{utc(2025, 6, 14, 12, 15), {110.0, std::nullopt}}}));
    // A sample exactly half a step away still counts; two equally near, the later wins.
    EXPECT_EQ(ChartTable::rows({{{utc(2025, 6, 14, 12, 7, 30), 1}, {utc(2025, 6, 14, 12, 22, 30), 2}}}, 900s),
              (QList<ChartTable::Row>{{utc(2025, 6, 14, 12, 15), {2.0}}}));
    EXPECT_TRUE(ChartTable::rows({{}, {}}, 900s).isEmpty());
}

TEST(ChartWindow, PagesMeetAtTheirEdgesAndTheLiveWindowHasRoomAfterTheLatestTime)
{
    using Later = ChartWindow::Window::Later;
    const Date start = utc(2025, 6, 14, 8);
    const Date latest = start + 10h;
    struct Row { const char *name; std::optional<Date> anchor; std::chrono::milliseconds length; ChartWindow::Window expected; };
    const Row rows[] = {
        {"anchored before one length after the start", start + 30min, 2h,
         {start, start + 2h, false, std::nullopt, Later::until(start + 4h)}},
        {"anchored past the latest time is live", latest + 1h, 2h, {latest - 2h, latest + 5min, true, latest - 2h, std::nullopt}},
        {"no anchor is live; thirty minutes pad 90 s", std::nullopt, 30min,
         {latest - 30min, latest + 90s, true, latest - 30min, std::nullopt}},
        {"the next page would reach the latest time", latest - 1h, 2h,
         {latest - 3h, latest - 1h, false, latest - 3h, Later::live()}},
        {"a smoke shorter than the length", std::nullopt, 12h, {start, start + 12h, true, std::nullopt, std::nullopt}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ChartWindow::window(start, latest, row.anchor, row.length), row.expected);
    }
    // Shorter than the length but padded past it: the padded end wins.
    EXPECT_EQ(ChartWindow::window(start, start + (1h + 58min), std::nullopt, 2h).to, start + (2h + 3min));
}

TEST(ChartWindow, RangesThatOnlyTouchDoNotOverlap)
{
    const Date t = utc(2025, 6, 14, 8);
    EXPECT_FALSE(ChartWindow::overlap({t, t + 1h}, {t + 1h, t + 2h}));
    EXPECT_EQ(ChartWindow::overlap({t, t + 2h}, {t + 1h, t + 3h}), (DateInterval{t + 1h, t + 2h}));
}

TEST(ChartWindow, TheTickStepFollowsTheSpanAndTheTicksWanted)
{
    struct Row { std::chrono::minutes span; double maxTicks; std::int64_t stepMinutes; };
    const Row rows[] = {{30min, 6.2, 5}, {30min, 4.2, 10}, {60min, 6.2, 10}, {60min, 4.2, 15}, {2h, 6.2, 30}, {2h, 4.2, 30},
                        {6h, 6.2, 60}, {6h, 4.2, 120}, {12h, 6.2, 120}, {12h, 4.2, 180}, {24h, 6.2, 240},
                        {24h, 4.2, 360}, {48h, 6.2, 720}, {72h, 4.2, 720}};
    const Date start = utc(2025, 6, 14, 0, 3);
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.span.count() << " min at " << row.maxTicks);
        const QList<Date> ticks = ChartWindow::timeTicks(start, start + row.span, QTimeZone::utc(), row.maxTicks, 0.03);
        ASSERT_GE(ticks.size(), 2);
        EXPECT_LE(ticks.size(), 8);
        EXPECT_EQ(ticks[1] - ticks[0], std::chrono::minutes(row.stepMinutes));
    }
    const Date at = utc(2025, 6, 14, 8);
    EXPECT_TRUE(ChartWindow::timeTicks(at, at, QTimeZone::utc(), 6.2, 0.03).isEmpty());
    EXPECT_TRUE(ChartWindow::timeTicks(at, at - 1h, QTimeZone::utc(), 6.2, 0.03).isEmpty());
    // Ten minutes at 6.2 ticks: five-minute steps.
    EXPECT_EQ(ChartWindow::timeTicks(at, at + 10min, QTimeZone::utc(), 6.2, 0.03), (QList<Date>{at + 5min}));
}

TEST(ChartWindow, TicksSitOnTheLocalClockOfZonesWithHalfAndQuarterHourOffsets)
{
    // Kathmandu is 5:45 ahead: the window starts at 15:52 there, so half hours fall at :15 and :45 UTC.
    const QTimeZone kathmandu = zone("Asia/Kathmandu");
    const Date start = utc(2025, 6, 14, 10, 7);
    const QList<Date> ticks = ChartWindow::timeTicks(start, start + 2h, kathmandu, 6.2, 0.03);
    EXPECT_EQ(ticks, (QList<Date>{utc(2025, 6, 14, 10, 15), utc(2025, 6, 14, 10, 45), utc(2025, 6, 14, 11, 15), utc(2025, 6, 14, 11, 45)}));

    // India is 5:30 ahead: two-hour ticks on even local hours.
    const QTimeZone kolkata = zone("Asia/Kolkata");
    const Date midnight = utc(2025, 6, 14, 0);
    EXPECT_EQ(localTimes(ChartWindow::timeTicks(midnight, midnight + 12h, kolkata, 6.2, 0.03), kolkata),
              (QList<QTime>{{6, 0}, {8, 0}, {10, 0}, {12, 0}, {14, 0}, {16, 0}}));
}

TEST(ChartWindow, TicksAcrossTheSpringGapKeepTheirStepInElapsedTime)
{
    // New York skips from 2:00 to 3:00 on 9 March 2025 (7:00 UTC). The window starts at 1:40.
    const QTimeZone newYork = zone("America/New_York");
    const Date start = utc(2025, 3, 9, 6, 40);
    EXPECT_EQ(localTimes(ChartWindow::timeTicks(start, start + 1h, newYork, 6.2, 0.03), newYork),
              (QList<QTime>{{1, 50}, {3, 0}, {3, 10}, {3, 20}, {3, 30}}));
    // Just after the gap, the hour that holds the start begins at the change itself.
    const Date after = utc(2025, 3, 9, 7, 5);
    EXPECT_EQ(ChartWindow::timeTicks(after, after + 1h, newYork, 6.2, 0.03).front(), utc(2025, 3, 9, 7, 10));
}

} // namespace

} // namespace cinderly
