// The main window's root view over the application model: welcome or workspace by the account's
// state, the welcome view's sign-in block, its lines and support button, and the window's sheets.

#include "MainWindowFixture.h"

#include "../../TesselAccount/AccountTestSupport.h"

#include "Cinderly/App/AppSettings.h"
#include "Cinderly/App/AppUpdates.h"
#include "Cinderly/FleetStore/FleetStore.h"

#include "CinderlyModels/Presentation/SupportRequests.h"

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/InMemoryAccountStore.h"

#include "TestSupport/RecordingBrowser.h"
#include "ViewTestSupport/FocusWalk.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

namespace mainwindowtest {
namespace {

using apptest::waitUntil;

// The size gives the wide layout. Tests that load another view alone, or that vary the width,
// write their own source text instead.
const QString rootView = QStringLiteral("RootView { width: 1180; height: 780 }");

// Names the view that rootContent currently holds in its item property. With no such item, or with
// nothing in it yet, the answer is an empty string and not a crash, so the function can be polled
// from waitUntil while the content changes.
QString contentName(ViewFixture &fixture)
{
    const QQuickItem *content = fixture.item(QStringLiteral("rootContent"));
    const QQuickItem *shown = content ? qvariant_cast<QQuickItem *>(content->property("item")) : nullptr;
    return shown ? shown->objectName() : QString();
}

TEST(RootView, ShowsTheWelcomeUntilAnAccountIsStoredAndKeepsTheWorkspaceWhenTheSessionExpires)
{
    struct Row
    {
        // stored decides whether the fixture starts with an account. expired is used together with
        // stored and swaps in another account store.
        const char *name;
        bool stored;
        bool expired;
        const char *shown;
    };
    const Row rows[] = {
        {"nobody signed in", false, false, "welcomeView"},
        {"signed in", true, false, "mainView"},
        {"session expired", true, true, "mainView"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Every row gets a fresh fixture, so no account or loaded view carries over from the row
        // before.
        ViewFixture fixture({.storedAccount = row.stored});
        // The store is swapped before the view loads and before start(), because the start has to
        // find this account. It carries the harness's own account ID.
        if (row.expired) {
            fixture.harness.accountStore = std::make_shared<tessel::InMemoryAccountStore>(
                tessel::StoredAccount{fixture.harness.accountID, QString(), QStringLiteral("dev.ada"), {}, {}});
        }
        ASSERT_TRUE(fixture.load(rootView)) << fixture.view.lastErrors().toStdString();
        // Before the first start there is no account model: the welcome view without sign-in.
        EXPECT_EQ(contentName(fixture), QStringLiteral("welcomeView"));
        // The block exists and is merely hidden at this point, which is why the item can be used
        // without a null check.
        EXPECT_FALSE(fixture.item(QStringLiteral("signInBlock"))->isVisible());

        fixture.model().start();
        // The account model need not be there when start() returns, so it is waited for. The later
        // account() call in this row relies on that.
        ASSERT_TRUE(waitUntil([&] { return fixture.model().account() != nullptr; }));
        // The view is welcomeView before the start in every row, so the two stored rows must see
        // it change to mainView. The first row already matches and passes on the first look.
        EXPECT_TRUE(waitUntil([&] { return contentName(fixture) == QLatin1String(row.shown); }));
        // By its view alone this row looks the same as the signed-in one. This check shows that
        // the session really had expired while the workspace was showing.
        if (row.expired) {
            EXPECT_TRUE(fixture.model().account()->sessionExpired());
        }
    }
}

TEST(WelcomeView, ReportsAFailedSignInAndAnUnreachableNetworkEachByItsOwnLine)
{
    struct Row
    {
        // The two flags are independent, and the four rows cover all their combinations: neither
        // line, either one alone, and both together.
        const char *name;
        bool notice;
        bool online;
    };
    const Row rows[] = {{"nothing to say", false, true}, {"failed", true, true}, {"offline", false, false}, {"both", true, false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Made first, so that it outlives the view that shows it. Watching a network that never
        // reports a usable path is being offline.
        accounttest::AccountHarness accounts;
        // Connectivity is monitored just in the offline rows. An online row watches nothing, so no
        // report can make its account count as offline.
        tessel::AccountModel &account = accounts.make({.monitorsConnectivity = !row.online});
        ViewFixture fixture({.storedAccount = false});
        if (row.notice)
            account.setNotice(tessel::AccountModel::Notice{QStringLiteral("Sign In Failed"), QStringLiteral("The service said no.")});
        QQuickItem *welcome = fixture.load(QStringLiteral("WelcomeView { width: 1180; height: 780 }"));
        ASSERT_TRUE(welcome) << fixture.view.lastErrors().toStdString();
        // The account is handed to the view directly, as a QObject pointer in a variant, so the
        // application model need not start for the block to show. The settle() that follows lets
        // bindings and layout catch up before any position is read.
        welcome->setProperty("previewAccount", QVariant::fromValue(static_cast<QObject *>(&account)));
        fixture.settle();

        // The block and its control stand on the window's centre line, with or without its lines.
        const qreal centre = fixture.view.window().width() / 2.0;
        for (const char *name : {"signInBlock", "signInWithApple"}) {
            QQuickItem *shown = fixture.item(QLatin1String(name));
            ASSERT_TRUE(shown && shown->isVisible()) << name;
            // Half the item's width is added in its own coordinates and then mapped, which gives
            // its middle in the scene. One pixel of tolerance covers widths that do not halve
            // evenly.
            EXPECT_NEAR(shown->mapToScene({shown->width() / 2, 0}).x(), centre, 1.0) << name;
        }
        QQuickItem *failed = fixture.item(QStringLiteral("signInFailed"));
        QQuickItem *offline = fixture.item(QStringLiteral("signInOffline"));
        // Both lines are present in every row and differ in visibility, so a row with nothing to
        // say proves that they are hidden, not absent.
        EXPECT_EQ(failed->isVisible(), row.notice);
        EXPECT_EQ(offline->isVisible(), !row.online);
        // The notice's own words are never shown; the failure line comes first.
        EXPECT_EQ(failed->property("text").toString(), QStringLiteral("Sign in didn't finish. Nothing changed. Try again."));
        if (row.notice && !row.online) {
            // Scene y grows downwards, so the smaller value is the line higher up.
            EXPECT_LT(failed->mapToScene({0, 0}).y(), offline->mapToScene({0, 0}).y());
        }
    }
}

// The browser's page is where the sign-in goes on: the view says so under its disabled button,
// with a Cancel, and the centred column keeps its place as the wait begins and ends, also when the
// wait clears the line of a sign-in that failed before.
TEST(WelcomeView, WhileTheBrowserShowsThePageItSaysSoAndNothingMoves)
{
    // The second round starts with the failure line on show. Its removal when the wait begins is
    // the change most likely to shift a centred column.
    for (const bool failedBefore : {false, true}) {
        SCOPED_TRACE(failedBefore ? "after a failed sign-in" : "a first sign-in");
        accounttest::AccountHarness accounts;
        tessel::AccountModel &account = accounts.make();
        if (failedBefore)
            account.setNotice(tessel::AccountModel::Notice{QStringLiteral("Sign In Failed"), QStringLiteral("No.")});
        ViewFixture fixture({.storedAccount = false});
        QQuickItem *welcome = fixture.load(QStringLiteral("WelcomeView { width: 1180; height: 780 }"));
        ASSERT_TRUE(welcome) << fixture.view.lastErrors().toStdString();
        welcome->setProperty("previewAccount", QVariant::fromValue(static_cast<QObject *>(&account)));
        fixture.settle();
        // Held by reference through the whole round, so the view has to disable and enable this
        // same button. Making a new one would leave the reference dangling.
        QQuickItem &signIn = *fixture.item(QStringLiteral("signInWithApple"));
        // Returns the scene y of three items as one list. The lists are later compared for exact
        // equality, so a shift of any one item, even by part of a pixel, fails the test.
        const auto places = [&] {
            QList<qreal> ys;
            for (const char *name : {"welcomeTitle", "signInWithApple", "support.open"})
                ys.append(fixture.item(QLatin1String(name))->mapToScene({0, 0}).y());
            return ys;
        };
        // Measured before the click. In the second round this is the layout with the failure line
        // still in it.
        const QList<qreal> before = places();
        QQuickItem *line = fixture.item(QStringLiteral("continueInBrowser"));
        QQuickItem *cancel = fixture.item(QStringLiteral("cancelBrowserSignIn"));
        ASSERT_TRUE(line && cancel);
        EXPECT_FALSE(line->isVisible());
        EXPECT_FALSE(cancel->isVisible());

        // It has to exist before the click, since it catches the page that the sign-in opens. It
        // is made anew in each round, so the count of opened pages starts from zero.
        testsupport::RecordingBrowser browser(QStringLiteral("http"));
        fixture.view.click(signIn);
        // The click starts work that reaches the browser step later. Looking at the line or the
        // button before that would test the state before the wait.
        ASSERT_TRUE(waitUntil([&] { return account.awaitsBrowser(); }));
        fixture.settle();
        EXPECT_EQ(browser.opened.size(), 1);
        ASSERT_TRUE(line->isVisible());
        EXPECT_EQ(line->property("text").toString(), QStringLiteral("Continue in your browser to finish signing in."));
        // Plain text means that the line is drawn as it stands, with nothing in it read as markup.
        EXPECT_EQ(line->property("textFormat").toInt(), int(Qt::PlainText));
        // A disabled item takes no clicks, so a second sign-in cannot be started from here while
        // the first one waits. Cancel is the way out that the test takes.
        EXPECT_FALSE(signIn.isEnabled());
        EXPECT_FALSE(fixture.item(QStringLiteral("signInFailed"))->isVisible());
        // The button's bottom edge is mapped and compared with the line's top edge, so the line
        // lies wholly below the button and does not overlap it.
        EXPECT_GT(line->mapToScene({0, 0}).y(), signIn.mapToScene({0, signIn.height()}).y());
        EXPECT_EQ(places(), before);

        fixture.view.click(*cancel);
        // Cancelling ends the wait, but not necessarily within the click, so the account is polled
        // until it is idle and the view is then settled.
        ASSERT_TRUE(waitUntil([&] { return !account.isBusy(); }));
        fixture.settle();
        EXPECT_FALSE(line->isVisible());
        EXPECT_TRUE(signIn.isEnabled());
        EXPECT_EQ(places(), before);
    }
}

TEST(WelcomeView, SupportOpensTheSupportWindow)
{
    ViewFixture fixture({.storedAccount = false});
    ASSERT_TRUE(fixture.load(rootView)) << fixture.view.lastErrors().toStdString();
    // Checked first, so that finding the window afterwards proves the click opened it. The model
    // has not been started here, so support is within reach before there is an account model.
    ASSERT_FALSE(fixture.windows->window(QStringLiteral("support")));
    fixture.view.click(*fixture.item(QStringLiteral("support.open")));
    EXPECT_TRUE(fixture.windows->window(QStringLiteral("support")));
}

TEST(RootView, TheFirstRunFlowOpensByItselfAndClosingItInAnyWayRecordsSetUp)
{
    ViewFixture fixture;
    ASSERT_TRUE(fixture.load(rootView)) << fixture.view.lastErrors().toStdString();
    ASSERT_TRUE(fixture.harness.startAndLoad());
    // Nothing in the test asks for the flow. Loading an account that still needs its first run is
    // enough to open the sheet.
    ASSERT_TRUE(waitUntil([&] { return fixture.isOpen(QStringLiteral("setupSheet")); }));
    EXPECT_EQ(fixture.object(QStringLiteral("setupFlow"))->property("entry"), QStringLiteral("firstRun"));

    // Escape, with no smoker added.
    QTest::keyClick(&fixture.view.window(), Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !fixture.isOpen(QStringLiteral("setupSheet")); }));
    // Leaving with Escape counts as set up, just as finishing would. Without this record
    // needsFirstRun() would stay true and the flow would have reason to open again.
    EXPECT_TRUE(fixture.model().settings()->hasCompletedSetup());
    EXPECT_FALSE(fixture.model().needsFirstRun());

    // A flow asked for later still opens, and its own close ends it the same way.
    fixture.model().setPresentedSetupText(QStringLiteral("addSmoker"));
    ASSERT_TRUE(waitUntil([&] { return fixture.isOpen(QStringLiteral("setupSheet")); }));
    EXPECT_EQ(fixture.object(QStringLiteral("setupFlow"))->property("entry"), QStringLiteral("addSmoker"));
    fixture.view.click(*fixture.item(QStringLiteral("setupCancel")));
    EXPECT_TRUE(waitUntil([&] { return !fixture.isOpen(QStringLiteral("setupSheet")); }));
    // Closing the sheet also withdraws the request from the model, so the text set above does not
    // linger.
    EXPECT_EQ(fixture.model().presentedSetupText(), QString());
}

TEST(RootView, TheUpdateSheetAndTheDeletedAccountNoticeTakeTurns)
{
    ViewFixture fixture({.storedAccount = false});
    ASSERT_TRUE(fixture.load(rootView)) << fixture.view.lastErrors().toStdString();
    cinderly::AppModel &model = fixture.model();
    // Both are asked for before either can open, so the test depends on the view's order of
    // precedence and not on which request came first to the screen.
    model.updates()->setShowsSheet(true);
    model.setAccountDeletedNotice(true);
    ASSERT_TRUE(waitUntil([&] { return fixture.isOpen(QStringLiteral("updateSheet")); }));
    EXPECT_EQ(fixture.object(QStringLiteral("updateSheet"))->property("title"), QStringLiteral("Cinderly Updates"));
    // The notice's flag is already true here. The notice waits because the update sheet is open,
    // not because nobody asked for it.
    EXPECT_FALSE(fixture.isOpen(QStringLiteral("accountDeletedNotice")));

    fixture.view.click(*fixture.item(QStringLiteral("closeUpdates")));
    // Nothing is set again between the two: closing the first sheet is what lets the waiting
    // notice open. The close also has to clear showsSheet, checked next.
    EXPECT_TRUE(waitUntil([&] { return fixture.isOpen(QStringLiteral("accountDeletedNotice")); }));
    EXPECT_FALSE(model.updates()->showsSheet());
    EXPECT_EQ(fixture.object(QStringLiteral("accountDeletedNotice"))->property("title"),
              QStringLiteral("Your Cinderly account was deleted."));

    fixture.view.click(*fixture.item(QStringLiteral("accountDeletedOK")));
    EXPECT_TRUE(waitUntil([&] { return !fixture.isOpen(QStringLiteral("accountDeletedNotice")); }));
    EXPECT_FALSE(model.accountDeletedNotice());
}

TEST(RootView, TheToastStandsAtTheBottomAndTheAlertAtTheTopBothAtOnce)
{
    struct Row
    {
        const char *name;
        cinderly::AlertLevel level;
        // The object name of the banner expected for the level. Time-sensitive has one of its own,
        // while active and passive share the other.
        const char *banner;
    };
    const Row rows[] = {{"time-sensitive", cinderly::AlertLevel::timeSensitive, "alertAlarmBanner"},
                        {"active", cinderly::AlertLevel::active, "alertNoticeBanner"},
                        {"passive", cinderly::AlertLevel::passive, "alertNoticeBanner"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ViewFixture fixture;
        ASSERT_TRUE(fixture.harness.startAndLoad());
        ASSERT_TRUE(fixture.load(rootView)) << fixture.view.lastErrors().toStdString();
        // The reference needs a store to exist, so startAndLoad() has to come before this line.
        cinderly::FleetStore &store = *fixture.model().store();
        store.setToast(cinderly::FleetStore::Toast{QStringLiteral("toast-1"), QStringLiteral("Note saved"),
                                                   QStringLiteral("checkmark.circle"), std::nullopt});
        cinderly::ActiveAlert alert;
        alert.id = QStringLiteral("alert-1");
        alert.title = QStringLiteral("Probe 1 reached 203°");
        alert.body = QStringLiteral("Brisket is ready to rest.");
        alert.level = row.level;
        alert.symbol = QStringLiteral("thermometer");
        store.setPresentedAlert(alert);

        QQuickItem *toast = fixture.item(QStringLiteral("toastSlot"));
        QQuickItem *banner = fixture.item(QStringLiteral("alertSlot"));
        // Visibility is true from the start of a fade, so opacity is awaited as well. Both slots
        // must reach 1 together, which shows that neither message replaces the other.
        ASSERT_TRUE(waitUntil([&] { return toast->isVisible() && banner->isVisible() && toast->opacity() == 1 && banner->opacity() == 1; }));
        EXPECT_EQ(fixture.object(QStringLiteral("toastText"))->property("text").toString(), QStringLiteral("Note saved"));
        EXPECT_TRUE(fixture.item(QLatin1String(row.banner))->isVisible());
        const double height = fixture.view.window().height();
        // For a window 780 high, the banner's top must lie above 195 and the toast's top below
        // 585.
        EXPECT_LT(banner->mapToScene({0, 0}).y(), height / 4);
        EXPECT_GT(toast->mapToScene({0, 0}).y(), height * 3 / 4);

        // Close on either banner clears the store's alert; the banner leaves.
        if (row.level == cinderly::AlertLevel::timeSensitive) {
            QMetaObject::invokeMethod(fixture.item(QLatin1String(row.banner)), "closeRequested");
        } else {
            QMetaObject::invokeMethod(fixture.item(QLatin1String(row.banner)), "actionTriggered");
        }
        // The signal is raised by a direct call, so the store is expected to be empty at once. The
        // banner itself takes time to fade, and that is why the next line waits.
        EXPECT_FALSE(store.presentedAlert().has_value());
        EXPECT_TRUE(waitUntil([&] { return !banner->isVisible(); }));
        EXPECT_TRUE(toast->isVisible());
    }
}

// A target reached, presented as the alarm.
void presentAlarm(ViewFixture &fixture)
{
    cinderly::ActiveAlert alert;
    alert.id = QStringLiteral("alert-1");
    alert.title = QStringLiteral("Pork butt reached 203°F");
    alert.level = cinderly::AlertLevel::timeSensitive;
    alert.symbol = QStringLiteral("thermometer");
    // The store is used without a check, so a test calls this after startAndLoad().
    fixture.model().store()->setPresentedAlert(alert);
}

// The banner takes a room of its own below the header, in a wide window and in a narrow one, whose
// section bar is along the bottom: the page starts below it, so it covers none of the page's
// controls nor the header's, and the page moves back up once it has gone.
TEST(RootView, TheAlertBannerTakesItsOwnRoomBelowTheHeader)
{
    const struct
    {
        const char *name;
        int width;
    } rows[] = {{"wide", 1180}, {"narrow", 640}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ViewFixture fixture;
        ASSERT_TRUE(fixture.harness.startAndLoad());
        ASSERT_TRUE(fixture.load(QStringLiteral("RootView { width: %1; height: 780 }").arg(row.width)))
            << fixture.view.lastErrors().toStdString();
        const QQuickItem *header = fixture.item(QStringLiteral("workspaceHeader"));
        const QQuickItem *stack = fixture.item(QStringLiteral("navigationStack"));
        ASSERT_TRUE(header && stack);
        // Header, page and banner have different parents. Mapping each whole box to the scene lets
        // their edges be compared with one another.
        const auto sceneRect = [](const QQuickItem &item) { return item.mapRectToScene(QRectF(0, 0, item.width(), item.height())); };
        // Kept for the end of the row, where the page has to return to exactly this place. Without
        // a banner the page begins right at the header's bottom edge.
        const qreal pageTop = sceneRect(*stack).top();
        EXPECT_EQ(pageTop, sceneRect(*header).bottom());

        presentAlarm(fixture);
        QQuickItem *banner = fixture.item(QStringLiteral("alertSlot"));
        // The fade and the page's move need not end together, so both are awaited. Settling inside
        // the poll lets the layout advance between two looks.
        ASSERT_TRUE(waitUntil([&] {
            fixture.settle();
            return banner->isVisible() && banner->opacity() == 1 && sceneRect(*stack).top() > sceneRect(*banner).bottom();
        }));
        const QRectF shown = sceneRect(*banner);
        EXPECT_GE(shown.top(), sceneRect(*header).bottom());
        // With a header that ends at 56, for example, the banner may begin anywhere from 56 to 72.
        EXPECT_LE(shown.top(), sceneRect(*header).bottom() + 16) << "just below it";
        // The same limit holds in both windows, so the wide one must not stretch the banner across
        // its 1180.
        EXPECT_LE(shown.width(), 600) << "its width stays";
        // The search covers the whole window, header included. The banner's own controls lie
        // inside its box by design and are passed over.
        for (QQuickItem *control : viewtest::pointerControls(*fixture.view.window().contentItem())) {
            if (banner->isAncestorOf(control))
                continue;
            // Boxes that merely share an edge do not count as intersecting, so a control may sit
            // directly against the banner.
            EXPECT_FALSE(viewtest::shownRect(*control).intersects(shown)) << viewtest::describe(*control).toStdString();
        }

        fixture.model().store()->clearPresentedAlert();
        EXPECT_TRUE(waitUntil([&] {
            fixture.settle();
            return !banner->isVisible() && sceneRect(*stack).top() == pageTop;
        }));
    }
}

// A sheet's dim lies over the banner as over the rest of the window.
TEST(RootView, ASheetDimsTheAlertBanner)
{
    ViewFixture fixture;
    // A smoker of the account's: the first run's flow stays shut.
    fixture.harness.addSmoker(QStringLiteral("Backyard"), false);
    // The smoker is added ahead of the load, so the account has one by the time the need for a
    // first run is decided. An open setup sheet would dim the banner too early.
    ASSERT_TRUE(fixture.harness.startAndLoad());
    ASSERT_TRUE(fixture.load(rootView)) << fixture.view.lastErrors().toStdString();
    presentAlarm(fixture);
    QQuickItem *banner = fixture.item(QStringLiteral("alertAlarmBanner"));
    ASSERT_TRUE(banner);
    // The slot is what fades, so its opacity is read and not the banner's. A grab taken in
    // mid-fade would give a mixed colour as the undimmed one.
    ASSERT_TRUE(waitUntil([&] { return banner->isVisible() && fixture.item(QStringLiteral("alertSlot"))->opacity() == 1; }));
    // The banner's own fill, beside its text.
    const QPointF sample(banner->width() - 8, banner->height() / 2);
    // Worked out once and used for both grabs, so that the same pixel is compared. For a banner of
    // 600 by 60 the sample is its point 592, 30.
    const QPoint at = viewtest::windowPoint(*banner, sample);
    const QColor undimmed = fixture.view.grab().pixelColor(at);

    fixture.model().updates()->setShowsSheet(true);
    QObject *sheet = fixture.object(QStringLiteral("updateSheet"));
    // A popup reports opened after its enter transition has ended, so by then the dim has reached
    // its full strength.
    ASSERT_TRUE(waitUntil([&] { return sheet->property("opened").toBool(); }));
    const QQuickItem *sheetItem = qobject_cast<QQuickItem *>(sheet->property("contentItem").value<QObject *>());
    ASSERT_TRUE(sheetItem);
    // The content's parent is the popup's own item, which includes padding and background. If the
    // sample lay under it, the second grab would read the sheet's colour and not the dimmed
    // banner.
    ASSERT_FALSE(sheetItem->parentItem()->mapRectToScene(QRectF(0, 0, sheetItem->parentItem()->width(),
                                                                   sheetItem->parentItem()->height())).contains(at))
        << "the sample lies beside the sheet";
    const QColor dimmed = fixture.view.grab().pixelColor(at);
    EXPECT_LT(dimmed.lightness(), undimmed.lightness()) << dimmed.name().toStdString() << " " << undimmed.name().toStdString();
}

TEST(SupportScreen, ShowsProgressUntilTheSupportModelExistsThenOpensPendingTicketsAsTheyChange)
{
    ViewFixture fixture;
    ASSERT_TRUE(fixture.load(QStringLiteral("SupportScreen { width: 720; height: 760 }"))) << fixture.view.lastErrors().toStdString();
    EXPECT_TRUE(fixture.item(QStringLiteral("supportProgress"))->isVisible());
    QObject *opener = fixture.object(QStringLiteral("supportTicketOpener"));
    // The opener counts how often its tasks start. Without a support model there is nothing for
    // them to work with, and none has started.
    EXPECT_EQ(opener->property("starts").toInt(), 0);

    ASSERT_TRUE(fixture.harness.startAndLoad());
    // The support model may come later than the load, so it is awaited on its own.
    ASSERT_TRUE(waitUntil([&] { return fixture.model().madeSupport() != nullptr; }));
    fixture.settle();
    EXPECT_FALSE(fixture.item(QStringLiteral("supportProgress"))->isVisible());
    EXPECT_TRUE(waitUntil([&] { return fixture.item(QStringLiteral("supportView")) != nullptr; }));
    // Shown: one task for each key.
    const int shown = opener->property("starts").toInt();
    // The number is kept as the base for the last check, which looks for one more start and not
    // for a fixed total.
    EXPECT_EQ(shown, 2);

    // A notification leaves a ticket pending while the window is open: its task starts again.
    fixture.model().supportRequests()->setPendingTicketID(QStringLiteral("6f1c2a4e-8d3b-4c5e-9a7f-1b2c3d4e5f60"));
    // The count goes from 2 to 3. It is read straight after the setter, so the restart has to
    // follow from the change itself, and just one task may restart.
    EXPECT_EQ(opener->property("starts").toInt(), shown + 1);
}

} // namespace
} // namespace mainwindowtest
