// The library view in a window over the application model and the development service: titles
// shown as typed, and a query that reaches the service only after the typing pauses.

#include "../MainWindow/MainWindowFixture.h"

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Library/SmokeLibraryModel.h"

#include "DevServices/Cinderly/SmokesArea.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace librarytest {
namespace {

using apptest::waitUntil;

class LibraryView : public testing::Test
{
protected:
    // Starts the harness, selects the tab and loads the view, in that order. The tests put their
    // smokes into the service before calling it. It returns null when the start or the load fails,
    // so callers assert the result.
    QQuickItem *loadLibrary(bool searching = false)
    {
        if (!fixture.harness.startAndLoad())
            return nullptr;
        fixture.model().setSelectedTab(searching ? cinderly::AppModel::AppTab::search : cinderly::AppModel::AppTab::smokes);
        QQuickItem *root = fixture.load(u"import Cinderly.Library\nSmokeLibraryView { width: 1180; height: 780; searching: %1 }"_s
                                            .arg(searching ? u"true"_s : u"false"_s));
        // EXPECT and not ASSERT: the fatal form returns without a value and doesn't compile in a
        // function that returns a pointer.
        EXPECT_TRUE(root) << fixture.view.lastErrors().toStdString();
        fixture.settle();
        return root;
    }

    cinderly::SmokeLibraryModel *library()
    {
        // The cast gives null when the object found is of another type, so the result is checked
        // before use.
        return qobject_cast<cinderly::SmokeLibraryModel *>(fixture.object(u"libraryModel"_s));
    }

    mainwindowtest::ViewFixture fixture{{}, QSize(1180, 780)};
};

TEST_F(LibraryView, ATitleOfMarkupIsShownAsTyped)
{
    const QString markup = u"<img src='file:///tmp/cinderly-test.png'><b>Ribs</b>"_s;
    fixture.harness.cinderly.area<devservices::SmokesArea>().addSmoke(fixture.harness.accountID, markup);
    ASSERT_TRUE(loadLibrary());
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"smokeCardTitle"_s) != nullptr; }));
    QQuickItem *title = fixture.item(u"smokeCardTitle"_s);
    EXPECT_EQ(title->property("text").toString(), markup);
    // The text property holds the typed string in either case, so the comparison above can't show
    // how it is drawn. By default a Qt Quick Text detects markup by itself; only the plain format
    // rules that out.
    EXPECT_EQ(title->property("textFormat").toInt(), int(Qt::PlainText));
}

TEST_F(LibraryView, TheServiceIsAskedOnlyOnceTheQueryRests)
{
    fixture.harness.cinderly.area<devservices::SmokesArea>().addSmoke(fixture.harness.accountID, u"Pork butt"_s);
    ASSERT_TRUE(loadLibrary());
    cinderly::SmokeLibraryModel *model = library();
    ASSERT_TRUE(model);
    // Set before the first query, so that the pause after typing is measured on the test's clock
    // and not in real time.
    model->setClock(fixture.harness.clock);
    model->setQuery(u"por"_s);
    fixture.harness.clock.advance(std::chrono::milliseconds(200));
    model->setQuery(u"pork"_s);
    fixture.harness.clock.advance(std::chrono::milliseconds(200));
    fixture.settle();
    // 400 ms after "por" but only 200 ms after "pork": nothing has been asked yet, so the second
    // query restarted the wait. Another 100 ms makes the 300 ms that let the request go out.
    EXPECT_EQ(model->serverMatchCount(), 0);
    fixture.harness.clock.advance(std::chrono::milliseconds(100));
    EXPECT_TRUE(waitUntil([&] { return model->serverMatchCount() == 1; }));
    EXPECT_EQ(model->shownIDs().size(), 1);

    model->submitSearch();
    EXPECT_EQ(fixture.model().settings()->recentSearches(), QStringList{u"pork"_s});
}

