/*
 * Checks choosing a serve time for a copied smoke, first on the model alone and then in the form
 * and the answer step that show it. Sheet puts a source smoke in a store and connects a model with
 * a pinned clock. After begin() the model holds a suggestion, choosing a day moves it, and save()
 * sends the copy through the fixture's service, whose results are read after the pending tasks
 * have run. Tests that load the form work with the form's own model and share just the store with
 * it.
 */
#include "../SmokeEditors/EditorFixture.h"

#include "Cinderly/ServePlanning/ServeTimeModel.h"

#include "Cinderly/Charts/ChartValues.h"

#include "Platform/Tasks/TaskHandle.h"
#include "ViewTestSupport/FocusWalk.h"
#include "ViewTestSupport/ViewHarness.h"

#include <gtest/gtest.h>

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace servetimetest {
namespace {

using cinderly::Date;
using cinderly::Smoke;
using cinderly::SmokePhase;

double ms(Date date)
{
    return double(cinderly::millisecondsSince1970(date));
}

// Without a zone argument QDateTime uses the machine's own. The source smokes name that same zone,
// so the clock times on both sides agree.
Date local(QDate day, int hour, int minute)
{
    return Date(std::chrono::milliseconds(QDateTime(day, QTime(hour, minute)).toMSecsSinceEpoch()));
}

// The model's clock captures this sheet, so a sheet must not be copied or moved. The model is a
// member and the store comes from the base, so the model is destroyed before the store it was
// given.
struct Sheet : editortest::StoreFixture
{
    explicit Sheet(bool loaded = true) : StoreFixture(local(QDate(2026, 3, 14), 12, 0))
    {
        Smoke source;
        source.id = u"S1"_s;
        source.title = u"Brisket"_s;
        source.timeZoneID = QString::fromUtf8(QTimeZone::systemTimeZoneId());
        source.anchor = cinderly::ScheduleAnchor::end;
        // 18:10 is off the quarter hour, so the suggestion has to round it to 18:15. With no copy
        // plan, the default phases apply, 12 h 30 min in all.
        source.anchorAt = local(QDate(2026, 3, 1), 18, 10);
        source.reminders = cinderly::SmokeReminders::first;
        source.isLoaded = loaded;
        store->mergeSmokes({source}, true);
        model.setClock([this] { return now; });
        model.setStore(store.get());
        model.setSourceSmokeID(u"S1"_s);
    }

    cinderly::ServeTimeModel model;
};

TEST(ServeTimeSheet, OpensOnTheSuggestionAndKeepsItsClockTimeAcrossDays)
{
    Sheet sheet;
    sheet.model.begin();
    EXPECT_EQ(sheet.model.serveAt(), ms(local(QDate(2026, 3, 15), 18, 15)));
    EXPECT_EQ(sheet.model.day(), ms(local(QDate(2026, 3, 15), 0, 0)));
    EXPECT_TRUE(sheet.service.loads.empty()) << "a loaded smoke is not loaded again";

    const QVariantList chips = sheet.model.chips();
    ASSERT_EQ(chips.size(), 7);
    EXPECT_EQ(chips[0].toMap().value(u"title"_s), u"Today"_s);
    EXPECT_EQ(chips[1].toMap().value(u"title"_s), u"Tomorrow"_s);
    EXPECT_TRUE(chips[1].toMap().value(u"selected"_s).toBool());
    EXPECT_TRUE(chips[2].toMap().value(u"detail"_s).toString().isEmpty());

    // Another day keeps 18:15 and changes the date. Less 12 h 30 min, that needs a start at 5:45,
    // which has passed at noon.
    sheet.model.chooseDay(chips[0].toMap().value(u"day"_s).toDouble());
    EXPECT_EQ(sheet.model.serveAt(), ms(local(QDate(2026, 3, 14), 18, 15)));
    EXPECT_FALSE(sheet.model.canContinue()) << "the first phase would have started at 5:45 today";
    EXPECT_EQ(sheet.model.continueNote(), u"That start is in the past. Choose a later time or day."_s);
    const QVariantList slots = sheet.model.serveSlots();
    // A day has 24 times 4 quarter hours. Even the last, 23:45, would need a start at 11:15, so at
    // noon no time today is left.
    EXPECT_EQ(slots.size(), 96);
    EXPECT_TRUE(slots.back().toMap().value(u"tooEarly"_s).toBool());
    // The list keeps the chosen quarter hour in view by its index: 18:15 is the 74th.
    ASSERT_EQ(sheet.model.selectedSlot(), 73);
    EXPECT_TRUE(slots[73].toMap().value(u"selected"_s).toBool());
    // The marks belong to the chosen day: two days ahead, the same last slot is no longer too
    // early.
    sheet.model.chooseDay(chips[2].toMap().value(u"day"_s).toDouble());
    EXPECT_TRUE(sheet.model.canContinue());
    EXPECT_TRUE(sheet.model.continueNote().isEmpty());
    EXPECT_FALSE(sheet.model.serveSlots().back().toMap().value(u"tooEarly"_s).toBool());
}

// A plan longer than a day: tomorrow's suggested serve time needs a start that has passed, and the
// step says so under its Continue until a later day is chosen.
TEST(ServeTimeSheet, ContinueOffSaysWhyUnderIt)
{
    // The clock of the form's own model is not pinned here, so the dates are counted from the real
    // time.
    const Date now = cinderly::currentDate();
    editortest::StoreFixture fixture(now);
    Smoke source;
    source.id = u"S1"_s;
    source.title = u"Whole hog"_s;
    source.timeZoneID = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    source.anchor = cinderly::ScheduleAnchor::end;
    source.anchorAt = now - 7 * 24h;
    source.isLoaded = true;
    // Served a week ago at this time of day, the smoke is suggested for about 24 h from now, while
    // 40 h of smoking would have had to start some 16 h ago.
    source.copyPlan = {SmokePhase{u"long"_s, cinderly::PhaseKind::smoke, u"Smoke"_s, 40 * 3600, std::nullopt}};
    fixture.store->mergeSmokes({source}, true);

    viewtest::ViewHarness view({u"Cinderly.ServePlanning"_s}, QSize(520, 720));
    QQuickItem *form = view.load(u"ServeTimeForm { width: 520; height: 720 }"_s,
                                 {{u"store"_s, QVariant::fromValue(fixture.store.get())}, {u"sourceSmokeID"_s, u"S1"_s}});
    ASSERT_TRUE(form) << view.lastErrors().toStdString();
    view.settle();
    QQuickItem &proceed = view.get(u"serveContinue"_s);
    QQuickItem &note = view.get(u"continueNote"_s);
    EXPECT_FALSE(proceed.isEnabled());
    ASSERT_TRUE(note.isVisible());
    EXPECT_EQ(note.property("text").toString(), u"That start is in the past. Choose a later time or day."_s);
    // As plain text, the note shows its characters as they are and does not read them as markup.
    EXPECT_EQ(note.property("textFormat").toInt(), int(Qt::PlainText));
    // Under the button, inside the step.
    EXPECT_GE(note.mapToScene({0, 0}).y(), proceed.mapToScene({0, proceed.height()}).y());
    EXPECT_LE(note.mapToScene({0, note.height()}).y(), form->height());

    const QList<QQuickItem *> chips = viewtest::shownItems(form, u"dayChip"_s);
    ASSERT_EQ(chips.size(), 7);
    // Three days ahead leaves about 72 h for the 40. Shortly before midnight, rounding can put the
    // time at 0:00 and leave little more than 48 h, which is still enough.
    view.click(*chips[3]);
    EXPECT_TRUE(proceed.isEnabled());
    EXPECT_FALSE(note.isVisible());
}

// The keys reach all of the form: Tab stops at each day and once at the list of quarter hours,
// each showing its ring, and there the arrow keys choose the quarter hour before or after.
TEST(ServeTimeSheet, TabReachesEveryChoiceAndTheArrowKeysChooseTheQuarterHour)
{
    // Just the store of this sheet is used. The pinned clock is set on the sheet's own model,
    // which the form does not see.
    Sheet sheet;
    // Inside the window's edges, as in its sheet.
    viewtest::ViewHarness view({u"Cinderly.ServePlanning"_s}, QSize(560, 760));
    QQuickItem *form = view.load(u"ServeTimeForm { x: 20; y: 20; width: 520; height: 720 }"_s,
                                 {{u"store"_s, QVariant::fromValue(sheet.store.get())}, {u"sourceSmokeID"_s, u"S1"_s}});
    ASSERT_TRUE(form) << view.lastErrors().toStdString();
    view.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view.window()));
    // Continue turns on as the sheet finds its suggestion, and fades in.
    QQuickItem &proceed = view.get(u"serveContinue"_s);
    // A disabled item takes no focus, so a walk begun too early would miss Continue.
    ASSERT_TRUE(QTest::qWaitFor([&] { return proceed.isEnabled() && proceed.opacity() == 1; }));
    const viewtest::FocusWalk walk = viewtest::walkTabStops(view.window());
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(u'\n').toStdString();

    QObject *serve = view.findObject(u"serveTimeModel"_s);
    ASSERT_TRUE(serve);
    // The steps are measured from whatever time the form suggested, so the test needs no fixed
    // date. A quarter hour is 900000 ms.
    const double chosen = serve->property("serveAt").toDouble();
    view.get(u"serveSlots"_s).forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&view.window(), Qt::Key_Down);
    view.settle();
    EXPECT_EQ(serve->property("serveAt").toDouble(), chosen + 15 * 60 * 1000);
    QTest::keyClick(&view.window(), Qt::Key_Up);
    QTest::keyClick(&view.window(), Qt::Key_Up);
    view.settle();
    EXPECT_EQ(serve->property("serveAt").toDouble(), chosen - 15 * 60 * 1000);
    // The list has to follow the model, or the arrow keys would change the time while the list
    // stayed at the old row.
    EXPECT_EQ(view.get(u"serveSlots"_s).property("currentIndex"), serve->property("selectedSlot"));
}

