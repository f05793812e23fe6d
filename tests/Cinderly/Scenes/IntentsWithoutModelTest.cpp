/*
 * Checks how performWithoutModel answers intents from files alone: it reads a snapshot of the
 * smokers and adds notes to a queue of pending actions. Most tests write the snapshot, perform an
 * intent at the fixed time clockNow, then compare the answer and look at the queue. The snapshot
 * has to be written first, since a note is refused without one. The last test needs no files and
 * covers the helpers that split food item ids and describe smokers.
 */
#include "Cinderly/Scenes/IntentsWithoutModel.h"

#include "Cinderly/Domain/PendingActionQueue.h"
#include "Cinderly/Domain/SharedContainer.h"
#include "Cinderly/Domain/SharedContainerFixture.h"
#include "Cinderly/Scenes/IntentEntities.h"
#include "CinderlyWidgets/WidgetFixtures.h"
#include "TestSupport/ChildProcess.h"

#include <QtCore/qfile.h>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

using widgettest::clockNow;

class IntentsWithoutModelTest : public SharedContainerTest
{
protected:
    void SetUp() override
    {
        SharedContainerTest::SetUp();
        sharedContainerURL();
    }

    // Patio (s1) stopped, Kitchen (s2) live with an hours-old reading as the file gives it.
    void writeSnapshot()
    {
        // The stopped smoker comes first in the list, so a default of s2 shows that it was passed
        // over.
        SmokerSnapshot stopped = widgettest::recordingSmoker(u"s1"_s, CookState::stopped);
        SmokerSnapshot live = widgettest::cookingSmoker(u"s2"_s);
        live.name = u"Kitchen"_s;
        // Notes for s2 and answers about it are still expected, so the age of a reading does not
        // rule a smoker out.
        live.lastReadingAt = clockNow - 5h;
        ASSERT_TRUE(widgettest::signedInSnapshot({stopped, live}).write());
    }

    bool queueExists() const { return QFile::exists(containerFile(u"pending-actions.json"_s)); }
};

// EXPECT is used because ASSERT cannot stand in a function that returns a value. An empty list
// gives a default mark instead of calling front() on nothing; an action of another kind makes
// std::get throw.
PendingAction::Mark onlyMark(const QList<PendingAction> &actions)
{
    EXPECT_EQ(actions.size(), 1);
    return actions.isEmpty() ? PendingAction::Mark{} : std::get<PendingAction::Mark>(actions.front().kind);
}

TEST_F(IntentsWithoutModelTest, aQuickNoteIsQueuedForTheDefaultSmokerWithoutAgeingTheFile)
{
    writeSnapshot();
    const IntentAnswer answer = performWithoutModel(AddMarkIntent{}, clockNow);
    EXPECT_EQ(answer, [] {
        IntentAnswer expected = IntentAnswer::answer(u"Added Spritzed. Cinderly sends it when it next opens."_s);
        expected.reloadWidgets = true;
        return expected;
    }());
    const QList<PendingAction> actions = readPendingActions();
    EXPECT_EQ(onlyMark(actions), (PendingAction::Mark{u"s2"_s, MarkPreset::spritzed, std::nullopt}));
    EXPECT_EQ(actions.front().createdAt, clockNow);

    // A second press is a second note.
    performWithoutModel(AddMarkIntent{}, clockNow);
    // Both notes have the same time and content, so an id derived from those alone would fail
    // here.
    const QList<PendingAction> both = readPendingActions();
    ASSERT_EQ(both.size(), 2);
    EXPECT_NE(both[0].id, both[1].id);
}

