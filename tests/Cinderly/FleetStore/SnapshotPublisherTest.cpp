/*
 * Checks how the store's state is turned into a snapshot for the widgets, and when that snapshot
 * is written. schedule() starts a two-second wait, further calls during the wait join it, and at
 * its end the publisher builds a snapshot from the latest store it was given, hands it to the
 * write callback and asks for a widget reload if the signature changed or a minute has passed.
 * Tests of the content skip the wait and call makeSnapshot() or sparkline() directly. Timers and
 * wall time are both under the test's control, so limits can be checked to the millisecond.
 */
#include "Records.h"
#include "StoreFixture.h"

#include "Cinderly/FleetStore/SnapshotPublisher.h"

#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qfile.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using cinderly::CookState;
using cinderly::SharedSnapshot;
using cinderly::SnapshotPublisher;

namespace {

// The position in probes is the probe's index, and an empty entry means that the probe has no
// value. The list may be shorter than the number of probes.
cinderly::Reading snapshotReading(cinderly::Date time, double grill, QList<std::optional<double>> probes = {})
{
    cinderly::Reading reading;
    reading.time = time;
    reading.grill = grill;
    reading.setpoint = 225;
    reading.probes = std::move(probes);
    return reading;
}

// Replaces the publisher's writing and reloading with a list and a counter, so a test can tell a
// snapshot that was merely written from one that also reloaded the widgets.
class SnapshotPublisherTest : public fleettest::StoreFixture
{
protected:
    // The callbacks use written and reloads, which are declared after publisher and so don't exist
    // yet while it is constructed. They may be stored there but not called before the constructor
    // body runs.
    SnapshotPublisherTest()
        : publisher(SnapshotPublisher::Environment{
              &clock, [this] { return wallNow; },
              [this](const SharedSnapshot &snapshot) {
                  written.push_back(snapshot);
                  return true;
              },
              [this] { ++reloads; }})
    {
        smoker.profile.setpointMin = 180;
        smoker.profile.setpointMax = 500;
        smoker.profile.setpointStep = 5;
        smoker.profile.probes = {cinderly::ProbeChannel{.index = 0, .label = u"Probe 1"_s},
                                 cinderly::ProbeChannel{.index = 1, .label = u"Probe 2"_s}};
    }

    // Passes the store as it is now. Tests that replace the store or sign out call the publisher
    // themselves.
    void schedule() { publisher.schedule(store.get(), settings, true); }
    // Moves the timers and the wall clock together.
    void pass(std::chrono::milliseconds by)
    {
        // The wall clock goes first, so a timer that fires inside advance() already sees the new
        // time. That is why generatedAt equals wallNow after the step that triggers the write.
        wallNow += by;
        advance(by);
    }
    // Times are relative to wallNow at the moment of the call, so a second call after pass() gives
    // the same ID and state with later times. Probe 2 has a label but no value.
    cinderly::Cook liveCook(const QString &id)
    {
        cinderly::Cook cook = fleettest::cook(id, smoker.id, CookState::live, wallNow - 3h);
        cook.probeLabels = {u"Probe 1"_s, u"Probe 2"_s};
        cook.readings.append(snapshotReading(wallNow - 1min, 230, {150, std::nullopt}));
        return cook;
    }

    // Tests may change this smoker, but must do so before handing it to applyLoaded() for the
    // store to see it.
    cinderly::Smoker smoker = fleettest::smoker(u"s1"_s, u"Backyard"_s);
    SnapshotPublisher::Settings settings;
    SnapshotPublisher publisher;
    std::vector<SharedSnapshot> written;
    int reloads = 0;
};

TEST_F(SnapshotPublisherTest, ABurstOfChangesIsWrittenOnceTwoSecondsAfterItsFirst)
{
    store->applyLoaded({smoker}, {}, {}, {}, std::nullopt);
    // Changes come at 0, 100 and so on up to 900 ms, and the loop ends at 1000 ms. Another 999 ms
    // makes 1999, still nothing; one more reaches 2000 and writes. Were the wait counted from the
    // last change, the write would come only at 2900.
    for (int change = 0; change < 10; ++change) {
        schedule();
        pass(100ms);
    }
    EXPECT_TRUE(written.empty());
    pass(999ms);
    EXPECT_TRUE(written.empty());
    pass(1ms);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written.front().generatedAt, wallNow);
    EXPECT_FALSE(publisher.isPending());
    // The changes that joined the wait must not leave a second write behind.
    pass(10s);
    EXPECT_EQ(written.size(), 1u);
}

