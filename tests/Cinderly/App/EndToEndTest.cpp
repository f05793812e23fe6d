// The application as it runs, in this process and offscreen, against both development services:
// the browser sign-in through the Tessel service's page, then the seeded smokers in the store and
// readings of the simulated grill arriving.

#include "AppFixture.h"
#include "PageBrowser.h"

#include "Cinderly/App/CinderlyApplication.h"
#include "Cinderly/App/WindowRegistry.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "DevServices/Cinderly/DevelopmentAccount.h"

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/SignInCallbackChannel.h"

#include "Platform/Tasks/Clock.h"

#include <QtGui/qdesktopservices.h>
#include <QtQuick/qquickwindow.h>

#include <gtest/gtest.h>

namespace apptest {

namespace {

TEST(EndToEnd, SignsInThroughTheServicePageAndFollowsTheSeededSmokers)
{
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
    application.launch({});
    QQuickWindow *main = application.windows().window(QStringLiteral("main"));
    ASSERT_TRUE(main);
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

    ASSERT_TRUE(waitUntil([&] { return model.store()->hasLoaded() && model.store()->smokers().size() == 2; },
                          std::chrono::seconds(15)));
    QStringList names;
    for (const cinderly::Smoker &smoker : model.store()->smokers())
        names.append(smoker.name);
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Backyard"), QStringLiteral("Patio")}));
    ASSERT_EQ(model.store()->activeCooks().size(), 1);
    const QString cookID = model.store()->activeCooks().first().id;
    const qsizetype loaded = model.store()->cook(cookID)->readings.size();
    ASSERT_TRUE(waitUntil([&] {
        const std::optional<cinderly::Cook> cook = model.store()->cook(cookID);
        return cook && cook->readings.size() > loaded;
    }, std::chrono::seconds(10)));
}

} // namespace
} // namespace apptest
