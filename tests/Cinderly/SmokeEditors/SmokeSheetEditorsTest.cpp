/*
 * Drives the editors behind the smoke sheets against a store and a recording service, and checks
 * what each save, start or add sends. Each scenario builds its own Sheet, changes the editor, runs
 * the action until the pending tasks are done, then reads the service's recorded calls, the
 * finished signal and the toast. A refusal is staged by setting service.failure before the action.
 * The shared rules are that nothing changed means nothing sent, that a failed first request holds
 * back the second, and that a refused sheet stays open with its edits.
 */
#include "EditorFixture.h"

#include "Cinderly/SmokeEditors/SmokeSheetEditors.h"

#include "Platform/Tasks/TaskHandle.h"

#include <gtest/gtest.h>

#include <QtTest/qsignalspy.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace smokesheettest {
namespace {

using cinderly::PhaseKind;
using cinderly::Smoke;
using cinderly::SmokeChanges;
using cinderly::SmokePhase;
using editortest::at;

// The editors give and take times as a double of milliseconds since 1970, while the tests reckon
// in Date, so expected times pass through here.
double ms(cinderly::Date date)
{
    return double(cinderly::millisecondsSince1970(date));
}

// The phases last 1800, 28800 and 3600 seconds, 9 h 30 min in all, so a 6:00 start gives a planned
// end of 15:30. Rest has no start yet. Each call returns a fresh value that a test may alter
// before handing it to a Sheet.
Smoke storedSmoke()
{
    Smoke smoke;
    smoke.id = u"S1"_s;
    smoke.title = u"Brisket"_s;
    smoke.timeZoneID = u"UTC"_s;
    smoke.anchor = cinderly::ScheduleAnchor::start;
    smoke.anchorAt = at(6, 0);
    smoke.rating = 4;
    smoke.isLoaded = true;
    smoke.canEdit = true;
    smoke.phases = {SmokePhase{u"p1"_s, PhaseKind::preheat, u"Preheat"_s, 1800, at(6, 0)},
                    SmokePhase{u"p2"_s, PhaseKind::smoke, u"Smoke"_s, 28800, at(6, 30)},
                    SmokePhase{u"p3"_s, PhaseKind::rest, u"Rest"_s, 3600, std::nullopt}};
    return smoke;
}

// A store holding one smoke and an editor of it.
template<class Editor>
struct Sheet : editortest::StoreFixture
{
    // The smoke is in the store before the editor is given its ID, so the editor can find it. The
    // clock reads now at each call, so a test can still move the time after construction.
    explicit Sheet(Smoke smoke = storedSmoke())
    {
        store->mergeSmokes({smoke}, true);
        editor.setClock([this] { return now; });
        editor.setStore(store.get());
        editor.setSmokeID(smoke.id);
    }
    // The action only begins the work; running the pending tasks carries it to its end, so checks
    // made after this see the outcome.
    void run(const std::function<void()> &action)
    {
        action();
        platform::runPendingTasks();
    }
    QString toast() const { return store->toast() ? store->toast()->text : QString(); }