TEST_F(SnapshotPublisherTest, WidgetsReloadAtOnceForANewIdentityElseOnceAMinute)
{
    store->applyLoaded({smoker}, {}, {}, {}, std::nullopt);
    schedule();
    pass(2s);
    // The first publish always reloads.
    EXPECT_EQ(reloads, 1);

    // A temperature alone: written, no reload within the minute.
    store->apply(liveCook(u"c1"_s));
    schedule();
    pass(2s);
    EXPECT_EQ(written.size(), 2u);
    EXPECT_EQ(reloads, 2) << "the cook started: new cook id and state";
    // Same cook ID, same state and no alarm, so the identity is unchanged although the
    // temperatures differ. The snapshot is written, but the reload has to wait for the minute.
    cinderly::Cook warmer = liveCook(u"c1"_s);
    warmer.readings.append(snapshotReading(wallNow, 240, {160}));
    store->apply(warmer);
    schedule();
    pass(2s);
    EXPECT_EQ(written.size(), 3u);
    EXPECT_EQ(reloads, 2);

    // A time-sensitive alert brings a new alarm title.
    store->receive(fleettest::alert(u"a1"_s, smoker.id, cinderly::AlertLevel::timeSensitive, wallNow));
    schedule();
    pass(2s);
    EXPECT_EQ(reloads, 3);
    EXPECT_EQ(written.back().smokers.front().alarmTitle, u"Title a1"_s);

    // Unchanged identity a minute after the last reload.
    pass(60s);
    // The last reload was at 8 s and this publish comes at 70 s, so more than a minute lies
    // between them and the reload happens with nothing new in the identity.
    schedule();
    pass(2s);
    EXPECT_EQ(reloads, 4);
}

TEST_F(SnapshotPublisherTest, AStoreReplacedDuringTheWaitIsTheOneWritten)
{
    store->applyLoaded({smoker}, {}, {}, {}, std::nullopt);
    schedule();
    pass(1s);
    // Signing out builds a new store; the wait started for the old one publishes the new one.
    fleettest::FakeFleetService otherService{clock};
    // Declared after otherService, which it uses, so it is destroyed before it.
    auto signedOut = std::make_unique<cinderly::FleetStore>(otherService, cinderly::FleetStore::Environment{&clock, [this] { return wallNow; }});
    // The old store is gone before the new one is scheduled, so the running wait must not touch
    // the old one.
    store.reset();
    publisher.schedule(signedOut.get(), settings, false);
    // One second before the switch and one after complete the original wait. A wait started afresh
    // would have written nothing yet. The signed-out flag also comes from the later call.
    pass(1s);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_FALSE(written.front().signedIn);
    EXPECT_TRUE(written.front().smokers.isEmpty());
}

TEST_F(SnapshotPublisherTest, AWaitWhoseStoreIsGoneLetsTheNextChangeStartAnother)
{
    store->applyLoaded({smoker}, {}, {}, {}, std::nullopt);
    schedule();
    // With the store gone and no other scheduled, the wait ends without a write. It must also stop
    // being pending, or the next schedule() would join a wait that never ends.
    store.reset();
    pass(2s);
    EXPECT_TRUE(written.empty());
    EXPECT_FALSE(publisher.isPending());

    fleettest::FakeFleetService otherService{clock};
    cinderly::FleetStore next(otherService, cinderly::FleetStore::Environment{&clock, [this] { return wallNow; }});
    next.applyLoaded({smoker}, {}, {}, {}, std::nullopt);
    publisher.schedule(&next, settings, true);
    pass(2s);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written.front().smokers.size(), 1);
}

