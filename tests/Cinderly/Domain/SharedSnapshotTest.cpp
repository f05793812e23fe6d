/*
 * Tests the snapshot file the app leaves for the widget program: its exact text, what decoding
 * accepts and refuses, and how write() and load() treat the file in the shared folder. The helpers
 * build snapshots in memory; encoded() and decoded() are checked against literal JSON first, then
 * write() and load() against real files, modes, links and a reader on another thread. The last
 * tests cover the choices made from a loaded snapshot: the default smoker, the focus probe and the
 * probes shown.
 */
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

// Names count from one while indexes count from zero, so index 0 is "Probe 1". A probe counts as
// connected exactly when it has a value, which the expected texts below rely on.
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

// The id doubles as the name, and the optional fields stay unset, so a test sets only what it is
// about. The three setpoint numbers appear again in the literal JSON of this file and must change
// together with it.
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

// The first smoker has its optional fields filled and the second leaves them out, so one text
// shows both forms. The exact-text test, the round trip and the file tests all use this value: a
// change here has to be carried into the expected JSON.
SharedSnapshot fullSnapshot()
{
    SharedSnapshot snapshot;
    snapshot.generatedAt = Date(1'700'000'000'000ms);
    snapshot.unit = TemperatureUnit::celsius;
    snapshot.signedIn = true;
    SmokerSnapshot live = smoker(u"smk_1"_s, CookState::live);
    live.cookID = u"cook_1"_s;
    // The quotes have to be escaped in the JSON while the slash is not, so this title covers both.
    live.cookTitle = u"Brisket \"flat\" / point"_s;
    live.grill = 225.5;
    live.setpoint = 225;
    live.probes = {probe(0, 150, 203), probe(1, std::nullopt, std::nullopt)};
    live.probes[0].etaAt = Date(1'700'003'600'000ms);
    live.probes[0].startValue = 41;
    live.probes[0].stalled = true;
    live.lastReadingAt = Date(1'699'999'990'000ms);
    live.startedAt = Date(1'699'990'000'000ms);
    live.autoStopAt = Date(1'700'076'400'000ms);
    live.alarmTitle = u"Probe 1 reached 203°"_s;
    live.lastCookTitle = u"Pork butt"_s;
    // A day and a millisecond before 1970: the count is negative and not a whole number of
    // seconds, so rounding to seconds or dropping the sign would show.
    live.lastCookDate = Date(-86'400'001ms);
    live.hasOnSmokerMark = true;
    // 224.0 comes out as 224 and 149.5 keeps its fraction. The probe without a value is written as
    // null rather than left out, because a probe is known here only by its position in the list.
    live.sparkline = {SparkPoint{Date(1'699'999'000'000ms), 224.0, 225.0, {149.5, std::nullopt}, 0}};
    live.marks = {SparkMark{Date(1'699'998'000'000ms), u"Wrapped"_s, u"wrapped"_s, false}};
    live.commandLine = u"Sending 107°…"_s;
    snapshot.smokers = {live, smoker(u"smk_2"_s, CookState::notMonitoring)};
    snapshot.recentSmokes = {RecentSmokeSnapshot{u"s1"_s, u"Ribs"_s, u"Spare ribs, 6 h"_s, Date(1'699'000'000'000ms)}};
    snapshot.quickMarks = QList<MarkPreset>{MarkPreset::wrapped, MarkPreset::addedPellets};
    return snapshot;
}

