/*
 * Loads the editor sheets and some of their parts in a window and works them as a person would,
 * with clicks, Tab and arrow keys. Views supplies a store with two smokers and one editable smoke,
 * and the sheets find that smoke by its id. Results are read from the items, from the editor or
 * model behind them, or from the changes the service received once the pending tasks have run. The
 * time-zone picker and the food section need no store and are loaded on their own.
 */
#include "EditorFixture.h"

#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/DesignSystem/ThemeFonts.h"
#include "Cinderly/SmokeEditors/FoodListModel.h"
#include "Platform/Tasks/TaskHandle.h"
#include "ViewTestSupport/FocusWalk.h"
#include "ViewTestSupport/ViewHarness.h"

#include <gtest/gtest.h>

#include <QtGui/qfont.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

using namespace Qt::StringLiterals;

namespace sheetviewstest {
namespace {

using editortest::at;

// Member order matters: the harness is destroyed before the store in the base, so no item outlives
// the store it was given.
struct Views : editortest::StoreFixture
{
    Views() : StoreFixture(cinderly::currentDate())
    {
        setSmokers({editortest::smoker(u"a"_s, u"Backyard"_s), editortest::smoker(u"b"_s, u"Patio"_s)});
        cinderly::Smoke smoke;
        smoke.id = u"S1"_s;
        // The title carries tags so that a test can see that it is shown as written.
        smoke.title = u"<b>Brisket</b>"_s;
        smoke.timeZoneID = u"America/New_York"_s;
        // The anchor lies 20 hours after the real current time, so the schedule is still ahead
        // whenever the tests run.
        smoke.anchorAt = now + std::chrono::hours(20);
        smoke.isLoaded = true;
        smoke.canEdit = true;
        smoke.phases = {cinderly::SmokePhase::newPhase(cinderly::PhaseKind::preheat),
                        cinderly::SmokePhase::newPhase(cinderly::PhaseKind::smoke)};
        // The phase ids are made by newPhase() and can't be written down beforehand, so the one
        // for StartedEarlierForm is kept here.
        phaseID = smoke.phases[1].id;
        store->mergeSmokes({smoke}, true);
    }
    QQuickItem *load(const QString &type, QVariantMap properties = {})
    {
        // Inserted after the caller's properties, so these two win over entries with the same
        // names.
        properties.insert(u"store"_s, QVariant::fromValue(store.get()));
        properties.insert(u"smokeID"_s, u"S1"_s);
        QQuickItem *item = view.load(type + u" { width: 560; height: 800 }"_s, properties);
        view.settle();
        return item;
    }

