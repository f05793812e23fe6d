/*
 * These tests pin the state a menu derives from the store for the focused smoke, the shortcut text
 * given for command names, and the way an export lands on disk. The menu tests fill the store with
 * load and setSmokes, then read everything back through SmokeMenuState::of. The shortcut and
 * export tests use no store, and the export test works on real files in a temporary folder.
 */
#include "SceneFixtures.h"

#include "Cinderly/Scenes/MenuCommands.h"

#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtGui/qkeysequence.h>

using namespace Qt::StringLiterals;

namespace scenestest {

namespace {

using cinderly::CookState;
using cinderly::SmokeMenuState;

// Leaving out startedHour keeps startedAt unset, which is how the cases below mark a phase as
// still to come.
cinderly::SmokePhase phase(const QString &id, const QString &name, std::optional<double> startedHour = std::nullopt)
{
    cinderly::SmokePhase made;
    made.id = id;
    made.name = name;
    made.kind = cinderly::PhaseKind::custom;
    made.plannedDuration = 3600;
    if (startedHour)
        made.startedAt = at(*startedHour);
    return made;
}

// Builds on runningSmoke with no cook ids, so the smoke has no devices until a test assigns them.
// The 8 passed as start hour does not survive, because anchorAt is replaced with hour 30 below.
cinderly::Smoke loadedSmoke(const QString &id, QList<cinderly::SmokePhase> phases,
                            std::optional<double> finishedHour = std::nullopt)
{
    cinderly::Smoke smoke = runningSmoke(id, 8, {});
    smoke.isLoaded = true;
    smoke.anchorAt = at(30);
    smoke.phases = std::move(phases);
    if (finishedHour)
        smoke.finishedAt = at(*finishedHour);
    return smoke;
}

class SmokeMenuTest : public SceneStoreTest
{
protected:
    // Takes the same wallNow that the store's clock reads, so menu and store agree on the time.
    SmokeMenuState state(const std::optional<QString> &focused)
    {
        return SmokeMenuState::of(&store, focused, wallNow);
    }
};

TEST_F(SmokeMenuTest, theFirstItemAndTheEnabledItemsFollowTheFocusedSmoke)
{
    load({smoker(u"g"_s, u"Kettle"_s)}, {cook(u"cg"_s, u"g"_s, CookState::live)});
    cinderly::Smoke recording = loadedSmoke(u"recording"_s, {phase(u"p1"_s, u"Smoke"_s, 9), phase(u"p2"_s, u"Wrap"_s)});
    // The device points at the live cook and the smoker loaded above. The expected title says
    // Kettle, which only the smoker carries: the cook and the device are both named "Grill g".
    recording.devices = {grillDevice(u"d"_s, 0, u"cg"_s, u"g"_s)};
    cinderly::Smoke plannedWithoutPhases = loadedSmoke(u"noPhases"_s, {});
    plannedWithoutPhases.serverStatus = cinderly::SmokeStatus::planned;
    // All five smokes sit in the store together, so each row below also shows that the focused id
    // alone picks the smoke.
    setSmokes({loadedSmoke(u"planned"_s, {phase(u"p1"_s, u"Preheat"_s), phase(u"p2"_s, u"Smoke"_s)}),
               recording,
               loadedSmoke(u"lastPhase"_s, {phase(u"p1"_s, u"Smoke"_s, 9)}),
               plannedWithoutPhases,
               loadedSmoke(u"done"_s, {phase(u"p1"_s, u"Smoke"_s, 9)}, 11)});
    // One row per focus: the id to focus and the menu state expected for it. The target flag is
    // true whenever the id matches a stored smoke, even a finished one, while an unknown id gives
    // the same state as no focus.
    struct Case
    {
        std::optional<QString> focused;
        QString first;
        bool nextStep;
        bool finish;
        bool target;
        QString raise;
        bool setpoint;
    };
    // The title follows the phases. With p1 started and p2 not, "recording" offers "Done · Start
    // Wrap"; with its only phase started, "lastPhase" offers to finish; with none started,
    // "planned" names the first phase and finishing stays disabled.
    const Case cases[] = {
        {std::nullopt, u"Start Next Phase"_s, false, false, false, u"Raise Setpoint"_s, false},
        {u"deleted"_s, u"Start Next Phase"_s, false, false, false, u"Raise Setpoint"_s, false},
        {u"planned"_s, u"Start Preheat"_s, true, false, true, u"Raise Setpoint"_s, false},
        {u"recording"_s, u"Done \u00B7 Start Wrap"_s, true, true, true, u"Raise Kettle Setpoint"_s, true},
        {u"lastPhase"_s, u"Done \u00B7 Finish"_s, true, true, true, u"Raise Setpoint"_s, false},
        {u"noPhases"_s, u"Start Next Phase"_s, true, false, true, u"Raise Setpoint"_s, false},
        {u"done"_s, u"Start Next Phase"_s, false, false, true, u"Raise Setpoint"_s, false},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.focused.value_or(u"no focused smoke"_s).toStdString());
        const SmokeMenuState shown = state(each.focused);
        EXPECT_EQ(shown.nextStepTitle, each.first);
        EXPECT_EQ(shown.nextStepEnabled, each.nextStep);
        EXPECT_EQ(shown.finishEnabled, each.finish);
        EXPECT_EQ(shown.hasTarget, each.target);
        EXPECT_EQ(shown.raiseTitle, each.raise);
        EXPECT_EQ(shown.setpointEnabled, each.setpoint);
    }
    EXPECT_EQ(state(u"recording"_s).lowerTitle, u"Lower Kettle Setpoint"_s);
}

TEST_F(SmokeMenuTest, aRecordingDeviceThatIsNoGrillGivesNoSetpointItems)
{
    load({smoker(u"g"_s, u"Kettle"_s)}, {cook(u"cg"_s, u"g"_s, CookState::live)});
    cinderly::Smoke smoke = loadedSmoke(u"s"_s, {phase(u"p1"_s, u"Smoke"_s, 9)});
    // Starts from the same recording device and live cook that enable the setpoint items in the
    // test above and changes only the kind, so the kind alone must turn them off.
    cinderly::SmokeDevice probe = grillDevice(u"d"_s, 0, u"cg"_s, u"g"_s);
    probe.kind = u"probe"_s;
    smoke.devices = {probe};
    setSmokes({smoke});
    EXPECT_FALSE(state(u"s"_s).setpointEnabled);
    EXPECT_EQ(state(u"s"_s).raiseTitle, u"Raise Setpoint"_s);
}

TEST(MenuShortcuts, everyCommandHasItsKeysAndNoneTakesTheDesktopsWorkspaceKeys)
{
    const char *commands[] = {"newSmoke", "addSmoker", "exportSmoke", "nextStep", "addNote", "addPhotos",
                              "editSchedule", "smokeThisAgain", "raiseSetpoint", "lowerSetpoint",
                              "quickNote1", "quickNote2", "quickNote3", "quickNote4"};
    QSet<QString> seen;
    for (const char *command : commands) {
        SCOPED_TRACE(command);
        const QString keys = cinderly::MenuCommands::shortcut(QString::fromLatin1(command));
        // Must stop the test on an empty shortcut, since key[0] further down needs at least one
        // character.
        ASSERT_FALSE(keys.isEmpty());
        EXPECT_FALSE(QKeySequence(keys).isEmpty());
        EXPECT_FALSE(seen.contains(keys)) << "used twice";
        seen.insert(keys);
        // Only Ctrl+Alt without Shift counts as a clash. For "Ctrl+Alt+N" the last section is "N",
        // which passes; "Ctrl+Alt+Up" or "Ctrl+Alt+1" would fail.
        const bool controlAlt = keys.startsWith(u"Ctrl+Alt+"_s) && !keys.contains(u"Shift"_s);
        const QString key = keys.section(u'+', -1);
        EXPECT_FALSE(controlAlt && (key == u"Up" || key == u"Down" || key == u"Left" || key == u"Right" || key[0].isDigit()));
    }
    EXPECT_EQ(cinderly::MenuCommands::shortcut(u"newSmoke"_s), u"Ctrl+Alt+N"_s);
    // A name without a shortcut yields an empty string.
    EXPECT_EQ(cinderly::MenuCommands::shortcut(u"finishSmoke"_s), QString());
}

TEST(MenuExport, theExportReplacesTheChosenFileWholeOrKeepsItAndSaysWhy)
{
    testsupport::TemporaryFolder folder;
    const QDir dir(folder.path());
    QFile exported(dir.filePath(u"export.json"_s));
    ASSERT_TRUE(exported.open(QIODevice::WriteOnly));
    exported.write(R"({"smoke":"new"})");
    // Closing flushes the bytes, so saveExport, which gets only file names, finds the full
    // content.
    exported.close();
    QFile existing(dir.filePath(u"mine.json"_s));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    // Longer than the new content on purpose: 42 bytes against 15, so overwriting in place without
    // truncating would leave a tail that the readAll comparison catches.
    existing.write("an older and longer file the user had here");
    existing.close();

    cinderly::MenuCommands commands;
    ASSERT_TRUE(commands.saveExport(exported.fileName(), existing.fileName()));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), R"({"smoke":"new"})");
    existing.close();

    // A place that cannot take the file (a folder of that name): nothing is saved, nothing is lost.
    ASSERT_TRUE(dir.mkdir(u"taken.json"_s));
    // The file inside makes the folder non-empty and gives the test something to read back after
    // the refused save.
    folder.write(u"taken.json/inside"_s, "kept");
    EXPECT_FALSE(commands.saveExport(exported.fileName(), dir.filePath(u"taken.json"_s)));
    EXPECT_EQ(folder.read(u"taken.json/inside"_s), "kept");
    // The parent folder was never created, and the save is expected to fail rather than create it.
    EXPECT_FALSE(commands.saveExport(exported.fileName(), dir.filePath(u"missing/x.json"_s)));
}

} // namespace

} // namespace scenestest
