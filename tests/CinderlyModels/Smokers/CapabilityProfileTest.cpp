/*
 * Checks how a smoker's capability profile is read from JSON and what is worked out from it. The
 * first tests send channels and whole profiles through roundtrip::check, where unknown kinds are
 * tolerated but missing parts and bad units fail with their path. The later ones build ranges and
 * channels with two small helpers and test the derived answers: the list of allowed setpoints, the
 * nearest or stepped setpoint taken from that list, and lookups by kind, id or unit. The last test
 * covers the lenient reading of command kinds.
 */
#include "CinderlyModels/Foundation/StringValues.h"
#include "CinderlyModels/RoundTrip.h"
#include "CinderlyModels/Smokers/CapabilityProfile.h"
#include "CinderlyModels/Smokers/CommandKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

TEST(CapabilityProfile, channelsKeepUnknownKindsAndOptionalEnforcement)
{
    // Kind and unit are treated differently: an unknown kind text reads as unrecognized, while a
    // unit other than F or C is an error. A null enforcement equals an absent one and disappears
    // when written.
    roundtrip::check<ChannelProfile>({
        {"unknown kind, no enforcement", R"({"id":"x","kind":"smoke","label":"Smoke","min":0,"max":10,"unit":"F"})",
         R"({"id":"x","kind":"unrecognized","label":"Smoke","max":10,"min":0,"unit":"F"})"},
        {"null enforcement", R"({"id":"pit","kind":"pit","label":"Pit","min":150,"max":500,"unit":"F","targetEnforcement":null})",
         R"({"id":"pit","kind":"pit","label":"Pit","max":500,"min":150,"unit":"F"})"},
        {"cinderly holds the target", R"({"id":"food-1","kind":"food","label":"P1","min":32,"max":212,"unit":"C","targetEnforcement":"cinderly"})",
         R"({"id":"food-1","kind":"food","label":"P1","max":212,"min":32,"targetEnforcement":"cinderly","unit":"C"})"},
        {"kind as a number", R"({"id":"x","kind":1,"label":"","min":0,"max":1,"unit":"F"})", nullptr, "kind"},
        {"unit outside F and C", R"({"id":"x","kind":"pit","label":"","min":0,"max":1,"unit":"K"})", nullptr, "unit"},
    });
}

TEST(CapabilityProfile, everyPartOfTheProfileIsRequired)
{
    // This string is named because a row keeps only a pointer to it, and it must outlive the check
    // below.
    const std::string complete =
        R"({"adapter":"pit-boss","modelCode":"PB1150","displayName":"Pro 1150","channels":[],"setpoints":[],"probeTargets":"controller","features":{"light":true,"primer":false,"smokeSetting":true,"pelletSensing":false},"powerOff":true,"ignition":{"supportedByDevice":true,"offered":false}})";
    // Apart from the complete row, each input has one flaw, so the reported path points to that
    // flaw alone. Paths join members with dots and give array positions from zero, as in
    // setpoints[0].unit.
    roundtrip::check<CapabilityProfile>({
        {"complete", complete.c_str(),
         R"({"adapter":"pit-boss","channels":[],"displayName":"Pro 1150","features":{"light":true,"pelletSensing":false,"primer":false,"smokeSetting":true},"ignition":{"offered":false,"supportedByDevice":true},"modelCode":"PB1150","powerOff":true,"probeTargets":"controller","setpoints":[]})"},
        {"no probe targets", R"({"adapter":"a","modelCode":"m","displayName":"d","channels":[],"setpoints":[],"features":{"light":true,"primer":false,"smokeSetting":true,"pelletSensing":false},"powerOff":true,"ignition":{"supportedByDevice":true,"offered":false}})",
         nullptr, "probeTargets"},
        {"no ignition", R"({"adapter":"a","modelCode":"m","displayName":"d","channels":[],"setpoints":[],"probeTargets":"none","features":{"light":true,"primer":false,"smokeSetting":true,"pelletSensing":false},"powerOff":true})",
         nullptr, "ignition"},
        {"a feature flag missing", R"({"adapter":"a","modelCode":"m","displayName":"d","channels":[],"setpoints":[],"probeTargets":"none","features":{"light":true,"primer":false,"smokeSetting":true},"powerOff":true,"ignition":{"supportedByDevice":true,"offered":false}})",
         nullptr, "features.pelletSensing"},
        {"a bad range inside", R"({"adapter":"a","modelCode":"m","displayName":"d","channels":[],"setpoints":[{"mode":"m","unit":"X","min":1,"max":2,"step":1}],"probeTargets":"none","features":{"light":true,"primer":false,"smokeSetting":true,"pelletSensing":false},"powerOff":true,"ignition":{"supportedByDevice":true,"offered":false}})",
         nullptr, "setpoints[0].unit"},
    });
}

