/*
 * Checks how a stored snapshot ages and how the widget's timeline is built from that. The ageing
 * tests give ageClass, agedState and agedSmoker moments counted from the fixed clockNow, so a
 * border can be hit to the second. The timeline tests then check that changeDates finds the
 * moments at which a smoker's age changes, and that smokerTimeline makes of them an entry for now
 * and at most six later ones, each with the snapshot as aged to its date, plus the time of the
 * next reload.
 */
#include "CinderlyWidgets/SmokerTimeline.h"

#include "WidgetFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly::widgets {

namespace {

using widgettest::clockNow;
using widgettest::recordingSmoker;

// The age counts from the last reading, without one from the start. It turns stale at 180 s,
// offline at 600 s and ended at 10800 s, and the border itself belongs to the older class. An
// auto-stop that is due ends the recording even when the reading is only 10 s old.
TEST(SnapshotAgeing, bordersAreInclusiveAndAutoStopComesFirst)
{
    struct Row
    {
        const char *name;
        std::optional<std::chrono::seconds> readingAgo;
        // The base only where there is no reading, and then without a stale or offline step: a
        // start 10799 s ago is still fresh.
        std::optional<std::chrono::seconds> startedAgo;
        // Counted forwards from now, unlike the two above, so 0 s is a stop due at this moment.
        std::optional<std::chrono::seconds> autoStopIn;
        SnapshotAge age;
    };
    const Row rows[] = {
        {"a reading 179 s old", 179s, 3600s, std::nullopt, SnapshotAge::fresh},
        {"a reading exactly 180 s old", 180s, 3600s, std::nullopt, SnapshotAge::stale},
        {"599 s", 599s, 3600s, std::nullopt, SnapshotAge::stale},
        {"exactly 600 s", 600s, 3600s, std::nullopt, SnapshotAge::offline},
        {"10799 s", 10799s, 20000s, std::nullopt, SnapshotAge::offline},
        {"exactly 10800 s", 10800s, 20000s, std::nullopt, SnapshotAge::ended},
        {"auto-stop exactly now", 10s, 3600s, 0s, SnapshotAge::ended},
        {"auto-stop still to come", 10s, 3600s, 1s, SnapshotAge::fresh},
        {"no reading, started 10799 s ago", std::nullopt, 10799s, std::nullopt, SnapshotAge::fresh},
        {"no reading, started exactly 10800 s ago", std::nullopt, 10800s, std::nullopt, SnapshotAge::ended},
        // Without a start the snapshot's own date, 3 hours ago below, is the base.
        {"no reading and no start", std::nullopt, std::nullopt, std::nullopt, SnapshotAge::ended},
    };
    // Lies exactly on the last border, so the row with neither reading nor start comes out as
    // ended. The other rows have a reading or a start, which go before it.
    const Date generatedAt = clockNow - 10800s;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SmokerSnapshot smoker = recordingSmoker(u"s"_s, CookState::live);
        smoker.lastReadingAt = row.readingAgo ? std::optional(clockNow - *row.readingAgo) : std::nullopt;
        smoker.startedAt = row.startedAgo ? std::optional(clockNow - *row.startedAgo) : std::nullopt;
        smoker.autoStopAt = row.autoStopIn ? std::optional(clockNow + *row.autoStopIn) : std::nullopt;
        EXPECT_EQ(ageClass(smoker, clockNow, generatedAt), row.age);
    }
}

// A state further on than the age suggests is kept: offline with a fresh reading stays offline.
// Waiting skips stale and offline, and stopped is left alone even by ended, which turns the others
// into notMonitoring.
TEST(SnapshotAgeing, statesOnlyMoveForward)
{
    using enum CookState;
    struct Row
    {
        CookState state;
        // fresh, stale, offline, ended
        CookState aged[4];
    };
    const Row rows[] = {
        {live, {live, stale, offline, notMonitoring}},
        {stale, {stale, stale, offline, notMonitoring}},
        {offline, {offline, offline, offline, notMonitoring}},
        {waiting, {waiting, waiting, waiting, notMonitoring}},
        {stopped, {stopped, stopped, stopped, stopped}},
        {notMonitoring, {notMonitoring, notMonitoring, notMonitoring, notMonitoring}},
    };
    for (const Row &row : rows) {
        // The index serves as column and as SnapshotAge value at once, so fresh, stale, offline
        // and ended must keep the values 0 to 3 in that order.
        for (int age = 0; age < 4; ++age) {
            SCOPED_TRACE(testing::Message() << "state " << int(row.state) << ", age " << age);
            EXPECT_EQ(agedState(row.state, SnapshotAge(age)), row.aged[age]);
        }
    }
}

