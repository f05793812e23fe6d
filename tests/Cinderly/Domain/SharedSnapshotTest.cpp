#include "Cinderly/Domain/SharedContainerFixture.h"
#include "Cinderly/Domain/SharedSnapshot.h"
#include "Platform/Json/Errors.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

#include <atomic>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

ProbeSnapshot probe(std::int64_t index, std::optional<double> value, std::optional<double> target)
{
    ProbeSnapshot p;
    p.index = index;
    p.name = u"Probe "_s + QString::number(index + 1);
    p.value = value;
    p.target = target;
    p.connected = value.has_value();
    return p;
}

SmokerSnapshot smoker(const QString &id, CookState state)
{
    SmokerSnapshot s;
    s.id = id;
    s.name = id;
    s.state = state;
    s.setpointStep = 5;
    s.setpointMin = 180;
    s.setpointMax = 500;
    return s;
}

SharedSnapshot fullSnapshot()
{
    SharedSnapshot snapshot;
    snapshot.generatedAt = Date(1'700'000'000'000ms);
    snapshot.unit = TemperatureUnit::celsius;
    snapshot.signedIn = true;
    SmokerSnapshot live = smoker(u"smk_1"_s, CookState::live);
    live.cookID = u"cook_1"_s;
    live.cookTitle = u"Brisket \"flat\" / point"_s;
    live.grill = 225.5;
    live.setpoint = 225;
    live.probes = {probe(0, 150, 203), probe(1, std::nullopt, std::nullopt)};
    live.probes[0].etaAt = Date(1'700'003'600'000ms);
    live.probes[0].startValue = 41;
    live.lastReadingAt = Date(1'699'999'990'000ms);
    live.startedAt = Date(1'699'990'000'000ms);
    live.autoStopAt = Date(1'700'076'400'000ms);
    live.alarmTitle = u"Probe 1 reached 203°"_s;
    live.hasOnSmokerMark = true;
    live.sparkline = {SparkPoint{Date(1'699'999'000'000ms), 224.0, 225.0, {149.5, std::nullopt}, 0}};
    live.marks = {SparkMark{Date(1'699'998'000'000ms), u"Wrapped"_s, u"wrapped"_s, false}};
    live.commandLine = u"Sending 107°…"_s;
    snapshot.smokers = {live, smoker(u"smk_2"_s, CookState::notMonitoring)};
    snapshot.recentSmokes = {RecentSmokeSnapshot{u"s1"_s, u"Ribs"_s, u"Spare ribs, 6 h"_s, Date(1'699'000'000'000ms)}};
    snapshot.quickMarks = QList<MarkPreset>{MarkPreset::wrapped, MarkPreset::addedPellets};
    return snapshot;
}

TEST(SharedSnapshotForm, writtenCompactWithMillisecondsAndNoNullsButMissingProbeValues)
{
    SharedSnapshot snapshot;
    snapshot.generatedAt = Date(1'700'000'000'000ms);
    SmokerSnapshot idle = smoker(u"smk"_s, CookState::notMonitoring);
    idle.sparkline = {SparkPoint{Date(1'700'000'000'500ms), std::nullopt, 225.0, {200.0, std::nullopt, 180.0}, 2}};
    snapshot.smokers = {idle};
    EXPECT_EQ(snapshot.encoded(),
              QByteArray(R"({"generatedAt":1700000000000,"unit":"F","signedIn":false,"smokers":[{"id":"smk","name":"smk",)"
                         R"("state":"notMonitoring","setpointStep":5,"setpointMin":180,"setpointMax":500,"probes":[],)"
                         R"("hasOnSmokerMark":false,"sparkline":[{"time":1700000000500,"setpoint":225,"probes":[200,null,180],)"
                         R"("segment":2}],"marks":[]}],"recentSmokes":[]})"));
}

TEST(SharedSnapshotForm, roundTripsEveryField)
{
    const SharedSnapshot snapshot = fullSnapshot();
    EXPECT_EQ(SharedSnapshot::decoded(snapshot.encoded()), snapshot);
}

TEST(SharedSnapshotForm, readsAnyNumberAsATimeAndPassesOverUnknownKeys)
{
    const QByteArray json = R"({"generatedAt":1700000000123.6,"unit":"C","signedIn":true,"smokers":[],"recentSmokes":[],)"
                            R"("future":{"anything":[1,2]},"quickMarks":null})";
    const SharedSnapshot snapshot = SharedSnapshot::decoded(json);
    EXPECT_EQ(snapshot.generatedAt, Date(1'700'000'000'124ms));
    EXPECT_EQ(snapshot.unit, TemperatureUnit::celsius);
    EXPECT_EQ(snapshot.quickMarks, std::nullopt);
}