// A request naming a stopped or unknown smoker is refused and does not fall back to the live s2. A
// request that leaves the smoker out takes the default.
TEST_F(IntentsWithoutModelTest, notesNeedARecordingSmokerTheRequestNames)
{
    struct Row
    {
        const char *name;
        Intent intent;
        std::optional<PendingAction::Mark> queued;
    };
    // In a food item id the smoker comes before the bar and the probe after it: "s1|0" is probe 0
    // of s1. In the third row that smoker is stopped, yet the note is queued, because the smoker
    // parameter s2 goes first. The id "|" is given but names nothing, so it is refused where a
    // missing id would take s2.
    const Row rows[] = {
        {"the named smoker stopped, another live", AddMarkIntent{MarkPresetOption::wrapped, std::nullopt, u"s1"_s},
         std::nullopt},
        {"a smoker the file does not hold", AddMarkIntent{MarkPresetOption::wrapped, std::nullopt, u"gone"_s},
         std::nullopt},
        {"the smoker parameter before the food item's",
         AddMarkIntent{MarkPresetOption::sauced, u"s1|0"_s, u"s2"_s},
         PendingAction::Mark{u"s2"_s, MarkPreset::sauced, std::nullopt}},
        {"pulled, for the food item's smoker, without the item", MarkPulledIntent{u"s2|1"_s},
         PendingAction::Mark{u"s2"_s, MarkPreset::pulled, std::nullopt}},
        {"wrapped without an item takes the default smoker", MarkWrappedIntent{},
         PendingAction::Mark{u"s2"_s, MarkPreset::wrapped, std::nullopt}},
        {"wrapped for an item whose smoker is gone", MarkWrappedIntent{u"gone|0"_s}, std::nullopt},
        {"an empty food item names no smoker", MarkWrappedIntent{u"|"_s}, std::nullopt},
    };
    writeSnapshot();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the note of the row before, which onlyMark and queueExists would otherwise see.
        // The delete must also succeed with no file there, as in the first row.
        ASSERT_TRUE(deletePendingActions());
        const IntentAnswer answer = performWithoutModel(row.intent, clockNow);
        if (row.queued) {
            EXPECT_EQ(answer.outcome, IntentAnswer::Outcome::answered);
            EXPECT_EQ(onlyMark(readPendingActions()), *row.queued);
        } else {
            EXPECT_EQ(answer, IntentAnswer::failure(
                                  u"No smoke is in progress with a smoker. Start a smoke in Cinderly first."_s));
            EXPECT_FALSE(queueExists());
        }
    }
}

TEST_F(IntentsWithoutModelTest, withoutAReadableSnapshotNothingIsQueued)
{
    EXPECT_EQ(performWithoutModel(AddMarkIntent{}, clockNow).outcome, IntentAnswer::Outcome::failed);
    // The JSON breaks off inside the first smoker. The signed-in flag before the break must not
    // count: the answer is the one for no smoke in progress.
    folder.write(u"group/snapshot.json"_s, R"({"generatedAt":1,"unit":"F","signedIn":true,"smokers":[{"id":)");
    EXPECT_EQ(performWithoutModel(CheckCookIntent{}, clockNow).dialog,
              u"No smoke is in progress with a smoker. Start a smoke in Cinderly first."_s);
    EXPECT_FALSE(queueExists());
}

