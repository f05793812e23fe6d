/*
 * Checks how a smoker profile turns its limits into allowed setpoints, snaps a temperature to one
 * of them and steps from there, and how it sums itself up in one line. The helpers build profiles
 * whose setpoints come either from a minimum, maximum and step or from an explicit list.
 */
#include "Cinderly/Domain/SmokerProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

SmokerProfile range(double min, double max, double step)
{
    SmokerProfile profile;
    profile.setpointMin = min;
    profile.setpointMax = max;
    profile.setpointStep = step;
    return profile;
}

SmokerProfile list(QList<double> values)
{
    // The wide range underneath shows that a list replaces it, even when empty: 42 up one would be
    // 43 on the range, but the empty list leaves it at 42.
    SmokerProfile profile = range(0, 1000, 1);
    profile.setpointList = std::move(values);
    return profile;
}

TEST(SmokerProfile, snapsAndStepsThroughTheAllowedSetpoints)
{
    struct Row
    {
        const char *name;
        SmokerProfile profile;
        double from;
        std::int64_t steps;
        double nearest;
        double stepped;
    };
    // Stepping snaps first, then moves by places in the allowed values and stops at either end:
    // 180.4 snaps to 180 and one step gives 181. In the row with the largest step count, 300 sits
    // at index 24, so plainly adding the steps to the index would overflow.
    const Row rows[] = {
        {"list: tie goes to the earlier", list({180, 200, 225}), 212.5, 0, 200, 200},
        {"list: tie between the first two", list({180, 200, 225}), 190, 1, 180, 200},
        {"list kept in its own order", list({225, 180, 200}), 181, 1, 180, 200},
        {"range: nearest to 183", range(180, 500, 5), 183, 0, 185, 185},
        {"range: 498 up one reaches the maximum", range(180, 500, 5), 498, 1, 500, 500},
        {"range: 180 down one stays", range(180, 500, 5), 180, -1, 180, 180},
        {"range: 250 down three", range(180, 500, 5), 250, -3, 250, 235},
        {"range: a maximum off the grid is never offered", range(180, 502, 5), 502, 1, 500, 500},
        {"a step of 0.5 counts as 1", range(180, 500, 0.5), 180.4, 1, 180, 181},
        {"a step that is not a number counts as 1", range(180, 500, std::nan("")), 190.2, -2, 190, 188},
        {"minimum above maximum: unchanged", range(300, 200, 5), 250, 2, 250, 250},
        {"minimum equal to maximum", range(225, 225, 5), 300, -4, 225, 225},
        {"a list of one value", list({225}), 0, 9, 225, 225},
        {"an empty list: unchanged", list({}), 42, 1, 42, 42},
        {"steps far past the end", range(180, 500, 5), 300, std::numeric_limits<std::int64_t>::max(), 300, 500},
        {"steps far before the start", range(180, 500, 5), 300, std::numeric_limits<std::int64_t>::min(), 300, 180},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.profile.nearestSetpoint(row.from), row.nearest);
        EXPECT_EQ(row.profile.setpoint(row.from, row.steps), row.stepped);
    }
}

TEST(SmokerProfile, derivedSetpointsAreExactAndBounded)
{
    // Each term in one rounding: 0.1 added a thousand times would drift off the grid.
    const std::vector<double> tenths = range(0, 1000, 1.1).allowedSetpoints();
    // 1000 / 1.1 is about 909.09, so the multiples 0 to 909 fit, which makes 910 values.
    ASSERT_EQ(tenths.size(), 910u);
    EXPECT_EQ(tenths[700], std::fma(700.0, 1.1, 0.0));

    const std::vector<double> huge = range(0, 1e12, 1).allowedSetpoints();
    EXPECT_EQ(huge.size(), SmokerProfile::maximumDerivedSetpoints);
    // The grid starts at 0 with step 1, so each value equals its index and the last one is the cap
    // less one.
    EXPECT_EQ(range(0, 1e12, 1).setpoint(0, 1'000'000), double(SmokerProfile::maximumDerivedSetpoints - 1));
}

TEST(SmokerProfile, summaryLineNamesModelProbesRangeAndLight)
{
    SmokerProfile profile = range(180, 500, 5);
    profile.brand = u"Pit Boss"_s;
    profile.modelCode = u"PB1150"_s;
    profile.probes = {ProbeChannel{0, u"P1"_s, 32, 212, false}};
    profile.hasLight = true;
    EXPECT_EQ(profile.summaryLine(TemperatureUnit::fahrenheit), u"Pit Boss PB1150 · 1 food probe · 180–500°F · Light"_s);
    // Limits are converted and then rounded: 180°F is 82.2°C and shows as 82.
    EXPECT_EQ(profile.summaryLine(TemperatureUnit::celsius), u"Pit Boss PB1150 · 1 food probe · 82–260°C · Light"_s);

    profile.probes.clear();
    profile.hasLight = false;
    // A minimum that is not a number is shown as 0, and the light part disappears along with its
    // separator.
    profile.setpointMin = std::nan("");
    EXPECT_EQ(profile.summaryLine(TemperatureUnit::fahrenheit), u"Pit Boss PB1150 · 0 food probes · 0–500°F"_s);
}

} // namespace

} // namespace cinderly