TEST(SharedSnapshotForm, oneBadValueSpoilsTheWholeFile)
{
    const char *const bad[] = {
        R"({"generatedAt":0,"unit":"K","signedIn":true,"smokers":[],"recentSmokes":[]})",
        R"({"generatedAt":"today","unit":"F","signedIn":true,"smokers":[],"recentSmokes":[]})",
        R"({"generatedAt":0,"unit":"F","signedIn":true,"recentSmokes":[]})",
        R"({"generatedAt":0,"unit":"F","signedIn":true,"smokers":[],"recentSmokes":[],"quickMarks":["wrapped","mopped"]})",
        R"({"generatedAt":0,"unit":"F","signedIn":true,"smokers":[{"id":"a","name":"a","state":"cooking","setpointStep":5,)"
        R"("setpointMin":1,"setpointMax":2,"probes":[],"hasOnSmokerMark":false,"sparkline":[],"marks":[]}],"recentSmokes":[]})",
        R"({"generatedAt":1e300,"unit":"F","signedIn":true,"smokers":[],"recentSmokes":[]})",
        R"([])",
        R"({"generatedAt":0,)",
    };
    for (const char *json : bad)
        EXPECT_THROW(SharedSnapshot::decoded(QByteArray(json)), platform::json::DecodeError) << json;
}

TEST_F(SharedContainerTest, snapshotWrittenAndLoaded)
{
    const SharedSnapshot snapshot = fullSnapshot();
    ASSERT_TRUE(snapshot.write());
    EXPECT_EQ(SharedSnapshot::load(), snapshot);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(containerFile(u"snapshot.json"_s)).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SharedContainerTest, anyFileThatCannotBeReadLoadsAsTheEmptySnapshot)
{
    const SharedSnapshot &empty = SharedSnapshot::empty();
    EXPECT_FALSE(empty.signedIn);
    EXPECT_TRUE(empty.smokers.isEmpty());
    EXPECT_EQ(empty.generatedAt, distantPast);
    EXPECT_EQ(SharedSnapshot::load(), empty) << "no file";

    QDir().mkpath(container());
    SharedSnapshot withBadState = fullSnapshot();
    QByteArray json = withBadState.encoded();
    json.replace(R"("state":"notMonitoring")", R"("state":"not-monitoring")");
    folder.write(u"group/snapshot.json"_s, json);
    EXPECT_EQ(SharedSnapshot::load(), empty) << "one smoker in an unknown state";

    QFile::remove(containerFile(u"snapshot.json"_s));
    ASSERT_TRUE(QFile::link(folder.write(u"elsewhere.json"_s, fullSnapshot().encoded()), containerFile(u"snapshot.json"_s)));
    EXPECT_EQ(SharedSnapshot::load(), empty) << "a link is not followed";
}

TEST_F(SharedContainerTest, aFailedWriteSaysSoAndKeepsWhatWasThere)
{
    SharedSnapshot newer = fullSnapshot();
    newer.signedIn = false;

    // A link in the file's place is neither written through nor replaced.
    QDir().mkpath(container());
    const QString elsewhere = folder.write(u"elsewhere.json"_s, "untouched");
    ASSERT_TRUE(QFile::link(elsewhere, containerFile(u"snapshot.json"_s)));
    EXPECT_FALSE(newer.write());
    EXPECT_EQ(folder.read(u"elsewhere.json"_s), QByteArray("untouched"));

    QFile::remove(containerFile(u"snapshot.json"_s));
    ASSERT_TRUE(QDir().mkpath(containerFile(u"snapshot.json"_s)));
    EXPECT_FALSE(newer.write()) << "a folder in the file's place";
}

TEST_F(SharedContainerTest, aReadOnlyFolderFailsTheSnapshotWrite)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(fullSnapshot().write());
    ASSERT_EQ(::chmod(QFile::encodeName(container()).constData(), 0500), 0);
    SharedSnapshot newer = fullSnapshot();
    newer.signedIn = false;
    EXPECT_FALSE(newer.write());
    ::chmod(QFile::encodeName(container()).constData(), 0700);
    EXPECT_EQ(SharedSnapshot::load(), fullSnapshot());
}

