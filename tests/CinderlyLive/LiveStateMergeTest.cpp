/*
 * Applies single events to a `LiveState`, without a session or a clock, and checks how each is
 * merged into what the state already holds. Most tests start from `cookState()`, which has a cook
 * and a latest reading, and then feed events in an order that matters, such as an update after a
 * create. Where an event must have no effect, the whole state is compared with a copy taken before
 * it. Two tables cover the choices that depend on several inputs: a stall's start temperature and
 * a probe's target.
 */
#include "LiveFixtures.h"

#include "CinderlyLive/LiveState.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

namespace live = cinderly::live;
namespace models = cinderly::models;
using models::JSONValue;
using models::Timestamp;

// Passed as the current time to every call that takes one, so no result depends on the real clock.
// It lies 1,000 after the reading in `cookState()`.
constexpr Timestamp mergeNow{40'000};

// Builds the state by applying a hello snapshot instead of setting fields, so it takes the same
// path as live data. Its latest reading is in Fahrenheit, which the stall rows rely on when an
// event names no usable unit.
live::LiveState cookState()
{
    live::LiveState state(u"smoker-1"_s);
    models::LiveSnapshot snapshot = livetest::snapshot(u"cook-1"_s, 1, 40'000);
    snapshot.latest = livetest::reading(39'000);
    state.apply(livetest::snapshotEvent(snapshot, live::SnapshotOrigin::hello), mergeNow);
    return state;
}

// One event payload and the start temperature it must give. `withLatest` chooses between the
// prepared state and an empty one that has no reading to borrow a unit from.
struct StallCase
{
    const char *name;
    JSONValue::Object data;
    bool withLatest;
    std::optional<models::Temperature> expected;
};

class StallStarted : public ::testing::TestWithParam<StallCase>
{
};

// The presence of `startTemperature` decides, not its value: the text `hot` there gives no
// temperature, although `temperature` holds a good 150. The unit comes from the event if it is
// known, else from the latest reading, and without either there is no temperature. The stall
// itself opens in every case.
TEST_P(StallStarted, TakesTheStartTemperatureByKeyPrecedence)
{
    const StallCase &row = GetParam();
    live::LiveState state = row.withLatest ? cookState() : live::LiveState(u"smoker-1"_s);
    JSONValue::Object data = row.data;
    // A stall is filed under its channel and is ignored without a text one, so each row gets the
    // same valid channel here.
    data[u"channel"_s] = u"probe-1"_s;
    state.apply(livetest::cookEvent(u"stall-started"_s, data, 7'000), mergeNow);
    ASSERT_EQ(state.stalls.size(), 1u);
    const live::LiveState::Stall &stall = state.stalls.at(u"probe-1"_s);
    EXPECT_EQ(stall.channel, u"probe-1"_s);
    EXPECT_EQ(stall.startedAt, Timestamp{7'000});
    EXPECT_EQ(stall.startTemperature, row.expected);
}

constexpr auto F = models::TemperatureUnit::fahrenheit;
constexpr auto C = models::TemperatureUnit::celsius;

// In the first row the event's own unit wins over the reading's Fahrenheit, and 160 is kept as it
// is, not converted. Row names become test names, which GoogleTest requires to be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(
    Rows, StallStarted,
    ::testing::Values(
        StallCase{"StartTemperatureWins", {{u"startTemperature"_s, 160.0}, {u"temperature"_s, 150.0}, {u"unit"_s, u"C"_s}}, true,
                  models::Temperature{160, C}},
        StallCase{"TemperatureWhenNoStartTemperature", {{u"temperature"_s, 150.0}}, true, models::Temperature{150, F}},
        StallCase{"StartTemperatureNotANumberIgnoresTemperature",
                  {{u"startTemperature"_s, u"hot"_s}, {u"temperature"_s, 150.0}}, true, std::nullopt},
        StallCase{"UnknownUnitTextFallsBackToTheReading", {{u"temperature"_s, 150.0}, {u"unit"_s, u"K"_s}}, true,
                  models::Temperature{150, F}},
        StallCase{"NoUnitAndNoLatestMeansNoTemperature", {{u"temperature"_s, 150.0}}, false, std::nullopt},
        StallCase{"NoValue", {{u"unit"_s, u"F"_s}}, true, std::nullopt}),
    [](const ::testing::TestParamInfo<StallCase> &info) { return std::string(info.param.name); });

// A channel holds one stall at most, so a second start replaces the first and its time moves from
// 1,000 to 2,000. Ending a channel that has no stall must leave the whole state equal to the copy.
TEST(LiveStateEvents, StallsOpenReplaceAndEndByChannel)
{
    live::LiveState state = cookState();
    state.apply(livetest::cookEvent(u"stall-started"_s, {{u"channel"_s, 5.0}}), mergeNow);
    EXPECT_TRUE(state.stalls.empty()) << "a channel that is not a string";
    state.apply(livetest::cookEvent(u"stall-started"_s, {{u"channel"_s, u"probe-1"_s}}, 1'000), mergeNow);
    state.apply(livetest::cookEvent(u"stall-started"_s, {{u"channel"_s, u"probe-1"_s}}, 2'000), mergeNow);
    EXPECT_EQ(state.stalls.at(u"probe-1"_s).startedAt, Timestamp{2'000});
    const live::LiveState before = state;
    state.apply(livetest::cookEvent(u"stall-ended"_s, {{u"channel"_s, u"probe-2"_s}}), mergeNow);
    EXPECT_EQ(state, before);
    state.apply(livetest::cookEvent(u"stall-ended"_s, {{u"channel"_s, u"probe-1"_s}}), mergeNow);
    EXPECT_TRUE(state.stalls.empty());
}

// The power event sits between the two gap events to show that it is skipped while their order is
// kept.
TEST(LiveStateEvents, GapEventsGoToTheChartAndOthersChangeNothing)
{
    live::LiveState state = cookState();
    state.apply(livetest::cookEvent(u"gap-started"_s, {}), mergeNow);
    state.apply(livetest::cookEvent(u"power-changed"_s, {}), mergeNow);
    state.apply(livetest::cookEvent(u"gap-ended"_s, {}), mergeNow);
    ASSERT_EQ(state.pendingChartEvents.size(), 2);
    EXPECT_EQ(state.pendingChartEvents[0].type, models::CookEventType::gapStarted);
    EXPECT_EQ(state.pendingChartEvents[1].type, models::CookEventType::gapEnded);
}

std::vector<QString> markIDs(const live::LiveState &state)
{
    std::vector<QString> ids;
    for (const models::Mark &mark : state.recentMarks)
        ids.push_back(mark.id);
    return ids;
}

// Marks are ordered by time and matched by id. The unrecognized action stores its mark like a
// create, and the tie at 20 leaves `c` after `b`. Moving `a` from 10 to 25 must sort it again, to
// the end.
TEST(LiveStateEvents, MarksStaySortedThroughCreateUpdateAndDelete)
{
    using Action = models::RealtimeMark::Action;
    live::LiveState state = cookState();
    state.apply(livetest::markEvent(Action::created, livetest::mark(u"b"_s, 20)), mergeNow);
    state.apply(livetest::markEvent(Action::created, livetest::mark(u"a"_s, 10)), mergeNow);
    state.apply(livetest::markEvent(Action::unrecognized, livetest::mark(u"c"_s, 20)), mergeNow);
    EXPECT_EQ(markIDs(state), (std::vector<QString>{u"a"_s, u"b"_s, u"c"_s}));
    state.apply(livetest::markEvent(Action::updated, livetest::mark(u"a"_s, 25)), mergeNow);
    EXPECT_EQ(markIDs(state), (std::vector<QString>{u"b"_s, u"c"_s, u"a"_s}));
    const live::LiveState before = state;
    state.apply(livetest::markEvent(Action::deleted, livetest::mark(u"zz"_s, 5)), mergeNow);
    EXPECT_EQ(state, before);
    // The deleted mark carries time 5 while the stored one has 20, so the id alone must find it.
    state.apply(livetest::markEvent(Action::deleted, livetest::mark(u"b"_s, 5)), mergeNow);
    EXPECT_EQ(markIDs(state), (std::vector<QString>{u"c"_s, u"a"_s}));
}

// An update keeps the command's place, so `cmd-5` stays at index 4 and pushes nothing out. Once
// confirmed it no longer counts as unsettled, which leaves 19. A new id does push one out:
// `cmd-21` removes the oldest, `cmd-1`.
TEST(LiveStateEvents, CommandsReplaceInPlaceAndKeepTheLastTwenty)
{
    live::LiveState state = cookState();
    for (int i = 1; i <= 20; ++i)
        state.apply(livetest::commandEvent(livetest::command(u"cmd-%1"_s.arg(i))), mergeNow);
    state.apply(livetest::commandEvent(livetest::command(u"cmd-5"_s, models::CommandState::confirmed)), mergeNow);
    ASSERT_EQ(state.commands.size(), 20u);
    EXPECT_EQ(state.commands[4].id, u"cmd-5"_s);
    EXPECT_EQ(state.commands[4].state, models::CommandState::confirmed);
    EXPECT_EQ(state.unsettledCommands().size(), 19u);

    state.apply(livetest::commandEvent(livetest::command(u"cmd-21"_s)), mergeNow);
    ASSERT_EQ(state.commands.size(), 20u);
    EXPECT_EQ(state.commands.front().id, u"cmd-2"_s);
    EXPECT_EQ(state.commands.back().id, u"cmd-21"_s);
}

// Pending, acknowledged and unrecognized commands count as open, so a state this client doesn't
// know keeps its command in the list. The result follows the order of arrival.
TEST(LiveStateEvents, UnsettledCommandsAreTheOpenStatesInOrder)
{
    using S = models::CommandState;
    live::LiveState state = cookState();
    const std::vector<std::pair<QString, S>> commands{{u"p"_s, S::pending},     {u"c"_s, S::confirmed},
                                                      {u"a"_s, S::acknowledged}, {u"r"_s, S::rejected},
                                                      {u"u"_s, S::unrecognized}, {u"t"_s, S::timedOut}};
    for (const auto &[id, commandState] : commands)
        state.apply(livetest::commandEvent(livetest::command(id, commandState)), mergeNow);
    std::vector<QString> ids;
    for (const models::Command &command : state.unsettledCommands())
        ids.push_back(command.id);
    EXPECT_EQ(ids, (std::vector<QString>{u"p"_s, u"a"_s, u"u"_s}));
}

// Firing `a1` again moves it to the front without a second entry. An unrecognized action removes
// the alert, the opposite of marks, where it stores the record, so the two can't share one
// default.
TEST(LiveStateEvents, AlertsFiredGoToTheFrontAndClearedOnesLeave)
{
    using Action = models::RealtimeAlert::Action;
    live::LiveState state = cookState();
    state.apply(livetest::alertEvent(Action::fired, livetest::alert(u"a1"_s)), mergeNow);
    state.apply(livetest::alertEvent(Action::fired, livetest::alert(u"a2"_s)), mergeNow);
    state.apply(livetest::alertEvent(Action::fired, livetest::alert(u"a1"_s)), mergeNow);
    ASSERT_EQ(state.activeAlerts.size(), 2u);
    EXPECT_EQ(state.activeAlerts[0].id, u"a1"_s);
    state.apply(livetest::alertEvent(Action::fired, livetest::alert(u"a2"_s, 5)), mergeNow);
    ASSERT_EQ(state.activeAlerts.size(), 1u) << "a fired alert that carries clearedAt only removes";
    state.apply(livetest::alertEvent(Action::unrecognized, livetest::alert(u"a1"_s)), mergeNow);
    EXPECT_TRUE(state.activeAlerts.empty());
}

// What survives depends on the cook's id. The stop message has the same id, so the cook is
// replaced and its stall stays. A new id clears the stalls, while the commands and the latest
// reading are kept because they are not tied to one cook.
TEST(LiveStateEvents, CookMessageKeepsStallsOnlyForTheSameCook)
{
    using Action = models::RealtimeCook::Action;
    live::LiveState state = cookState();
    state.apply(livetest::cookEvent(u"stall-started"_s, {{u"channel"_s, u"probe-1"_s}}), mergeNow);
    state.apply(livetest::commandEvent(livetest::command(u"cmd-1"_s)), mergeNow);

    models::Cook stopped = livetest::cookRecord(u"cook-1"_s);
    stopped.state = models::CookState::stopped;
    state.apply(livetest::cookMessage(Action::stopped, stopped), mergeNow);
    EXPECT_EQ(state.cook, stopped);
    EXPECT_EQ(state.stalls.size(), 1u);

    state.apply(livetest::cookMessage(Action::started, livetest::cookRecord(u"cook-2"_s),
                                      std::vector{livetest::foodItem(u"pork"_s, u"probe-1"_s)}),
                mergeNow);
    EXPECT_TRUE(state.stalls.empty());
    EXPECT_EQ(state.foodItems.size(), 1u);
    EXPECT_EQ(state.commands.size(), 1u);
    EXPECT_TRUE(state.latest);
}

// A probe's target is a bare number in the unit of the reading, while a food item's target carries
// its own unit and may need converting.
struct TargetRow
{
    const char *name;
    models::TemperatureUnit readingUnit;
    std::optional<double> probeTarget;
    std::optional<models::ProbeTarget> foodTarget;
    double temperature;
    models::ProbeEstimate::Kind expected;
};

class ProbeTargetSource : public ::testing::TestWithParam<TargetRow>
{
};

// Whether the probe counts as at its target tells which target the estimate builder was given.
TEST_P(ProbeTargetSource, FoodItemTargetWinsInTheReadingsUnit)
{
    const TargetRow &row = GetParam();
    live::LiveState state = cookState();
    // The time 39,500 is later than the 39,000 already in the state, so this reading becomes the
    // latest one.
    models::Reading reading = livetest::reading(39'500, 100, {livetest::probe(u"probe-1"_s, row.temperature, row.probeTarget)});
    reading.unit = row.readingUnit;
    state.apply(livetest::readingEvent(u"cook-1"_s, reading), mergeNow);
    // The first item belongs to another probe and has a target of 1 °F, which every row's
    // temperature exceeds. If items were not matched by channel, the rows that expect no estimate
    // would come out as reached.
    state.foodItems = {livetest::foodItem(u"other"_s, u"probe-2"_s, models::ProbeTarget{1, F}),
                       livetest::foodItem(u"brisket"_s, u"probe-1"_s, row.foodTarget)};
    EXPECT_EQ(state.probeEstimate(u"probe-1"_s, mergeNow).kind, row.expected);
}

using K = models::ProbeEstimate::Kind;

// 203 °F is (203 - 32) × 5 / 9 = 95 °C, so a probe at 95 °C has reached it and one at 94.9 °C has
// not: the limit itself counts. In the fourth row the probe's own 150 would be reached at 160, so
// the result shows that the food target of 203 was used. `noEstimate` means that there is a target
// but no prediction, and `none` that there is no target.
INSTANTIATE_TEST_SUITE_P(
    Rows, ProbeTargetSource,
    ::testing::Values(TargetRow{"FahrenheitTargetShownInCelsiusReached", C, std::nullopt, models::ProbeTarget{203, F}, 95, K::reached},
                      TargetRow{"FahrenheitTargetShownInCelsiusNotYet", C, std::nullopt, models::ProbeTarget{203, F}, 94.9, K::noEstimate},
                      TargetRow{"CelsiusTargetShownInFahrenheit", F, std::nullopt, models::ProbeTarget{95, C}, 203, K::reached},
                      TargetRow{"FoodTargetReplacesTheProbes", F, 150.0, models::ProbeTarget{203, F}, 160, K::noEstimate},
                      TargetRow{"ProbeTargetWithoutFoodTarget", F, 150.0, std::nullopt, 160, K::reached},
                      TargetRow{"NoTargetAtAll", F, std::nullopt, std::nullopt, 160, K::none}),
    [](const ::testing::TestParamInfo<TargetRow> &info) { return std::string(info.param.name); });

} // namespace
