#include "EditorFixture.h"

#include "Cinderly/Fleet/ScriptRecords.h"
#include "Cinderly/SmokeEditors/NewSmokeEditor.h"

#include "Platform/Tasks/TaskHandle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace newsmoketest {
namespace {

using cinderly::NewSmokeEditor;
using cinderly::SmokeDraft;
using editortest::at;
using When = SmokeDraft::When;

// The editor belongs to the derived struct, so it is destroyed before the store in the base, to
// which it holds a pointer.
struct Sheet : editortest::StoreFixture
{
    Sheet()
    {
        editor.setStore(store.get());
        // The lambda reads now at each call, so assigning to now is enough to move the editor's
        // time. It holds this, so a Sheet has to stay where it was constructed.
        editor.setClock([this] { return now; });
    }
    void save()
    {
        // The request finishes in a queued task. Running the tasks here lets a test check created,
        // problem() and saving() straight after save().
        editor.save();
        platform::runPendingTasks();
    }

    NewSmokeEditor editor;
};

// A phase without a start gives an empty entry, so positions in the result match positions in the
// phases.
QList<std::optional<cinderly::Date>> startsOf(const QList<cinderly::SmokePhase> &phases)
{
    QList<std::optional<cinderly::Date>> starts;
    for (const cinderly::SmokePhase &phase : phases)
        starts.append(phase.startedAt);
    return starts;
}

TEST(NewSmokeSheet, OpensByWhatTheApplicationChoseForIt)
{
    Sheet two;
    two.setSmokers({editortest::smoker(u"a"_s, u"Backyard"_s), editortest::smoker(u"b"_s, u"Patio"_s)});
    // begin() returns whether it used the preselected smoker. With none named and two to choose
    // from, it returns false and leaves one device row without a smoker.
    EXPECT_FALSE(two.editor.begin(QVariant(), QString()));
    EXPECT_EQ(two.editor.draft().when, When::planAhead);
    EXPECT_EQ(two.editor.draft().anchor, cinderly::ScheduleAnchor::end);
    EXPECT_EQ(two.editor.draft().anchorAt, SmokeDraft::defaultAnchorAt(two.now));
    EXPECT_EQ(two.editor.draft().phases.size(), 4);
    ASSERT_EQ(two.editor.draft().devices.size(), 1);
    EXPECT_FALSE(two.editor.draft().devices[0].smokerID);

    Sheet chosen;
    chosen.setSmokers({editortest::smoker(u"a"_s, u"Backyard"_s), editortest::smoker(u"b"_s, u"Patio"_s)});
    // Naming a smoker without handing over a draft opens the sheet for a smoke that starts now.
    EXPECT_TRUE(chosen.editor.begin(QVariant(), u"b"_s));
    EXPECT_EQ(chosen.editor.draft().when, When::now);
    EXPECT_EQ(chosen.editor.draft().devices[0].smokerID, u"b"_s);
    EXPECT_EQ(chosen.editor.confirmTitle(), u"Start"_s);

    Sheet only;
    only.setSmokers({editortest::smoker(u"a"_s, u"Backyard"_s)});
    // A single smoker is filled in by itself, but that isn't a preselection, so the mode stays
    // planAhead.
    only.editor.begin(QVariant(), QString());
    EXPECT_EQ(only.editor.draft().when, When::planAhead);
    EXPECT_EQ(only.editor.draft().devices[0].smokerID, u"a"_s);

    Sheet given;
    SmokeDraft draft;
    draft.anchorAt = at(20, 0);
    draft.devices.clear();
    // With a draft handed over, the named smoker still fills the empty device list, yet it no
    // longer switches the mode to now.
    given.editor.begin(draft, u"a"_s);
    EXPECT_EQ(given.editor.draft().anchorAt, at(20, 0)) << "a given draft keeps its time";
    EXPECT_EQ(given.editor.draft().when, When::planAhead);
    EXPECT_EQ(given.editor.draft().devices.size(), 1);
}

TEST(NewSmokeSheet, AlreadyHappenedLaysThePhasesBackFromAFinishAnHourAgoAndLeavingItForgetsThem)
{
    Sheet sheet;
    sheet.editor.begin(QVariant(), QString());
    sheet.editor.setWhen(When::alreadyHappened);
    // The finish is an hour before the clock, cut to the minute. The four default phases last 30
    // min, 8 h, 3 h and 1 h, 12 h 30 min together, so the first starts at 01:07.
    EXPECT_EQ(sheet.editor.draft().finishedAt, at(13, 37));
    const QList<cinderly::SmokePhase> &phases = sheet.editor.draft().phases;
    EXPECT_EQ(startsOf(phases), (QList<std::optional<cinderly::Date>>{at(1, 7), at(1, 37), at(9, 37), at(12, 37)}));
    EXPECT_TRUE(sheet.editor.planAnswer().isEmpty());
    EXPECT_FALSE(sheet.editor.confirmDisabled());

    // Times go in as a double of milliseconds since 1970. The 30 seconds are dropped, and the
    // phases move with the new finish: the last, one hour long, starts at 11:45.
    sheet.editor.setFinishedAt(double(cinderly::millisecondsSince1970(at(12, 45, 30))));
    EXPECT_EQ(sheet.editor.draft().finishedAt, at(12, 45));
    EXPECT_EQ(sheet.editor.draft().phases.back().startedAt, at(11, 45));

    sheet.editor.phaseList()->setName(0, u"Warm up"_s);
    EXPECT_EQ(sheet.editor.draft().phases[0].startedAt, at(0, 15)) << "a rename re-times nothing";
    // The finish stays at 12:45, so a last phase of 120 minutes starts at 10:45. The first one
    // moves from 00:15 to 23:15 on the day before, hence the 24 hours taken off.
    sheet.editor.phaseList()->setMinutes(3, 120);
    EXPECT_EQ(sheet.editor.draft().phases[3].startedAt, at(10, 45)) << "a longer last phase moves the earlier ones";
    EXPECT_EQ(sheet.editor.draft().phases[0].startedAt, at(23, 15) - 24h);

    sheet.editor.setWhen(When::planAhead);
    EXPECT_FALSE(sheet.editor.draft().finishedAt);
    for (const cinderly::SmokePhase &phase : sheet.editor.draft().phases)
        EXPECT_FALSE(phase.startedAt);
    // Coming back to the mode works out a new finish from the present clock: 15:00:40 less an
    // hour, cut to 14:00. The 12:45 entered before is gone.
    sheet.now = at(15, 0, 40);
    sheet.editor.setWhen(When::alreadyHappened);
    EXPECT_EQ(sheet.editor.draft().finishedAt, at(14, 0));
}

TEST(NewSmokeSheet, SavesEachModeAsTheServiceExpectsIt)
{
    Sheet now;
    now.setSmokers({editortest::smoker(u"a"_s, u"Backyard"_s)});
    now.editor.begin(QVariant(), u"a"_s);
    QString created;
    QObject::connect(&now.editor, &NewSmokeEditor::created, [&](const QString &id) { created = id; });
    // The clock moves on between begin() and save(), so an anchor taken at opening would differ
    // from the 15:10 expected here.
    now.now = at(15, 10);
    now.save();
    ASSERT_EQ(now.service.createdDrafts.size(), 1u);
    EXPECT_EQ(now.service.createdDrafts[0].anchor, cinderly::ScheduleAnchor::start);
    EXPECT_EQ(now.service.createdDrafts[0].anchorAt, at(15, 10)) << "the moment of the save, not of the opening";
    EXPECT_EQ(created, u"smoke-new"_s);
    EXPECT_FALSE(now.editor.saving());

    Sheet ahead;
    ahead.editor.begin(QVariant(), QString());
    ahead.editor.setAnchor(u"start"_s);
    ahead.editor.setAnchorAt(double(cinderly::millisecondsSince1970(at(18, 0))));
    ahead.save();
    ASSERT_EQ(ahead.service.createdDrafts.size(), 1u);
    EXPECT_EQ(ahead.service.createdDrafts[0].anchor, cinderly::ScheduleAnchor::start);
    EXPECT_EQ(ahead.service.createdDrafts[0].anchorAt, at(18, 0));

    Sheet past;
    past.setSmokers({editortest::smoker(u"a"_s, u"Backyard"_s)});
    past.editor.begin(QVariant(), QString());
    past.editor.setWhen(When::alreadyHappened);
    // The skipped phase has no start, so the anchor has to come from the second phase.
    past.editor.phaseList()->setStarted(0, false);
    past.save();
    ASSERT_EQ(past.service.createdDrafts.size(), 1u);
    const SmokeDraft &sent = past.service.createdDrafts[0];
    EXPECT_EQ(sent.anchor, cinderly::ScheduleAnchor::start);
    EXPECT_EQ(sent.anchorAt, sent.phases[1].startedAt) << "the first phase that took place";
    // A smoke that is over goes out without devices, although the only smoker had been filled in.
    // They are left out of what is sent, not out of the draft.
    EXPECT_TRUE(sent.devices.isEmpty());
    EXPECT_EQ(past.editor.draft().devices.size(), 1) << "the sheet's own draft keeps its rows";
}

TEST(NewSmokeSheet, RefusedTimesAndFailedRequestsKeepTheSheetAndItsDraft)
{
    Sheet sheet;
    sheet.editor.begin(QVariant(), QString());
    sheet.editor.setWhen(When::alreadyHappened);
    // The finish was set to 13:37 on entering the mode. Moving the clock back to 13:00 puts it in
    // the future, and save() then refuses before anything reaches the service.
    sheet.now = at(13, 0);
    EXPECT_TRUE(sheet.editor.confirmDisabled());
    sheet.save();
    EXPECT_TRUE(sheet.service.createdDrafts.empty());
    EXPECT_EQ(sheet.editor.problem(), u"The finish is in the future."_s);
    EXPECT_FALSE(sheet.editor.saving());

    Sheet failing;
    failing.editor.begin(QVariant(), QString());
    // A title is cut to 100 characters as it is set, not when it is saved.
    failing.editor.setTitle(QString(150, u'x'));
    EXPECT_EQ(failing.editor.title().size(), 100);
    failing.service.failure = cinderly::ServiceError::offline();
    failing.save();
    EXPECT_EQ(failing.editor.problem(),
              u"The smoke wasn't saved. "_s + cinderly::ServiceError::offline().errorDescription());
    EXPECT_FALSE(failing.editor.saving());
    EXPECT_EQ(failing.editor.title().size(), 100);
    failing.service.failure.reset();
    failing.save();
    // The service records a draft even when the request fails, so the failed save and the repeated
    // one make two.
    EXPECT_EQ(failing.service.createdDrafts.size(), 2u);
    EXPECT_TRUE(failing.editor.problem().isEmpty());
}

TEST(NewSmokeSheet, TheConfirmButtonAndTheTitlePlaceholderFollowTheDraft)
{
    Sheet sheet;
    sheet.editor.begin(QVariant(), QString());
    // Removing index 0 four times empties the list, because the default phases move up after each
    // removal.
    for (int i = 0; i < 4; ++i)
        sheet.editor.phaseList()->remove(0);
    EXPECT_FALSE(sheet.editor.confirmDisabled()) << "a plan without phases may be saved";
    sheet.editor.setWhen(When::now);
    EXPECT_TRUE(sheet.editor.confirmDisabled()) << "a smoke that starts now needs a phase";

    EXPECT_EQ(sheet.editor.titlePlaceholder(), u"Such as Sunday brisket"_s);
    sheet.editor.foodList()->upsert(sheet.editor.foodList()->newFood());
    EXPECT_EQ(sheet.editor.titlePlaceholder(), u"Brisket"_s);
    QVariantMap labelled = sheet.editor.foodList()->food(0);
    labelled.insert(u"label"_s, u"Prime packer"_s);
    // The map keeps the id it was read with, so upsert() replaces the food instead of adding a
    // second. Its label then takes precedence over the name of the food type.
    sheet.editor.foodList()->upsert(labelled);
    EXPECT_EQ(sheet.editor.titlePlaceholder(), u"Prime packer"_s);
    EXPECT_EQ(sheet.editor.draft().foods.size(), 1);
}

} // namespace
} // namespace newsmoketest

namespace newsmoketest {
namespace {

TEST(NewSmokeSheet, ADraftHandedOverAsAScriptObjectKeepsEveryField)
{
    Sheet sheet;
    SmokeDraft draft;
    draft.title = u"Saturday brisket"_s;
    draft.anchorAt = at(18, 0);
    draft.timeZoneID = u"America/New_York"_s;
    cinderly::FoodItem food;
    food.id = u"new_food"_s;
    food.foodType = u"brisket"_s;
    food.weight = 14.5;
    draft.foods = {food};
    draft.devices = {cinderly::DeviceDraft{QUuid::createUuid(), u"a"_s}};
    draft.sourceSmokeID = u"S1"_s;
    // The draft passes through its script form and back before the comparison, so a field that
    // either conversion drops makes the two differ.
    sheet.editor.begin(QVariant(cinderly::script::toScript(draft)), QString());
    EXPECT_EQ(sheet.editor.draft(), draft);
}

} // namespace
} // namespace newsmoketest