// A note is promised only when it was kept: a queue that cannot be written says so.
TEST_F(IntentsWithoutModelTest, aQueueThatCannotBeWrittenFailsTheNote)
{
    writeSnapshot();
    // This note gives the failing write something to lose; it is counted again at the end.
    ASSERT_TRUE(performWithoutModel(AddMarkIntent{}, clockNow).reloadWidgets);
    // In a child whose files may not grow past 16 bytes, as on a full disk.
    const int code = testsupport::exitCodeInChild([] {
        // Passing the limit raises SIGXFSZ, which ends a process by default. With the signal
        // ignored, the write fails with an error instead.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        // Exit code 3 tells a limit that could not be set from a wrong answer, which gives 1.
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 3;
        const IntentAnswer answer = performWithoutModel(AddMarkIntent{}, clockNow);
        return answer == IntentAnswer::failure(u"The note wasn't saved."_s) && !answer.reloadWidgets ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readPendingActions().size(), 1) << "the note queued before stays";
}

// A full queue turns away the new note and says when the queued ones go.
TEST_F(IntentsWithoutModelTest, aFullQueueSaysSoAndKeepsWhatItHolds)
{
    writeSnapshot();
    const QByteArray full = queuedNotes(largestPendingActionsBytes);
    folder.write(u"group/pending-actions.json"_s, full);
    const IntentAnswer answer = performWithoutModel(AddMarkIntent{}, clockNow);
    EXPECT_EQ(answer, IntentAnswer::failure(u"The note wasn't saved: the queue of notes is full. The queued notes go out "
                                            u"when Cinderly is opened or brought to the front."_s));
    // Compared byte for byte: no queued note may be dropped to make room.
    EXPECT_EQ(folder.read(u"group/pending-actions.json"_s), full);
}

TEST_F(IntentsWithoutModelTest, everyOtherIntentAsksToOpenCinderlyAndQueuesNothing)
{
    writeSnapshot();
    // The snapshot holds a live s2, so a refusal here cannot come from the lack of a smoker.
    const Intent intents[] = {
        StepSetpointIntent{u"s2"_s, 1},
        // Far outside the grill's range: nothing is checked here.
        SetGrillTemperatureIntent{9000, u"s2"_s},
        StopMonitoringIntent{u"s2"_s},
        ExtendCookIntent{},
        StartMonitoringIntent{u"s1"_s},
    };
    for (const Intent &intent : intents) {
        SCOPED_TRACE(intent.index());
        EXPECT_EQ(performWithoutModel(intent, clockNow), IntentAnswer::failure(u"Open Cinderly to do this."_s));
    }
    EXPECT_FALSE(queueExists());
}

TEST_F(IntentsWithoutModelTest, checkingASmokeAnswersFromTheSnapshotWithItsCard)
{
    writeSnapshot();
    const IntentAnswer answer = performWithoutModel(CheckCookIntent{u"s2|1"_s, std::nullopt}, clockNow);
    EXPECT_EQ(answer.outcome, IntentAnswer::Outcome::answered);
    EXPECT_EQ(answer.dialog, u"Kitchen is at 226 degrees, set to 225. Point is 171."_s);
    ASSERT_TRUE(answer.smoker);
    EXPECT_EQ(answer.smoker->id, u"s2"_s);
    EXPECT_EQ(answer.unit, TemperatureUnit::fahrenheit);
    // Checking queues nothing, so the widgets have nothing new to show.
    EXPECT_FALSE(answer.reloadWidgets);
}

TEST(IntentEntities, foodItemIdsAndSmokerDetails)
{
    struct IdRow
    {
        QString id;
        QString smoker;
        std::optional<std::int64_t> probe;
    };
    // Empty parts are skipped; the first part left is the smoker and the last, if a number, the
    // probe. So "||s1|||3||" gives s1 and 3, while "42" is first and last at once and gives both.
    const IdRow ids[] = {
        {u"s1|3"_s, u"s1"_s, 3},
        {u"||s1|||3||"_s, u"s1"_s, 3},
        {u"s1"_s, u"s1"_s, std::nullopt},
        {u"42"_s, u"42"_s, 42},
        {u""_s, u""_s, std::nullopt},
        {u"s1|x"_s, u"s1"_s, std::nullopt},
    };
    for (const IdRow &row : ids) {
        SCOPED_TRACE(row.id.toStdString());
        EXPECT_EQ(smokerIDFromFoodItemID(row.id), row.smoker);
        EXPECT_EQ(probeIndexFromFoodItemID(row.id), row.probe);
    }

    SmokerSnapshot waiting = widgettest::recordingSmoker(u"w"_s, CookState::waiting);
    SmokerSnapshot titled = widgettest::cookingSmoker(u"t"_s);
    titled.state = CookState::offline;
    SmokerSnapshot untitledButEmpty = widgettest::recordingSmoker(u"e"_s, CookState::stale);
    // A title that is set but empty is used as it is, with no state text in its place.
    untitledButEmpty.cookTitle = QString();
    SmokerSnapshot stopped = widgettest::cookingSmoker(u"x"_s);
    // This smoker has a cook title like the one above, but being stopped outweighs it: "Not
    // recording".
    stopped.state = CookState::stopped;
    const SharedSnapshot snapshot = widgettest::signedInSnapshot({waiting, titled, untitledButEmpty, stopped});
    QStringList details;
    for (const SmokerEntity &entity : suggestedSmokerEntities(snapshot))
        details.append(entity.detail);
    EXPECT_EQ(details, (QStringList{u"Waiting"_s, u"Brisket"_s, QString(), u"Not recording"_s}));
    // An id the snapshot does not hold still gives an entity, with that id and a general name.
    EXPECT_EQ(smokerEntity(snapshot, u"gone"_s), (SmokerEntity{u"gone"_s, u"Smoker"_s, QString()}));
}

} // namespace

} // namespace cinderly