TEST(ServeTimeSheet, APlanCopiesOnceAndAFailureSaysWhatDidNotHappen)
{
    Sheet sheet(false);
    sheet.model.begin();
    platform::runPendingTasks();
    // begin() asks for a smoke that is not loaded, and asks once.
    EXPECT_EQ(sheet.service.loads, (std::vector<QString>{u"S1"_s}));
    QSignalSpy created(&sheet.model, &cinderly::ServeTimeModel::created);

    // The failure stays set until it is reset, so this save meets it. The model has to stop
    // saving, emit no created, and put what did not happen before the service's reason.
    sheet.service.failure = cinderly::ServiceError::offline();
    sheet.model.save();
    platform::runPendingTasks();
    EXPECT_EQ(sheet.model.problem(),
              u"The smoke wasn't planned. "_s + cinderly::ServiceError::offline().errorDescription());
    EXPECT_FALSE(sheet.model.saving());
    EXPECT_EQ(created.size(), 0);

    sheet.service.failure.reset();
    // No second begin() is needed: the failed attempt left the chosen time in place, and the retry
    // sends that time, 18:15 on the 15th.
    sheet.model.save();
    platform::runPendingTasks();
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0][0].toString(), u"smoke-new"_s);
    EXPECT_EQ(sheet.service.copies.back(), local(QDate(2026, 3, 15), 18, 15));

    const QVariantMap answer = sheet.model.answer();
    // The source's reminder setting carries over into the answer, and the heading comes from the
    // first default phase, the preheating.
    EXPECT_EQ(answer.value(u"reminders"_s), u"First phase only"_s);
    EXPECT_EQ(answer.value(u"cap"_s), u"Start preheating"_s);
    EXPECT_EQ(answer.value(u"rows"_s).toList().size(), 4);
    // The editor's draft is anchored at its end, at the chosen serve time, and still names the
    // smoke it was copied from.
    const QVariantMap draft = sheet.model.editDraft();
    EXPECT_EQ(draft.value(u"anchor"_s), u"end"_s);
    EXPECT_EQ(draft.value(u"anchorAt"_s).toDouble(), ms(local(QDate(2026, 3, 15), 18, 15)));
    EXPECT_EQ(draft.value(u"sourceSmokeID"_s), u"S1"_s);
}