TEST(SnapshotAgeing, anEndedRecordingKeepsItsTitleAsTheLastSmokeAndDropsWhatWasLive)
{
    SmokerSnapshot smoker = widgettest::cookingSmoker(u"s"_s);
    smoker.alarmTitle = u"Flat reached 203°"_s;
    smoker.commandLine = u"Sending 250°…"_s;
    // Exactly 10800 s old, the first moment at which the recording counts as over.
    smoker.lastReadingAt = clockNow - 10800s;

    const SmokerSnapshot aged = agedSmoker(smoker, clockNow, clockNow);
    EXPECT_EQ(aged.state, CookState::notMonitoring);
    // Compared with the input, because the aged copy has lost its own cookTitle by now.
    EXPECT_EQ(aged.lastCookTitle, smoker.cookTitle);
    EXPECT_EQ(aged.lastCookDate, smoker.startedAt);
    EXPECT_FALSE(aged.cookID || aged.cookTitle || aged.alarmTitle || aged.commandLine);
    EXPECT_TRUE(aged.probes.isEmpty() && aged.sparkline.isEmpty() && aged.marks.isEmpty());
    // Everything else stays as the application wrote it.
    EXPECT_EQ(aged.grill, smoker.grill);
    EXPECT_EQ(aged.setpoint, smoker.setpoint);
    EXPECT_EQ(aged.lastReadingAt, smoker.lastReadingAt);
    EXPECT_EQ(aged.hasOnSmokerMark, smoker.hasOnSmokerMark);

    // Without a title or a start the last smoke stays as it was.
    smoker.cookTitle.reset();
    smoker.startedAt.reset();
    smoker.lastCookTitle = u"Ribs"_s;
    smoker.lastCookDate = clockNow - 86400s;
    // Copying the missing title and start over would wipe out the older smoke, the ribs of a day
    // before.
    const SmokerSnapshot untitled = agedSmoker(smoker, clockNow, clockNow);
    EXPECT_EQ(untitled.lastCookTitle, u"Ribs"_s);
    EXPECT_EQ(untitled.lastCookDate, clockNow - 86400s);
}

// Time passing is not enough to drop the command line. At 200 s the stale smoker is still stale
// and keeps it; 400 s later the reading is 600 s old, the state becomes offline and the line goes.
TEST(SnapshotAgeing, theCommandLineGoesOnlyWithAChangeOfState)
{
    SmokerSnapshot stale = widgettest::cookingSmoker(u"s"_s);
    stale.state = CookState::stale;
    stale.commandLine = u"Sending 250°…"_s;
    stale.lastReadingAt = clockNow - 200s;
    EXPECT_EQ(agedSmoker(stale, clockNow, clockNow).commandLine, stale.commandLine);
    EXPECT_EQ(agedSmoker(stale, clockNow + 400s, clockNow).commandLine, std::nullopt);

    // A finished recording is never aged, however old its reading.
    SmokerSnapshot stopped = stale;
    stopped.state = CookState::stopped;
    stopped.lastReadingAt = clockNow - 86400s;
    EXPECT_EQ(agedSmoker(stopped, clockNow, clockNow), stopped);
}

// The smoker a widget without a configured smoker shows, at each entry.
struct EntryLook
{
    Date date;
    // Empty where the entry shows no smoker at all, which is not the same as a smoker in the state
    // notMonitoring.
    std::optional<CookState> state;

    bool operator==(const EntryLook &) const = default;
};

// Reduces a timeline to dates and shown states, so that a test can compare all of it with one
// literal list, the number of entries included.
std::vector<EntryLook> looks(const SmokerTimeline &timeline)
{
    std::vector<EntryLook> result;
    for (const SmokerEntry &entry : timeline.entries)
        result.push_back({entry.date, entry.smoker ? std::optional(entry.smoker->state) : std::nullopt});
    return result;
}

// GoogleTest finds this through the argument's namespace and uses it when a comparison fails.
// Dates count milliseconds, so 80000 after clockNow prints as +80 s; an entry without a smoker
// prints -1.
void PrintTo(const EntryLook &look, std::ostream *out)
{
    *out << "{+" << (look.date - clockNow).count() / 1000 << " s, "
         << (look.state ? int(*look.state) : -1) << "}";
}