TEST_F(SnapshotPublisherTest, ASmokerWithoutACookShowsItsLimitsSetpointAndLastCook)
{
    cinderly::Cook yesterday = fleettest::cook(u"old"_s, smoker.id, CookState::stopped, wallNow - 24h);
    yesterday.title = u"Ribs"_s;
    // The smoker's own record of its last cook differs from the stored cook, to show that the
    // stored one, "Ribs", is preferred.
    smoker.lastCookTitle = u"Older"_s;
    store->applyLoaded({smoker}, {yesterday}, {}, {}, std::nullopt);
    // The setpoint shown below is this one; with no cook there is no reading to take it from.
    store->setSetpoint(250, smoker.id, true);

    // Copies the smoker out, since the snapshot itself is a temporary that is gone after this
    // statement.
    const cinderly::SmokerSnapshot snapshot = publisher.makeSnapshot(*store, settings, true).smokers.front();
    EXPECT_EQ(snapshot.state, CookState::notMonitoring);
    EXPECT_FALSE(snapshot.cookID);
    EXPECT_TRUE(snapshot.probes.isEmpty());
    EXPECT_FALSE(snapshot.grill);
    EXPECT_TRUE(snapshot.sparkline.isEmpty());
    EXPECT_TRUE(snapshot.marks.isEmpty());
    EXPECT_FALSE(snapshot.hasOnSmokerMark);
    EXPECT_EQ(std::tuple(snapshot.setpointMin, snapshot.setpointMax, snapshot.setpointStep), std::tuple(180.0, 500.0, 5.0));
    EXPECT_EQ(snapshot.setpoint, 250);
    EXPECT_TRUE(snapshot.commandLine);
    EXPECT_EQ(snapshot.lastCookTitle, u"Ribs"_s);
    EXPECT_EQ(snapshot.lastCookDate, yesterday.startedAt);
}

TEST_F(SnapshotPublisherTest, ARecordingSmokerShowsItsProbesMarksAndSparkline)
{
    cinderly::Cook cook = liveCook(u"c1"_s);
    // The first reading gives the start value of 140 and the last one the current values of 150
    // and 230. Both carry a value for probe 1 only.
    cook.readings = cinderly::ReadingList{snapshotReading(wallNow - 3h, 200, {140}), snapshotReading(wallNow - 1min, 230, {150})};
    cook.foodItems = {cinderly::FoodItem{.id = u"f"_s, .probeIndex = 0, .target = 203}};
    cook.autoStopHours = 12;
    cinderly::Mark old;
    old.id = u"m1"_s;
    old.kind = u"spritzed"_s;
    // Marks are shown for two hours, 7200 s. One a millisecond older is left out, while the one
    // exactly at the limit is kept.
    old.time = wallNow - 7200s - 1ms;
    cinderly::Mark edge = old;
    edge.id = u"m2"_s;
    edge.time = wallNow - 7200s;
    cook.marks = {old, edge};
    store->applyLoaded({smoker}, {cook}, {}, {}, std::nullopt);

    const cinderly::SmokerSnapshot snapshot = publisher.makeSnapshot(*store, settings, true).smokers.front();
    EXPECT_EQ(snapshot.cookID, u"c1"_s);
    EXPECT_EQ(snapshot.state, CookState::live);
    EXPECT_EQ(snapshot.grill, 230);
    // Counted from the start of the cook and not from now: it began three hours ago, so a 12-hour
    // limit leaves nine.
    EXPECT_EQ(snapshot.autoStopAt, cook.startedAt + 12h);
    // The labels decide how many probes there are, so probe 2 is listed although no reading
    // mentions it. The sparkline fills its place with an empty value for the same reason.
    ASSERT_EQ(snapshot.probes.size(), 2);
    EXPECT_EQ(snapshot.probes.at(0).value, 150);
    EXPECT_TRUE(snapshot.probes.at(0).connected);
    EXPECT_EQ(snapshot.probes.at(0).target, 203);
    EXPECT_EQ(snapshot.probes.at(0).startValue, 140);
    // Past the reading's probe values: no value, and connected only if the reading said so.
    EXPECT_FALSE(snapshot.probes.at(1).value);
    EXPECT_FALSE(snapshot.probes.at(1).connected);
    ASSERT_EQ(snapshot.marks.size(), 1);
    EXPECT_EQ(snapshot.marks.front().time, edge.time);
    // Only the last two hours: the reading three hours old is not in it.
    ASSERT_EQ(snapshot.sparkline.size(), 1);
    EXPECT_EQ(snapshot.sparkline.front().grill, 230);
    EXPECT_EQ(snapshot.sparkline.front().probes, (QList<std::optional<double>>{150, std::nullopt}));
}