// The widget program reads this text: keys in this order, dates as whole milliseconds, whole
// temperatures without a fraction, "/" bare.
TEST(SharedSnapshotForm, writtenExactlyWithEveryValueGiven)
{
    // Compared byte for byte, so a reordered key or a changed number format fails even where a
    // JSON parser would see no difference. The enum spellings are fixed here as well:
    // notMonitoring stays in one word while addedPellets becomes "added-pellets".
    EXPECT_EQ(fullSnapshot().encoded(),
              QByteArray(R"({"generatedAt":1700000000000,"unit":"C","signedIn":true,"smokers":[{"id":"smk_1","name":"smk_1",)"
                         R"("cookID":"cook_1","cookTitle":"Brisket \"flat\" / point","state":"live","grill":225.5,"setpoint":225,)"
                         R"("setpointStep":5,"setpointMin":180,"setpointMax":500,"probes":[{"index":0,"name":"Probe 1","value":150,)"
                         R"("connected":true,"target":203,"etaAt":1700003600000,"stalled":true,"startValue":41},)"
                         R"({"index":1,"name":"Probe 2","connected":false,"stalled":false}],"lastReadingAt":1699999990000,)"
                         R"("startedAt":1699990000000,"autoStopAt":1700076400000,"alarmTitle":"Probe 1 reached 203°",)"
                         R"("lastCookTitle":"Pork butt","lastCookDate":-86400001,"hasOnSmokerMark":true,)"
                         R"("sparkline":[{"time":1699999000000,"grill":224,"setpoint":225,"probes":[149.5,null],"segment":0}],)"
                         R"("marks":[{"time":1699998000000,"label":"Wrapped","kind":"wrapped","isAutomatic":false}],)"
                         R"("commandLine":"Sending 107°…"},{"id":"smk_2","name":"smk_2","state":"notMonitoring",)"
                         R"("setpointStep":5,"setpointMin":180,"setpointMax":500,"probes":[],"hasOnSmokerMark":false,)"
                         R"("sparkline":[],"marks":[]}],"recentSmokes":[{"id":"s1","title":"Ribs","headline":"Spare ribs, 6 h",)"
                         R"("startedAt":1699000000000}],"quickMarks":["wrapped","added-pellets"]})"));
}

// Every optional left out, and the one null of the file: a probe without a value at a point.
TEST(SharedSnapshotForm, writtenExactlyWithEveryOptionalEmpty)
{
    SharedSnapshot snapshot;
    // unit, signedIn and quickMarks are left alone, which pins their defaults: "F", false and no
    // key at all.
    snapshot.generatedAt = Date(1'700'000'000'000ms);
    SmokerSnapshot idle = smoker(u"smk"_s, CookState::notMonitoring);
    idle.probes = {probe(0, std::nullopt, std::nullopt)};
    // The null in the middle keeps 180 in third place; without it that reading would pass to the
    // second probe. grill and setpoint are plain optionals, so their keys disappear instead.
    idle.sparkline = {SparkPoint{Date(1'700'000'000'500ms), std::nullopt, std::nullopt, {200.25, std::nullopt, 180.0}, 2}};
    idle.marks = {SparkMark{Date(0ms), u"Auto"_s, u"gap"_s, true}};
    snapshot.smokers = {idle};
    snapshot.recentSmokes = {RecentSmokeSnapshot{u"s1"_s, u""_s, u""_s, Date(-1ms)}};
    EXPECT_EQ(snapshot.encoded(),
              QByteArray(R"({"generatedAt":1700000000000,"unit":"F","signedIn":false,"smokers":[{"id":"smk","name":"smk",)"
                         R"("state":"notMonitoring","setpointStep":5,"setpointMin":180,"setpointMax":500,)"
                         R"("probes":[{"index":0,"name":"Probe 1","connected":false,"stalled":false}],"hasOnSmokerMark":false,)"
                         R"("sparkline":[{"time":1700000000500,"probes":[200.25,null,180],"segment":2}],)"
                         R"("marks":[{"time":0,"label":"Auto","kind":"gap","isAutomatic":true}]}],)"
                         R"("recentSmokes":[{"id":"s1","title":"","headline":"","startedAt":-1}]})"));
}

TEST(SharedSnapshotForm, roundTripsEveryField)
{
    const SharedSnapshot snapshot = fullSnapshot();
    // Equality covers whole snapshots, so a field that is written but not read back, or the
    // reverse, shows as long as fullSnapshot() gives it a value other than its default.
    EXPECT_EQ(SharedSnapshot::decoded(snapshot.encoded()), snapshot);
}

// The smallest file with a record of every kind; the decoding rows change one piece of it.
const char baseSnapshotText[] =
    R"({"generatedAt":1700000000000,"unit":"F","signedIn":false,"smokers":[{"id":"smk","name":"Kamado","state":"live",)"
    R"("setpointStep":5,"setpointMin":180,"setpointMax":500,"probes":[{"index":0,"name":"Probe 1","connected":false,)"
    R"("stalled":false}],"hasOnSmokerMark":false,"sparkline":[{"time":1000,"probes":[null],"segment":0}],)"
    R"("marks":[{"time":2000,"label":"Wrapped","kind":"wrapped","isAutomatic":true}]}],)"
    R"("recentSmokes":[{"id":"s1","title":"Ribs","headline":"6 h","startedAt":3000}]})";

