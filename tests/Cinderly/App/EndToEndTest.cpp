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
#include "DevServices/Cinderly/DevelopmentAccount.h"

#include "ViewTestSupport/ViewHarness.h"

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/SignInCallbackChannel.h"

#include "Platform/Tasks/Clock.h"

#include <QtGui/qdesktopservices.h>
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

TEST(EndToEnd, SignsInThroughTheServicePageAndFindsTheSeededSmokeInProgress)
{
    viewtest::useSoftwareRendererAndStyle();
    AppHarness harness({.storedAccount = false,
                        .liveFeeds = true,
                        .clock = &platform::SuspendingClock::shared(),
                        .realServiceClock = true});
    const QString accountID = devservices::DevelopmentAccount::seed(harness.tessel, harness.cinderly, AppHarness::deviceID());

    cinderly::CinderlyApplication::Options options;
    options.model = harness.environment();
    options.trayIcon = false;
    cinderly::CinderlyApplication application(std::move(options));
    cinderly::AppModel &model = application.model();
    application.windows().setContent(QStringLiteral("main"), QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/MainWindow/RootView.qml")));
    application.launch({});
    QQuickWindow *main = application.windows().window(QStringLiteral("main"));
    ASSERT_TRUE(main);
    const WindowUser user(*main);
    ASSERT_TRUE(waitUntil([&] { return model.account() != nullptr; }));
    EXPECT_FALSE(model.showsMain());

    // The callback reaches the waiting sign-in the way a second start hands it over.
    const QString callbackFolder = harness.folder.filePath(QStringLiteral("runtime"));
    tessel::SignInCallbackChannel channel;
    ASSERT_TRUE(channel.listen(callbackFolder));
    QObject::connect(&channel, &tessel::SignInCallbackChannel::received, model.account(),
                     &tessel::AccountModel::handleSignInCallback);
    PageBrowser browser(callbackFolder);
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    model.account()->requestBrowserSignIn(main);
    const bool signedIn = waitUntil([&] { return model.isSignedIn(); }, std::chrono::seconds(15));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_TRUE(signedIn);
    // The callback can sign in before the worker's answer is back on this thread.
    EXPECT_TRUE(waitUntil([&] { return browser.handedOver; }));
    EXPECT_EQ(model.account()->account()->accountID, accountID);

    cinderly::FleetStore &store = *model.store();
    ASSERT_TRUE(waitUntil([&] { return store.hasLoaded() && store.smokers().size() == 2 && store.activeSmokes().size() == 1; },
                          std::chrono::seconds(15)));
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

} // namespace
} // namespace apptest
