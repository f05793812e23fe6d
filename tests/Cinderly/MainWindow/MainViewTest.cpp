// The workspace of the main window: header and section bar by width and text size, navigation
// from the header, smoke pages pushed and popped; and the update check's face.

#include "MainWindowFixture.h"

#include "Cinderly/App/AppUpdates.h"
#include "Cinderly/DesignSystem/Theme.h"

#include "Platform/Tasks/TestClock.h"

#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include "TestSupport/RecordingBrowser.h"

#include <gtest/gtest.h>

namespace mainwindowtest {
namespace {

using apptest::waitUntil;
using cinderly::AppModel;
using Tab = AppModel::AppTab;

// The view is given a SheetQueue of its own, declared inside the same snippet, so each load starts
// with no sheet waiting.
QString mainViewOfWidth(double width)
{
    return QStringLiteral("MainView { width: %1; height: 700; sheets: queue; SheetQueue { id: queue } }").arg(width);
}

TEST(MainView, PutsTheSectionsInTheHeaderWhenWideAndAlongTheBottomWhenNarrow)
{
    struct Row
    {
        double width;
        bool largeText;
        bool wide;
    };
    // The first two rows sit on either side of the 744 limit. The third is far wider, but its
    // accessibility text size still moves the sections to the bottom.
    const Row rows[] = {{743.9, false, false}, {744, false, true}, {1100, true, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << (row.largeText ? " large text" : ""));
        ViewFixture fixture;
        // The type scale is set on the engine's theme before the view is loaded, so the layout is
        // built with it from the start.
        cinderly::Theme::of(&fixture.view.engine())
            ->setTypeScale(cinderly::TypeScale::fromDesktop(row.largeText ? cinderly::TypeSize::accessibility2
                                                                          : cinderly::TypeSize::large));
        ASSERT_TRUE(fixture.load(mainViewOfWidth(row.width))) << fixture.view.lastErrors().toStdString();
        EXPECT_EQ(fixture.item(QStringLiteral("headerNavigation"))->isVisible(), row.wide);
        EXPECT_EQ(fixture.item(QStringLiteral("tagline"))->isVisible(), row.wide);
        EXPECT_EQ(fixture.item(QStringLiteral("sectionBar"))->isVisible(), !row.wide);
    }
}

TEST(MainView, TheHeaderChoosesSectionsAndPopsThePageOfASmoke)
{
    ViewFixture fixture;
    ASSERT_TRUE(fixture.load(mainViewOfWidth(1180))) << fixture.view.lastErrors().toStdString();
    AppModel &model = fixture.model();
    // With no tab chosen yet, the content is the dashboard.
    EXPECT_EQ(fixture.object(QStringLiteral("sectionContent"))->property("view").toUrl().fileName(),
              QStringLiteral("DashboardView.qml"));

    fixture.view.click(*fixture.item(QStringLiteral("headerNavigation.Smokes")));
    EXPECT_EQ(model.selectedTab(), Tab::smokes);
    // The section's view is found only once it has been created, so the lookup is repeated until
    // it no longer returns null.
    ASSERT_TRUE(waitUntil([&] { return fixture.item(QStringLiteral("smokeLibraryView")) != nullptr; }));
    EXPECT_FALSE(fixture.item(QStringLiteral("backBar"))->isVisible());

    // Pushes the smoke's page over the library; the back bar, hidden on the section's own page,
    // now shows.
    model.openSmoke(QStringLiteral("smoke-1"));
    ASSERT_TRUE(waitUntil([&] { return fixture.item(QStringLiteral("smokeDetailView")) != nullptr; }));
    EXPECT_EQ(fixture.object(QStringLiteral("smokeDetailView"))->property("smokeID"), QStringLiteral("smoke-1"));
    EXPECT_TRUE(fixture.item(QStringLiteral("backBar"))->isVisible());

    // The selected section again: back to its page.
    fixture.view.click(*fixture.item(QStringLiteral("headerNavigation.Smokes")));
    EXPECT_TRUE(waitUntil([&] { return fixture.item(QStringLiteral("smokeDetailView")) == nullptr; }));
    EXPECT_FALSE(fixture.item(QStringLiteral("backBar"))->isVisible());

    // A library section chosen elsewhere keeps "Smokes" selected.
    model.setSelectedTab(Tab::past);
    fixture.settle();
    QQuickItem *smokes = fixture.item(QStringLiteral("headerNavigation.Smokes"));
    EXPECT_TRUE(smokes->property("selected").toBool());
    // The header's entry does not move, but the library below it does switch to the chosen group.
    EXPECT_EQ(fixture.object(QStringLiteral("libraryModel"))->property("tabGroup"), QStringLiteral("past"));

    fixture.view.click(*fixture.item(QStringLiteral("appMarkButton")));
    EXPECT_EQ(model.selectedTab(), Tab::dashboard);
}

// The search section puts the caret in its field, chosen with the pointer or with the keys, so that
// what the user types next is the query; another section takes the caret away again.
TEST(MainView, TheSearchSectionPutsTheKeysInItsField)
{
    for (const bool keys : {false, true}) {
        SCOPED_TRACE(keys ? "Return on the section's button" : "a click on it");
        ViewFixture fixture;
        ASSERT_TRUE(fixture.load(mainViewOfWidth(1180))) << fixture.view.lastErrors().toStdString();
        QQuickWindow &window = fixture.view.window();
        // Key presses and active focus depend on the window being active, so the test cannot go on
        // until it is.
        window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QQuickItem &search = *fixture.item(QStringLiteral("headerNavigation.Search"));
        if (keys) {
            // Focus alone must not choose the section; Return then presses the button as a
            // keyboard user would.
            search.forceActiveFocus(Qt::TabFocusReason);
            QTest::keyClick(&window, Qt::Key_Return);
        } else {
            fixture.view.click(search);
        }
        // The field takes the focus some time after the section was chosen. Typing before that
        // would send the letters elsewhere.
        ASSERT_TRUE(waitUntil([&] {
            const QQuickItem *focused = window.activeFocusItem();
            return focused && focused->objectName() == QLatin1String("librarySearch");
        }));
        // The keys go to the window and not to a named field, so they end up in the query only if
        // the search field really holds the focus.
        for (const char letter : {'r', 'i', 'b'})
            QTest::keyClick(&window, letter);
        // Exactly one library view may be found, and the query is read from the model inside it,
        // not from the first object of that name in the window.
        const QList<QQuickItem *> library = viewtest::shownItems(window.contentItem(), QStringLiteral("smokeLibraryView"));
        ASSERT_EQ(library.size(), 1);
        EXPECT_EQ(viewtest::findObject(*library.first(), QStringLiteral("libraryModel"))->property("query").toString(),
                  QStringLiteral("rib"));

        fixture.model().setSelectedTab(Tab::smokes);
        EXPECT_TRUE(waitUntil([&] {
            // Looked up anew on each try, as the section's view may be replaced meanwhile. The
            // field must still exist and be without focus; a missing field does not pass.
            const QQuickItem *field = fixture.item(QStringLiteral("librarySearch"));
            return field && !field->hasActiveFocus();
        }));
    }
}

// The button and the model's request lead to the same sheet. It is cancelled in between and seen
// closed, so that the second opening can only come from the request.
TEST(MainView, APlusOrARequestOpensTheNewSmokeSheet)
{
    ViewFixture fixture;
    ASSERT_TRUE(fixture.load(mainViewOfWidth(1180))) << fixture.view.lastErrors().toStdString();
    fixture.view.click(*fixture.item(QStringLiteral("newSmokeButton")));
    ASSERT_TRUE(waitUntil([&] { return fixture.isOpen(QStringLiteral("newSmokeSheet")); }));
    fixture.view.click(*fixture.item(QStringLiteral("sheetCancel")));
    ASSERT_TRUE(waitUntil([&] { return !fixture.isOpen(QStringLiteral("newSmokeSheet")); }));

    fixture.model().setNewSmokeRequested(true);
    EXPECT_TRUE(waitUntil([&] { return fixture.isOpen(QStringLiteral("newSmokeSheet")); }));
    // The request is cleared when the sheet opens, which leaves the model ready for the next one.
    EXPECT_FALSE(fixture.model().newSmokeRequested());
}

// A build without a release page names the newer release with no link to follow.
TEST(AppUpdateView, ShowsTheRunningCheckThenLinksToTheReleasePageAndOpensNothingElse)
{
    struct Row
    {
        const char *name;
        QUrl page;
    };
    const Row rows[] = {{"release page", QUrl(QStringLiteral("https://cinderly.example/releases/latest"))}, {"no release page", QUrl()}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ViewFixture fixture;
        // The service below captures this clock by reference, so it is declared before the updates
        // and outlives them.
        platform::TestClock clock;
        cinderly::AppUpdates updates(
            {QStringLiteral("com.halvo.Cinderly"), QStringLiteral("1.0"), QStringLiteral("1"), tessel::DistributionChannel::direct(),
             tessel::ClientPlatform::macos},
            [&clock]() -> platform::Task<tessel::ServiceStatus> {
                // Holds the check open until the clock is advanced by hand, so the checking state
                // can be examined without racing a real timer.
                co_await clock.sleep(std::chrono::seconds(1));
                tessel::ServiceStatus status;
                // Newer than the running 1.0, which is what makes the check end as available.
                status.productionVersion = QStringLiteral("2.1");
                co_return status;
            },
            []() -> platform::Task<QList<tessel::PromotedApp>> { co_return QList<tessel::PromotedApp>(); }, row.page);
        // The snippet refers to testUpdates by name, so the property has to be in the context
        // before the snippet is loaded.
        fixture.view.engine().rootContext()->setContextProperty(QStringLiteral("testUpdates"), &updates);
        ASSERT_TRUE(fixture.load(QStringLiteral("AppUpdateView { width: 440; model: testUpdates }")))
            << fixture.view.lastErrors().toStdString();
        QQuickItem &button = *fixture.item(QStringLiteral("checkForUpdates"));

        // The check starts within the click: the button is disabled and renamed at once, and no
        // line of a result shows beside the indicator.
        fixture.view.click(button);
        EXPECT_FALSE(button.isEnabled());
        EXPECT_EQ(button.property("text"), QStringLiteral("Checking for Updates…"));
        EXPECT_TRUE(fixture.item(QStringLiteral("checkingIndicator"))->isVisible());
        for (const char *line : {"availableTitle", "updateMessage", "updateLink", "updateNote"})
            EXPECT_FALSE(fixture.item(QLatin1String(line))->isVisible()) << line;

        // Exactly the second the service sleeps for. The result still arrives through the event
        // loop, hence the wait and the settling before the texts are read.
        clock.advance(std::chrono::seconds(1));
        ASSERT_TRUE(waitUntil([&] { return updates.kind() == cinderly::AppUpdates::Kind::available; }));
        fixture.settle();
        EXPECT_TRUE(button.isEnabled());
        EXPECT_EQ(fixture.item(QStringLiteral("availableTitle"))->property("text"), QStringLiteral("Cinderly 2.1 is available."));
        // The title names the new release in both rows, but the link and the note about the
        // download appear only with a page to go to.
        const bool linked = !row.page.isEmpty();
        EXPECT_EQ(fixture.item(QStringLiteral("updateLink"))->isVisible(), linked);
        EXPECT_EQ(fixture.item(QStringLiteral("updateNote"))->isVisible(), linked);
        if (!linked)
            continue;

        // Records the addresses opened from here on. Comparing the whole list shows that the click
        // opened the row's page once and nothing else.
        testsupport::RecordingBrowser browser;
        fixture.view.click(*fixture.item(QStringLiteral("updateLink")));
        EXPECT_EQ(browser.opened, QList<QUrl>{row.page});
    }
}

} // namespace
} // namespace mainwindowtest
