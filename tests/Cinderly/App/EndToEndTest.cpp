// The application as it runs, in this process and offscreen, against both development services:
// the browser sign-in through the Tessel service's page, then the development account's smoke in
// progress in the store, the dashboard and the Devices pane, and readings of its simulated grill
// arriving.

#include "AppFixture.h"
#include "PageBrowser.h"

#include "Cinderly/App/CinderlyApplication.h"
#include "Cinderly/App/WindowRegistry.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Settings/DevicesSettingsModel.h"
#include "Cinderly/Settings/SmokerSettingsModel.h"
#include "Cinderly/Fleet/FleetActions.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/DevelopmentAccount.h"
#include "DevServices/Cinderly/LiveSocketArea.h"

#include "ViewTestSupport/ViewHarness.h"

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/SignInCallbackChannel.h"

#include "Platform/Tasks/Clock.h"

#include <QtGui/qdesktopservices.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <gtest/gtest.h>

namespace apptest {

namespace {

// The Devices pane's row of the smoker of that name; empty when there is none.
QVariantMap devicesRow(const cinderly::DevicesSettingsModel &devices, const QString &name)
{
    for (const QVariant &row : devices.smokers()) {
        if (row.toMap().value(QStringLiteral("name")).toString() == name)
            return row.toMap();
    }
    return {};
}

// The application with its main window, on both services of this process, the development
// account seeded as the run script seeds it; the simulated grill reads in real time.
class EndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewtest::useSoftwareRendererAndStyle();
        accountID = devservices::DevelopmentAccount::seed(harness.tessel, harness.cinderly, AppHarness::deviceID());
        cinderly::CinderlyApplication::Options options;
        options.model = harness.environment();
        options.trayIcon = false;
        application = std::make_unique<cinderly::CinderlyApplication>(std::move(options));
        application->windows().setContent(QStringLiteral("main"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/MainWindow/RootView.qml")));
        application->launch({});
        main = application->windows().window(QStringLiteral("main"));
        ASSERT_TRUE(main);
        user = std::make_unique<WindowUser>(*main);
        ASSERT_TRUE(waitUntil([&] { return model().account() != nullptr; }));
        // The callback reaches the waiting sign-in the way a second start hands it over.
        ASSERT_TRUE(channel.listen(callbackFolder()));
        QObject::connect(&channel, &tessel::SignInCallbackChannel::received, model().account(),
                         &tessel::AccountModel::handleSignInCallback);
    }

    void TearDown() override
    {
        user.reset();
        application.reset();
    }

    QString callbackFolder() const { return harness.folder.filePath(QStringLiteral("runtime")); }
    cinderly::AppModel &model() { return application->model(); }

    // Through the Tessel service's page, as in the browser.
    void signIn()
    {
        PageBrowser browser(callbackFolder());
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
        model().account()->requestBrowserSignIn(main);
        const bool signedIn = waitUntil([&] { return model().isSignedIn(); }, std::chrono::seconds(15));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        ASSERT_TRUE(signedIn);
        // The callback can sign in before the worker's answer is back on this thread.
        EXPECT_TRUE(waitUntil([&] { return browser.handedOver; }));
        EXPECT_EQ(model().account()->account()->accountID, accountID);
    }

    // The store once it has the development account's smokers and its smoke in progress.
    cinderly::FleetStore *loadedStore()
    {
        cinderly::FleetStore *store = model().store();
        const bool loaded = waitUntil([&] {
            store = model().store();
            return store && store->hasLoaded() && store->smokers().size() == 2 && store->activeSmokes().size() == 1;
        }, std::chrono::seconds(15));
        return loaded ? store : nullptr;
    }

    AppHarness harness{{.storedAccount = false,
                        .liveFeeds = true,
                        .clock = &platform::SuspendingClock::shared(),
                        .realServiceClock = true}};
    QString accountID;
    std::unique_ptr<cinderly::CinderlyApplication> application;
    QQuickWindow *main = nullptr;
    std::unique_ptr<WindowUser> user;
    tessel::SignInCallbackChannel channel;
};

TEST_F(EndToEnd, SignsInThroughTheServicePageAndFindsTheSeededSmokeInProgress)
{
    EXPECT_FALSE(model().showsMain());
    signIn();
    cinderly::AppModel &model = this->model();
    const WindowUser &user = *this->user;
    ASSERT_TRUE(loadedStore());
    cinderly::FleetStore &store = *model.store();
    QHash<QString, QString> smokerIDs;
    for (const cinderly::Smoker &smoker : store.smokers())
        smokerIDs.insert(smoker.name, smoker.id);
    ASSERT_EQ(smokerIDs.keys().size(), 2);
    const QString backyard = smokerIDs.value(QStringLiteral("Backyard"));
    const QString patio = smokerIDs.value(QStringLiteral("Patio"));
    ASSERT_FALSE(backyard.isEmpty());
    ASSERT_FALSE(patio.isEmpty());

    // Backyard's one recording is the smoke's: its only device records on Backyard into that cook.
    const cinderly::Smoke smoke = store.activeSmokes().first();
    EXPECT_EQ(smoke.title, QStringLiteral("Pork butt"));
    EXPECT_TRUE(smoke.foodTypes.contains(QStringLiteral("pork-shoulder")));
    ASSERT_EQ(smoke.devices.size(), 1);
    const cinderly::SmokeDevice &device = smoke.devices.first();
    EXPECT_EQ(device.smokerID, backyard);
    EXPECT_EQ(device.state, cinderly::DeviceState::recording);
    ASSERT_EQ(store.activeCooks().size(), 1);
    const QString cookID = store.activeCooks().first().id;
    ASSERT_TRUE(store.activeCook(backyard));
    EXPECT_EQ(store.activeCook(backyard)->id, cookID);
    EXPECT_EQ(device.cookID, cookID);
    ASSERT_TRUE(store.recordingSmoke(backyard));
    EXPECT_EQ(store.recordingSmoke(backyard)->id, smoke.id);
    ASSERT_TRUE(store.smokeForCook(cookID));
    EXPECT_EQ(store.smokeForCook(cookID)->id, smoke.id);
    EXPECT_FALSE(store.currentSmoke(patio));

    const qsizetype loaded = store.cook(cookID)->readings.size();
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<cinderly::Cook> cook = store.cook(cookID);
        return cook && cook->readings.size() > loaded;
    }, std::chrono::seconds(10)));

    // Settings › Devices: Backyard is live for the smoke, Patio records nothing.
    cinderly::DevicesSettingsModel devices;
    devices.setStore(&store);
    const auto shown = [&](const QString &smoker, const char *field) {
        return devicesRow(devices, smoker).value(QString::fromLatin1(field)).toString();
    };
    EXPECT_TRUE(waitUntil([&] { return shown(QStringLiteral("Backyard"), "badgeLabel") == QStringLiteral("Live"); }))
        << shown(QStringLiteral("Backyard"), "badgeLabel").toStdString();
    EXPECT_EQ(shown(QStringLiteral("Backyard"), "statusLine"), QStringLiteral("Pork butt"));
    EXPECT_EQ(shown(QStringLiteral("Patio"), "badgeLabel"), QString());
    EXPECT_EQ(shown(QStringLiteral("Patio"), "statusLine"), QStringLiteral("Not recording"));

    // Backyard's own page names its model and the smoke it records for.
    cinderly::SmokerSettingsModel smokerPage;
    smokerPage.setStore(&store);
    smokerPage.setSmokerID(backyard);
    ASSERT_FALSE(smokerPage.details().isEmpty());
    const QVariantMap modelRow = smokerPage.details().first().toMap();
    EXPECT_EQ(modelRow.value(QStringLiteral("label")).toString(), QStringLiteral("Model"));
    EXPECT_EQ(modelRow.value(QStringLiteral("value")).toString(), QStringLiteral("Cinderly Simulator"));
    EXPECT_EQ(smokerPage.recordingSmoke().toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Pork butt"));

    // The dashboard counts it in progress, and Backyard's card opens the smoke.
    ASSERT_TRUE(user.await(QStringLiteral("quickLinkNow")));
    EXPECT_TRUE(user.waitFor([&] { return user.find(QStringLiteral("quickLinkNow"))->property("count").toInt() == 1; }));
    ASSERT_TRUE(user.click(QStringLiteral("smokerCard-") + backyard));
    ASSERT_TRUE(user.await(QStringLiteral("smokePage/smokeTitle"), false, std::chrono::seconds(15)));
    EXPECT_EQ(user.text(QStringLiteral("smokePage/smokeTitle")), QStringLiteral("Pork butt"));
    EXPECT_FALSE(model.showsDevices());
}