// The answer draws its plan with the plan bar: a lane 30 high with the phases' times and the serve
// label under it, on a card. Rows and the reminders' row lay their texts side by side where they
// fit and one under the other where they do not.
TEST(ServeAnswer, DrawsThePlanBarAndStacksItsRowsWhenNarrow)
{
    Sheet sheet;
    sheet.model.begin();
    const QVariantMap answer = sheet.model.answer();
    const QVariantList rows = answer.value(u"rows"_s).toList();
    ASSERT_EQ(rows.size(), 4);
    const QVariantMap first = rows[0].toMap();
    // The narrow layout shows this one string where the wide one shows two texts, so it has to
    // hold the same duration and start.
    EXPECT_EQ(first.value(u"durationAndStart"_s).toString(),
              first.value(u"duration"_s).toString() + u" · starts "_s + first.value(u"start"_s).toString());

    struct Case
    {
        const char *name;
        int width;
        bool narrow;
    };
    // The same answer is drawn at both widths, and in each just one of the two arrangements of a
    // row may be visible.
    for (const Case &row : {Case{"wide", 560, false}, Case{"narrow", 200, true}}) {
        SCOPED_TRACE(row.name);
        viewtest::ViewHarness view({u"Cinderly.ServePlanning"_s}, QSize(row.width, 1400));
        QQuickItem *step = view.load(u"ServeAnswerStep { width: %1; height: 1400 }"_s.arg(row.width), {{u"answer"_s, answer}});
        ASSERT_TRUE(step) << view.lastErrors().toStdString();
        view.settle();
        QQuickItem &bar = view.get(u"answerPlanBar"_s);
        EXPECT_EQ(bar.property("plan").value<cinderly::ChartPlan>().phaseCount(), 4);
        EXPECT_DOUBLE_EQ(bar.property("laneHeight").toReal(), 30);
        EXPECT_TRUE(bar.property("showsTimes").toBool());
        EXPECT_EQ(bar.property("serveLabel").toString(), answer.value(u"serveLabel"_s).toString());
        EXPECT_TRUE(bar.property("serveLabel").toString().startsWith(u"Serve "_s));
        EXPECT_GT(bar.width(), 0);
        // 14 points of padding inside its card.
        QQuickItem &card = view.get(u"answerPlanCard"_s);
        EXPECT_DOUBLE_EQ(bar.x(), 14);
        EXPECT_DOUBLE_EQ(card.width() - bar.width(), 28);
        EXPECT_DOUBLE_EQ(card.height(), bar.height() + 28);

        QQuickItem &stacked = view.get(u"answerRowDurationAndStart"_s);
        EXPECT_EQ(stacked.isVisible(), row.narrow);
        EXPECT_EQ(view.get(u"answerRowStart"_s).isVisible(), !row.narrow);
        EXPECT_EQ(stacked.property("text"), first.value(u"durationAndStart"_s));
        QQuickItem &reminders = view.get(u"reminders"_s);
        // The reminders' row has a narrow text of its own, which has to switch at the same widths
        // as the phase rows.
        EXPECT_EQ(reminders.findChild<QQuickItem *>(u"infoNarrow"_s)->isVisible(), row.narrow);
        EXPECT_GE(reminders.height(), 52);
    }
}

} // namespace
} // namespace servetimetest