TEST_F(SnapshotPublisherTest, StartValuesFollowTheCookAsItGrowsAndWhenItIsReplaced)
{
    // Probe 2 has not reported yet: its start value comes with the first reading that has one.
    cinderly::Cook cook = liveCook(u"c1"_s);
    store->applyLoaded({smoker}, {cook}, {}, {}, std::nullopt);
    // Each call builds a new snapshot with the same publisher, so a start value wrongly carried
    // over from an earlier call would show.
    auto probes = [&] { return publisher.makeSnapshot(*store, settings, true).smokers.front().probes; };
    EXPECT_EQ(probes().at(0).startValue, 150);
    EXPECT_FALSE(probes().at(1).startValue);

    // Growing the cook at its end adds probe 2's first value, 90, which becomes its start value.
    cook.readings.append(snapshotReading(wallNow, 231, {151, 90}));
    store->apply(cook);
    EXPECT_EQ(probes().at(1).startValue, 90);
    EXPECT_FALSE(publisher.makeSnapshot(*store, settings, true).smokers.front().sparkline.isEmpty());

    // The readings loaded again from an earlier start: read anew.
    cook.readings = cinderly::ReadingList{snapshotReading(wallNow - 2h, 200, {120, 80}), snapshotReading(wallNow, 231, {151, 90})};
    store->apply(cook);
    EXPECT_EQ(probes().at(0).startValue, 120);
    EXPECT_EQ(probes().at(1).startValue, 80);
}

TEST_F(SnapshotPublisherTest, SparklinesCoverTheTwoHoursBeforeTheLastReadingAndAtLeastAMinute)
{
    // The window hangs on the last reading and not on now. That reading is 4 h 30 min old, so the
    // window opens 6 h 30 min ago: the reading from 7 h ago falls outside and the one from 5 h ago
    // is the first point.
    cinderly::Cook cook = fleettest::cook(u"c1"_s, smoker.id, CookState::stale, wallNow - 10h);
    cook.probeLabels = {u"Probe 1"_s};
    // A line broken by a silence: the later points carry the next segment.
    cook.readings = cinderly::ReadingList{snapshotReading(wallNow - 7h, 210, {100}), snapshotReading(wallNow - 5h, 220, {120}),
                                          snapshotReading(wallNow - 4h - 30min, 225, {130})};
    QList<cinderly::SparkPoint> points = SnapshotPublisher::sparkline(cook);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points.front().time, wallNow - 5h);
    EXPECT_EQ(points.front().segment, 0);
    EXPECT_EQ(points.back().segment, 1);
    EXPECT_EQ(points.back().probes, (QList<std::optional<double>>{130}));

    cinderly::Cook young = fleettest::cook(u"c2"_s, smoker.id, CookState::live, wallNow);
    // The readings span only 40 s, less than the shortest window of a minute. At 5 s per bucket
    // they fall into different buckets, so neither replaces the other.
    young.readings = cinderly::ReadingList{snapshotReading(wallNow + 10s, 200), snapshotReading(wallNow + 50s, 205)};
    points = SnapshotPublisher::sparkline(young);
    // A minute from the start in 5-second buckets, the two readings apart.
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points.back().time, wallNow + 50s);
    EXPECT_EQ(points.back().segment, 1);
}

