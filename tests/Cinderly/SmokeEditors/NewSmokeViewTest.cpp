/*
 * Loads the QML forms in a real window over the fixture's store and checks what a person would
 * see: texts, visibility, widths and enabled buttons. A test changes the form by clicking or
 * through the editor object found inside it, runs the pending tasks if a request is under way, and
 * lets the view settle before it reads the items. The logbook card is tested the same way, with
 * the service's list of earlier smokes as its input.
 */
#include "EditorFixture.h"

#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/DesignSystem/TypeScale.h"
#include "Cinderly/SmokeEditors/NewSmokeEditor.h"

#include "Platform/Tasks/TaskHandle.h"
#include "ViewTestSupport/ViewHarness.h"

#include <gtest/gtest.h>

#include <QtQuick/qquickitem.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

using namespace Qt::StringLiterals;

namespace newsmokeviewtest {
namespace {

// The harness is a member here and the store belongs to the base, so the window and its items are
// destroyed before the store they use.
struct View : editortest::StoreFixture
{
    // The form brings its own editor and no clock is set on it here, so the fixture starts from
    // the real current time rather than a fixed one.
    View() : StoreFixture(cinderly::currentDate())
    {
        setSmokers({editortest::smoker(u"a"_s, u"Backyard"_s), editortest::smoker(u"b"_s, u"Patio"_s)});
    }

    QQuickItem *load(const QVariantMap &extra = {})
    {
        QVariantMap properties{{u"store"_s, QVariant::fromValue(store.get())}};
        // Entries in extra replace those of the same name, so a test could also pass another
        // store.
        properties.insert(extra);
        QQuickItem *form = view.load(u"NewSmokeForm { width: 560; height: 900 }"_s, properties);
        view.settle();
        return form;
    }
    cinderly::NewSmokeEditor &editor()
    {
        // The editor is created by the form, so it can be found only after load().
        auto *found = view.root()->findChild<cinderly::NewSmokeEditor *>(u"newSmokeEditor"_s);
        EXPECT_TRUE(found);
        return *found;
    }

    viewtest::ViewHarness view{{u"QtQuick.Controls"_s, u"Cinderly.SmokeEditors"_s}, QSize(560, 900)};
};

TEST(NewSmokeView, ShowsThePlanAndCreatesTheSmokeOnce)
{
    View view;
    QQuickItem *form = view.load({{u"preselectedSmokerID"_s, u"b"_s}});
    ASSERT_TRUE(form) << view.view.lastErrors().toStdString();
    // The form's signals are declared in QML and have no C++ member to point to, hence the
    // SIGNAL() strings. The spies have to exist before the click, as they record only what is
    // emitted later.
    QSignalSpy used(form, SIGNAL(preselectionUsed()));
    QSignalSpy created(form, SIGNAL(created(QString)));
    // The preselected smoker puts the form in the mode now, which in turn decides the big time,
    // the caption and the word on the button.
    EXPECT_EQ(view.editor().mode(), u"now"_s);
    EXPECT_EQ(view.view.get(u"planBigTime"_s).property("text"), u"Now"_s);
    EXPECT_EQ(view.view.get(u"planCap"_s).property("text"), u"Preheat starts now"_s);
    EXPECT_EQ(view.view.get(u"sheetConfirm"_s).property("text"), u"Start"_s);
    EXPECT_EQ(view.view.get(u"choiceValue"_s).property("text"), u"Patio"_s);

    view.view.click(view.view.get(u"sheetConfirm"_s));
    // The click only starts the request. The smoke's id arrives when the pending tasks run, and
    // created is emitted then.
    platform::runPendingTasks();
    view.view.settle();
    ASSERT_EQ(view.service.createdDrafts.size(), 1u);
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0][0].toString(), u"smoke-new"_s);
}