// The reading is 100 s old at the start, so the changes come 80 s, 500 s and 10700 s from now. At
// the last one nothing is recording, and a widget without a configured smoker has none left to
// show.
TEST(SmokerTimelineEntries, aLiveSmokerTurnsStaleOfflineAndOverAtItsReadingsAge)
{
    SharedSnapshot snapshot = widgettest::signedInSnapshot({widgettest::cookingSmoker(u"s1"_s)});
    snapshot.smokers[0].lastReadingAt = clockNow - 100s;

    const SmokerTimeline timeline = smokerTimeline(snapshot, std::nullopt, clockNow);
    const Date reading = clockNow - 100s;
    EXPECT_EQ(looks(timeline), (std::vector<EntryLook>{{clockNow, CookState::live},
                                                       {reading + 180s, CookState::stale},
                                                       {reading + 600s, CookState::offline},
                                                       // Named by id it is still found once over.
                                                       {reading + 10800s, std::nullopt}}));
    // While a smoker records the next reload is 300 s away, which is before the offline entry at
    // 500 s.
    EXPECT_EQ(timeline.reloadAfter, clockNow + 300s);

    // The configured smoker is found whatever its state, with what it lost on the way.
    const SmokerTimeline configured = smokerTimeline(snapshot, u"s1"_s, clockNow);
    const SmokerEntry &over = configured.entries.back();
    ASSERT_TRUE(over.smoker);
    EXPECT_TRUE(over.choseSmoker);
    EXPECT_EQ(over.smoker->state, CookState::notMonitoring);
    EXPECT_TRUE(over.smoker->probes.isEmpty() && over.smoker->sparkline.isEmpty());
    EXPECT_EQ(over.smoker->lastCookTitle, u"Brisket"_s);
}

// Without a reading the start is the base: 7200 s of the 10800 s have passed, so the single change
// lies 3600 s ahead.
TEST(SmokerTimelineEntries, aWaitingSmokerNeverTurnsStaleOnlyOver)
{
    SmokerSnapshot waiting = recordingSmoker(u"s1"_s, CookState::waiting);
    waiting.startedAt = clockNow - 7200s;
    const SmokerTimeline timeline = smokerTimeline(widgettest::signedInSnapshot({waiting}), u"s1"_s, clockNow);
    EXPECT_EQ(looks(timeline), (std::vector<EntryLook>{{clockNow, CookState::waiting},
                                                       {clockNow + 3600s, CookState::notMonitoring}}));
}

// By its reading the smoker would turn stale at 180 s. The stop at 60 s comes first and leads
// straight to notMonitoring.
TEST(SmokerTimelineEntries, anAutoStopEndsTheRecordingBeforeItsReadingsAge)
{
    SmokerSnapshot smoker = widgettest::cookingSmoker(u"s1"_s);
    smoker.lastReadingAt = clockNow;
    smoker.autoStopAt = clockNow + 60s;
    const SmokerTimeline timeline = smokerTimeline(widgettest::signedInSnapshot({smoker}), u"s1"_s, clockNow);
    // Fatal, because the next lines index the second entry.
    ASSERT_GE(timeline.entries.size(), 2);
    EXPECT_EQ(timeline.entries[1].date, clockNow + 60s);
    EXPECT_EQ(timeline.entries[1].smoker->state, CookState::notMonitoring);

    // Once it has passed, the entry for now is over already and the widget comes back rarely.
    smoker.autoStopAt = clockNow - 1s;
    const SmokerTimeline passed = smokerTimeline(widgettest::signedInSnapshot({smoker}), u"s1"_s, clockNow);
    EXPECT_EQ(passed.entries.front().smoker->state, CookState::notMonitoring);
    // With nothing recording any more the reload moves from 300 s to 1800 s away.
    EXPECT_EQ(passed.reloadAfter, clockNow + 1800s);
}

TEST(SmokerTimelineEntries, sharedMomentsComeOnceAndAtMostSixLieAhead)
{
    SmokerSnapshot first = widgettest::cookingSmoker(u"s1"_s);
    SmokerSnapshot second = widgettest::cookingSmoker(u"s2"_s);
    first.lastReadingAt = second.lastReadingAt = clockNow - 10s;
    // Both readings are 10 s old, so each smoker changes after 170, 590 and 10790 s. The six dates
    // fold into three.
    const QList<Date> shared = changeDates(widgettest::signedInSnapshot({first, second}), clockNow);
    EXPECT_EQ(shared, (QList<Date>{clockNow + 170s, clockNow + 590s, clockNow + 10790s}));

    // Two smokers whose readings differ: eight moments, of which the timeline takes the six first.
    second.lastReadingAt = clockNow - 20s;
    second.autoStopAt = clockNow + 5s;
    const SharedSnapshot snapshot = widgettest::signedInSnapshot({first, second});
    // In order they lie 5, 160, 170, 580, 590, 10780 and 10790 s ahead. The entry for now and the
    // first six make seven entries, so 10790 s is cut off and 10780 s is the last.
    ASSERT_EQ(changeDates(snapshot, clockNow).size(), 7);
    const SmokerTimeline timeline = smokerTimeline(snapshot, std::nullopt, clockNow);
    ASSERT_EQ(timeline.entries.size(), 7);
    EXPECT_EQ(timeline.entries.back().date, clockNow + 10780s);
    EXPECT_TRUE(std::is_sorted(timeline.entries.cbegin(), timeline.entries.cend(),
                               [](const SmokerEntry &a, const SmokerEntry &b) { return a.date < b.date; }));
}