// Every text shown under the item, in the order of its children.
QStringList textsUnder(const QQuickItem &item)
{
    QStringList texts;
    for (QQuickItem *child : item.childItems()) {
        if (!child->isVisible())
            continue;
        if (const QString text = child->property("text").toString(); !text.isEmpty())
            texts.append(text);
        texts.append(textsUnder(*child));
    }
    return texts;
}

// A probe's target set in the application is the one the service reports from then on: signed out
// and in again, the smoke page shows it, not the target the food had before.
TEST_F(EndToEnd, AProbeTargetSetBeforeSigningOutIsOnTheSmokePageAfterSigningInAgain)
{
    signIn();
    cinderly::FleetStore *store = loadedStore();
    ASSERT_TRUE(store);
    const cinderly::Cook cook = store->activeCooks().first();
    const auto firstTarget = [&](cinderly::FleetStore &from) -> std::optional<double> {
        const std::optional<cinderly::Cook> held = from.cook(cook.id);
        const cinderly::FoodItem *food = held ? held->foodItem(0) : nullptr;
        return food ? food->target : std::nullopt;
    };
    ASSERT_TRUE(waitUntil([&] { return firstTarget(*store) == 203.0; }, std::chrono::seconds(10)));
    model().actions()->setProbeTarget(cook.id, 0, 150.0);
    const auto kept = [&] {
        for (const devservices::CooksArea::StoredCook &stored : harness.cinderly.area<devservices::CooksArea>().cooks()) {
            if (stored.cook.id == cook.id && !stored.foodItems.empty() && stored.foodItems.front().target)
                return stored.foodItems.front().target->temperature;
        }
        return 0.0;
    };
    ASSERT_TRUE(waitUntil([&] { return kept() == 150.0; }, std::chrono::seconds(10)));

    runTask(model().signOut());
    ASSERT_FALSE(model().isSignedIn());
    const auto &sockets = harness.cinderly.area<devservices::LiveSocketArea>();
    const std::size_t opened = sockets.resumeQueries().size();
    signIn();
    store = loadedStore();
    ASSERT_TRUE(store);
    // The new follower's first snapshot, and readings after it.
    ASSERT_TRUE(waitUntil([&] { return sockets.resumeQueries().size() > opened; }, std::chrono::seconds(15)));
    const qsizetype readings = store->cook(cook.id) ? store->cook(cook.id)->readings.size() : 0;
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<cinderly::Cook> held = store->cook(cook.id);
        return held && held->readings.size() > readings + 1;
    }, std::chrono::seconds(15)));
    EXPECT_EQ(firstTarget(*store), 150.0);

    ASSERT_TRUE(user->click(QStringLiteral("smokerCard-") + cook.smokerID));
    // Backyard's readings on the page: the first probe's food with its target, then the second's.
    QQuickItem *page = user->await(QStringLiteral("smokePage/smokeTitle"), false, std::chrono::seconds(15));
    ASSERT_TRUE(page);
    page = user->item(QStringLiteral("smokePage"));
    const auto caps = [&] { return textsUnder(*page).filter(QStringLiteral("\u2192")); };
    EXPECT_TRUE(user->waitFor([&] { return !caps().isEmpty(); }));
    ASSERT_FALSE(caps().isEmpty());
    EXPECT_EQ(caps().first().toStdString(), "Pork butt \u2192 150\u00B0") << caps().join(u'|').toStdString();
}

} // namespace
} // namespace apptest