TEST_F(SharedContainerTest, aReaderSeesTheOldSnapshotOrTheNewNeverAMix)
{
    SharedSnapshot small = fullSnapshot();
    small.smokers.resize(1);
    SharedSnapshot large = fullSnapshot();
    for (int i = 0; i < 2000; ++i)
        large.smokers[0].sparkline.append(SparkPoint{Date(std::chrono::milliseconds(i)), 200.0 + i, 225.0, {150.0}, 0});
    ASSERT_TRUE(small.write());

    std::atomic<bool> done = false;
    std::atomic<int> mixed = 0;
    std::thread reader([&] {
        while (!done) {
            const SharedSnapshot seen = SharedSnapshot::load();
            if (seen != small && seen != large)
                ++mixed;
        }
    });
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE((i % 2 ? small : large).write());
    done = true;
    reader.join();
    EXPECT_EQ(mixed.load(), 0);
}

TEST(SharedSnapshot, defaultSmokerByAlarmStateAndStart)
{
    const auto withStart = [](SmokerSnapshot s, std::optional<Date> start) {
        s.startedAt = start;
        return s;
    };
    const auto withAlarm = [](SmokerSnapshot s) {
        s.alarmTitle = u"Grill off"_s;
        return s;
    };
    struct Row
    {
        const char *name;
        QList<SmokerSnapshot> smokers;
        std::optional<QString> expected;
    };
    const Row rows[] = {
        {"stale before waiting", {smoker(u"w"_s, CookState::waiting), smoker(u"s"_s, CookState::stale)}, u"s"_s},
        {"an alarm comes first", {withAlarm(smoker(u"w"_s, CookState::waiting)), smoker(u"s"_s, CookState::stale)}, u"w"_s},
        {"the later start", {withStart(smoker(u"a"_s, CookState::live), Date(1h)), withStart(smoker(u"b"_s, CookState::live), Date(2h))}, u"b"_s},
        {"no start counts as long ago", {withStart(smoker(u"a"_s, CookState::live), std::nullopt), withStart(smoker(u"b"_s, CookState::live), Date(-1h))}, u"b"_s},
        {"equal ones keep file order", {smoker(u"a"_s, CookState::offline), smoker(u"b"_s, CookState::offline)}, u"a"_s},
        {"stopped is never the default", {smoker(u"x"_s, CookState::stopped), smoker(u"y"_s, CookState::notMonitoring)}, std::nullopt},
    };
    for (const Row &row : rows) {
        SharedSnapshot snapshot;
        snapshot.smokers = row.smokers;
        const std::optional<SmokerSnapshot> chosen = snapshot.smoker(std::nullopt);
        EXPECT_EQ(chosen ? std::optional(chosen->id) : std::nullopt, row.expected) << row.name;
    }

    SharedSnapshot snapshot;
    snapshot.smokers = {smoker(u"x"_s, CookState::stopped)};
    EXPECT_EQ(snapshot.smoker(u"x"_s)->id, u"x"_s);
    EXPECT_EQ(snapshot.smoker(u"X"_s), std::nullopt);
    EXPECT_TRUE(snapshot.activeSmokers().isEmpty());
}

TEST(SharedSnapshot, focusAndShownProbes)
{
    struct Row
    {
        const char *name;
        QList<ProbeSnapshot> probes;
        std::optional<std::int64_t> focus;
        QList<std::int64_t> shown;
    };
    const Row rows[] = {
        {"closest to its target", {probe(0, 150, 203), probe(1, 190, 195)}, 1, {0, 1}},
        {"a tie goes to the earlier", {probe(0, 190, 200), probe(1, 210, 200)}, 0, {0, 1}},
        {"else the first with a value", {probe(0, std::nullopt, 200), probe(1, 70, std::nullopt)}, 1, {0, 1}},
        {"else the first", {probe(0, std::nullopt, std::nullopt), probe(1, std::nullopt, std::nullopt)}, 0, {0, 1}},
        {"targets first, at most two", {probe(0, 1, std::nullopt), probe(1, 2, std::nullopt), probe(2, 3, 200)}, 2, {2, 0}},
        {"none", {}, std::nullopt, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        SmokerSnapshot s = smoker(u"s"_s, CookState::live);
        s.probes = row.probes;
        const ProbeSnapshot *focus = s.focusProbe();
        EXPECT_EQ(focus ? std::optional(focus->index) : std::nullopt, row.focus);
        QList<std::int64_t> shown;
        for (const ProbeSnapshot &p : s.shownProbes())
            shown << p.index;
        EXPECT_EQ(shown, row.shown);
    }
}

} // namespace

} // namespace cinderly