// A stopped smoker has no change ahead of it and is not picked by a widget without a configured
// one, so the entry for now stands alone.
TEST(SmokerTimelineEntries, aSnapshotWithNothingRecordingGivesOneEntryAndARareReload)
{
    SmokerSnapshot stopped = widgettest::cookingSmoker(u"s1"_s);
    stopped.state = CookState::stopped;
    const SmokerTimeline timeline = smokerTimeline(widgettest::signedInSnapshot({stopped}), std::nullopt, clockNow);
    EXPECT_EQ(looks(timeline), (std::vector<EntryLook>{{clockNow, std::nullopt}}));
    EXPECT_FALSE(timeline.entries.front().choseSmoker);
    EXPECT_EQ(timeline.reloadAfter, clockNow + 1800s);

    // A configured smoker the snapshot no longer holds.
    const SmokerTimeline gone = smokerTimeline(widgettest::signedInSnapshot({stopped}), u"gone"_s, clockNow);
    EXPECT_FALSE(gone.entries.front().smoker);
    // Still true without a smoker: this tells a widget whose smoker has gone from one that was
    // never given any.
    EXPECT_TRUE(gone.entries.front().choseSmoker);
}

// Readings 5 s old count as fresh, yet both states were written further on than that and have to
// hold in every entry.
TEST(SmokerTimelineEntries, aStaleFileStaysStaleAndOfflineNeverComesBack)
{
    SmokerSnapshot stale = widgettest::cookingSmoker(u"s1"_s);
    stale.state = CookState::stale;
    stale.lastReadingAt = clockNow - 5s;
    SmokerSnapshot offline = widgettest::cookingSmoker(u"s2"_s);
    offline.state = CookState::offline;
    offline.lastReadingAt = clockNow - 5s;
    for (const SmokerEntry &entry : smokerTimeline(widgettest::signedInSnapshot({stale, offline}), std::nullopt, clockNow).entries) {
        // An entry carries the whole snapshot as aged to its date, so the smoker it does not show
        // can be checked as well.
        const SharedSnapshot &aged = entry.snapshot;
        EXPECT_NE(aged.smokers[0].state, CookState::live);
        EXPECT_TRUE(aged.smokers[1].state == CookState::offline || aged.smokers[1].state == CookState::notMonitoring);
    }
}

// Only the last argument of currentEntry brings the sample in. Left out, and in a timeline, an
// empty snapshot gives an entry without a smoker.
TEST(SmokerTimelineEntries, aPreviewWithoutDataShowsTheSampleAndTheTimelineNever)
{
    const SmokerEntry preview = currentEntry(SharedSnapshot::empty(), std::nullopt, clockNow, true);
    ASSERT_TRUE(preview.smoker);
    EXPECT_EQ(preview.smoker->name, u"Backyard Pro"_s);
    EXPECT_EQ(preview.smoker->cookTitle, u"Saturday brisket"_s);
    EXPECT_FALSE(currentEntry(SharedSnapshot::empty(), std::nullopt, clockNow).smoker);
    EXPECT_FALSE(smokerTimeline(SharedSnapshot::empty(), std::nullopt, clockNow).entries.front().smoker);
    EXPECT_EQ(placeholderEntry(clockNow).snapshot, SharedSnapshot::empty());
}

TEST(SmokerTimelineEntries, theSampleRisesOverTwoHoursToItsProbesValues)
{
    const SmokerSnapshot sample = sampleSmoker(clockNow);
    // 25 points make 24 steps over the 7200 s, 300 s each if they are even. Both probes climb by
    // 18 in that time, from 160 to 178 and from 157 to 175.
    ASSERT_EQ(sample.sparkline.size(), 25);
    EXPECT_EQ(sample.sparkline.front().time, clockNow - 7200s);
    EXPECT_EQ(sample.sparkline.back().time, clockNow);
    EXPECT_DOUBLE_EQ(*sample.sparkline.front().probes[0], 160);
    EXPECT_DOUBLE_EQ(*sample.sparkline.front().probes[1], 157);
    EXPECT_DOUBLE_EQ(*sample.sparkline.back().probes[0], 178);
    EXPECT_DOUBLE_EQ(*sample.sparkline.back().probes[1], 175);
    EXPECT_EQ(sample.sparkline[3].grill, 248);
    EXPECT_EQ(sample.sparkline[4].grill, 251);
    // The estimate lies 70 minutes ahead and the start 7 h 15 min back, so the sparkline covers
    // only the last part of the cook.
    EXPECT_EQ(sample.probes[0].etaAt, clockNow + 4200s);
    EXPECT_EQ(sample.startedAt, clockNow - 26100s);
}

} // namespace

} // namespace cinderly::widgets