// Builds a Fahrenheit range with a fixed mode. Without values the setpoints follow from min, max
// and step; a given list, even an empty one, takes their place.
SetpointRange range(double min, double max, double step, std::optional<std::vector<double>> values = std::nullopt)
{
    return SetpointRange{u"smoke"_s, TemperatureUnit::fahrenheit, min, max, step, std::move(values)};
}

TEST(CapabilityProfile, allowedSetpointsComeFromValuesOrFromTheStep)
{
    struct Row
    {
        const char *name;
        SetpointRange range;
        std::vector<double> expected;
    };
    // Runs 180, 205, … 480. The next term, 505, would pass 500, and max itself is not added when
    // the step misses it.
    std::vector<double> byTwentyFive;
    for (double t = 180; t <= 480; t += 25)
        byTwentyFive.push_back(t);
    // An explicit list wins over the range: it is sorted, not limited to min and max, and an empty
    // one allows nothing. Where the step can't lead upwards (zero, negative, NaN, or max below
    // min), min alone remains. The same holds for 1e-30, because 180 + 1e-30 is still 180 as a
    // double and a loop waiting to reach max would never end.
    const Row rows[] = {
        {"values sorted, min and max ignored", range(0, 1, 1, std::vector<double>{250, 180, 225}), {180, 225, 250}},
        {"empty values", range(180, 500, 5, std::vector<double>{}), {}},
        {"step that misses max", range(180, 500, 25), byTwentyFive},
        {"single value range", range(225, 225, 5), {225}},
        {"zero step", range(180, 500, 0), {180}},
        {"negative step", range(180, 500, -5), {180}},
        {"max below min", range(300, 200, 5), {300}},
        {"step not a number", range(180, 500, std::nan("")), {180}},
        {"step far below the spacing of doubles", range(180, 500, 1e-30), {180}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.range.allowedSetpoints(), row.expected) << row.name;

    const std::vector<double> byFive = range(180, 500, 5).allowedSetpoints();
    // Both ends count: (500 - 180) / 5 + 1 = 65.
    ASSERT_EQ(byFive.size(), 65u);
    EXPECT_EQ(byFive.back(), 500);
    // Each term is rounded once: adding 0.1 ten times would end at 0.9999999999999999 and miss max.
    const std::vector<double> tenths = range(0, 1, 0.1).allowedSetpoints();
    ASSERT_EQ(tenths.size(), 11u);
    EXPECT_EQ(tenths.back(), 1.0);
}

TEST(CapabilityProfile, aTinyStepIsCutOffInsteadOfHanging)
{
    // Uncut, this range would hold about 320 / 1e-9 = 3.2e11 values.
    const SetpointRange fine = range(180, 500, 1e-9);
    const std::vector<double> setpoints = fine.allowedSetpoints();
    // The cut drops values from the upper end, so the list still starts at min.
    EXPECT_EQ(setpoints.size(), SetpointRange::maximumDerivedSetpoints);
    EXPECT_EQ(setpoints.front(), 180);
    EXPECT_EQ(fine.nearestSetpoint(179), 180);
    // Stepping moves through the same shortened list, so one step from the first entry gives the
    // second.
    EXPECT_EQ(fine.setpoint(180, 1), setpoints[1]);
}

TEST(CapabilityProfile, nearestAndSteppedSetpointsFavourTheLowerOnTiesAndHoldAtTheEnds)
{
    // The allowed values are 200, 210 and 220. A call to setpoint first goes to the nearest of
    // these, then moves by whole entries and stops at either end.
    const SetpointRange grid = range(200, 220, 10);
    struct Row
    {
        const char *name;
        double from;
        std::int64_t steps;
        double expected;
    };
    // 205 lies midway and goes to 200, so one step up gives 210, not 220. With the extreme counts,
    // adding the steps to a position before limiting them could overflow a signed 64-bit integer.
    const Row rows[] = {
        {"tie goes to the lower", 205, 0, 200},
        {"nearer above", 206, 0, 210},
        {"one up from a tie", 205, 1, 210},
        {"held at the bottom", 205, -5, 200},
        {"held at the top", 205, 10, 220},
        {"largest step count", 210, std::numeric_limits<std::int64_t>::max(), 220},
        {"smallest step count", 210, std::numeric_limits<std::int64_t>::min(), 200},
    };
    for (const Row &row : rows)
        EXPECT_EQ(grid.setpoint(row.from, row.steps), row.expected) << row.name;
    EXPECT_EQ(grid.nearestSetpoint(205), 200);
    EXPECT_EQ(grid.nearestSetpoint(206), 210);

    // With nothing allowed there is no entry to move to, so the given value comes back unchanged,
    // whatever the step count.
    const SetpointRange nothingAllowed = range(180, 500, 5, std::vector<double>{});
    EXPECT_EQ(nothingAllowed.nearestSetpoint(231.5), 231.5);
    EXPECT_EQ(nothingAllowed.setpoint(231.5, 3), 231.5);
}

// Only the id and the kind matter to the lookups; the other members are fillers.
ChannelProfile channel(const char16_t *id, ChannelProfile::Kind kind)
{
    return ChannelProfile{QString::fromUtf16(id), kind, QString(), 0, 500, TemperatureUnit::fahrenheit, std::nullopt};
}

TEST(CapabilityProfile, lookupsKeepTheServiceOrder)
{
    using Kind = ChannelProfile::Kind;
    CapabilityProfile profile;
    // Two pits, two food probes and an unrecognized kind, mixed so that a lookup that sorts, takes
    // the last match or goes by id instead of kind gives a wrong answer.
    profile.channels = {channel(u"pit", Kind::pit), channel(u"food-1", Kind::food), channel(u"ambient", Kind::ambient),
                        channel(u"smoke", Kind::unrecognized), channel(u"food-2", Kind::food), channel(u"pit-2", Kind::pit)};
    // Both ranges are in Fahrenheit; the lookup by unit must return the first, whose min is 180.
    profile.setpoints = {range(180, 500, 5), range(200, 300, 10)};

    std::vector<QString> food;
    for (const ChannelProfile &c : profile.foodChannels())
        food.push_back(c.id);
    EXPECT_EQ(food, (std::vector<QString>{u"food-1"_s, u"food-2"_s}));
    EXPECT_EQ(profile.pitChannel()->id, u"pit"_s);
    EXPECT_EQ(profile.channel(u"ambient")->kind, Kind::ambient);
    EXPECT_EQ(profile.channel(u"food-3"), std::nullopt);
    EXPECT_EQ(profile.setpointRange(TemperatureUnit::fahrenheit)->min, 180);
    EXPECT_EQ(profile.setpointRange(TemperatureUnit::celsius), std::nullopt);

    // Without a pit channel the lookup returns nothing and doesn't fall back to another kind, so
    // callers must test the result before using it.
    profile.channels = {channel(u"food-1", Kind::food)};
    EXPECT_EQ(profile.pitChannel(), std::nullopt);
}

TEST(CapabilityProfile, commandKindsAreLenient)
{
    // An unknown command doesn't spoil the list: it keeps its position as unrecognized, so the
    // list has as many entries as the input.
    EXPECT_EQ(CinderlyJSON::decode<std::vector<CommandKind>>(R"(["set-setpoint","set-fan","unrecognized"])"),
              (std::vector<CommandKind>{CommandKind::setSetpoint, CommandKind::unrecognized, CommandKind::unrecognized}));
    EXPECT_EQ(CinderlyJSON::encode(CommandKind::unrecognized), QByteArray(R"("unrecognized")"));
    EXPECT_EQ(fromRawValue<CommandKind>(u"set-fan"), std::nullopt);
    // Only texts are read leniently; a number throws.
    EXPECT_THROW((void)CinderlyJSON::decode<CommandKind>("3"), platform::json::DecodeError);
    // Being constexpr, this also requires the list of cases to be usable at compile time. The
    // count includes unrecognized, which must stay last, so a new command kind changes the 6.
    constexpr auto cases = allCases<CommandKind>();
    EXPECT_EQ(cases.size(), 6u);
    EXPECT_EQ(cases.back(), CommandKind::unrecognized);
}

} // namespace