TEST(NewSmokeView, AFailedSaveShowsItsSentenceAsTypedAndKeepsTheSheet)
{
    View view;
    ASSERT_TRUE(view.load()) << view.view.lastErrors().toStdString();
    // Tags in the service's message and in the title have to appear as characters. Were the text
    // treated as rich text, the tags would vanish from the sentence or be acted on.
    const QString markup = u"<b>Nope</b>"_s;
    view.service.failure = cinderly::ServiceError::message(markup);
    view.editor().setTitle(u"<img src='file:///etc/passwd'>"_s);
    view.editor().save();
    platform::runPendingTasks();
    view.view.settle();
    QQuickItem &problem = view.view.get(u"problemText"_s);
    EXPECT_EQ(problem.property("text"), u"The smoke wasn't saved. <b>Nope</b>"_s);
    // The text property reads the same whichever format is used, so the format is checked as well.
    EXPECT_EQ(problem.property("textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(view.view.get(u"new-smoke-title"_s).property("text"), u"<img src='file:///etc/passwd'>"_s);
    // The button is enabled again after the failure, so the same sheet can be saved once more.
    EXPECT_TRUE(view.view.get(u"sheetConfirm"_s).isEnabled());
}

TEST(NewSmokeView, AlreadyHappenedTradesThePlanForTheFinishAndHidesTheDevices)
{
    View view;
    ASSERT_TRUE(view.load()) << view.view.lastErrors().toStdString();
    EXPECT_TRUE(view.view.get(u"planCard"_s).isVisible());
    view.editor().setMode(u"alreadyHappened"_s);
    view.view.settle();
    EXPECT_FALSE(view.view.get(u"planCard"_s).isVisible());
    EXPECT_TRUE(view.view.get(u"logged-finished"_s).isVisible());
    EXPECT_FALSE(view.view.get(u"addDevice"_s).isVisible());
    // isValid() also holds when visible is false, so this asks for the item to exist, not for it
    // to be shown.
    EXPECT_TRUE(view.view.get(u"phaseSkipped"_s).property("visible").isValid());
    EXPECT_EQ(view.view.get(u"sheetConfirm"_s).property("text"), u"Save"_s);
}

// The serve time's day shows whole whenever its row has room beside it, on any day of a week and
// at the normal and the large text sizes, and its arrows are at least as wide as they are high.
TEST(NewSmokeView, TheServeDayShowsWholeWheneverItsRowHasRoom)
{
    for (const cinderly::TypeSize size : {cinderly::TypeSize::large, cinderly::TypeSize::accessibility2}) {
        SCOPED_TRACE(int(size));
        View view;
        // Set before the form is loaded, so its first layout already uses this text size.
        cinderly::Theme::of(&view.view.engine())->setTypeScale(cinderly::TypeScale::fromDesktop(size));
        ASSERT_TRUE(view.load()) << view.view.lastErrors().toStdString();
        // With two smokers and none preselected the form opens in planAhead, the mode that shows
        // the serve time.
        ASSERT_EQ(view.editor().mode(), u"planAhead"_s);
        // 16 March 2026 is a Monday. Each step adds 86,400,000 ms, one day, so day 2 is Wednesday
        // and day 6 is Sunday, and each weekday's name is tried.
        const double monday = double(QDateTime(QDate(2026, 3, 16), QTime(17, 0)).toMSecsSinceEpoch());
        for (int day = 0; day < 7; ++day) {
            view.editor().setAnchorAt(monday + day * 86'400'000.0);
            view.view.settle();
            QQuickItem &date = view.view.get(u"dateText"_s);
            SCOPED_TRACE(date.property("text").toString().toStdString());
            // What is left of the row after the arrows and the date.
            const QQuickItem *room = date.parentItem()->childItems().constLast();
            // A cut date is accepted when less than one pixel is left beside it. With 0.4 left the
            // row is full, while with 30 left the date should have used the space.
            EXPECT_FALSE(date.property("truncated").toBool() && room->width() >= 1)
                << "cut short with " << room->width() << " beside it";
            for (const QString &arrow : {u"earlierDay"_s, u"laterDay"_s}) {
                QQuickItem &button = view.view.get(arrow);
                EXPECT_GE(button.width(), button.height()) << arrow.toStdString();
            }
        }
    }
}

// A sheet's form is made while its sheet is closed: once the sheet opens, its Save ends at the
// form's trailing edge, where Start ends in the other mode, and the toolbar keeps no room for a
// missing button.
TEST(NewSmokeView, TheToolbarEndsAtTheFormsEdgeFromTheFirstOpening)
{
    View view;
    QQuickItem *host = view.view.load(uR"(Item {
        id: host
        property var store
        property alias sheet: sheet
        width: 560; height: 900
        Dialog {
            id: sheet
            parent: Overlay.overlay
            NewSmokeForm { objectName: "hostedForm"; store: host.store }
        }
    })"_s, {{u"store"_s, QVariant::fromValue(view.store.get())}});
    ASSERT_TRUE(host) << view.view.lastErrors().toStdString();
    view.view.settle();
    // A Dialog is a QObject but not an item, so it can't be cast to QQuickItem as the form and the
    // button are.
    auto *sheet = host->property("sheet").value<QObject *>();
    ASSERT_TRUE(sheet);
    QMetaObject::invokeMethod(sheet, "open");
    // opened turns true only when the opening transition is over. Measuring earlier could catch
    // the layout on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->property("opened").toBool(); }));
    view.view.settle();
    auto *confirm = qobject_cast<QQuickItem *>(view.view.findObject(u"sheetConfirm"_s));
    auto *form = qobject_cast<QQuickItem *>(view.view.findObject(u"hostedForm"_s));
    ASSERT_TRUE(confirm && form);
    // The button's right edge is mapped into the form's coordinates: an edge at 500 in a form 520
    // wide gives a gap of 20. The lambda measures anew at each call, so it serves both modes.
    const auto trailingGap = [&] { return form->width() - confirm->mapToItem(form, QPointF(confirm->width(), 0)).x(); };
    EXPECT_EQ(confirm->property("text"), u"Save"_s);
    EXPECT_NEAR(trailingGap(), 0, 0.5);
    // Start and Save differ in width, so this also checks that the toolbar is laid out again when
    // the word changes.
    view.editor().setMode(u"now"_s);
    view.view.settle();
    EXPECT_EQ(confirm->property("text"), u"Start"_s);
    EXPECT_NEAR(trailingGap(), 0, 0.5);
}

// The logbook shows the earlier smokes of the food as the earlier-smokes card's rows, but with
// neither Open nor Compare, or says why there are none; the food's name is the catalogue's label
// in lower case, else its id.
TEST(FoodLogbook, ShowsTheEarlierSmokesRowsWithoutActionsOrSaysWhyThereAreNone)
{
    // One run of the card: the type asked for, how many earlier smokes the service holds, whether
    // the load fails, and the title and message expected. An empty message means that none is
    // shown.
    struct Case
    {
        const char *name;
        QString foodType;
        int earlier;
        bool fails;
        QString title;
        QString message;
    };
    const Case cases[] = {
        {"two earlier smokes", u"brisket"_s, 2, false, u"Your last brisket smokes"_s, QString()},
        {"none", u"brisket"_s, 0, false, u"Your last brisket smokes"_s,
         u"No earlier brisket smokes. Next time, this one will be here."_s},
        {"the load fails", u"brisket"_s, 2, true, u"Your last brisket smokes"_s,
         u"Your earlier brisket smokes couldn't load. Check your connection."_s},
        {"a label of two words", u"pork-shoulder"_s, 0, false, u"Your last pork shoulder smokes"_s,
         u"No earlier pork shoulder smokes. Next time, this one will be here."_s},
        {"a type outside the catalogue", u"custom"_s, 0, false, u"Your last custom smokes"_s,
         u"No earlier custom smokes. Next time, this one will be here."_s},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        View view;
        for (int i = 0; i < row.earlier; ++i) {
            cinderly::PreviousSmoke smoke;
            smoke.cookID = u"cook-%1"_s.arg(i);
            smoke.smokeID = u"smoke-%1"_s.arg(i);
            smoke.title = u"Brisket %1"_s.arg(i);
            // The smokes start 100 and 101 hours ago, so the list runs from the newest to the
            // oldest.
            smoke.startedAt = view.now - std::chrono::hours(100 + i);
            smoke.duration = 9 * 3600;
            view.service.previous.append(smoke);
        }
        // The failing case still has two smokes in the service, so its message can't be mistaken
        // for that of an empty list.
        if (row.fails)
            view.service.failure = cinderly::ServiceError::offline();
        QQuickItem *card = view.view.load(u"FoodLogbookCard { width: 520 }"_s,
                                          {{u"store"_s, QVariant::fromValue(view.store.get())}, {u"foodType"_s, row.foodType}});
        ASSERT_TRUE(card) << view.view.lastErrors().toStdString();
        platform::runPendingTasks();
        view.view.settle();
        // The service is asked once, by the type's id: pork-shoulder, not the label with a space
        // that the title shows.
        EXPECT_EQ(view.service.previousQueries, std::vector<QString>{row.foodType});
        EXPECT_EQ(view.view.get(u"logbookTitle"_s).property("text").toString(), row.title);
        QQuickItem &message = view.view.get(u"logbookMessage"_s);
        EXPECT_EQ(message.isVisible(), !row.message.isEmpty());
        EXPECT_EQ(message.property("text").toString(), row.message);
        EXPECT_EQ(viewtest::shownItems(card, u"previousSmokeRow"_s).size(), row.fails ? 0 : row.earlier);
        EXPECT_TRUE(viewtest::shownItems(card, u"previousSmokeOpen"_s).isEmpty());
        EXPECT_TRUE(viewtest::shownItems(card, u"previousSmokeCompare"_s).isEmpty());
    }

    // Another food starts over for its own type.
    View view;
    QQuickItem *card = view.view.load(u"FoodLogbookCard { width: 520 }"_s,
                                      {{u"store"_s, QVariant::fromValue(view.store.get())}, {u"foodType"_s, u"brisket"_s}});
    ASSERT_TRUE(card) << view.view.lastErrors().toStdString();
    platform::runPendingTasks();
    // The first load has finished by now. Changing the property has to start a second query, and
    // the title has to follow the new type.
    card->setProperty("foodType", u"pork-shoulder"_s);
    platform::runPendingTasks();
    view.view.settle();
    EXPECT_EQ(view.service.previousQueries, (std::vector<QString>{u"brisket"_s, u"pork-shoulder"_s}));
    EXPECT_EQ(view.view.get(u"logbookTitle"_s).property("text").toString(), u"Your last pork shoulder smokes"_s);
}

} // namespace
} // namespace newsmokeviewtest
