/*
 * Feeds hand-built wire models to the conversion functions and compares the app's own types that
 * come out. Temperatures arrive in either unit and leave in Fahrenheit, and probe channels named
 * by text become zero-based indexes. Many conversions take an optional smoker whose profile gives
 * the channel order; without it, only the "food-N" names can be placed. Cook events differ from
 * the rest: they change a cook in place and return whether they applied, so the steps of the stall
 * test build on each other.
 */
#include "WireFixtures.h"

#include "Cinderly/LiveService/CookConversions.h"
#include "Cinderly/LiveService/FleetConversions.h"
#include "Cinderly/LiveService/RecordConversions.h"

#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Live/CookEvent.h"
#include "CinderlyModels/Live/ReadingSeries.h"
#include "CinderlyModels/Smokers/DiscoveredGrill.h"
#include "CinderlyModels/Smokes/FoodItem.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
namespace models = cinderly::models;
using cinderly::Date;
using models::JSONValue;

namespace {

Date at(std::int64_t milliseconds)
{
    return Date(std::chrono::milliseconds(milliseconds));
}

TEST(ProbeChannels, IndexesAndChannelIdsBothWays)
{
    const models::Smoker smoker = livetest::smokerWithChannels(u"s1"_s, {u"A"_s, u"B"_s});
    EXPECT_EQ(cinderly::channelID(1, &smoker), u"B"_s);
    // The profile has two channels, so index 2 lies past its end and falls back to the numbered
    // name, which counts from one: 2 + 1 gives "food-3".
    EXPECT_EQ(cinderly::channelID(2, &smoker), u"food-3"_s);
    EXPECT_EQ(cinderly::channelID(0, nullptr), u"food-1"_s);
    struct Row { std::optional<QString> channel; std::optional<std::int64_t> index; };
    // The text after "food-" must be a whole number of at least 1, and the index is that number
    // less one. A plus sign is accepted, so "food-+2" gives 1, while trailing letters or a number
    // too large to hold give no index. "food-4" gives 3 even though the smoker has two channels:
    // the profile does not limit numbered names.
    const std::vector<Row> rows{
        {u"B"_s, 1}, {u"food-4"_s, 3}, {u"food-+2"_s, 1}, {u"food-"_s, std::nullopt}, {u"food-x"_s, std::nullopt},
        {u"food-1x"_s, std::nullopt}, {u"pit"_s, std::nullopt}, {std::nullopt, std::nullopt},
        // An index below zero would address no probe.
        {u"food-0"_s, std::nullopt}, {u"food--3"_s, std::nullopt},
        {u"food-99999999999999999999999"_s, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.channel.value_or(u"(none)"_s).toStdString());
        EXPECT_EQ(cinderly::probeIndex(row.channel, &smoker), row.index);
    }
    EXPECT_EQ(cinderly::probeIndex(u"food-1"_s, nullptr), 0);
}

TEST(FoodItems, ConvertToFahrenheitAndProbeIndex)
{
    models::FoodItem item;
    item.id = u"f1"_s;
    item.foodType = u"brisket"_s;
    item.target = models::ProbeTarget{100, models::TemperatureUnit::celsius};
    item.probeChannel = u"B"_s;
    const models::Smoker smoker = livetest::smokerWithChannels(u"s1"_s, {u"A"_s, u"B"_s});
    const cinderly::FoodItem converted = cinderly::foodItem(item, &smoker);
    EXPECT_FALSE(converted.customType);
    EXPECT_FALSE(converted.weight);
    EXPECT_EQ(converted.weightUnit, cinderly::WeightUnit::lb);
    // A target is a temperature, not a difference, so the offset counts: 100 * 9 / 5 + 32 = 212.
    EXPECT_EQ(converted.target, 212);
    EXPECT_EQ(converted.probeIndex, 1);
}

models::CookEvent cookEvent(const models::CookEventType &type, std::int64_t atMilliseconds, JSONValue::Object data)
{
    return models::CookEvent{1, std::nullopt, models::Timestamp{atMilliseconds}, type, std::move(data)};
}

TEST(CookEvents, GapsOpenOnlyBeforeTheirEnd)
{
    const std::int64_t t = 1'700'000'600'000;
    struct Row { const char *name; JSONValue::Object data; std::optional<cinderly::DateInterval> gap; };
    // A gap ends at the time of its event. Its start is "from" when present, otherwise the end
    // less the duration, so 60000 ms opens it one minute before t. No gap is added when the start
    // is not before the end, when the duration is text, or when it is far beyond what a 64-bit
    // millisecond count can hold, as with 1e300.
    const std::vector<Row> rows{
        {"duration", {{u"durationMs"_s, JSONValue(60000.0)}}, cinderly::DateInterval{at(t - 60000), at(t)}},
        {"from wins", {{u"from"_s, JSONValue(double(t - 5000))}, {u"durationMs"_s, JSONValue(60000.0)}},
         cinderly::DateInterval{at(t - 5000), at(t)}},
        {"from at the end", {{u"from"_s, JSONValue(double(t))}}, std::nullopt},
        {"duration as text", {{u"durationMs"_s, JSONValue(u"60000"_s)}}, std::nullopt},
        {"empty data", {}, std::nullopt},
        {"huge duration", {{u"durationMs"_s, JSONValue(1e300)}}, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        cinderly::Cook cook;
        EXPECT_EQ(cinderly::apply(cookEvent(models::CookEventType::gapEnded, t, row.data), cook, nullptr), row.gap.has_value());
        EXPECT_EQ(cook.gaps.isEmpty(), !row.gap);
        // A failed EXPECT does not end the test, so the list is checked again before front() is
        // used on it.
        if (row.gap && !cook.gaps.isEmpty()) {
            EXPECT_EQ(cook.gaps.front(), *row.gap);
        }
    }
}

TEST(CookEvents, AStallStartReplacesTheOpenOneAndAnEndClosesTheLatest)
{
    cinderly::Cook cook;
    // One closed stall and one still open, both for probe 0. A new start must leave the closed one
    // alone and take the place of the open one, which keeps the count at two.
    cook.stalls = {cinderly::Stall{0, at(1000), 150, at(2000)}, cinderly::Stall{0, at(3000), 155, std::nullopt}};
    EXPECT_TRUE(cinderly::apply(cookEvent(models::CookEventType::stallStarted, 5000,
                                          {{u"channel"_s, JSONValue(u"food-1"_s)}, {u"temperature"_s, JSONValue(70.0)},
                                           {u"unit"_s, JSONValue(u"C"_s)}}),
                                cook, nullptr));
    ASSERT_EQ(cook.stalls.size(), 2);
    EXPECT_EQ(cook.stalls.at(0).endedAt, at(2000));
    // The event gave 70 in Celsius: 70 * 9 / 5 + 32 = 158.
    EXPECT_EQ(cook.stalls.at(1), (cinderly::Stall{0, at(5000), 158, std::nullopt}));

    // A present start temperature decides even when it is not a number.
    EXPECT_TRUE(cinderly::apply(cookEvent(models::CookEventType::stallStarted, 6000,
                                          {{u"channel"_s, JSONValue(u"food-2"_s)}, {u"startTemperature"_s, JSONValue(u"hot"_s)},
                                           {u"temperature"_s, JSONValue(160.0)}}),
                                cook, nullptr));
    EXPECT_FALSE(cook.stalls.back().startTemperature);

    // Added by hand so that an older stall is still open when the end arrives. The end must close
    // the last one, at 8000, and leave the one at position 1 open.
    cook.stalls.append(cinderly::Stall{0, at(7000), 160, std::nullopt});
    EXPECT_TRUE(cinderly::apply(cookEvent(models::CookEventType::stallEnded, 8000, {{u"channel"_s, JSONValue(u"food-1"_s)}}),
                                cook, nullptr));
    EXPECT_EQ(cook.stalls.back().endedAt, at(8000));
    EXPECT_EQ(cook.stalls.at(1).endedAt, std::nullopt);
    // The pit is not a food probe, so there is no stall to end, and the event reports that it
    // changed nothing. An event of a kind that carries no change, as below, answers the same.
    EXPECT_FALSE(cinderly::apply(cookEvent(models::CookEventType::stallEnded, 9000, {{u"channel"_s, JSONValue(u"pit"_s)}}),
                                 cook, nullptr));
    EXPECT_FALSE(cinderly::apply(cookEvent(models::CookEventType::cookUpdated, 9000, {}), cook, nullptr));
}

TEST(ReadingSeries, PlacesProbesByChannelInFahrenheit)
{
    models::ReadingSeries series;
    series.unit = models::TemperatureUnit::celsius;
    series.channels = {u"pit"_s, u"food-1"_s, u"food-2"_s};
    // The pit is listed among the channels, but the two probe values belong to the food channels:
    // 50 Celsius is food-1 and becomes 122, and food-2 has none. The list is then filled with
    // empty slots up to the four probes asked for.
    series.points = {models::SeriesPoint{1'000, 0, 100, 110, {50, std::nullopt}, true}};
    const QList<cinderly::Reading> readings = cinderly::readings(series, nullptr, 4);
    ASSERT_EQ(readings.size(), 1);
    const cinderly::Reading &reading = readings.front();
    EXPECT_EQ(reading.probes, (QList<std::optional<double>>{122, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(reading.grill, 212);
    EXPECT_EQ(reading.setpoint, 230);
    EXPECT_TRUE(reading.probeConnected.isEmpty());
    EXPECT_EQ(reading.power, true);
    EXPECT_EQ(reading.time, at(1'000));

    // Without a unit the numbers are taken as Fahrenheit, so 100 stays 100.
    series.unit.reset();
    EXPECT_EQ(cinderly::readings(series, nullptr, 0).front().grill, 100);
}

TEST(LiveReadings, ProbesLandOnTheirSlotsOnly)
{
    models::Reading reading;
    reading.receivedAt = models::Timestamp{5'000};
    reading.unit = models::TemperatureUnit::fahrenheit;
    reading.grill = 225;
    reading.probes = {models::ProbeReading{u"food-2"_s, true, 150, std::nullopt},
                      models::ProbeReading{u"food-3"_s, true, 160, std::nullopt},
                      models::ProbeReading{u"B"_s, false, 170, std::nullopt}};
    // Without the smoker only "food-N" places, up to the probes in the reading.
    cinderly::Reading unknownSmoker = cinderly::makeReading(reading, nullptr);
    // Three probes in the reading give three slots. "food-2" and "food-3" fill the second and
    // third, and "B" has no place without a profile to look it up in.
    EXPECT_EQ(unknownSmoker.probes, (QList<std::optional<double>>{std::nullopt, 150, 160}));

    const models::Smoker smoker = livetest::smokerWithChannels(u"s1"_s, {u"A"_s, u"B"_s});
    const cinderly::Reading known = cinderly::makeReading(reading, &smoker);
    // "B" is the second channel and reports the probe disconnected: no temperature, flag kept.
    EXPECT_EQ(known.probes.at(1), std::nullopt);
    EXPECT_EQ(known.probeConnected.at(1), false);
    // Slot 2 lies past the two channels of the profile; the list grows to hold it instead of
    // dropping the value.
    EXPECT_EQ(known.probes.at(2), 160);
}

TEST(CookRows, NewCooksGetFoodFromTheRowAndHeldOnesKeepTheirs)
{
    models::CookListItem row;
    row.id = u"c1"_s;
    row.smokerId = u"s9"_s;
    row.title = u"Ribs"_s;
    // A state this app does not know is settled by the other fields: with a stop time present, the
    // cook counts as stopped.
    row.state = models::CookState::unrecognized;
    row.foodTypes = {u"ribs"_s, u"chicken"_s};
    row.stoppedAt = models::Timestamp{9'000};
    const cinderly::Cook fresh = cinderly::makeCook(row, {}, std::nullopt);
    EXPECT_EQ(fresh.state, cinderly::CookState::stopped);
    EXPECT_TRUE(fresh.probeLabels.isEmpty());
    EXPECT_EQ(fresh.autoStopHours, 24);
    ASSERT_EQ(fresh.foodItems.size(), 2);
    // Rows list food types without IDs, so an ID is made from the cook's ID and the zero-based
    // position; chicken, second in the row, gets 1.
    EXPECT_EQ(fresh.foodItems.at(1).id, u"c1-type-1"_s);
    EXPECT_EQ(fresh.foodItems.at(1).foodType, u"chicken"_s);

    cinderly::Cook held = fresh;
    held.foodItems = {cinderly::FoodItem{u"f"_s, u"pork"_s}};
    held.notes = u"kept"_s;
    row.title = u"Renamed"_s;
    // The row still lists two food types, but the held cook has one item of its own and keeps it,
    // as it keeps its notes. The title does come from the row.
    const cinderly::Cook again = cinderly::makeCook(row, {}, held);
    EXPECT_EQ(again.title, u"Renamed"_s);
    EXPECT_EQ(again.notes, u"kept"_s);
    EXPECT_EQ(again.foodItems.size(), 1);
}

TEST(Smokers, ProfilesInFahrenheit)
{
    models::Smoker smoker = livetest::smokerWithChannels(u"s1"_s, {u"A"_s}, models::TemperatureUnit::celsius);
    models::SetpointRange range;
    range.unit = models::TemperatureUnit::celsius;
    range.min = 80;
    range.max = 260;
    range.step = 5;
    smoker.profile.setpoints = {range};
    smoker.grillPasswordState = models::Smoker::GrillPasswordState::unrecognized;
    smoker.hasGrillPassword = true;
    smoker.offeredCommands = {models::CommandKind::setUnit};
    const cinderly::Smoker converted = cinderly::makeSmoker(smoker);
    EXPECT_EQ(converted.profile.setpointMin, 176);
    EXPECT_EQ(converted.profile.setpointMax, 500);
    // The step is a difference and scales without the offset, 5 * 9 / 5 = 9, while the limits are
    // temperatures: 80 becomes 176 and 260 becomes 500.
    EXPECT_EQ(converted.profile.setpointStep, 9);
    ASSERT_EQ(converted.profile.probes.size(), 1);
    EXPECT_EQ(converted.profile.probes.front().min, 32);
    EXPECT_EQ(converted.profile.probes.front().max, 212);
    // With an unrecognized password state the older yes-or-no flag decides: true gives saved, and
    // false, further down, gives unknown rather than a claim that there is none.
    EXPECT_EQ(converted.grillPassword, cinderly::GrillPasswordState::saved);
    EXPECT_TRUE(converted.profile.canChangeUnit);
    EXPECT_FALSE(converted.controllerHint);
    EXPECT_EQ(converted.profile.brand, u"Pit Boss"_s);

    smoker.profile.setpoints.clear();
    smoker.hasGrillPassword = false;
    const cinderly::Smoker plain = cinderly::makeSmoker(smoker);
    // With no setpoint range the profile falls back to 180 and a step of 5, and these are not
    // converted although the smoker reports Celsius.
    EXPECT_EQ(plain.profile.setpointMin, 180);
    EXPECT_EQ(plain.profile.setpointStep, 5);
    EXPECT_FALSE(plain.profile.setpointList);
    EXPECT_EQ(plain.grillPassword, cinderly::GrillPasswordState::unknown);
}

TEST(DiscoveredGrills, BlankNicknamesShowTheModelLine)
{
    models::DiscoveredGrill grill;
    grill.discoveryId = u"d1"_s;
    grill.nickname = u"  \t "_s;
    grill.modelName = u"Austin XL"_s;
    grill.support.supported = true;
    grill.isNew = true;
    const cinderly::DiscoveredGrill converted = cinderly::makeDiscoveredGrill(grill, u"va"_s, std::nullopt);
    // A nickname of blanks counts as missing, so brand and model are shown; the default name
    // offered is the model alone.
    EXPECT_EQ(converted.nickname, u"Pit Boss Austin XL"_s);
    EXPECT_EQ(converted.defaultName, u"Austin XL"_s);
    EXPECT_TRUE(converted.isNew);
    EXPECT_EQ(converted.status, cinderly::DiscoveredGrill::Status::ready);

    grill.smokerId = u"s1"_s;
    grill.nickname = u"Back yard"_s;
    // A smoker ID marks the grill as already added. The name passed in comes first, and the
    // grill's own nickname is used when there is none.
    EXPECT_EQ(cinderly::makeDiscoveredGrill(grill, u"va"_s, u"Old Smokey"_s).statusLine, u"Already in Cinderly as Old Smokey"_s);
    EXPECT_EQ(cinderly::makeDiscoveredGrill(grill, u"va"_s, std::nullopt).statusLine, u"Already in Cinderly as Back yard"_s);
}

} // namespace
