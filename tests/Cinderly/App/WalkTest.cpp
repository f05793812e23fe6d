// The whole road a new user walks through the views of the application as it runs, in this process
// and offscreen, against both development services: from the browser sign-in to the sign-out.

#include "AppFixture.h"
#include "PageBrowser.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/App/CinderlyApplication.h"
#include "Cinderly/App/SaveLocation.h"
#include "Cinderly/App/WindowRegistry.h"
#include "Cinderly/Domain/PendingActionQueue.h"
#include "Cinderly/Domain/SharedSnapshot.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "CinderlyAPI/Outbox/FileJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/FileMarkOutboxStore.h"
#include "CinderlyWidgets/SmokerTimeline.h"
#include "CinderlyWidgets/WidgetTexts.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/ExportsArea.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Cinderly/SmokesArea.h"

#include "ViewTestSupport/ViewHarness.h"

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/SignInCallbackChannel.h"
#include "TesselUI/OpenFiles.h"

#include <QtCore/qdiriterator.h>
#include <QtCore/qscopeguard.h>
#include <QtGui/qdesktopservices.h>
#include <QtGui/qimage.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQuick/qquickwindow.h>

#include <gtest/gtest.h>

namespace apptest {
namespace {

// The road a new user walks, through the views of the running application: the clicks and the
// typing are the user's, the service's readings and confirmations come from its simulated grill,
// and every wait the application would sit out runs on the test clocks.
class Walk : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewtest::useSoftwareRendererAndStyle();
        cinderly::CinderlyApplication::Options options;
        options.model = harness.environment();
        // Smokes, readings and the service's answers meet on the wall clock.
        options.model.now = [] { return cinderly::currentDate(); };
        // The files the application shares with its widget, and its queues, as on a desktop, in a
        // folder of the test's: the walk reads them and finds them gone after signing out.
        qputenv("CINDERLY_SHARED_CONTAINER", QFile::encodeName(container()));
        options.model.live.journalStore = nullptr;
        options.model.live.markStore = nullptr;
        options.model.publisher.write = {};
        options.model.appendPendingAction = {};
        options.model.deletePendingActions = {};
        options.model.removeCachedPhotos = [this] { harness.photos->removeAll(); };
        options.trayIcon = false;
        application = std::make_unique<cinderly::CinderlyApplication>(std::move(options));
        // The program's views, as the program sets them before its launch.
        cinderly::WindowRegistry &windows = application->windows();
        windows.setContent(QStringLiteral("main"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/MainWindow/RootView.qml")));
        windows.setContent(QStringLiteral("support"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/MainWindow/SupportScreen.qml")));
        windows.setContent(QStringLiteral("settings"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/Settings/SettingsWindowContent.qml")));
        windows.setContent(QStringLiteral("smoke"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/SmokeDetail/SmokeDetailView.qml")));
        application->launch({});
        QQuickWindow *main = application->windows().window(QStringLiteral("main"));
        ASSERT_TRUE(main);
        user = std::make_unique<WindowUser>(*main);
    }

    void TearDown() override
    {
        user.reset();
        application.reset();
        qunsetenv("CINDERLY_SHARED_CONTAINER");
    }

    QString container() const { return harness.folder.filePath(QStringLiteral("Container")); }

    cinderly::AppModel &model() { return application->model(); }
    cinderly::FleetStore &store() { return *model().store(); }

    // The grill takes its next reading.
    void nextReading() { harness.serviceClock.advance(devservices::SimulatorsArea::readingInterval); }

    // Moves the application's clock on, tick by tick of its poll loop, until the condition holds.
    bool tickUntil(const std::function<bool()> &condition)
    {
        for (int tick = 0; tick < 8 && !condition(); ++tick) {
            const std::size_t loads = harness.cinderly.received("GET", QStringLiteral("api/v1/smokers")).size();
            harness.clock.advance(std::chrono::seconds(10));
            // A tick that looks at the fleet is awaited before the next, so what it starts has started.
            user->waitFor([&] {
                return condition() || harness.cinderly.received("GET", QStringLiteral("api/v1/smokers")).size() > loads;
            }, std::chrono::milliseconds(300));
        }
        return user->waitFor(condition);
    }

    // The live service follows a recording smoker from its next look at the fleet.
    bool followedLive()
    {
        const auto &sockets = harness.cinderly.area<devservices::LiveSocketArea>();
        const std::size_t before = sockets.resumeQueries().size();
        return tickUntil([&] { return sockets.resumeQueries().size() > before; });
    }

    void signIn();
    void addSimulatedSmoker();
    void startSmokeNow();
    void raiseSetpoint();
    void setProbeTarget();
    void startSecondPhaseUndoAndAgain();
    void writeNotes();
    void menuBarAndWidgetShowTheCook();
    void finishFindAndExport();
    void signOut();

    AppHarness harness{{.storedAccount = false, .liveFeeds = true, .receivedLimit = 100'000}};
    std::unique_ptr<cinderly::CinderlyApplication> application;
    std::unique_ptr<WindowUser> user;
    QString smokerID;
    QString smokeID;
    const QString smokerName = QStringLiteral("Yard Simulator");
};

void Walk::signIn()
{
    ASSERT_TRUE(user->await(QStringLiteral("welcomeView")));
    EXPECT_EQ(user->text(QStringLiteral("welcomeTitle")), QStringLiteral("Cinderly"));
    // The callback reaches the waiting sign-in the way a second start hands it over.
    const QString callbackFolder = harness.folder.filePath(QStringLiteral("runtime"));
    tessel::SignInCallbackChannel channel;
    ASSERT_TRUE(channel.listen(callbackFolder));
    ASSERT_TRUE(waitUntil([&] { return model().account() != nullptr; }));
    QObject::connect(&channel, &tessel::SignInCallbackChannel::received, model().account(),
                     &tessel::AccountModel::handleSignInCallback);
    PageBrowser browser(callbackFolder);
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    ASSERT_TRUE(user->click(QStringLiteral("signInWithApple")));
    const bool signedIn = waitUntil([&] { return model().isSignedIn(); }, std::chrono::seconds(15));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_TRUE(signedIn);
    EXPECT_TRUE(waitUntil([&] { return browser.handedOver; }));
    EXPECT_FALSE(model().account()->account()->accountID.isEmpty());
    // The Tessel service signed this device in with the code its page handed the browser.
    EXPECT_FALSE(harness.tessel.received().empty());
    ASSERT_TRUE(user->await(QStringLiteral("mainView")));
    EXPECT_FALSE(user->shown(QStringLiteral("welcomeView")));
}

void Walk::addSimulatedSmoker()
{
    // Nobody has a smoker yet: the first run's flow opens by itself, on the units, with no Cancel.
    ASSERT_TRUE(user->await(QStringLiteral("unitsStep")));
    EXPECT_FALSE(user->shown(QStringLiteral("setupCancel")));
    ASSERT_TRUE(user->click(QStringLiteral("unitTileF")));
    EXPECT_EQ(model().settings()->unitText(), QStringLiteral("F"));
    ASSERT_TRUE(user->click(QStringLiteral("addSmokerStep/addSimulator")));

    // The simulator path has no naming step: the name is typed in the simulator's own screen.
    ASSERT_TRUE(user->await(QStringLiteral("simulatorView")));
    EXPECT_EQ(user->text(QStringLiteral("saveSimulator")), QStringLiteral("Add Simulated Smoker"));
    EXPECT_EQ(user->text(QStringLiteral("simulatorName")), QStringLiteral("Simulated smoker"));
    ASSERT_TRUE(user->type(QStringLiteral("simulatorName"), QStringLiteral("   ")));
    EXPECT_FALSE(user->item(QStringLiteral("saveSimulator"))->isEnabled());
    ASSERT_TRUE(user->type(QStringLiteral("simulatorName"), smokerName));
    ASSERT_TRUE(user->click(QStringLiteral("saveSimulator")));

    ASSERT_TRUE(user->await(QStringLiteral("alertsStep")));
    const auto created = harness.cinderly.received("POST", QStringLiteral("api/v1/simulators"));
    ASSERT_EQ(created.size(), 1u);
    EXPECT_TRUE(created.front().body.contains(smokerName.toUtf8()));
    const auto &smokers = harness.cinderly.area<devservices::SmokersArea>().smokers();
    ASSERT_EQ(smokers.size(), 1u);
    EXPECT_EQ(smokers.front().smoker.name, smokerName);
    smokerID = smokers.front().smoker.id;
    const devservices::SimulatorsArea::Simulation *simulation =
        harness.cinderly.area<devservices::SimulatorsArea>().find(smokerID);
    ASSERT_TRUE(simulation);
    // The editor's parameters went with it: a running input heading for 225 °F.
    EXPECT_TRUE(simulation->parameters.running);
    EXPECT_EQ(simulation->parameters.setpoint, 225);

    ASSERT_TRUE(user->click(QStringLiteral("notNow")));
    ASSERT_TRUE(user->await(QStringLiteral("readyStep")));
    EXPECT_EQ(user->text(QStringLiteral("readyStep/pageTitle")), smokerName + QStringLiteral(" is ready"));
    EXPECT_EQ(user->text(QStringLiteral("startSmoke")), QStringLiteral("Start a Smoke with ") + smokerName);
    ASSERT_TRUE(user->click(QStringLiteral("readyDone")));

    // The dashboard shows the new smoker's card, not yet recording.
    ASSERT_TRUE(waitUntil([&] { return !user->shown(QStringLiteral("setupFlow")); }));
    EXPECT_TRUE(model().settings()->hasCompletedSetup());
    ASSERT_TRUE(user->await(QStringLiteral("smokerCard-") + smokerID));
    EXPECT_EQ(user->text(QStringLiteral("smokerCard-") + smokerID + QStringLiteral("/smokerName")), smokerName);
    EXPECT_TRUE(user->shown(QStringLiteral("smokerCard-") + smokerID + QStringLiteral("/notRecording")));
}

void Walk::startSmokeNow()
{
    ASSERT_TRUE(user->click(QStringLiteral("newSmokeButton")));
    ASSERT_TRUE(user->await(QStringLiteral("newSmokeContent")));
    ASSERT_TRUE(user->click(QStringLiteral("newSmokeContent/whenPicker/segment0")));
    // Two phases of the four a new smoke proposes: preheat and smoke.
    for (const QString &kind : {QStringLiteral("rest"), QStringLiteral("tenderize")}) {
        ASSERT_TRUE(user->click(QStringLiteral("newSmokeContent/phase-row-") + kind, Qt::RightButton));
        ASSERT_TRUE(user->click(QStringLiteral("removePhase")));
        ASSERT_TRUE(waitUntil([&] { return !user->shown(QStringLiteral("newSmokeContent/phase-row-") + kind); }));
    }
    ASSERT_TRUE(user->type(QStringLiteral("newSmokeContent/new-smoke-title"), QStringLiteral("Walk brisket")));
    ASSERT_TRUE(user->click(QStringLiteral("newSmokeContent/sheetConfirm")));

    // The smoke's own page opens over the section.
    ASSERT_TRUE(user->await(QStringLiteral("smokePage/smokeTitle"), false, std::chrono::seconds(15)));
    EXPECT_EQ(user->text(QStringLiteral("smokePage/smokeTitle")), QStringLiteral("Walk brisket"));
    const auto posted = harness.cinderly.received("POST", QStringLiteral("api/v1/smokes"));
    ASSERT_EQ(posted.size(), 1u);
    const auto &smokes = harness.cinderly.area<devservices::SmokesArea>().smokes();
    ASSERT_EQ(smokes.size(), 1u);
    smokeID = smokes.front().smoke.id;
    EXPECT_EQ(smokes.front().phases.size(), 2u);
    ASSERT_EQ(smokes.front().smoke.devices.size(), 1u);
    EXPECT_EQ(smokes.front().smoke.devices.front().smokerId, smokerID);

    // Started now, the smoke records the smoker: its readings reach the page's store live.
    ASSERT_TRUE(waitUntil([&] { return store().activeCook(smokerID).has_value(); }, std::chrono::seconds(15)));
    const QString cookID = store().activeCook(smokerID)->id;
    // The live service follows a recording smoker from its next look at the fleet, which its
    // poll loop takes once a minute.
    ASSERT_TRUE(followedLive());
    nextReading();
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<cinderly::Cook> cook = store().cook(cookID);
        return cook && !cook->readings.isEmpty();
    }));
}


void Walk::raiseSetpoint()
{
    const std::optional<cinderly::Smoke> smoke = store().smoke(smokeID);
    ASSERT_TRUE(smoke && smoke->devices.size() == 1);
    const QString deviceID = smoke->devices.front().id;
    ASSERT_TRUE(user->click(QStringLiteral("smokePage/deviceChip-") + deviceID));
    ASSERT_TRUE(user->await(QStringLiteral("deviceLiveView/setpointCapsule"), true));
    EXPECT_EQ(user->text(QStringLiteral("deviceLiveView/setpointText")), QStringLiteral("225°"));

    // Two steps up gather into one command once the debounce has passed.
    const auto commandsBefore = harness.cinderly.received("POST", QStringLiteral("api/v1/smokers/{}/commands")).size();
    ASSERT_TRUE(user->click(QStringLiteral("deviceLiveView/setpointPlus")));
    ASSERT_TRUE(user->click(QStringLiteral("deviceLiveView/setpointPlus")));
    EXPECT_TRUE(user->showsText(QStringLiteral("deviceLiveView/setpointText"), QStringLiteral("235°")));
    harness.clock.advance(std::chrono::milliseconds(700));
    ASSERT_TRUE(waitUntil([&] {
        return harness.cinderly.received("POST", QStringLiteral("api/v1/smokers/{}/commands")).size() == commandsBefore + 1;
    }));
    const devservices::DevRequest sent = harness.cinderly.received("POST", QStringLiteral("api/v1/smokers/{}/commands")).back();
    EXPECT_TRUE(sent.body.contains("235")) << sent.body.toStdString();
    ASSERT_TRUE(user->await(QStringLiteral("deviceLiveView/setpointCommandLine/statusText")));
    EXPECT_EQ(user->text(QStringLiteral("deviceLiveView/setpointCommandLine/statusText")), QStringLiteral("Sending 235°…"));
    // The grill sees the command at one reading and confirms it at the next, over the live socket.
    nextReading();
    nextReading();
    const devservices::SimulatorsArea::Simulation *simulation = harness.cinderly.area<devservices::SimulatorsArea>().find(smokerID);
    ASSERT_TRUE(simulation);
    EXPECT_EQ(simulation->parameters.setpoint, 235);
    ASSERT_TRUE(waitUntil([&] {
        return user->text(QStringLiteral("deviceLiveView/setpointCommandLine/statusText")).startsWith(QStringLiteral("Confirmed 235°"));
    })) << user->text(QStringLiteral("deviceLiveView/setpointCommandLine/statusText")).toStdString();
}

void Walk::setProbeTarget()
{
    // The first probe's card opens its target, which the cook keeps on the service.
    ASSERT_TRUE(user->showsText(QStringLiteral("deviceLiveView/probeCard0/targetChipText"), QStringLiteral("Set Target")));
    ASSERT_TRUE(user->click(QStringLiteral("deviceLiveView/probeCard0")));
    ASSERT_TRUE(user->await(QStringLiteral("probeTargetSheet/targetField"), true));
    ASSERT_TRUE(user->type(QStringLiteral("probeTargetSheet/targetField"), QStringLiteral("1")));
    // Below what a probe can be set to: no way to confirm it.
    EXPECT_TRUE(user->waitFor([&] { return !user->item(QStringLiteral("probeTargetSheet/sheetConfirm"))->isEnabled(); }));
    EXPECT_TRUE(user->shown(QStringLiteral("probeTargetSheet/targetWarning")));
    ASSERT_TRUE(user->type(QStringLiteral("probeTargetSheet/targetField"), QStringLiteral("198")));
    ASSERT_TRUE(user->click(QStringLiteral("probeTargetSheet/sheetConfirm")));
    ASSERT_TRUE(waitUntil([&] { return !user->shown(QStringLiteral("probeTargetSheet")); }));
    EXPECT_TRUE(user->showsText(QStringLiteral("deviceLiveView/probeCard0/targetChipText"), QStringLiteral("Target 198°")));

    const QString cookID = store().activeCook(smokerID)->id;
    const auto savedTarget = [&]() -> std::optional<double> {
        for (const devservices::CooksArea::StoredCook &stored : harness.cinderly.area<devservices::CooksArea>().cooks()) {
            if (stored.cook.id != cookID)
                continue;
            for (const cinderly::models::FoodItem &item : stored.foodItems) {
                if (item.probeChannel == QStringLiteral("food-1") && item.target)
                    return item.target->temperature;
            }
        }
        return std::nullopt;
    };
    ASSERT_TRUE(waitUntil([&] { return savedTarget().has_value(); }));
    EXPECT_EQ(savedTarget(), 198.0);
    // The second probe has no target.
    EXPECT_EQ(user->text(QStringLiteral("deviceLiveView/probeCard1/targetChipText")), QStringLiteral("Set Target"));
}

void Walk::startSecondPhaseUndoAndAgain()
{
    ASSERT_TRUE(user->click(QStringLiteral("mainView/backButton")));
    const auto &smokes = harness.cinderly.area<devservices::SmokesArea>().smokes();
    ASSERT_EQ(smokes.front().phases.size(), 2u);
    const QString second = smokes.front().phases.at(1).name;
    const auto secondStarted = [&] { return smokes.front().phases.at(1).startedAt.has_value(); };
    ASSERT_TRUE(smokes.front().phases.at(0).startedAt.has_value());
    ASSERT_FALSE(secondStarted());

    const QString start = QStringLiteral("Done · Start ") + second;
    ASSERT_TRUE(user->await(QStringLiteral("smokePage/primaryAction"), true));
    EXPECT_EQ(user->text(QStringLiteral("smokePage/primaryAction")), start);
    ASSERT_TRUE(user->click(QStringLiteral("smokePage/primaryAction")));
    ASSERT_TRUE(waitUntil(secondStarted));
    ASSERT_TRUE(user->await(QStringLiteral("toast/undoButton"), true));
    EXPECT_TRUE(user->text(QStringLiteral("toast/toastText")).startsWith(QStringLiteral("Started ") + second + QStringLiteral(" at ")))
        << user->text(QStringLiteral("toast/toastText")).toStdString();
    // With the second phase running, the next step is the finish.
    EXPECT_TRUE(user->showsText(QStringLiteral("smokePage/primaryAction"), QStringLiteral("Done · Finish")));

    // Undo puts the phases back as they were, on the service too.
    ASSERT_TRUE(user->click(QStringLiteral("toast/undoButton")));
    ASSERT_TRUE(waitUntil([&] { return !secondStarted(); }));
    EXPECT_TRUE(smokes.front().phases.at(0).startedAt.has_value());
    EXPECT_TRUE(user->showsText(QStringLiteral("smokePage/primaryAction"), start));

    ASSERT_TRUE(user->click(QStringLiteral("smokePage/primaryAction")));
    ASSERT_TRUE(waitUntil(secondStarted));
    EXPECT_TRUE(user->showsText(QStringLiteral("smokePage/primaryAction"), QStringLiteral("Done · Finish")));
    const std::optional<cinderly::Smoke> smoke = store().smoke(smokeID);
    ASSERT_TRUE(smoke && smoke->phases.size() == 2);
    EXPECT_TRUE(smoke->phases.at(1).startedAt.has_value());
}

// The row of the smoke page's timeline whose title is that text; null when none is on screen. The
// list makes rows only where the page shows them.
QQuickItem *timelineRow(const WindowUser &user, const QString &title)
{
    QList<QQuickItem *> pending{user.window().contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem *each = pending.takeFirst();
        if (!each->isVisible())
            continue;
        if (each->objectName().startsWith(QStringLiteral("timelineRow-"))) {
            const QObject *shown = viewtest::findObject(*each, QStringLiteral("rowTitle"), true);
            if (shown && shown->property("text").toString() == title)
                return each;
        }
        pending.append(each->childItems());
    }
    return nullptr;
}

const devservices::SmokesArea::StoredSmoke &onlySmoke(AppHarness &harness)
{
    return harness.cinderly.area<devservices::SmokesArea>().smokes().front();
}

const cinderly::models::SmokeEntry *entryWithText(AppHarness &harness, const QString &text)
{
    for (const cinderly::models::SmokeEntry &entry : onlySmoke(harness).entries) {
        if (entry.text == text)
            return &entry;
    }
    return nullptr;
}

void Walk::writeNotes()
{
    // A quick note: one click, no sheet; the service has it at once.
    ASSERT_TRUE(user->await(QStringLiteral("smokePage/quickAddRow")));
    const QString quick = user->text(QStringLiteral("smokePage/quickPreset-spritzed"));
    EXPECT_EQ(quick, QStringLiteral("Spritzed"));
    ASSERT_TRUE(user->click(QStringLiteral("smokePage/quickPreset-spritzed")));
    ASSERT_TRUE(waitUntil([&] {
        const auto &entries = onlySmoke(harness).entries;
        return std::ranges::any_of(entries, [](const cinderly::models::SmokeEntry &entry) {
            return entry.preset == cinderly::models::MarkKind::spritzed;
        });
    }));
    EXPECT_TRUE(user->waitFor([&] { return user->text(QStringLiteral("toast/toastText")).startsWith(QStringLiteral("Added Spritzed at ")); }))
        << user->text(QStringLiteral("toast/toastText")).toStdString();
    // The newest notes head the timeline, just below its quick notes.
    ASSERT_TRUE(user->reveal(QStringLiteral("smokePage/quickAddRow")));
    EXPECT_TRUE(user->waitFor([&] { return timelineRow(*user, QStringLiteral("Spritzed")) != nullptr; }));

    // A note with a photo while the service cannot be reached: it waits on this machine, shown as
    // waiting, and goes out when the service is back.
    const QString photo = harness.folder.filePath(QStringLiteral("bark.jpg"));
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(120, 60, 30));
    ASSERT_TRUE(picture.save(photo, "JPEG"));
    QStringList asked;
    tessel::OpenFiles::setChooser([&](const tessel::OpenFiles::Request &request, std::function<void(const QStringList &)> chosen) {
        // The photo chooser asks for images, as many as a new note holds.
        EXPECT_EQ(request.kind, tessel::OpenFiles::Kind::images);
        EXPECT_EQ(request.room, 6);
        asked.append(request.title);
        chosen({photo});
    });
    const auto chooserGone = qScopeGuard([] { tessel::OpenFiles::setChooser({}); });
    harness.cinderly.stopListening();

    ASSERT_TRUE(user->click(QStringLiteral("smokePage/quickAddNote")));
    ASSERT_TRUE(user->await(QStringLiteral("noteSheet/noteText"), true));
    const QString text = QStringLiteral("Bark is set");
    ASSERT_TRUE(user->type(QStringLiteral("noteSheet/noteText"), text));
    ASSERT_TRUE(user->click(QStringLiteral("noteSheet/addPhotos")));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Choose Photos")});
    ASSERT_TRUE(user->await(QStringLiteral("noteSheet/newPhoto")));
    ASSERT_TRUE(user->click(QStringLiteral("noteSheet/noteConfirm")));
    ASSERT_TRUE(user->waitFor([&] { return !user->shown(QStringLiteral("noteSheet")); }));
    EXPECT_TRUE(user->waitFor([&] {
        return user->text(QStringLiteral("toast/toastText")).endsWith(QStringLiteral(" · Waiting to send"));
    })) << user->text(QStringLiteral("toast/toastText")).toStdString();
    QQuickItem *pending = nullptr;
    ASSERT_TRUE(user->reveal(QStringLiteral("smokePage/quickAddRow")));
    ASSERT_TRUE(user->waitFor([&] { return (pending = timelineRow(*user, text)) != nullptr; }));
    EXPECT_TRUE(viewtest::findObject(*pending, QStringLiteral("waitingToSend"), true));
    EXPECT_EQ(store().pendingNoteCount(), 1);
    EXPECT_FALSE(entryWithText(harness, text));

    // Back: the next look at the fleet sends what waited, photo and all.
    ASSERT_TRUE(harness.cinderly.listenAgain());
    ASSERT_TRUE(tickUntil([&] { return entryWithText(harness, text) != nullptr; }));
    EXPECT_TRUE(user->waitFor([&] { return entryWithText(harness, text)->photos.size() == 1; }));
    ASSERT_TRUE(user->waitFor([&] { return store().pendingNoteCount() == 0; }));
    ASSERT_TRUE(user->waitFor([&] {
        QQuickItem *sent = timelineRow(*user, text);
        return sent && !viewtest::findObject(*sent, QStringLiteral("waitingToSend"), true);
    }));
}

// The snapshot as the widget program reads it, once the application has written it.
cinderly::SharedSnapshot widgetsSnapshot()
{
    return cinderly::SharedSnapshot::load();
}

void Walk::menuBarAndWidgetShowTheCook()
{
    // The tray's popup as the tray opens it, in the application's engine.
    QQmlComponent component(&application->engine(), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/Scenes/MenuBarPanel.qml")));
    std::unique_ptr<QQuickWindow> popup(qobject_cast<QQuickWindow *>(component.create()));
    ASSERT_TRUE(popup) << component.errorString().toStdString();
    popup->show();
    WindowUser tray(*popup);
    ASSERT_TRUE(tray.await(QStringLiteral("card/cardSmokeTitle")));
    EXPECT_EQ(tray.text(QStringLiteral("card/cardSmokeTitle")), QStringLiteral("Walk brisket"));
    EXPECT_FALSE(tray.shown(QStringLiteral("emptyState")));

    // A reading changes the snapshot, which is written once the debounce has passed.
    const QString cookID = store().activeCook(smokerID)->id;
    const qsizetype readings = store().cook(cookID)->readings.size();
    nextReading();
    ASSERT_TRUE(user->waitFor([&] { return store().cook(cookID)->readings.size() > readings; }));
    const cinderly::Reading latest = *store().cook(cookID)->latestReading();
    harness.clock.advance(std::chrono::seconds(2));
    ASSERT_TRUE(user->waitFor([&] {
        const cinderly::SharedSnapshot read = widgetsSnapshot();
        return read.signedIn && !read.smokers.isEmpty() && read.smokers.front().lastReadingAt == latest.time;
    }));
    const cinderly::SharedSnapshot read = widgetsSnapshot();
    ASSERT_EQ(read.smokers.size(), 1);
    const cinderly::SmokerSnapshot &smoker = read.smokers.front();
    EXPECT_EQ(smoker.id, smokerID);
    EXPECT_EQ(smoker.cookID, std::optional<QString>(cookID));
    EXPECT_EQ(smoker.name, smokerName);

    // The widget shows that smoker and its first probe, the popup's card the same probe's value.
    const cinderly::widgets::SmokerEntry entry = cinderly::widgets::currentEntry(read, std::nullopt, cinderly::currentDate());
    ASSERT_TRUE(entry.smoker);
    EXPECT_EQ(entry.smoker->cookID, std::optional<QString>(cookID));
    const cinderly::widgets::HeroText hero = cinderly::widgets::heroText(*entry.smoker, read.unit, cinderly::currentDate());
    EXPECT_TRUE(hero.featuresProbe);
    ASSERT_TRUE(latest.probes.size() > 0 && latest.probes.at(0));
    const QString lead = cinderly::degreesText(latest.probes.at(0), cinderly::TemperatureUnit::fahrenheit);
    EXPECT_TRUE(tray.showsText(QStringLiteral("card/cardLead"), lead)) << tray.text(QStringLiteral("card/cardLead")).toStdString();
    EXPECT_TRUE(lead.startsWith(hero.value)) << hero.value.toStdString() << " " << lead.toStdString();
}

void Walk::finishFindAndExport()
{
    // Finished from its page: the smoke is done on the service and the smoker stops recording.
    ASSERT_TRUE(user->click(QStringLiteral("smokePage/primaryAction")));
    ASSERT_TRUE(waitUntil([&] { return onlySmoke(harness).finishedAt.has_value(); }));
    EXPECT_TRUE(user->waitFor([&] { return user->text(QStringLiteral("toast/toastText")).startsWith(QStringLiteral("Finished at ")); }))
        << user->text(QStringLiteral("toast/toastText")).toStdString();
    EXPECT_TRUE(user->waitFor([&] { return !user->shown(QStringLiteral("smokePage/primaryAction")); }));
    ASSERT_TRUE(user->waitFor([&] { return !store().activeCook(smokerID).has_value(); }));
    // Neither the tray nor the widget shows a cook any longer.
    {
        QQmlComponent component(&application->engine(), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/Scenes/MenuBarPanel.qml")));
        std::unique_ptr<QQuickWindow> popup(qobject_cast<QQuickWindow *>(component.create()));
        ASSERT_TRUE(popup);
        popup->show();
        EXPECT_TRUE(WindowUser(*popup).await(QStringLiteral("emptyState")));
        harness.clock.advance(std::chrono::seconds(2));
        EXPECT_TRUE(user->waitFor([&] {
            const cinderly::SharedSnapshot read = widgetsSnapshot();
            return read.signedIn && read.activeSmokers().isEmpty();
        }));
        EXPECT_FALSE(cinderly::widgets::currentEntry(widgetsSnapshot(), std::nullopt, cinderly::currentDate()).smoker);
    }

    // Found in the library by a word of its title, and opened from its card.
    ASSERT_TRUE(user->click(QStringLiteral("headerNavigation.Search")));
    ASSERT_TRUE(user->type(QStringLiteral("librarySearch"), QStringLiteral("brisket")));
    ASSERT_TRUE(user->showsText(QStringLiteral("smokeCard/smokeCardTitle"), QStringLiteral("Walk brisket")));
    ASSERT_TRUE(user->click(QStringLiteral("smokeCard")));
    ASSERT_TRUE(user->showsText(QStringLiteral("smokePage/smokeTitle"), QStringLiteral("Walk brisket")));

    // The ZIP is prepared on the service, looked at every 5 seconds, downloaded and saved where the
    // user says.
    const QString saved = harness.folder.filePath(QStringLiteral("Walk brisket.zip"));
    QStringList suggested;
    cinderly::SaveLocation::setChooser([&](const QString &, const QString &name, const QStringList &,
                                           std::function<void(const QString &)> chosen) {
        suggested.append(name);
        chosen(saved);
    });
    const auto chooserGone = qScopeGuard([] { cinderly::SaveLocation::setChooser({}); });
    const auto &exports = harness.cinderly.area<devservices::ExportsArea>().exports();
    const std::size_t exportsBefore = exports.size();
    // The wide page offers its exports in the About section.
    ASSERT_TRUE(user->click(QStringLiteral("smokePage/aboutExport")));
    ASSERT_TRUE(user->click(QStringLiteral("exportZip")));
    ASSERT_TRUE(waitUntil([&] { return exports.size() == exportsBefore + 1; }));
    EXPECT_TRUE(user->showsText(QStringLiteral("toast/toastText"), QStringLiteral("Preparing the ZIP with photos…")));
    // Ready on the service a second later; the application looks again every 5 seconds.
    harness.serviceClock.advance(std::chrono::seconds(1));
    // A look before the application has its job's answer moves nothing: the wait starts with it.
    for (int look = 0; look < 12 && !QFileInfo::exists(saved); ++look) {
        const std::size_t polls = harness.cinderly.received("GET", QStringLiteral("api/v1/exports/{}")).size();
        harness.clock.advance(std::chrono::seconds(5));
        user->waitFor([&] {
            return QFileInfo::exists(saved) || harness.cinderly.received("GET", QStringLiteral("api/v1/exports/{}")).size() > polls;
        }, std::chrono::seconds(1));
    }
    ASSERT_TRUE(user->waitFor([&] { return QFileInfo::exists(saved); }));
    EXPECT_EQ(suggested.size(), 1);
    EXPECT_TRUE(suggested.value(0).endsWith(QStringLiteral(".zip"))) << suggested.value(0).toStdString();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), exports.back().zip);
    EXPECT_FALSE(exports.back().zip.isEmpty());
}

// The files left in a folder and the folders below it; none when it is gone.
QStringList filesIn(const QString &folder)
{
    QStringList found;
    QDirIterator each(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (each.hasNext())
        found.append(each.next());
    return found;
}

void Walk::signOut()
{
    // A note written while the service is away, and a quick note the widget left for the application.
    harness.cinderly.stopListening();
    ASSERT_TRUE(user->click(QStringLiteral("smokePage/quickAddNote")));
    ASSERT_TRUE(user->type(QStringLiteral("noteSheet/noteText"), QStringLiteral("Rested two hours")));
    ASSERT_TRUE(user->click(QStringLiteral("noteSheet/noteConfirm")));
    ASSERT_TRUE(user->waitFor([&] { return store().pendingNoteCount() == 1 && !user->shown(QStringLiteral("smokeSheet")); }));
    ASSERT_TRUE(cinderly::appendPendingAction(cinderly::PendingAction{
        QUuid::createUuid(), cinderly::currentDate(), cinderly::PendingAction::Mark{smokerID, cinderly::MarkPreset::wrapped, std::nullopt}}));
    const QString pendingActions = container() + QStringLiteral("/pending-actions.json");
    ASSERT_TRUE(QFileInfo::exists(pendingActions));
    EXPECT_FALSE(filesIn(container() + QStringLiteral("/JournalOutbox")).isEmpty());
    EXPECT_FALSE(filesIn(harness.folder.filePath(QStringLiteral("Photos"))).isEmpty());

    // Signing out names what is still queued before anything is given up.
    ASSERT_TRUE(user->click(QStringLiteral("headerNavigation.Settings")));
    ASSERT_TRUE(user->click(QStringLiteral("card.account")));
    ASSERT_TRUE(user->click(QStringLiteral("signOut")));
    ASSERT_TRUE(user->await(QStringLiteral("signOutConfirmation/confirmSignOut"), true));
    EXPECT_EQ(user->text(QStringLiteral("signOutConfirmation/signOutMessage")),
              QStringLiteral("1 note hasn't been sent yet. Signing out deletes it."));
    ASSERT_TRUE(user->click(QStringLiteral("signOutConfirmation/confirmSignOut")));
    ASSERT_TRUE(user->await(QStringLiteral("unsentBeforeSignOut/discardUnsent"), true, std::chrono::seconds(15)));
    EXPECT_EQ(model().unsentBeforeSignOut(),
              QStringLiteral("1 note hasn't reached the Cinderly service yet. Signing out now discards it."));
    EXPECT_TRUE(model().isSignedIn());
    ASSERT_TRUE(user->click(QStringLiteral("unsentBeforeSignOut/discardUnsent")));

    ASSERT_TRUE(user->await(QStringLiteral("welcomeView"), false, std::chrono::seconds(15)));
    EXPECT_FALSE(model().isSignedIn());
    // The account's session ended on the Tessel service.
    EXPECT_TRUE(user->waitFor([&] {
        return std::ranges::any_of(harness.tessel.received(), [](const devservices::DevRequest &request) {
            return request.method == "DELETE" && request.path == QStringLiteral("account/session");
        });
    }));
    // Nothing of the account stays on this machine.
    cinderly::api::FileJournalOutboxStore notes(container() + QStringLiteral("/JournalOutbox"));
    EXPECT_TRUE(notes.load().empty());
    EXPECT_EQ(notes.fileNames(), QStringList());
    EXPECT_TRUE(cinderly::api::FileMarkOutboxStore(container() + QStringLiteral("/MarkOutbox/queue.json")).load().empty());
    EXPECT_EQ(filesIn(harness.folder.filePath(QStringLiteral("Photos"))), QStringList());
    EXPECT_EQ(filesIn(harness.folder.filePath(QStringLiteral("Exports"))), QStringList());
    EXPECT_EQ(filesIn(harness.folder.filePath(QStringLiteral("Downloads"))), QStringList());
    EXPECT_FALSE(QFileInfo::exists(pendingActions));
    // The widget is told nobody is signed in.
    const QString snapshotFile = container() + QStringLiteral("/snapshot.json");
    const auto signedOutSnapshot = [&] {
        QFile file(snapshotFile);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const cinderly::SharedSnapshot read = cinderly::SharedSnapshot::decoded(file.readAll());
        return !read.signedIn && read.smokers.isEmpty();
    };
    if (!signedOutSnapshot())
        harness.clock.advance(std::chrono::seconds(2));
    EXPECT_TRUE(user->waitFor(signedOutSnapshot));
}

} // namespace

TEST_F(Walk, TheMainRoadThroughTheViews)
{
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(addSimulatedSmoker());
    ASSERT_NO_FATAL_FAILURE(startSmokeNow());
    ASSERT_NO_FATAL_FAILURE(raiseSetpoint());
    ASSERT_NO_FATAL_FAILURE(setProbeTarget());
    ASSERT_NO_FATAL_FAILURE(startSecondPhaseUndoAndAgain());
    ASSERT_NO_FATAL_FAILURE(writeNotes());
    // The tray and the widget follow the cook while it records.
    ASSERT_NO_FATAL_FAILURE(menuBarAndWidgetShowTheCook());
    ASSERT_NO_FATAL_FAILURE(finishFindAndExport());
    ASSERT_NO_FATAL_FAILURE(signOut());
}

} // namespace apptest
