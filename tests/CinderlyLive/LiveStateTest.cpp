/*
 * Applies events to a live::LiveState by hand and checks both the fields that change and those
 * that must stay. Snapshot cases are rows of a table: a row builds a starting state, applies one
 * event at localNow and runs its own check. Several tests start from loadedState, so a change to
 * that helper shifts what they prove. Time is passed in as an argument, so the results don't
 * depend on the real clock. Where nothing may change, a copy taken beforehand is compared whole.
 */
#include "LiveFixtures.h"

#include "CinderlyLive/LiveState.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

namespace live = cinderly::live;
namespace models = cinderly::models;
using live::SnapshotOrigin;
using models::Timestamp;

// The device's clock in milliseconds. The offset of 10'000 expected below is a server time of
// 50'000 less this 40'000, so changing it breaks the clock checks.
constexpr Timestamp localNow{40'000};

// A state that has applied these events, in order, each at localNow.
live::LiveState stateAfter(const std::vector<live::LiveEvent> &events)
{
    live::LiveState state(u"smoker-1"_s);
    for (const live::LiveEvent &event : events)
        state.apply(event, localNow);
    return state;
}

// A loaded state for cook-1 with one stall and one food item, its chart outbox emptied.
live::LiveState loadedState()
{
    models::LiveSnapshot first = livetest::snapshot(u"cook-1"_s);
    first.foodItems = std::vector{livetest::foodItem(u"brisket"_s, u"probe-1"_s)};
    // The rows must tell a fast mode that was kept from one that was switched off, which needs it
    // to start out true.
    first.fastMode = true;
    live::LiveState state = stateAfter({livetest::snapshotEvent(first, SnapshotOrigin::hello),
                                        livetest::cookEvent(u"stall-started"_s, {{u"channel"_s, u"probe-1"_s}})});
    // The hello raises this flag. Once it is lowered here, a test that finds it raised knows that
    // its own event did it.
    state.chartNeedsReload = false;
    return state;
}

TEST(LiveState, ANewStateIsLoadingAndConnectingAtAttemptZero)
{
    const live::LiveState state(u"smoker-1"_s);
    EXPECT_TRUE(state.isLoading);
    EXPECT_EQ(state.connection, live::LiveConnectionState::connecting(0));
    EXPECT_FALSE(state.chartNeedsReload);
}

struct SnapshotRow
{
    // Becomes the last part of the test's name, so GoogleTest needs it to be unique in the table
    // and made of letters, digits and underscores.
    const char *name;
    // A function and not a state, so each run builds its own and no row sees another's changes.
    std::function<live::LiveState()> before;
    live::LiveEvent event;
    std::function<void(const live::LiveState &)> check;
};

class LiveStateSnapshot : public ::testing::TestWithParam<SnapshotRow>
{
};

TEST_P(LiveStateSnapshot, Applies)
{
    const SnapshotRow &row = GetParam();
    live::LiveState state = row.before();
    state.apply(row.event, localNow);
    row.check(state);
}

// Differs from loadedState in its 3 viewers, its reading at 49'000 and a fast mode that is not set
// here, so a row can tell which parts were taken. Food items aren't set here either: a list that
// survives was kept from before.
models::LiveSnapshot snapshotWithoutFastMode(std::optional<QString> cookID)
{
    models::LiveSnapshot snapshot = livetest::snapshot(std::move(cookID));
    snapshot.viewers = 3;
    snapshot.latest = livetest::reading(49'000);
    return snapshot;
}

// The rows turn on whether the state was still loading and whether the cook is the same. While
// loading, a resumed hello counts as full; afterwards its viewers are taken but cook, latest
// reading and fast mode stay. With a poll or a new hello, stalls and food last only while the cook
// id is unchanged. The chart reloads on a new hello or another cook, not on a poll for the same
// one.
INSTANTIATE_TEST_SUITE_P(
    Rows, LiveStateSnapshot,
    ::testing::Values(
        SnapshotRow{"ResumedHelloWhileLoadingIsAFullSnapshot", [] { return live::LiveState(u"smoker-1"_s); },
                    livetest::snapshotEvent(snapshotWithoutFastMode(u"cook-1"_s), SnapshotOrigin::helloResumed),
                    [](const live::LiveState &state) {
                        EXPECT_FALSE(state.isLoading);
                        EXPECT_TRUE(state.chartNeedsReload);
                        // Stops the check when there is no cook, since the next line reads through
                        // it.
                        ASSERT_TRUE(state.cook);
                        EXPECT_EQ(state.cook->id, u"cook-1"_s);
                        EXPECT_EQ(state.clock.offsetMilliseconds, 10'000);
                    }},
        SnapshotRow{"ResumedHelloAfterLoadingKeepsFastModeAndEverythingElse", loadedState,
                    livetest::snapshotEvent(snapshotWithoutFastMode(u"cook-2"_s), SnapshotOrigin::helloResumed),
                    [](const live::LiveState &state) {
                        EXPECT_TRUE(state.fastMode);
                        EXPECT_EQ(state.cook->id, u"cook-1"_s);
                        // loadedState has no latest reading, so an empty one shows that the
                        // snapshot's reading at 49'000 was passed over.
                        EXPECT_FALSE(state.latest);
                        EXPECT_EQ(state.viewers, 3);
                        EXPECT_EQ(state.clock.offsetMilliseconds, 10'000);
                        EXPECT_FALSE(state.chartNeedsReload);
                        EXPECT_EQ(state.stalls.size(), 1u);
                    }},
        SnapshotRow{"FullSnapshotWithoutFastModeTurnsItOff", loadedState,
                    livetest::snapshotEvent(snapshotWithoutFastMode(u"cook-1"_s), SnapshotOrigin::poll),
                    [](const live::LiveState &state) { EXPECT_FALSE(state.fastMode); }},
        SnapshotRow{"PollForTheSameCookKeepsStallsFoodAndTheChart", loadedState,
                    livetest::snapshotEvent(snapshotWithoutFastMode(u"cook-1"_s), SnapshotOrigin::poll),
                    [](const live::LiveState &state) {
                        EXPECT_FALSE(state.chartNeedsReload);
                        EXPECT_EQ(state.stalls.size(), 1u);
                        EXPECT_EQ(state.foodItems.size(), 1u);
                        EXPECT_EQ(state.latest, livetest::reading(49'000));
                    }},
        SnapshotRow{"PollForAnotherCookDropsStallsAndFoodAndReloads", loadedState,
                    livetest::snapshotEvent(snapshotWithoutFastMode(u"cook-2"_s), SnapshotOrigin::poll),
                    [](const live::LiveState &state) {
                        EXPECT_TRUE(state.chartNeedsReload);
                        EXPECT_TRUE(state.stalls.empty());
                        EXPECT_TRUE(state.foodItems.empty());
                        EXPECT_EQ(state.cook->id, u"cook-2"_s);
                    }},
        SnapshotRow{"NewHelloForTheSameCookReloadsTheChart", loadedState,
                    livetest::snapshotEvent(snapshotWithoutFastMode(u"cook-1"_s), SnapshotOrigin::hello),
                    [](const live::LiveState &state) {
                        EXPECT_TRUE(state.chartNeedsReload);
                        EXPECT_EQ(state.stalls.size(), 1u);
                    }},
        SnapshotRow{"TwoSnapshotsWithoutACookAreTheSameCook",
                    [] {
                        // No cook on either side compares as equal, so the ribs stay. If an absent
                        // id counted as a change, this poll would clear the food and reload the
                        // chart.
                        models::LiveSnapshot first = livetest::snapshot(std::nullopt);
                        first.foodItems = std::vector{livetest::foodItem(u"ribs"_s, std::nullopt)};
                        live::LiveState state = stateAfter({livetest::snapshotEvent(first, SnapshotOrigin::hello)});
                        state.chartNeedsReload = false;
                        return state;
                    },
                    livetest::snapshotEvent(snapshotWithoutFastMode(std::nullopt), SnapshotOrigin::poll),
                    [](const live::LiveState &state) {
                        EXPECT_FALSE(state.chartNeedsReload);
                        EXPECT_EQ(state.foodItems.size(), 1u);
                        EXPECT_FALSE(state.cook);
                    }},
        SnapshotRow{"AChannelTwiceKeepsTheLaterEstimate", [] { return live::LiveState(u"smoker-1"_s); },
                    [] {
                        models::LiveSnapshot snapshot = livetest::snapshot(u"cook-1"_s);
                        // Estimates are held by channel, one entry each, so the second for probe-1
                        // overwrites the first and stalled ends up true.
                        snapshot.estimates = {{u"probe-1"_s, Timestamp{1}, 0.5, false}, {u"probe-1"_s, Timestamp{2}, 0.7, true}};
                        return livetest::snapshotEvent(snapshot, SnapshotOrigin::hello);
                    }(),
                    [](const live::LiveState &state) {
                        ASSERT_EQ(state.estimates.size(), 1u);
                        EXPECT_TRUE(state.estimates.at(u"probe-1"_s).stalled);
                    }},
        SnapshotRow{"MarksAreSortedStablyByTime", [] { return live::LiveState(u"smoker-1"_s); },
                    [] {
                        models::LiveSnapshot snapshot = livetest::snapshot(u"cook-1"_s);
                        // b1 and b2 share time 20, so only a stable sort is bound to keep them in
                        // the order sent: 30, 10, 20, 20 becomes a, b1, b2, c.
                        snapshot.recentMarks = {livetest::mark(u"c"_s, 30), livetest::mark(u"a"_s, 10), livetest::mark(u"b1"_s, 20),
                                                livetest::mark(u"b2"_s, 20)};
                        return livetest::snapshotEvent(snapshot, SnapshotOrigin::hello);
                    }(),
                    [](const live::LiveState &state) {
                        std::vector<QString> ids;
                        for (const models::Mark &mark : state.recentMarks)
                            ids.push_back(mark.id);
                        EXPECT_EQ(ids, (std::vector<QString>{u"a"_s, u"b1"_s, u"b2"_s, u"c"_s}));
                    }}),
    [](const ::testing::TestParamInfo<SnapshotRow> &info) { return std::string(info.param.name); });

TEST(LiveState, ASnapshotLeavesConnectionPollingAndThePendingListsAlone)
{
    live::LiveState state = loadedState();
    state.apply(live::LiveEvent::polling(true), localNow);
    state.apply(livetest::readingEvent(u"cook-1"_s, livetest::reading(45'000)), localNow);
    state.apply(livetest::snapshotEvent(snapshotWithoutFastMode(u"cook-2"_s), SnapshotOrigin::poll), localNow);
    EXPECT_TRUE(state.isPolling);
    // The cook-1 reading still waits for the chart although the state has moved on to cook-2: a
    // snapshot doesn't empty the outbox.
    EXPECT_EQ(state.pendingChartReadings.size(), 1);
    EXPECT_EQ(state.connection, live::LiveConnectionState::connecting(0));
}

TEST(LiveState, ReadingForAnotherCookChangesNothing)
{
    const live::LiveState before = loadedState();
    live::LiveState state = before;
    state.apply(livetest::readingEvent(u"cook-9"_s, livetest::reading(45'000)), localNow);
    // Whole-state equality covers the pending list too, so a reading for another cook must not be
    // queued for the chart either.
    EXPECT_EQ(state, before);
}

TEST(LiveState, ReadingWithoutACookIsTaken)
{
    // With no cook in the state there is no id to differ from, so the reading for cook-9 becomes
    // the latest and is queued as well.
    live::LiveState state(u"smoker-1"_s);
    state.apply(livetest::readingEvent(u"cook-9"_s, livetest::reading(45'000)), localNow);
    EXPECT_EQ(state.latest, livetest::reading(45'000));
    EXPECT_EQ(state.pendingChartReadings.size(), 1);
}

TEST(LiveState, ReadingNotNewerThanLatestIsOnlyCharted)
{
    live::LiveState state = loadedState();
    // 230 at 45'000 becomes the latest. The next reading has the same time and the last is older,
    // so neither replaces it, but both are queued for the chart in order of arrival, not of time.
    state.apply(livetest::readingEvent(u"cook-1"_s, livetest::reading(45'000, 230)), localNow);
    state.apply(livetest::readingEvent(u"cook-1"_s, livetest::reading(45'000, 999)), localNow);
    state.apply(livetest::readingEvent(u"cook-1"_s, livetest::reading(44'000, 111)), localNow);
    EXPECT_EQ(state.latest->grill, 230);
    ASSERT_EQ(state.pendingChartReadings.size(), 3);
    EXPECT_EQ(state.pendingChartReadings[1].grill, 999);
    EXPECT_EQ(state.pendingChartReadings[2].grill, 111);
    EXPECT_EQ(state.cook->lastReadingAt, Timestamp{45'000});
}

TEST(LiveState, PartialReadingFillsWhatItLeftOutAndStaysPartial)
{
    live::LiveState state = loadedState();
    models::Reading full = livetest::reading(45'000, 230, {livetest::probe(u"probe-1"_s, 150)});
    full.unit = models::TemperatureUnit::celsius;
    state.apply(livetest::readingEvent(u"cook-1"_s, full), localNow);

    models::Reading partial = livetest::reading(46'000, std::nullopt);
    partial.unit.reset();
    partial.setpoint.reset();
    partial.partial = true;
    partial.state.fan = true;
    state.apply(livetest::readingEvent(u"cook-1"_s, partial), localNow);

    // Gaps are filled from the previous latest: unit, setpoint, grill 230 and the probe at 150
    // carry over. The result still counts as partial, and its state is the newer message's, not a
    // blend.
    models::Reading expected = full;
    expected.receivedAt = Timestamp{46'000};
    expected.partial = true;
    expected.state = partial.state;
    EXPECT_EQ(state.latest, expected);
    // The chart gets the reading as it came, with its gaps, and not the merged one.
    EXPECT_EQ(state.pendingChartReadings.back(), partial);
}

TEST(LiveState, ReadingEstimatesReplaceOnlyTheirChannels)
{
    live::LiveState state = loadedState();
    // Put in directly, for a channel the reading won't mention; it must come through with its time
    // of 9.
    state.estimates[u"probe-2"_s] = {u"probe-2"_s, Timestamp{9}, 1.0, false};
    state.apply(livetest::readingEvent(u"cook-1"_s, livetest::reading(45'000),
                                       std::vector<models::Estimate>{{u"probe-1"_s, Timestamp{7}, 0.2, true}}),
                localNow);
    EXPECT_TRUE(state.estimates.at(u"probe-1"_s).stalled);
    EXPECT_EQ(state.estimates.at(u"probe-2"_s).etaAt, Timestamp{9});
}

TEST(LiveState, StateMessageUpdatesOnlyTheCurrentCook)
{
    live::LiveState state = loadedState();
    models::RealtimeState message;
    message.cookId = u"cook-1"_s;
    message.state = models::CookState::stale;
    message.streamState = models::StreamState::contested;
    message.lastReadingAt = Timestamp{44'000};
    state.apply({message}, localNow);
    EXPECT_EQ(state.cook->state, models::CookState::stale);
    EXPECT_EQ(state.cook->streamState, models::StreamState::contested);
    EXPECT_EQ(state.cook->lastReadingAt, Timestamp{44'000});
    EXPECT_TRUE(state.fastMode) << "an absent fast mode leaves it";

    // The same message, now for cook-2: stopped must not reach cook-1, which stays stale.
    message.cookId = u"cook-2"_s;
    message.state = models::CookState::stopped;
    state.apply({message}, localNow);
    EXPECT_EQ(state.cook->state, models::CookState::stale);
}

TEST(LiveState, LatestAgeIsOnTheServerClockAndNeverNegative)
{
    live::LiveState state(u"smoker-1"_s);
    // Without a reading the age is empty, not zero.
    EXPECT_FALSE(state.latestAge(localNow));
    models::LiveSnapshot snapshot = livetest::snapshot(u"cook-1"_s, 1, 50'000);
    snapshot.latest = livetest::reading(47'000);
    state.apply(livetest::snapshotEvent(snapshot, SnapshotOrigin::hello), localNow);
    // 40'000 plus the offset of 10'000 is 50'000 on the server's clock, 3'000 past the reading at
    // 47'000.
    EXPECT_EQ(state.latestAge(localNow), 3s);
    // 30'000 + 10'000 = 40'000 lies 7'000 before the reading, and the negative age is raised to 0.
    EXPECT_EQ(state.latestAge(Timestamp{30'000}), 0ms);
}

TEST(LiveState, ResyncOnlyAsksTheChartToReload)
{
    const live::LiveState before = loadedState();
    live::LiveState state = before;
    state.apply(live::LiveEvent::resync(models::RealtimeResync::Reason::unrecognized), localNow);
    EXPECT_TRUE(state.chartNeedsReload);
    // Lowered again so that equality can prove the flag was the only change.
    state.chartNeedsReload = false;
    EXPECT_EQ(state, before);
    state.apply(live::LiveEvent::serverError(u"oops"_s, u"bad"_s), localNow);
    EXPECT_EQ(state, before);
}

} // namespace
