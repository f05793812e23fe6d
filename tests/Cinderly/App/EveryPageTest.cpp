// Every page of the main window as a keyboard user meets it, in the application as it runs against
// both development services: with an alert in the banner, no control of the page lies under the
// banner, Tab shows a whole ring at every stop, and every control a pointer reaches is a stop.

#include "AppFixture.h"

#include "Cinderly/App/CinderlyApplication.h"
#include "Cinderly/App/WindowRegistry.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Cinderly/SmokesArea.h"

#include "../../CinderlyAPI/Support/LongRecording.h"

#include "ViewTestSupport/FocusWalk.h"
#include "ViewTestSupport/ViewHarness.h"

#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace std::chrono_literals;

namespace apptest {
namespace {

using Tab = cinderly::AppModel::AppTab;

// Runs the application in this process against seeded development services and drives its main
// window through WindowUser. SetUp fills the services before launch and returns once the store has
// loaded and the main view is shown, so a test starts with the data in place. The IDs that seed()
// keeps are how the tests open the right smoke and device card later.
class EveryPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Rendering and style are chosen before any window exists, and the services are seeded
        // before the application starts, so that its first load already finds the smokes.
        viewtest::useSoftwareRendererAndStyle();
        seed();
        cinderly::CinderlyApplication::Options options;
        options.model = harness.environment();
        // seed() dates everything back from the current time, so the application has to read the
        // present date too. With another date, a smoke begun 90 minutes ago would show a different
        // age.
        options.model.now = [] { return cinderly::currentDate(); };
        options.trayIcon = false;
        application = std::make_unique<cinderly::CinderlyApplication>(std::move(options));
        cinderly::WindowRegistry &windows = application->windows();
        windows.setContent(QStringLiteral("main"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/MainWindow/RootView.qml")));
        windows.setContent(QStringLiteral("settings"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/Settings/SettingsWindowContent.qml")));
        windows.setContent(QStringLiteral("smoke"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/SmokeDetail/SmokeDetailView.qml")));
        // The contents are registered before this call, since launching is what brings up the main
        // window looked up on the next line. That pointer is not owned here and is of use only
        // while the application lives.
        application->launch({});
        window = application->windows().window(QStringLiteral("main"));
        ASSERT_TRUE(window);
        user = std::make_unique<WindowUser>(*window);
        // From here on store() may dereference the model's store. A fatal failure in SetUp makes
        // GoogleTest skip the test body but still run TearDown, which copes because resetting an
        // empty unique_ptr does nothing.
        ASSERT_TRUE(waitUntil([&] { return model().store() && model().store()->hasLoaded(); }, 15s));
        ASSERT_TRUE(user->await(QStringLiteral("mainView")));
    }

    void TearDown() override
    {
        // The user was built on the application's window, so it goes before the application does.
        user.reset();
        application.reset();
    }

    cinderly::AppModel &model() { return application->model(); }
    // Valid only after SetUp has seen the store loaded; there is no null check.
    cinderly::FleetStore &store() { return *model().store(); }

    // A smoke in progress on a recording smoker, with a note; two finished ones with their
    // recordings; one planned.
    void seed()
    {
        auto &smokes = harness.cinderly.area<devservices::SmokesArea>();
        auto &cooks = harness.cinderly.area<devservices::CooksArea>();
        const cinderly::models::Timestamp now = cinderly::models::Timestamp::now();
        // The device ID is derived from the smoker's, so the test can name the card as
        // "deviceCard-device-" followed by smokerID. Change the prefix here and that click no
        // longer finds its card.
        const auto device = [](const QString &smokerID, const QString &cookID, cinderly::models::DeviceState state) {
            cinderly::models::SmokeDevice device;
            device.id = QStringLiteral("device-") + smokerID;
            device.kind = cinderly::models::DeviceKind::smoker;
            device.name = QStringLiteral("Backyard");
            device.kindLabel = QStringLiteral("Smoker");
            device.smokerId = smokerID;
            device.cookId = cookID;
            device.state = state;
            return device;
        };

        // A simulated grill, whose setpoint the live page sets.
        const QString backyardID = harness.cinderly.area<devservices::SimulatorsArea>().addSimulator(
            harness.accountID, QStringLiteral("Backyard"), cinderly::models::SmokerSimulation(true, 225, 40, 225, 2, 1));
        // This is a reference into the service's own storage, so the assignments below change what
        // the service will report. They are finished before the loop further down adds more cooks.
        devservices::CooksArea::StoredCook &live = *cooks.startCook(harness.accountID, backyardID, QStringLiteral("Pork butt"));
        live.cook.startedAt = now.advanced(-60min);
        // The readings are generated from the start time set just above, so the two lines must
        // stay in this order. The last reading then supplies lastReadingAt, which needs the
        // recording not to be empty.
        live.readings = apitest::longRecording(live.cook.startedAt, 1, 2, 30);
        live.cook.state = cinderly::models::CookState::live;
        live.cook.lastReadingAt = live.readings.back().receivedAt;
        auto &inProgress = smokes.addSmoke(harness.accountID, QStringLiteral("Pork butt"));
        // The smoke begins 90 minutes ago and its recording 60 minutes ago, so the page has half
        // an hour of smoke before the first reading. The first phase is moved to the same moment
        // as the anchor to keep the two in agreement.
        inProgress.smoke.anchorAt = now.advanced(-90min);
        inProgress.phases.front().startedAt = now.advanced(-90min);
        // The cook ID on the device is what ties the recording to this smoke.
        inProgress.smoke.devices.push_back(device(backyardID, live.cook.id, cinderly::models::DeviceState::recording));
        cinderly::models::SmokeEntry note;
        note.id = QStringLiteral("entry-1");
        note.smokeId = inProgress.smoke.id;
        note.text = QStringLiteral("Wood chunks in");
        note.at = now.advanced(-60min);
        inProgress.entries.push_back(note);
        inProgressID = inProgress.smoke.id;
        smokerID = backyardID;

        for (const int daysAgo : {2, 5}) {
            const cinderly::models::Smoker &smoker = harness.addSmoker(QStringLiteral("Patio %1").arg(daysAgo), true);
            // Both dereferences count on addSmoker having given this smoker an active cook, as the
            // argument true asks.
            devservices::CooksArea::StoredCook &recorded = *cooks.find(harness.accountID, *smoker.activeCookId);
            recorded.cook.startedAt = now.advanced(-std::chrono::hours(24 * daysAgo));
            recorded.readings = apitest::longRecording(recorded.cook.startedAt, 3, 1, 60);
            // The ID is copied before the cook is stopped, and the recording is not touched
            // through the reference afterwards. The device added below is marked stopped to match.
            const QString cookID = recorded.cook.id;
            cooks.stopCook(harness.accountID, cookID);
            auto &past = smokes.addSmoke(harness.accountID, QStringLiteral("Ribs %1").arg(daysAgo));
            past.smoke.anchorAt = now.advanced(-std::chrono::hours(24 * daysAgo));
            past.phases.front().startedAt = past.smoke.anchorAt;
            // Each finished smoke lasts three hours: for 2 days ago it starts 48 hours back and
            // ends 24 * 2 - 3 = 45 hours back; for 5 days ago, 120 and 117.
            past.finishedAt = now.advanced(-std::chrono::hours(24 * daysAgo - 3));
            past.smoke.devices.push_back(device(smoker.id, cookID, cinderly::models::DeviceState::stopped));
            pastIDs.append(past.smoke.id);
        }
        smokes.addSmoke(harness.accountID, QStringLiteral("Brisket"));
    }

    // An alert in the banner, new each time.
    void showAlert()
    {
        cinderly::ActiveAlert alert;
        // The counter gives alert-1 for the first width and alert-2 for the second, so the store
        // gets a distinct alert each time.
        alert.id = QStringLiteral("alert-%1").arg(++alerts);
        alert.kind = QStringLiteral("probe-target-reached");
        alert.title = QStringLiteral("Pork butt (probe 1) reached 203°F");
        alert.body = QStringLiteral("Backyard. Pork butt is at 204°F.");
        alert.level = cinderly::AlertLevel::timeSensitive;
        alert.symbol = QStringLiteral("target");
        // The alert is handed straight to the store, without going through the service.
        store().receive(alert);
        QQuickItem *banner = user->item(QStringLiteral("alertSlot"));
        ASSERT_TRUE(banner);
        // Waiting for full opacity keeps the banner from being measured while it is still fading
        // in. A failed assertion in this helper returns from the helper only, not from the test.
        ASSERT_TRUE(user->waitFor([&] { return banner->isVisible() && banner->opacity() == 1; }));
    }

    // Whether a stack of the window still moves its pages.
    static bool stacksMove(const QQuickItem &item)
    {
        // The stack is recognised by its class name, which needs no private Qt header; its busy
        // property is true while a transition runs. The search goes down the whole tree of visual
        // children, so nested stacks count too.
        if (item.inherits("QQuickStackView") && item.property("busy").toBool())
            return true;
        const QList<QQuickItem *> children = item.childItems();
        return std::any_of(children.cbegin(), children.cend(), [](const QQuickItem *child) { return stacksMove(*child); });
    }
    bool stacksMove() const { return stacksMove(*window->contentItem()); }

    // The faults a keyboard user meets on the page shown now.
    QStringList faultsOf(const QString &page)
    {
        QStringList faults;
        // During a transition controls are not yet where they will rest, so rectangles taken then
        // would mean nothing. A stack that never settles is returned as a fault of this page, and
        // the tour goes on.
        if (!user->waitFor([&] { return !stacksMove(); }))
            return {page + QStringLiteral(": a stack never came to rest")};
        QQuickItem *banner = user->item(QStringLiteral("alertSlot"));
        // Without a banner the rectangle is null and intersects nothing, so the overlap check
        // passes and the Tab walk still runs.
        const QRectF bannerRect = banner ? viewtest::shownRect(*banner) : QRectF();
        for (QQuickItem *control : viewtest::pointerControls(*window->contentItem())) {
            // A sheet and its dim lie over the banner.
            if ((banner && (banner == control || banner->isAncestorOf(control))) || viewtest::inPopup(*control))
                continue;
            // Only a shared area counts: a banner ending at y = 60 and a control starting at y =
            // 60 touch without a fault, while a control starting at 59 gives one.
            if (viewtest::shownRect(*control).intersects(bannerRect))
                faults.append(page + QStringLiteral(": the banner lies over ") + viewtest::describe(*control));
        }
        const viewtest::FocusWalk walk = viewtest::walkTabStops(*window);
        for (const QString &fault : walk.faults)
            faults.append(page + QStringLiteral(": ") + fault);
        return faults;
    }

    // Declared first, so it is destroyed last and the services outlast whatever uses them.
    AppHarness harness;
    std::unique_ptr<cinderly::CinderlyApplication> application;
    QQuickWindow *window = nullptr;
    std::unique_ptr<WindowUser> user;
    QString inProgressID;
    QString smokerID;
    // In the order seeded: the smoke of 2 days ago comes first, then that of 5 days ago.
    QStringList pastIDs;
    int alerts = 0;
};

// One application makes the whole tour at both widths, and each step starts from the page the step
// before left open. When adding a page, return to where it was opened from, or the clicks after it
// will miss their targets.
TEST_F(EveryPage, NoControlLiesUnderTheBannerAndTabReachesEveryControlShowingItsRing)
{
    // Page faults are gathered rather than asserted, so one run reports them for all the pages it
    // visited.
    QStringList faults;
    const auto check = [&](const QString &page) { faults += faultsOf(page); };
    // The assertion leaves only this lambda; the caller carries on with its next step.
    const auto back = [&] { ASSERT_TRUE(user->click(QStringLiteral("backButton"))); };
    // Wide; narrow, with the section bar along the bottom and the smoke page in one column.
    for (const int width : {1180, 720}) {
        SCOPED_TRACE(width);
        const bool wide = width > 1000;
        window->resize(width, 780);
        showAlert();
        const QString at = wide ? QStringLiteral("wide ") : QStringLiteral("narrow ");
        // Five of the sections share the library view, so the name, not the awaited view, tells
        // them apart in a fault, as in "narrow past: ...".
        const struct
        {
            const char *name;
            Tab tab;
            const char *shown;
        } sections[] = {{"dashboard", Tab::dashboard, "dashboardView"}, {"smokes", Tab::smokes, "smokeLibraryView"},
                        {"upcoming", Tab::upcoming, "smokeLibraryView"}, {"now", Tab::now, "smokeLibraryView"},
                        {"past", Tab::past, "smokeLibraryView"},         {"search", Tab::search, "smokeLibraryView"},
                        {"settings", Tab::settings, "settingsHome"}};
        for (const auto &section : sections) {
            model().setSelectedTab(section.tab);
            ASSERT_TRUE(user->await(QLatin1String(section.shown))) << section.name;
            check(at + QLatin1String(section.name));
        }

        // Each settings pane, and a smoker's own: laid out alike at both widths.
        const bool panes = wide;
        for (const char *pane : {"account", "devices", "alerts", "quickNotes", "general", "data", "ourApps", "about"}) {
            if (!panes)
                break;
            ASSERT_TRUE(user->reveal(QStringLiteral("card.") + QLatin1String(pane)));
            ASSERT_TRUE(user->click(QStringLiteral("card.") + QLatin1String(pane))) << pane;
            ASSERT_TRUE(user->await(QStringLiteral("settingsBack"))) << pane;
            check(at + QStringLiteral("settings pane ") + QLatin1String(pane));
            if (QLatin1String(pane) == QLatin1String("devices")) {
                ASSERT_TRUE(user->click(QStringLiteral("openSmoker")));
                ASSERT_TRUE(user->await(QStringLiteral("smokerSettings")));
                check(at + QStringLiteral("a smoker's settings"));
                // This goes back from the smoker's settings to the devices pane; the click after
                // the block then leaves the pane for the settings home, as for the other panes.
                ASSERT_TRUE(user->click(QStringLiteral("settingsBack")));
            }
            ASSERT_TRUE(user->click(QStringLiteral("settingsBack")));
            ASSERT_TRUE(user->await(QStringLiteral("settingsHome")));
        }

        // A smoke in progress, its live page and a sheet of each.
        model().openSmoke(inProgressID);
        ASSERT_TRUE(user->await(QStringLiteral("smokeDetailView")));
        check(at + QStringLiteral("smoke page"));
        ASSERT_TRUE(user->click(QStringLiteral("toolbar-addNote")));
        ASSERT_TRUE(user->await(QStringLiteral("noteSheet")));
        check(at + QStringLiteral("note sheet"));
        QTest::keyClick(window, Qt::Key_Escape);
        // The sheet has to be gone before the next click, which is meant for the page beneath it.
        ASSERT_TRUE(user->waitFor([&] { return !user->shown(QStringLiteral("noteSheet")); }));
        ASSERT_TRUE(user->click(QStringLiteral("deviceCard-device-") + smokerID));
        ASSERT_TRUE(user->await(QStringLiteral("deviceLiveView")));
        check(at + QStringLiteral("live page"));
        ASSERT_TRUE(user->click(QStringLiteral("setpointValue")));
        ASSERT_TRUE(user->await(QStringLiteral("setpointSheetValue")));
        check(at + QStringLiteral("setpoint sheet"));
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(user->waitFor([&] { return !user->shown(QStringLiteral("setpointSheet")); }));
        // The first step leaves the live page for the smoke page, the second leaves the smoke
        // page.
        back();
        back();

        // A finished smoke, and the comparison of two.
        model().openSmoke(pastIDs.first());
        ASSERT_TRUE(user->await(QStringLiteral("smokeDetailView")));
        check(at + QStringLiteral("finished smoke page"));
        back();
        model().setSelectedTab(Tab::past);
        ASSERT_TRUE(user->click(QStringLiteral("compareButton")));
        // The cards may arrive after the tab changes, and at(0) and at(1) below need two of them.
        // The seed has two finished smokes to choose.
        ASSERT_TRUE(user->waitFor([&] { return viewtest::shownItems(window->contentItem(), QStringLiteral("smokeCard")).size() >= 2; }));
        const QList<QQuickItem *> cards = viewtest::shownItems(window->contentItem(), QStringLiteral("smokeCard"));
        user->click(*cards.at(0));
        user->click(*cards.at(1));
        ASSERT_TRUE(user->click(QStringLiteral("compareChosen")));
        ASSERT_TRUE(user->await(QStringLiteral("compareView")));
        check(at + QStringLiteral("comparison"));
        ASSERT_TRUE(user->click(QStringLiteral("compareBack")));

        // The new smoke's sheet.
        ASSERT_TRUE(user->click(QStringLiteral("newSmokeButton")));
        ASSERT_TRUE(user->await(QStringLiteral("newSmokeContent")));
        check(at + QStringLiteral("new smoke sheet"));
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(user->waitFor([&] { return !user->shown(QStringLiteral("newSmokeContent")); }));
        // The second width thus begins on the dashboard, as the first did.
        model().setSelectedTab(Tab::dashboard);
    }
    // A navigation step that fails in the test body returns before this point, so the run then
    // shows that failure and not the faults gathered so far.
    for (const QString &fault : faults)
        ADD_FAILURE() << fault.toStdString();
}

// Return, as GNOME and KDE press a focused button with it: the header's home button goes to the
// dashboard, a smoke's card opens its page, and a journal row its note.
TEST_F(EveryPage, ReturnPressesTheFocusedHomeButtonSmokeCardAndJournalRow)
{
    // Keyboard focus belongs to the active window, so the window is activated before any item is
    // given focus.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const auto pressOn = [&](const QString &name) {
        QQuickItem *item = user->await(name);
        ASSERT_TRUE(item) << name.toStdString();
        // With the Tab reason, Qt Quick controls treat the focus as coming from the keyboard, as
        // it would for the user described above.
        item->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Return);
    };

    // Starting from settings makes the home button's effect visible: on the dashboard the check
    // would pass without the press doing anything.
    model().setSelectedTab(Tab::settings);
    ASSERT_TRUE(user->await(QStringLiteral("settingsHome")));
    pressOn(QStringLiteral("appMarkButton"));
    EXPECT_EQ(model().selectedTab(), Tab::dashboard);

    model().setSelectedTab(Tab::now);
    pressOn(QStringLiteral("smokeLibraryView/smokeCard"));
    ASSERT_TRUE(user->await(QStringLiteral("smokeDetailView")));
    // The view alone could belong to another smoke; the ID proves that the card opened its own.
    EXPECT_EQ(user->find(QStringLiteral("smokeDetailView"))->property("smokeID").toString(), inProgressID);

    // The note's row: the phase's row beside it opens nothing.
    QQuickItem *noteRow = nullptr;
    // The rows are looked up anew on each try, as they may appear after the page does. Being
    // enabled is what marks the note's row, and the seed gives this smoke a single note.
    ASSERT_TRUE(user->waitFor([&] {
        for (QQuickItem *row : viewtest::shownItems(window->contentItem(), QStringLiteral("timelineRowBody"))) {
            if (row->isEnabled())
                noteRow = row;
        }
        return noteRow != nullptr;
    }));
    noteRow->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(user->await(QStringLiteral("smokeSheet/noteClose")));
}

} // namespace
} // namespace apptest