TEST_F(SnapshotPublisherTest, QuickMarksAreGivenOnlyAsAPair)
{
    using cinderly::MarkPreset;
    // Lists of none, one and three presets give no quick marks; only exactly two are passed on, in
    // the order they were set.
    struct Row { QList<MarkPreset> presets; bool given; };
    for (const Row &row : {Row{{}, false}, Row{{MarkPreset::wrapped}, false}, Row{{MarkPreset::wrapped, MarkPreset::spritzed}, true},
                           Row{{MarkPreset::wrapped, MarkPreset::spritzed, MarkPreset::pulled}, false}}) {
        settings.quickMarks = row.presets;
        const SharedSnapshot snapshot = publisher.makeSnapshot(*store, settings, true);
        EXPECT_EQ(snapshot.quickMarks.has_value(), row.given) << row.presets.size();
        // Reading an empty optional is undefined, so the presets are compared only where they are
        // expected.
        if (row.given) {
            EXPECT_EQ(*snapshot.quickMarks, row.presets);
        }
    }
}

TEST_F(SnapshotPublisherTest, SignaturesNameEachSmokersIdentity)
{
    SharedSnapshot snapshot;
    EXPECT_EQ(SnapshotPublisher::signature(snapshot), QString());
    // A smoker's part reads ID, state, alarm title and cook ID, and the parts are joined by a bar.
    // What is missing leaves its place empty, as in "s2:notMonitoring::", so the positions never
    // shift. Temperatures are not in it, which is why they cause no reload at once.
    cinderly::SmokerSnapshot one{.id = u"s1"_s, .cookID = u"c1"_s, .state = CookState::live, .alarmTitle = u"Done"_s};
    cinderly::SmokerSnapshot two{.id = u"s2"_s};
    snapshot.smokers = {one, two};
    EXPECT_EQ(SnapshotPublisher::signature(snapshot), u"s1:live:Done:c1|s2:notMonitoring::"_s);
}

TEST_F(SnapshotPublisherTest, TheWrittenFileIsWhatTheWidgetReads)
{
    testsupport::TemporaryFolder folder;
    // The variable belongs to the whole process, so it has to be put back for later tests. The
    // flag is needed because qgetenv() gives an empty array both for an unset variable and for an
    // empty one.
    const bool hadPrevious = qEnvironmentVariableIsSet("CINDERLY_SHARED_CONTAINER");
    const QByteArray previous = qgetenv("CINDERLY_SHARED_CONTAINER");
    qputenv("CINDERLY_SHARED_CONTAINER", QFile::encodeName(folder.filePath(u"group"_s)));
    // No write or reload callback is given here, so the publisher uses its own way of writing, the
    // one load() has to understand.
    SnapshotPublisher filePublisher(SnapshotPublisher::Environment{&clock, [this] { return wallNow; }});
    store->applyLoaded({smoker}, {liveCook(u"c1"_s)}, {}, {}, std::nullopt);
    filePublisher.publish(*store, settings, true);
    // Read while the variable still names the temporary folder; after the restore below, load()
    // would look elsewhere.
    const SharedSnapshot read = SharedSnapshot::load();
    if (hadPrevious)
        qputenv("CINDERLY_SHARED_CONTAINER", previous);
    else
        qunsetenv("CINDERLY_SHARED_CONTAINER");
    EXPECT_EQ(read, filePublisher.current());
    EXPECT_EQ(read.smokers.front().cookID, u"c1"_s);
}

} // namespace