// From the third letter the list fills with results under the field; the keys still go to it.
TEST_F(LibraryView, TheSearchFieldKeepsTheFocusWhateverRowsTheListGets)
{
    for (const QString &title : {u"Pork butt"_s, u"Pork belly"_s, u"Brisket"_s})
        fixture.harness.cinderly.area<devservices::SmokesArea>().addSmoke(fixture.harness.accountID, title);
    ASSERT_TRUE(loadLibrary(true));
    QQuickItem *field = fixture.item(u"librarySearch"_s);
    ASSERT_TRUE(field);
    QQuickWindow &window = fixture.view.window();
    window.requestActivate();
    // Key events go to the window's active focus item, which needs an active window, so the test
    // waits for the activation before it clicks the field.
    ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == &window; }));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, field->mapToScene(QPointF(field->width() / 2, field->height() / 2)).toPoint());
    ASSERT_TRUE(waitUntil([&] { return window.activeFocusItem() == field; }));

    // The phrase, back to nothing (the list empties to the suggestions) and another word.
    const QString phrase = u"pork butt"_s;
    // A character is a key to type and nullopt is a Backspace. Nine letters, nine deletions and
    // three letters make 21 steps.
    QList<std::optional<QChar>> keys;
    for (const QChar key : phrase)
        keys.append(key);
    keys.append(QList<std::optional<QChar>>(phrase.size(), std::nullopt));
    for (const QChar key : u"bri"_s)
        keys.append(key);
    QString expected;
    for (const std::optional<QChar> &key : std::as_const(keys)) {
        if (key) {
            QTest::keyClick(&window, key->toLatin1());
            expected += *key;
        } else {
            QTest::keyClick(&window, Qt::Key_Backspace);
            expected.chop(1);
        }
        SCOPED_TRACE(expected.toStdString());
        // Lets the list take its new rows before the focus is checked; a row that took the focus
        // would show only then.
        fixture.settle();
        EXPECT_EQ(field->property("text").toString(), expected);
        // Fatal, because once the focus is elsewhere the later keys no longer reach the field and
        // would fail for the same cause.
        ASSERT_EQ(window.activeFocusItem(), field) << "the focus went to "
                                                   << (window.activeFocusItem() ? window.activeFocusItem()->metaObject()->className() : "nothing");
        if (expected == phrase) {
            // The list did get rows meanwhile: only the pork butt is left.
            EXPECT_EQ(library()->shownIDs().size(), 1);
        }
    }
    EXPECT_EQ(library()->shownIDs().size(), 1);
}

TEST_F(LibraryView, SmokeThisAgainHandsAPlanToEditToTheNewSmokeSheet)
{
    const QString smokeID
        = fixture.harness.cinderly.area<devservices::SmokesArea>().addSmoke(fixture.harness.accountID, u"Brisket"_s).smoke.id;
    ASSERT_TRUE(loadLibrary());
    ASSERT_TRUE(waitUntil([&] { return fixture.item(u"smokeCardTitle"_s) != nullptr; }));
    // The card's menu is made when first asked for.
    QObject *actions = fixture.object(u"smokeActionsLoader"_s);
    ASSERT_TRUE(actions);
    // The function belongs to the loader's parent, so it is called by name there, which makes the
    // menu.
    QMetaObject::invokeMethod(actions->parent(), "showActions");
    ASSERT_TRUE(waitUntil([&] { return fixture.isOpen(u"smokeActions"_s); }));
    QObject *again = fixture.object(u"smokeAgain"_s);
    ASSERT_TRUE(again);
    // Invoking the signal by name emits it, as if the entry had been chosen.
    QMetaObject::invokeMethod(again, "triggered");

    ASSERT_TRUE(waitUntil([&] { return fixture.isOpen(u"smokeAgainSheet"_s); }));
    QObject *serveTime = fixture.object(u"serveTimeSheet"_s);
    ASSERT_TRUE(serveTime);
    EXPECT_EQ(serveTime->property("sourceSmokeID").toString(), smokeID);

    // Closing the sheet without choosing to edit opens nothing else.
    QMetaObject::invokeMethod(serveTime, "closeRequested");
    ASSERT_TRUE(waitUntil([&] { return !fixture.isOpen(u"smokeAgainSheet"_s); }));
    fixture.settle();
    // Checked after settling, so that a copy sheet opened late by the closing would still be
    // noticed.
    EXPECT_FALSE(fixture.isOpen(u"smokeCopySheet"_s));

    // The second pass calls the model directly; the way through the menu has been covered above.
    library()->smokeAgain(smokeID);
    ASSERT_TRUE(waitUntil([&] { return fixture.isOpen(u"smokeAgainSheet"_s); }));
    // Looked up again, as the pointer from the first pass belongs to a sheet that has since been
    // closed.
    serveTime = fixture.object(u"serveTimeSheet"_s);
    ASSERT_TRUE(serveTime);
    const QVariantMap draft{{u"title"_s, u"Brisket again"_s}, {u"sourceSmokeID"_s, smokeID}};
    // The argument is wrapped as a QVariant because invokeMethod matches parameter types exactly.
    // Its result isn't read, so a call that failed would show as a timeout in the wait below.
    QMetaObject::invokeMethod(serveTime, "edit", Q_ARG(QVariant, QVariant(draft)));
    ASSERT_TRUE(waitUntil([&] { return fixture.isOpen(u"smokeCopySheet"_s); }));
    EXPECT_FALSE(fixture.isOpen(u"smokeAgainSheet"_s));
    QObject *copy = fixture.object(u"newSmokeContent"_s);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->property("draft").toMap().value(u"title"_s).toString(), u"Brisket again"_s);
}

} // namespace
} // namespace librarytest
