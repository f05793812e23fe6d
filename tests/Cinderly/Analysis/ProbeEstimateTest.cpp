/*
 * Checks how a cook's readings become a probe estimate, and how an estimate becomes a spoken
 * phrase. risingCook() builds a recording with a steady slope, and the tables vary its age, number
 * of readings, slope, target and stalls one rule at a time. Phrases are tested from estimates
 * written by hand, so they do not depend on the fit.
 */
#include "Cinderly/Analysis/ProbeEstimate.h"
#include "Cinderly/Domain/Cook.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

const Date estimateStart{std::chrono::milliseconds(1'750'000'000'000)};

// A cook whose probe 0 rises by `perMinute` °F each minute, one reading every 30 seconds, with the
// last reading at `age` after the start and the value `last` there.
Cook risingCook(std::chrono::seconds age, int readingsInWindow, double perMinute, double last, std::optional<double> target)
{
    // Steps count down, so readings are appended oldest first and the newest is exactly `last`.
    // For an age of 1200 s with 20 readings at 2 °F a minute ending at 160, the first lies at 1200
    // - 570 = 630 s and reads 160 - 19 = 141.
    Cook cook;
    cook.startedAt = estimateStart;
    for (int step = readingsInWindow - 1; step >= 0; --step) {
        Reading reading;
        reading.time = estimateStart + age - std::chrono::seconds(30 * step);
        reading.probes = {last - perMinute * 0.5 * step};
        cook.readings.append(reading);
    }
    if (target)
        cook.foodItems = {FoodItem{.id = u"f"_s, .probeIndex = 0, .target = target}};
    return cook;
}

TEST(ProbeEstimate, TheFirstRuleThatAppliesDecides)
{
    using E = CookProbeEstimate;
    struct Row { const char *name; Cook cook; std::int64_t probe; E expected; };
    // The stall opens at 40 s and the last reading is at 100 s, hence the 60 seconds expected
    // below.
    Cook stalled = risingCook(100s, 2, 1, 160, 203);
    stalled.stalls = {Stall{.probeIndex = 0, .startedAt = estimateStart + 40s, .startTemperature = 158}};
    Cook stalledAtTarget = risingCook(100s, 2, 1, 203, 203);
    stalledAtTarget.stalls = stalled.stalls;
    // Rows follow the order in which the rules take effect. The stalled cook is just 100 seconds
    // old with two readings, so a stall is reported before age and count are looked at. The rows
    // with 1199 seconds and nineteen readings sit one short of the limits that the next test just
    // meets.
    const std::vector<Row> rows{
        {"no readings", risingCook(0s, 0, 1, 0, 203), 0, {E::NotConnected{}}},
        {"no value in the slot", risingCook(30min, 40, 1, 160, 203), 1, {E::NotConnected{}}},
        {"no food on the probe", risingCook(30min, 40, 1, 160, std::nullopt), 0, {E::NoTarget{}}},
        {"at target, also while stalled", stalledAtTarget, 0, {E::AtTarget{}}},
        {"a young cook with a stall", stalled, 0, {E::Stalled{158, 60}}},
        {"1199 seconds old", risingCook(1199s, 40, 1, 160, 203), 0, {E::NoEstimate{}}},
        {"nineteen readings", risingCook(30min, 19, 1, 160, 203), 0, {E::NoEstimate{}}},
        {"rising too slowly", risingCook(30min, 40, 0.09, 160, 203), 0, {E::NoEstimate{}}},
        {"falling", risingCook(30min, 40, -1, 160, 203), 0, {E::NoEstimate{}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(probeEstimate(row.cook, row.probe), row.expected);
    }
}

TEST(ProbeEstimate, ARiseOfTwoDegreesAMinutePredictsTheTarget)
{
    // Twenty readings at 1200 s: the fit is tried, and 43 °F to go at 2 °F a minute is 21.5 minutes.
    const CookProbeEstimate estimate = probeEstimate(risingCook(1200s, 20, 2, 160, 203), 0);
    const auto *seconds = std::get_if<CookProbeEstimate::Estimate>(&estimate.value);
    ASSERT_TRUE(seconds);
    // The small tolerance leaves room for rounding in the fit.
    EXPECT_NEAR(seconds->secondsToTarget, 21.5 * 60, 1e-6);
}

TEST(ProbeEstimate, ReadingsAllAtOneTimeGiveNoEstimate)
{
    // Twenty-six readings in a cook of 30 minutes pass the limits on count and age, but without
    // any spread in time no slope can be fitted.
    Cook cook = risingCook(30min, 1, 1, 160, 203);
    for (int copy = 0; copy < 25; ++copy)
        cook.readings.append(cook.readings.back());
    EXPECT_EQ(probeEstimate(cook, 0), CookProbeEstimate{CookProbeEstimate::NoEstimate{}});
}

} // namespace

} // namespace cinderly

namespace cinderly {

namespace {

TEST(ProbeEstimate, TheSpokenPhraseRoundsTheLeadTime)
{
    using E = CookProbeEstimate;
    struct Row { const char *name; E estimate; QString text; };
    // Below an hour the lead time goes to the nearest five minutes, from an hour on to the nearest
    // ten, which is why 64 gives 60 and 65 gives 70. Under ten minutes it is five: 9.9 would be
    // nearer to ten, yet speaks as 5.
    const Row rows[] = {
        {"stalled", {E::Stalled{160, 600}}, u"stalled"_s},
        {"no target", {E::NoTarget{}}, u"no target"_s},
        {"at target", {E::AtTarget{}}, u"at target"_s},
        {"too early", {E::NoEstimate{}}, u"no estimate yet"_s},
        {"unplugged", {E::NotConnected{}}, u"not connected"_s},
        {"9.9 minutes speak as 5", {E::Estimate{9.9 * 60}}, u"about 5 minutes to target, estimate"_s},
        {"12.4 minutes as 10", {E::Estimate{12.4 * 60}}, u"about 10 minutes to target, estimate"_s},
        {"12.5 minutes as 15", {E::Estimate{12.5 * 60}}, u"about 15 minutes to target, estimate"_s},
        {"57.5 minutes as an hour", {E::Estimate{57.5 * 60}}, u"about 1 hour to target, estimate"_s},
        {"64 minutes as 60", {E::Estimate{64 * 60}}, u"about 1 hour to target, estimate"_s},
        {"65 minutes as 70", {E::Estimate{65 * 60}}, u"about 1 hour 10 minutes to target, estimate"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(probeEstimateText(row.estimate), row.text);
    }
    // One second decides: 749 seconds go down to ten minutes, while 750, halfway, go up to
    // fifteen.
    EXPECT_EQ(roundedEstimateSeconds(9 * 60 + 59), 300);
    EXPECT_EQ(roundedEstimateSeconds(12 * 60 + 29), 600);
    EXPECT_EQ(roundedEstimateSeconds(12 * 60 + 30), 900);
}

} // namespace

} // namespace cinderly