    Editor editor;
    // Declared after editor because it connects to it: members are built in this order and
    // destroyed in reverse. It is listening before the constructor's body runs.
    QSignalSpy finished{&editor, &cinderly::SmokeSheetEditor::finished};
};

TEST(EditScheduleSheet, SendsOnlyWhatChangedPhasesFirst)
{
    Sheet<cinderly::EditScheduleEditor> untouched;
    // A save with no edits sends nothing yet still closes the sheet, once.
    untouched.run([&] { untouched.editor.save(); });
    EXPECT_TRUE(untouched.service.replacedPhases.empty());
    EXPECT_TRUE(untouched.service.changes.empty());
    EXPECT_EQ(untouched.finished.size(), 1);

    Sheet<cinderly::EditScheduleEditor> reminders;
    reminders.editor.setReminders(u"off"_s);
    reminders.run([&] { reminders.editor.save(); });
    // Only reminders is set, and the whole value is compared, so a save that also sent an
    // unchanged field would fail.
    SmokeChanges onlyReminders;
    onlyReminders.reminders = cinderly::SmokeReminders::off;
    ASSERT_EQ(reminders.service.changes.size(), 1u);
    EXPECT_EQ(reminders.service.changes[0], onlyReminders);
    EXPECT_TRUE(reminders.service.replacedPhases.empty());

    Sheet<cinderly::EditScheduleEditor> switched;
    // Switching the anchor converts the time rather than keeping it: 6:00 plus 30 min, 8 h and 1 h
    // is 15:30. Switching back must land on 6:00 exactly, or the save would see a change.
    switched.editor.setAnchor(u"end"_s);
    EXPECT_EQ(switched.editor.anchorAt(), ms(at(6, 0) + 9h + 30min)) << "the serve time the plan showed";
    switched.editor.setAnchor(u"start"_s);
    EXPECT_EQ(switched.editor.anchorAt(), ms(at(6, 0)));
    switched.run([&] { switched.editor.save(); });
    EXPECT_TRUE(switched.service.changes.empty()) << "back where it was: nothing to send";
}

TEST(EditScheduleSheet, AFailedPhaseReplacementSendsNoUpdateAndKeepsTheSheet)
{
    Sheet<cinderly::EditScheduleEditor> sheet;
    // Removing Rest and changing the reminders makes two requests due, so the failure of the first
    // can be seen to stop the second.
    sheet.editor.phaseList()->remove(2);
    sheet.editor.setReminders(u"first"_s);
    sheet.service.failure = cinderly::ServiceError::offline();
    sheet.run([&] { sheet.editor.save(); });
    // The service records a call even when it refuses it, so one entry here means tried, not
    // saved.
    EXPECT_EQ(sheet.service.replacedPhases.size(), 1u);
    EXPECT_TRUE(sheet.service.changes.empty());
    EXPECT_EQ(sheet.finished.size(), 0);
    EXPECT_FALSE(sheet.editor.saving());
    // Only the start is compared, since the rest of the toast comes from the service's error.
    EXPECT_TRUE(sheet.toast().startsWith(u"The phases weren't saved. "_s)) << sheet.toast().toStdString();
    EXPECT_EQ(sheet.editor.phaseList()->phases().size(), 2) << "the edits stay";
}

TEST(EditSmokeSheet, ClearsARatingWithItsOwnStarAndSavesFoodsAfterTheDetails)
{
    Sheet<cinderly::EditDetailsEditor> cleared;
    // The stored rating is 4, so choosing star 4 again takes it away and leaves 0.
    cleared.editor.chooseStar(4);
    EXPECT_EQ(cleared.editor.rating(), 0);
    cleared.run([&] { cleared.editor.save(); });
    SmokeChanges clearing;
    // An empty optional inside a set one means clear the rating. Assigning nullopt would mean that
    // the rating isn't part of the update at all.
    clearing.rating = std::optional<std::int64_t>();
    ASSERT_EQ(cleared.service.changes.size(), 1u);
    EXPECT_EQ(cleared.service.changes[0], clearing);
    EXPECT_TRUE(cleared.service.savedFoods.empty());

    Sheet<cinderly::EditDetailsEditor> food;
    // The details are untouched, so the foods are saved without an update ahead of them.
    food.editor.foodList()->upsert(food.editor.foodList()->newFood());
    food.run([&] { food.editor.save(); });
    EXPECT_TRUE(food.service.changes.empty());
    ASSERT_EQ(food.service.savedFoods.size(), 1u);
    EXPECT_EQ(food.service.savedFoods[0].size(), 1);
    EXPECT_EQ(food.finished.size(), 1);

    Sheet<cinderly::EditDetailsEditor> refused;
    // The title is cut from 150 characters to 100 as it is set. It also makes an update due, which
    // has to succeed before the new food may be sent.
    refused.editor.setTitle(QString(150, u'x'));
    EXPECT_EQ(refused.editor.title().size(), 100);
    refused.editor.foodList()->upsert(refused.editor.foodList()->newFood());
    refused.service.failure = cinderly::ServiceError::message(u"No."_s);
    refused.run([&] { refused.editor.save(); });
    EXPECT_TRUE(refused.service.savedFoods.empty()) << "no food after a refused update";
    EXPECT_EQ(refused.toast(), u"Your changes weren't saved. No."_s);
    EXPECT_EQ(refused.finished.size(), 0);
    EXPECT_EQ(refused.editor.title().size(), 100);
}

TEST(CorrectTimesSheet, ChecksTheTimesThenSendsPhasesBeforeTheFinish)
{
    Sheet<cinderly::CorrectTimesEditor> nothing;
    nothing.run([&] { nothing.editor.save(); });
    EXPECT_EQ(nothing.finished.size(), 1);
    EXPECT_TRUE(nothing.service.replacedPhases.empty());
    EXPECT_TRUE(nothing.service.changes.empty());

    Sheet<cinderly::CorrectTimesEditor> outOfOrder;
    // 5:59:59.999 is one millisecond before Preheat's 6:00, the smallest step out of order.
    outOfOrder.editor.setStart(1, ms(at(5, 59, 59) + 999ms));
    outOfOrder.run([&] { outOfOrder.editor.save(); });
    // The editor finds this itself and names the offending phase; no request is made.
    EXPECT_EQ(outOfOrder.editor.problem(),
              u"Smoke starts before the phase ahead of it. Phase times must follow the phases in order."_s);
    EXPECT_TRUE(outOfOrder.service.replacedPhases.empty());
    outOfOrder.editor.setStart(1, ms(at(6, 0)));
    outOfOrder.run([&] { outOfOrder.editor.save(); });
    EXPECT_TRUE(outOfOrder.editor.problem().isEmpty()) << "equal starts pass";
    EXPECT_EQ(outOfOrder.service.replacedPhases.size(), 1u);

    Sheet<cinderly::CorrectTimesEditor> finish;
    finish.editor.setFinished(true);
    finish.editor.setFinishedAt(ms(at(6, 0) + 168h));
    // Now is 200 h after the start and the finish 168 h after it, so the finish lies in the past
    // and sits exactly on the 7 day limit.
    finish.now = at(6, 0) + 200h;
    finish.run([&] { finish.editor.save(); });
    ASSERT_EQ(finish.service.changes.size(), 1u) << "a finish exactly 7 days after the first start passes";
    EXPECT_EQ(finish.service.changes[0].finishedAt, std::optional<cinderly::Date>(at(6, 0) + 168h));
    EXPECT_TRUE(finish.service.replacedPhases.empty());

    Smoke done = storedSmoke();
    done.finishedAt = at(20, 0);
    Sheet<cinderly::CorrectTimesEditor> reopened(done);
    // Two edits, so two requests are due: the phases without Smoke's start, then the removal of
    // the finish.
    reopened.editor.setFinished(false);
    reopened.editor.setStarted(1, false);
    reopened.service.failure = cinderly::ServiceError::offline();
    reopened.run([&] { reopened.editor.save(); });
    EXPECT_EQ(reopened.service.replacedPhases.size(), 1u);
    EXPECT_TRUE(reopened.service.changes.empty()) << "no finish after a failed phase replacement";
    reopened.service.failure.reset();
    // The same editor saves again with the edits it kept, and this time gets as far as the finish.
    reopened.run([&] { reopened.editor.save(); });
    ASSERT_EQ(reopened.service.changes.size(), 1u);
    // The outer optional says that the finish is sent, the empty inner one that it is removed.
    EXPECT_EQ(reopened.service.changes[0].finishedAt, std::make_optional(std::optional<cinderly::Date>()));
}

TEST(StartedEarlierSheet, ReachesBackToTheLatestStartAheadOrAWeekAndStartsAtOnce)
{
    Smoke smoke = storedSmoke();
    // Preheat starts after Smoke here, so the latest start ahead of Rest is 7:00, not the 6:30 of
    // the phase just before it.
    smoke.phases[0].startedAt = at(7, 0);
    smoke.phases[1].startedAt = at(6, 30);
    Sheet<cinderly::StartedEarlierEditor> later(smoke);
    later.editor.setPhaseID(u"p3"_s);
    EXPECT_EQ(later.editor.earliest(), ms(at(7, 0)));
    EXPECT_EQ(later.editor.capText(), u"Rest started at"_s);
    EXPECT_EQ(later.editor.symbol(), u"bed.double"_s);

    Sheet<cinderly::StartedEarlierEditor> first(smoke);
    first.editor.setPhaseID(u"p1"_s);
    // No phase lies ahead of the first one, so the bound falls back to 168 h, a week before now.
    EXPECT_EQ(first.editor.earliest(), ms(first.now - 168h));
    // An ID that matches no phase gives the general wording and the same week.
    first.editor.setPhaseID(u"gone"_s);
    EXPECT_EQ(first.editor.capText(), u"Phase started at"_s);
    EXPECT_EQ(first.editor.earliest(), ms(first.now - 168h));

    later.editor.setTime(ms(at(8, 15)));
    // Called without run, so the signal can be checked while the service's work is still pending.
    later.editor.start();
    EXPECT_EQ(later.finished.size(), 1) << "closed before the store answers";
    platform::runPendingTasks();
    ASSERT_EQ(later.service.startedPhases.size(), 1u);
    EXPECT_EQ(later.service.startedPhases[0], at(8, 15));
}

TEST(AddDeviceSheet, OffersTheSmokersNotOnTheSmokeByNameAndKeepsTheChoiceWhenRefused)
{
    Smoke smoke = storedSmoke();
    cinderly::SmokeDevice onA;
    onA.id = u"d1"_s;
    onA.kind = u"smoker"_s;
    onA.smokerID = u"a"_s;
    // A stopped device still counts as being on the smoke, so Alpha isn't offered.
    onA.state = cinderly::DeviceState::stopped;
    smoke.devices = {onA};
    Sheet<cinderly::AddDeviceEditor> sheet(smoke);
    sheet.setSmokers({editortest::smoker(u"a"_s, u"Alpha"_s), editortest::smoker(u"b"_s, u"Smoker 10"_s),
                      editortest::smoker(u"c"_s, u"Smoker 2"_s)});
    QStringList titles;
    for (const QVariant &option : sheet.editor.options())
        titles.append(option.toMap().value(u"title"_s).toString());
    // None leads the list, and numbers in names compare by value: Smoker 2 comes before Smoker 10,
    // though it was supplied after it.
    EXPECT_EQ(titles, (QStringList{u"None"_s, u"Smoker 2"_s, u"Smoker 10"_s}));
    EXPECT_EQ(sheet.editor.note(),
              u"Recording starts now and continues until you finish the smoke or its recording limit is reached."_s);

    sheet.editor.setSmokerID(u"c"_s);
    sheet.service.failure = cinderly::ServiceError::message(u"That smoker is busy."_s);
    sheet.run([&] { sheet.editor.add(); });
    EXPECT_EQ(sheet.toast(), u"The device wasn't added. That smoker is busy."_s);
    EXPECT_EQ(sheet.finished.size(), 0);
    EXPECT_EQ(sheet.editor.smokerID(), u"c"_s);
    sheet.service.failure.reset();
    // Nothing is chosen again before this retry; it relies on the choice that survived the
    // refusal.
    sheet.run([&] { sheet.editor.add(); });
    EXPECT_EQ(sheet.finished.size(), 1);
    // The last entry belongs to the retry, whether or not the refused attempt was recorded too.
    EXPECT_EQ(sheet.service.addedSmokers.back(), u"c"_s);

    Sheet<cinderly::AddDeviceEditor> none;
    EXPECT_FALSE(none.editor.hasChoice());
    EXPECT_EQ(none.editor.emptyText(), u"No smokers yet."_s);
}

} // namespace
} // namespace smokesheettest