    QString phaseID;
    viewtest::ViewHarness view{{u"QtQuick.Controls"_s, u"Cinderly.SmokeEditors"_s}, QSize(560, 800)};
};

TEST(SmokeSheets, EveryEditorSheetLoadsOverTheStoreAndShowsTheSmoke)
{
    // One Views serves all the sheets, and each load() puts the next form in the window. None of
    // them is saved, so the smoke is the same for each.
    Views views;
    ASSERT_TRUE(views.load(u"EditScheduleForm"_s)) << views.view.lastErrors().toStdString();
    EXPECT_FALSE(views.view.get(u"planBigTime"_s).property("text").toString().isEmpty());
    ASSERT_TRUE(views.load(u"EditSmokeForm"_s)) << views.view.lastErrors().toStdString();
    EXPECT_EQ(views.view.get(u"detailsTitle"_s).property("text"), u"<b>Brisket</b>"_s);
    ASSERT_TRUE(views.load(u"LogPastTimesForm"_s)) << views.view.lastErrors().toStdString();
    // The smoke has no finish yet, so the time field stays hidden until its toggle is turned on.
    EXPECT_FALSE(views.view.get(u"finishedAt"_s).isVisible());
    ASSERT_TRUE(views.load(u"StartedEarlierForm"_s, {{u"phaseID"_s, views.phaseID}})) << views.view.lastErrors().toStdString();
    EXPECT_EQ(views.view.get(u"capText"_s).property("text"), u"SMOKE STARTED AT"_s);
    ASSERT_TRUE(views.load(u"AddDeviceForm"_s)) << views.view.lastErrors().toStdString();
    // Two smokers exist, yet neither is filled in, and the button stays off until one is chosen.
    EXPECT_FALSE(views.view.get(u"sheetConfirm"_s).isEnabled()) << "Add waits for a smoker";
}

// Each editor sheet as the keys go through it: every control a pointer reaches is a stop, with its
// whole ring; the time-zone list is one stop, where the arrow keys go and Return chooses.
TEST(SmokeSheets, TabReachesEveryControlOfEachSheetShowingItsRing)
{
    // phase marks the form that also needs the id of one phase.
    struct Sheet
    {
        const char *type;
        bool phase;
    };
    for (const Sheet &sheet : {Sheet{"EditScheduleForm", false}, Sheet{"EditSmokeForm", false}, Sheet{"LogPastTimesForm", false},
                               Sheet{"StartedEarlierForm", true}, Sheet{"AddDeviceForm", false}}) {
        SCOPED_TRACE(sheet.type);
        Views views;
        QVariantMap properties;
        if (sheet.phase)
            properties.insert(u"phaseID"_s, views.phaseID);
        // Views::load() would give the form the window's full 560 by 800. Here 520 by 760 placed
        // at 20, 20 leaves 20 pixels on each side, so a ring drawn outside a control at the edge
        // isn't cut off.
        properties.insert(u"store"_s, QVariant::fromValue(views.store.get()));
        properties.insert(u"smokeID"_s, u"S1"_s);
        // Inside the window's edges, as in its sheet.
        ASSERT_TRUE(views.view.load(QLatin1String(sheet.type) + u" { x: 20; y: 20; width: 520; height: 760 }"_s, properties))
            << views.view.lastErrors().toStdString();
        // The walk collects its faults as sentences, and joining them puts each one into the
        // failure message.
        const viewtest::FocusWalk walk = viewtest::walkTabStops(views.view.window());
        EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(u'\n').toStdString();
    }
}

TEST(SmokeSheets, TheTimeZoneListTakesTheArrowKeysAndReturnChooses)
{
    viewtest::ViewHarness view({u"QtQuick.Controls"_s, u"Cinderly.SmokeEditors"_s}, QSize(480, 640));
    // The query leaves several zones, such as Europe/Belgrade and Europe/Berlin, so there is a
    // second row for the arrow key to reach.
    QQuickItem *picker = view.load(u"TimeZonePicker { x: 20; y: 20; width: 440; height: 600; query: \"Europe/Be\" }"_s);
    ASSERT_TRUE(picker) << view.lastErrors().toStdString();
    const viewtest::FocusWalk walk = viewtest::walkTabStops(view.window());
    EXPECT_TRUE(walk.faults.isEmpty()) << walk.faults.join(u'\n').toStdString();

    QSignalSpy chosen(picker, SIGNAL(chosen(QString)));
    QQuickItem &list = view.get(u"zoneList"_s);
    ASSERT_GE(list.property("count").toInt(), 2);
    // The list starts on its first row. One Down moves to index 1, and Return has to report that
    // zone rather than the first.
    list.forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(&view.window(), Qt::Key_Down);
    QTest::keyClick(&view.window(), Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    const QString second = list.property("model").toStringList().value(1);
    EXPECT_EQ(chosen.first().first().toString(), second);
}

TEST(SmokeSheets, CorrectTimesSendsATurnedOnFinishAndCloses)
{
    Views views;
    QQuickItem *form = views.load(u"LogPastTimesForm"_s);
    ASSERT_TRUE(form) << views.view.lastErrors().toStdString();
    // Connected before the clicks, so that a second closeRequested would be counted too.
    QSignalSpy closed(form, SIGNAL(closeRequested()));
    views.view.click(views.view.get(u"finishedToggle"_s));
    EXPECT_TRUE(views.view.get(u"finishedAt"_s).isVisible());
    views.view.click(views.view.get(u"sheetConfirm"_s));
    platform::runPendingTasks();
    views.view.settle();
    ASSERT_EQ(views.service.changes.size(), 1u);
    EXPECT_TRUE(views.service.changes[0].finishedAt.has_value());
    // Only the finish was changed, so the phases aren't sent again.
    EXPECT_TRUE(views.service.replacedPhases.empty());
    EXPECT_EQ(closed.size(), 1);
}

// The details' stars set the rating, clear it on its own star, and sit in a row a control high.
TEST(SmokeSheets, TheDetailsStarsSetAndClearTheRating)
{
    Views views;
    ASSERT_TRUE(views.load(u"EditSmokeForm"_s)) << views.view.lastErrors().toStdString();
    QObject *editor = views.view.root()->findChild<QObject *>(u"editDetailsEditor"_s);
    ASSERT_TRUE(editor);
    QQuickItem &stars = views.view.get(u"detailsRating"_s);
    // The stars' row has to be at least 44 high, even if the stars themselves are smaller.
    EXPECT_GE(stars.parentItem()->height(), 44);
    views.view.click(views.view.get(u"star3"_s));
    EXPECT_EQ(editor->property("rating").toInt(), 3);
    EXPECT_TRUE(views.view.get(u"star3"_s).property("filled").toBool());
    EXPECT_FALSE(views.view.get(u"star4"_s).property("filled").toBool());
    // A click on the star that equals the rating takes it back to 0 instead of setting 3 again.
    views.view.click(views.view.get(u"star3"_s));
    EXPECT_EQ(editor->property("rating").toInt(), 0);
}

// The weight row's minus and plus each keep a frame of 48 by 44 whatever the text size, their
// symbols and the weight's pill grow with the text and stay inside, and both step the weight.
TEST(SmokeSheets, TheWeightStepsInFramesThatHoldTheirSymbolsAtEveryTextSize)
{
    // Carries the text size measured in the first pass into the second, so the large size has to
    // come first in the loop.
    int normalPillText = 0;
    for (const cinderly::TypeSize size : {cinderly::TypeSize::large, cinderly::TypeSize::accessibility3}) {
        SCOPED_TRACE(int(size));
        // Outlives the view that shows it.
        cinderly::FoodListModel foods;
        viewtest::ViewHarness view({u"QtQuick.Controls"_s, u"Cinderly.SmokeEditors"_s}, QSize(560, 400));
        cinderly::Theme::of(&view.engine())->setTypeScale(cinderly::TypeScale::fromDesktop(size));
        cinderly::FoodItem food;
        food.id = u"f1"_s;
        food.foodType = u"brisket"_s;
        food.weight = 4.5;
        // The model is filled before the section is loaded, so the row for the food is there from
        // the first layout.
        foods.setFoods({food});
        ASSERT_TRUE(view.load(u"SmokeFoodSection { width: 420 }"_s, {{u"foods"_s, QVariant::fromValue(&foods)}}))
            << view.lastErrors().toStdString();
        view.settle();

        for (const QString &name : {u"weightLess"_s, u"weightMore"_s}) {
            SCOPED_TRACE(name.toStdString());
            QQuickItem &button = view.get(name);
            EXPECT_DOUBLE_EQ(button.width(), 48);
            EXPECT_DOUBLE_EQ(button.height(), 44);
            // The symbol's painted size is compared, not its item's size, since an item can fit
            // its frame while its glyph reaches past it.
            const auto *symbol = button.property("contentItem").value<QQuickItem *>();
            ASSERT_TRUE(symbol);
            EXPECT_LE(symbol->property("contentWidth").toReal(), button.width());
            EXPECT_LE(symbol->property("contentHeight").toReal(), button.height());
        }
        QQuickItem &pill = view.get(u"foodWeight"_s);
        const auto *pillText = pill.childItems().value(0);
        ASSERT_TRUE(pillText);
        EXPECT_GE(pill.height(), 34);
        // 34 is only the least height. At the larger size the text may need more, and the pill has
        // to grow with it.
        EXPECT_GE(pill.height(), pillText->height());
        // The pill is at least 24 wider than its text, with half a pixel allowed for rounding.
        EXPECT_GE(pill.width(), pillText->implicitWidth() + 24 - 0.5);
        const int pillTextSize = pillText->property("font").value<QFont>().pixelSize();
        if (size == cinderly::TypeSize::large)
            normalPillText = pillTextSize;
        else
            EXPECT_GT(pillTextSize, normalPillText);
        // Nothing of the row reaches past the section.
        QQuickItem &stepper = view.get(u"weightStepper"_s);
        // The section is 420 wide, so the stepper's right edge, measured from the section's left,
        // may not pass that.
        EXPECT_LE(stepper.mapToItem(view.root(), QPointF(stepper.width(), 0)).x(), 420 + 0.5);

        // One click is half a unit: 4.5 goes up to 5, and two clicks down pass 4.5 again and reach
        // 4. Reading the model shows that the buttons change the food and not just the text.
        view.click(view.get(u"weightMore"_s));
        EXPECT_EQ(foods.food(0).value(u"weight"_s).toDouble(), 5);
        view.click(view.get(u"weightLess"_s));
        view.click(view.get(u"weightLess"_s));
        EXPECT_EQ(foods.food(0).value(u"weight"_s).toDouble(), 4);
    }
}

} // namespace
} // namespace sheetviewstest
