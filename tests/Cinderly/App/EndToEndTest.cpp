// The application as it runs, in this process and offscreen, against both development services:
// the browser sign-in through the Tessel service's page, then the seeded smokers in the store and
// readings of the simulated grill arriving.

#include "AppFixture.h"

#include "Cinderly/App/CinderlyApplication.h"
#include "Cinderly/App/WindowRegistry.h"
#include "DevServices/Cinderly/DevelopmentAccount.h"

#include "TesselAccount/AccountModel.h"
#include "TesselAccount/SignInCallbackChannel.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/NetworkReplyAwaiter.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/Tasks/WorkerJob.h"

#include <QtCore/qurlquery.h>
#include <QtGui/qdesktopservices.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>
#include <QtQuick/qquickwindow.h>

#include <gtest/gtest.h>

namespace apptest {
namespace {

// Stands for the desktop's browser: loads the sign-in page, presses Continue, and hands the
// address the service sends it on to to the running application, as a second start would.
class PageBrowser final : public QObject
{
    Q_OBJECT

public:
    explicit PageBrowser(QString callbackFolder) : m_folder(std::move(callbackFolder))
    {
        m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }

    bool handedOver = false;

public Q_SLOTS:
    void open(const QUrl &url) { platform::launch(this, browse(url)); }

private:
    platform::Task<void> browse(QUrl url)
    {
        QNetworkReply *page = m_network.get(QNetworkRequest(url));
        co_await platform::replyFinished(page);
        page->deleteLater();
        const QUrlQuery query(url);
        QUrl action = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery);
        action.setPath(QStringLiteral("/cinderly/v1/auth/apple/return"));
        QNetworkRequest post(action);
        post.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        const QByteArray form = "state=" + QUrl::toPercentEncoding(query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded))
                                + "&code=dev-code";
        QNetworkReply *returned = m_network.post(post, form);
        co_await platform::replyFinished(returned);
        const QString location = QString::fromUtf8(returned->rawHeader("Location"));
        returned->deleteLater();
        auto handOver = [location, folder = m_folder] { return tessel::SignInCallbackChannel::handOver(location, folder); };
        handedOver = co_await platform::runOnWorker(std::move(handOver));
    }

    QString m_folder;
    QNetworkAccessManager m_network;
    platform::TaskScope m_tasks{this};
};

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

#include "EndToEndTest.moc"