// The value baseSnapshotText must decode to, built by hand so that decoded() is not checked
// against itself. Text and value must be changed together. What is not set here, such as the unit,
// signedIn and the probe's index and flags, relies on the struct defaults matching the text.
SharedSnapshot baseSnapshot()
{
    SharedSnapshot snapshot;
    snapshot.generatedAt = Date(1'700'000'000'000ms);
    SmokerSnapshot s = smoker(u"smk"_s, CookState::live);
    s.name = u"Kamado"_s;
    ProbeSnapshot p;
    p.name = u"Probe 1"_s;
    s.probes = {p};
    s.sparkline = {SparkPoint{Date(1000ms), std::nullopt, std::nullopt, {std::nullopt}, 0}};
    s.marks = {SparkMark{Date(2000ms), u"Wrapped"_s, u"wrapped"_s, true}};
    snapshot.smokers = {s};
    snapshot.recentSmokes = {RecentSmokeSnapshot{u"s1"_s, u"Ribs"_s, u"6 h"_s, Date(3000ms)}};
    return snapshot;
}

// Each row swaps one piece of the base text, decodes the result and compares it with the base
// value after the same single change, or expects a DecodeError. Since the rest of the file stays
// valid, a refusal can only come from the piece that was swapped.
TEST(SharedSnapshotForm, decoding)
{
    using Change = void (*)(SharedSnapshot &);
    struct Row
    {
        const char *name;
        // The one piece of the base text replaced, and its replacement.
        const char *from;
        const char *to;
        // How the result differs from the base snapshot; refused when none.
        std::optional<Change> change;
    };
    // For rows whose edit must leave the result untouched. The row lambdas capture nothing, which
    // lets them convert to the plain function pointer Change.
    const Change same = [](SharedSnapshot &) {};
    // 1700000000123.5 rounds to ...124 and -1.5 to -2, away from zero in both cases. Dates reach
    // 8.64e15 milliseconds either side of 1970: that very number is accepted, 8640000000000001 is
    // refused, and so is -8.7e15 although it fits 64 bits. The limit holds for required and
    // optional dates alike, at the top level, in a smoker, a probe, a point, a mark and a recent
    // smoke.
    const Row rows[] = {
        {"the base as it stands", "", "", same},
        // Dates: any number, rounded half away from zero to the millisecond.
        {"half a millisecond rounds up", R"("generatedAt":1700000000000)", R"("generatedAt":1700000000123.5)",
         [](SharedSnapshot &s) { s.generatedAt = Date(1'700'000'000'124ms); }},
        {"below half rounds down", R"("generatedAt":1700000000000)", R"("generatedAt":1700000000123.4)",
         [](SharedSnapshot &s) { s.generatedAt = Date(1'700'000'000'123ms); }},
        {"before 1970 half rounds away from zero", R"("time":1000)", R"("time":-1.5)",
         [](SharedSnapshot &s) { s.smokers[0].sparkline[0].time = Date(-2ms); }},
        {"an exponent", R"("time":2000)", R"("time":2e3)", same},
        {"a fraction in an optional date", R"("stalled":false)", R"("stalled":false,"etaAt":0.5)",
         [](SharedSnapshot &s) { s.smokers[0].probes[0].etaAt = Date(1ms); }},
        {"the far future", R"("startedAt":3000)", R"("startedAt":8.64e15)",
         [](SharedSnapshot &s) { s.recentSmokes[0].startedAt = Date(8'640'000'000'000'000ms); }},
        {"beyond a date", R"("generatedAt":1700000000000)", R"("generatedAt":9.3e18)", std::nullopt},
        {"before any date", R"("generatedAt":1700000000000)", R"("generatedAt":-9.3e18)", std::nullopt},
        {"far beyond a date", R"("startedAt":3000)", R"("startedAt":1e300)", std::nullopt},
        // Any 64-bit count once passed; the widget's aging overflowed on one near either end.
        {"past the reach of a date", R"("startedAt":3000)", R"("startedAt":8640000000000001)", std::nullopt},
        {"the least 64-bit count", R"("generatedAt":1700000000000)", R"("generatedAt":-9223372036854775808)", std::nullopt},
        {"a reading near the greatest 64-bit count", R"("name":"Kamado")", R"("name":"Kamado","lastReadingAt":9.2e18)", std::nullopt},
        {"a probe's time past the reach", R"("stalled":false)", R"("stalled":false,"etaAt":-8.7e15)", std::nullopt},
        {"a point's time past the reach", R"("time":1000)", R"("time":9e15)", std::nullopt},
        {"a mark's time past the reach", R"("time":2000)", R"("time":9e15)", std::nullopt},
        {"an optional date beyond a date", R"("stalled":false)", R"("stalled":false,"etaAt":1e19)", std::nullopt},
        {"a date as text", R"("generatedAt":1700000000000)", R"("generatedAt":"today")", std::nullopt},
        {"a required date of null", R"("time":2000)", R"("time":null)", std::nullopt},
        // Unknown keys are passed over at every level.
        {"an unknown key at the top", R"("signedIn":false)", R"("signedIn":false,"future":{"anything":[1,2]})", same},
        {"an unknown key in a smoker", R"("name":"Kamado")", R"("name":"Kamado","colour":"red")", same},
        {"an unknown key in a probe", R"("index":0)", R"("index":0,"battery":null)", same},
        {"an unknown key in a point", R"("segment":0)", R"("segment":0,"door":true)", same},
        {"an unknown key in a mark", R"("isAutomatic":true)", R"("isAutomatic":true,"note":"x")", same},
        {"an unknown key in a recent smoke", R"("headline":"6 h")", R"("headline":"6 h","rating":5)", same},
        // Null is an absent optional.
        {"null quick marks", R"("signedIn":false)", R"("signedIn":false,"quickMarks":null)", same},
        {"null optionals of a smoker", R"("name":"Kamado")",
         R"("name":"Kamado","cookID":null,"grill":null,"lastReadingAt":null,"commandLine":null)", same},
        {"null optionals of a probe", R"("index":0)", R"("index":0,"value":null,"target":null,"etaAt":null,"startValue":null)", same},
        {"null optionals of a point", R"("segment":0)", R"("segment":0,"grill":null,"setpoint":null)", same},
        {"optionals given", R"("name":"Kamado")", R"("name":"Kamado","cookID":"c","grill":230.5,"lastCookDate":5)",
         [](SharedSnapshot &s) {
             // Three fields of different kinds at once: text, a number with a fraction, and a date
             // given as a bare count of milliseconds.
             s.smokers[0].cookID = u"c"_s;
             s.smokers[0].grill = 230.5;
             s.smokers[0].lastCookDate = Date(5ms);
         }},
        {"two quick marks", R"("signedIn":false)", R"("signedIn":false,"quickMarks":["note","pulled"])",
         [](SharedSnapshot &s) { s.quickMarks = QList<MarkPreset>{MarkPreset::note, MarkPreset::pulled}; }},
        // A missing required key or a value of the wrong type refuses the whole file.
        {"no generatedAt", R"("generatedAt":1700000000000,)", "", std::nullopt},
        {"a smoker without hasOnSmokerMark", R"("hasOnSmokerMark":false,)", "", std::nullopt},
        {"no recent smokes", R"(,"recentSmokes":[{"id":"s1","title":"Ribs","headline":"6 h","startedAt":3000}])", "", std::nullopt},
        {"a probe without connected", R"("connected":false,)", "", std::nullopt},
        {"a point without probes", R"("probes":[null],)", "", std::nullopt},
        {"a mark without isAutomatic", R"(,"isAutomatic":true)", "", std::nullopt},
        {"a recent smoke without its start", R"(,"startedAt":3000)", "", std::nullopt},
        {"a required flag of null", R"("signedIn":false)", R"("signedIn":null)", std::nullopt},
        {"a flag as text", R"("signedIn":false)", R"("signedIn":"false")", std::nullopt},
        {"an index with a fraction", R"("index":0)", R"("index":0.5)", std::nullopt},
        {"a probe value as text", R"("probes":[null])", R"("probes":[null,"x"])", std::nullopt},
        {"an optional of the wrong type", R"("name":"Kamado")", R"("name":"Kamado","cookTitle":7)", std::nullopt},
        {"an unknown unit", R"("unit":"F")", R"("unit":"K")", std::nullopt},
        {"an unknown state", R"("state":"live")", R"("state":"cooking")", std::nullopt},
        {"an unknown quick mark", R"("signedIn":false)", R"("signedIn":false,"quickMarks":["wrapped","mopped"])", std::nullopt},
        {"recent smokes not a list", R"("recentSmokes":[{"id":"s1","title":"Ribs","headline":"6 h","startedAt":3000}])", R"("recentSmokes":{})", std::nullopt},
        {"not an object", baseSnapshotText, "[]", std::nullopt},
        {"cut short", R"("recentSmokes")", R"("recentSmokes)", std::nullopt},
    };
    const QByteArray base(baseSnapshotText);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QByteArray json = base;
        // A row with no piece to replace tests the base text itself; if that fails, the other rows
        // say little.
        if (*row.from) {
            // replace() changes every match and does nothing when there is none. A piece found
            // twice would change two fields, and a mistyped one would leave the base as it was, so
            // a row expecting no difference would pass without testing anything. That is why the
            // times in the base text are 1000, 2000 and 3000: each can be picked out by its value.
            ASSERT_EQ(base.count(row.from), 1) << "the piece to replace must be there once";
            json.replace(row.from, row.to);
        }
        if (row.change) {
            // Built anew for each row, so the change of one row does not carry over into the next.
            SharedSnapshot expected = baseSnapshot();
            (*row.change)(expected);
            EXPECT_EQ(SharedSnapshot::decoded(json), expected) << json.constData();
        } else {
            // Malformed JSON and well-formed JSON with a wrong value must end in the same
            // exception type, so a caller needs only one handler.
            EXPECT_THROW(SharedSnapshot::decoded(json), platform::json::DecodeError) << json.constData();
        }
    }
}

TEST_F(SharedContainerTest, snapshotWrittenAndLoaded)
{
    const SharedSnapshot snapshot = fullSnapshot();
    // SetUp only names the folder in the environment and no mkpath comes first, so the first write
    // has to manage without an existing folder.
    ASSERT_TRUE(snapshot.write());
    EXPECT_EQ(SharedSnapshot::load(), snapshot);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(containerFile(u"snapshot.json"_s)).constData(), &info), 0);
    // Read and write for the owner alone; whatever the umask is, group and others must get no
    // bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SharedContainerTest, anyFileThatCannotBeReadLoadsAsTheEmptySnapshot)
{
    // load() reports no error: a missing file, a refused one and a link all give this value.
    // Signed out, without smokers and dated distantPast, it can be told from a snapshot that was
    // really written.
    const SharedSnapshot &empty = SharedSnapshot::empty();
    EXPECT_FALSE(empty.signedIn);
    EXPECT_TRUE(empty.smokers.isEmpty());
    EXPECT_EQ(empty.generatedAt, distantPast);
    EXPECT_EQ(SharedSnapshot::load(), empty) << "no file";

    QDir().mkpath(container());
    SharedSnapshot withBadState = fullSnapshot();
    QByteArray json = withBadState.encoded();
    // Only the second smoker of fullSnapshot() is in this state, and the first stays valid.
    // decoded() throws for such a text, so load() has to turn that into the empty snapshot rather
    // than return the one good smoker.
    json.replace(R"("state":"notMonitoring")", R"("state":"not-monitoring")");
    folder.write(u"group/snapshot.json"_s, json);
    EXPECT_EQ(SharedSnapshot::load(), empty) << "one smoker in an unknown state";

    // QFile::link fails when the name is already taken, so the file from the step before has to go
    // first.
    QFile::remove(containerFile(u"snapshot.json"_s));
    // The link leads to text that would decode, so an empty result can come only from refusing the
    // link, not from its contents.
    ASSERT_TRUE(QFile::link(folder.write(u"elsewhere.json"_s, fullSnapshot().encoded()), containerFile(u"snapshot.json"_s)));
    EXPECT_EQ(SharedSnapshot::load(), empty) << "a link is not followed";
}

TEST_F(SharedContainerTest, aFailedWriteSaysSoAndKeepsWhatWasThere)
{
    // Differs from fullSnapshot() in one flag, which is enough to tell which of the two a file
    // holds.
    SharedSnapshot newer = fullSnapshot();
    newer.signedIn = false;

    // A link in the file's place is neither written through nor replaced.
    QDir().mkpath(container());
    const QString elsewhere = folder.write(u"elsewhere.json"_s, "untouched");
    ASSERT_TRUE(QFile::link(elsewhere, containerFile(u"snapshot.json"_s)));
    EXPECT_FALSE(newer.write());
    // The write could report failure and still have gone through the link, so the target is read
    // back as well.
    EXPECT_EQ(folder.read(u"elsewhere.json"_s), QByteArray("untouched"));

    // Removes the link and not the file it leads to, which frees the name for a folder.
    QFile::remove(containerFile(u"snapshot.json"_s));
    ASSERT_TRUE(QDir().mkpath(containerFile(u"snapshot.json"_s)));
    EXPECT_FALSE(newer.write()) << "a folder in the file's place";
}

TEST_F(SharedContainerTest, aReadOnlyFolderFailsTheSnapshotWrite)
{
    // Permission bits do not hold root back: the write below would succeed and the test would fail
    // for a reason unrelated to the code.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    ASSERT_TRUE(fullSnapshot().write());
    // 0500 leaves the owner reading and entering the folder but not creating, renaming or removing
    // entries in it. The mode is set only after the first write, which needs all three bits.
    ASSERT_EQ(::chmod(QFile::encodeName(container()).constData(), 0500), 0);
    SharedSnapshot newer = fullSnapshot();
    newer.signedIn = false;
    // An EXPECT rather than an ASSERT, so that the chmod after it runs even on failure and the
    // folder is writable again when it has to be cleaned up.
    EXPECT_FALSE(newer.write());
    ::chmod(QFile::encodeName(container()).constData(), 0700);
    // The first snapshot must still be there whole: a failed write may not cost the reader the
    // last good file.
    EXPECT_EQ(SharedSnapshot::load(), fullSnapshot());
}

TEST_F(SharedContainerTest, aReaderSeesTheOldSnapshotOrTheNewNeverAMix)
{
    // The two differ greatly in size, one smoker against 2001 points in a sparkline, so a part of
    // one or a blend of both could hardly pass for either.
    SharedSnapshot small = fullSnapshot();
    small.smokers.resize(1);
    SharedSnapshot large = fullSnapshot();
    for (int i = 0; i < 2000; ++i)
        large.smokers[0].sparkline.append(SparkPoint{Date(std::chrono::milliseconds(i)), 200.0 + i, 225.0, {150.0}, 0});
    // There must be a file before the reader starts. Without one load() gives the empty snapshot,
    // which equals neither value and would be counted as a mix.
    ASSERT_TRUE(small.write());

    std::atomic<bool> done = false;
    std::atomic<int> mixed = 0;
    std::thread reader([&] {
        while (!done) {
            const SharedSnapshot seen = SharedSnapshot::load();
            // Anything but the two whole values counts, the empty snapshot included. A file
            // missing for a moment between two writes, or one caught half written and refused by
            // the decoder, therefore shows up here too.
            if (seen != small && seen != large)
                ++mixed;
        }
    });
    // Even rounds write the large one and odd rounds the small one. As the small one is already in
    // place, each of the 100 writes changes what the file holds.
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE((i % 2 ? small : large).write());
    // Must be set before join(), since the reader loops until it sees the flag.
    done = true;
    reader.join();
    EXPECT_EQ(mixed.load(), 0);
}

TEST(SharedSnapshot, defaultSmokerByAlarmStateAndStart)
{
    // Both helpers take the smoker by value and return the changed copy, so they can be nested
    // around smoker() inside a row.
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
    // An alarm outranks the state: w is only waiting, yet it beats the stale s that wins the row
    // before. Among equals the start decides, 2h over 1h, and having none loses even to a start an
    // hour before 1970. When starts do not decide either, the first in the list wins, so the order
    // in the file matters.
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
        // Passing no id asks for the default; further down the same method is given an id and
        // looks for just that one.
        const std::optional<SmokerSnapshot> chosen = snapshot.smoker(std::nullopt);
        // Only the ids are compared, with an empty optional standing for no choice, so a failure
        // prints something short.
        EXPECT_EQ(chosen ? std::optional(chosen->id) : std::nullopt, row.expected) << row.name;
    }

    SharedSnapshot snapshot;
    snapshot.smokers = {smoker(u"x"_s, CookState::stopped)};
    // Being stopped keeps a smoker from being the default and from activeSmokers(), but not from
    // being found by its id. The id must match in case as well: "X" finds nothing.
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
    // In the first row the distances are 53 (150 to 203) and 5 (190 to 195), so index 1 has the
    // focus. In the tie both are 10 away, one below and one above, so the side does not count. A
    // target without a value has no distance and cannot win. The shown list does not follow the
    // focus: probes with a target come first, then the rest in order, so {2, 0} drops index 1.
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
        // A pointer because there may be nothing to focus on: it is null when the smoker has no
        // probes, which the last row checks.
        const ProbeSnapshot *focus = s.focusProbe();
        EXPECT_EQ(focus ? std::optional(focus->index) : std::nullopt, row.focus);
        // Reduced to indexes, which keeps both the order and the number of probes in the
        // comparison.
        QList<std::int64_t> shown;
        for (const ProbeSnapshot &p : s.shownProbes())
            shown << p.index;
        EXPECT_EQ(shown, row.shown);
    }
}

} // namespace

} // namespace cinderly
