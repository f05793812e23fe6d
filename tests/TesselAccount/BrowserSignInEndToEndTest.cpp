// The whole browser sign-in against the development service, as on a desktop: the model opens the
// service's authorization page in "the browser", the page's Continue returns to the service, which
// sends the browser on to the callback scheme; the second process hands the address over through
// the local socket, and the model completes, adopts the session and checks in.

#include "AccountTestSupport.h"

#include "TesselAccount/SignInCallbackChannel.h"

#include "Platform/Tasks/NetworkReplyAwaiter.h"
#include "Platform/Tasks/TaskScope.h"
#include "Platform/Tasks/WorkerJob.h"

#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qurlquery.h>
#include <QtGui/qdesktopservices.h>
#include <QtGui/qwindow.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>
#include <QtNetwork/qnetworkrequest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using accounttest::AccountHarness;
using accounttest::AccountLog;
using accounttest::failureOf;
using accounttest::isTesselStatus;
using accounttest::runTask;
using accounttest::start;
using accounttest::waitUntil;
using tessel::AccountModel;
using tessel::SignInCallbackChannel;

namespace {

// Stands for the desktop's browser and the desktop's launch of the second process: it loads the
// page it is given, presses one of the page's buttons ("continue" or "cancel"; none leaves the page
// open for ever) and hands the address it is sent on to over to the running instance.
class FakeBrowser final : public QObject
{
    Q_OBJECT

public:
    FakeBrowser(QString callbackFolder, QByteArray button) : m_folder(std::move(callbackFolder)), m_button(std::move(button))
    {
        m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }

    QStringList pages;
    QString handedOver;
    bool handOverSucceeded = false;

public Q_SLOTS:
    // QDesktopServices calls it by name.
    void open(const QUrl &url)
    {
        if (!m_button.isEmpty())
            platform::launch(this, browse(url));
    }

private:
    platform::Task<void> browse(QUrl url)
    {
        QNetworkReply *page = m_network.get(QNetworkRequest(url));
        co_await platform::replyFinished(page);
        const QString html = QString::fromUtf8(page->readAll());
        page->deleteLater();
        pages.append(html);

        // The page posts its form back to the service, as Apple's page does.
        const QUrlQuery query(url);
        QUrl action = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery);
        action.setPath(u"/cinderly/v1/auth/apple/return"_s);
        QNetworkRequest post(action);
        post.setHeader(QNetworkRequest::ContentTypeHeader, u"application/x-www-form-urlencoded"_s);
        const QByteArray form = "state=" + QUrl::toPercentEncoding(query.queryItemValue(u"state"_s, QUrl::FullyDecoded))
                                + (m_button == "continue" ? "&code=dev-code" : "&error=user_cancelled_authorize");
        QNetworkReply *returned = m_network.post(post, form);
        co_await platform::replyFinished(returned);
        const QString location = QString::fromUtf8(returned->rawHeader("Location"));
        returned->deleteLater();

        // The second process blocks until the running instance has taken the address.
        handedOver = location;
        // Made before the await: GCC 12 destroys a closure with captures made inside it twice.
        auto handOver = [location, folder = m_folder] { return SignInCallbackChannel::handOver(location, folder); };
        handOverSucceeded = co_await platform::runOnWorker(std::move(handOver));
    }

    QString m_folder;
    QByteArray m_button;
    QNetworkAccessManager m_network;
    platform::TaskScope m_tasks{this};
};

struct EndToEnd
{
    AccountHarness harness;
    testsupport::TemporaryFolder folder;
    QString callbackFolder = folder.filePath(u"runtime"_s);
    SignInCallbackChannel channel;
    AccountModel &model = harness.make(); // the application's own browser session

    EndToEnd() { EXPECT_TRUE(channel.listen(callbackFolder)); }

    void signIn(FakeBrowser &browser)
    {
        QObject::connect(&channel, &SignInCallbackChannel::received, &model, &AccountModel::handleSignInCallback);
        QDesktopServices::setUrlHandler(u"http"_s, &browser, "open");
        QWindow window;
        runTask(model.signInWithAppleInBrowser(&window));
        QDesktopServices::unsetUrlHandler(u"http"_s);
    }
};

} // namespace

TEST(BrowserSignInEndToEnd, SignsInThroughTheServicePageAndTheLocalSocket)
{
    EndToEnd endToEnd;
    FakeBrowser browser(endToEnd.callbackFolder, "continue");
    endToEnd.signIn(browser);

    ASSERT_EQ(browser.pages.size(), 1);
    EXPECT_TRUE(browser.pages.first().contains(u"Continue"_s));
    EXPECT_TRUE(browser.handedOver.startsWith(u"com.halvo.cinderly.auth://callback?state="_s));
    EXPECT_TRUE(browser.handOverSucceeded);
    AccountModel &model = endToEnd.model;
    ASSERT_TRUE(model.isSignedIn());
    EXPECT_EQ(endToEnd.harness.store->kept(), model.account());
    EXPECT_EQ(endToEnd.harness.service().received("POST", u"devices/check-in"_s).back().bearerToken(),
              model.account()->token);
    EXPECT_EQ(model.operation().kind, AccountModel::Operation::Kind::idle);
    EXPECT_FALSE(model.notice());
    EXPECT_FALSE(model.awaitsBrowser());
}

TEST(BrowserSignInEndToEnd, CancellingOnThePageEndsTheSignInQuietly)
{
    EndToEnd endToEnd;
    FakeBrowser browser(endToEnd.callbackFolder, "cancel");
    AccountLog log;
    endToEnd.signIn(browser);
    EXPECT_TRUE(browser.handedOver.endsWith(u"&error=cancelled"_s));
    EXPECT_FALSE(endToEnd.model.account());
    EXPECT_FALSE(endToEnd.model.notice());
    EXPECT_EQ(log.matching(u"info Web Apple sign-in cancelled"_s).size(), 1);
    EXPECT_EQ(endToEnd.harness.requests("POST", u"auth/apple/complete"_s), 0);
}

TEST(BrowserSignInEndToEnd, CancelInTheApplicationEndsTheWaitForTheBrowser)
{
    EndToEnd endToEnd;
    AccountModel &model = endToEnd.model;
    FakeBrowser browser(endToEnd.callbackFolder, {}); // never comes back
    QDesktopServices::setUrlHandler(u"http"_s, &browser, "open");
    QWindow window;
    AccountLog log;
    auto signIn = start(model.signInWithAppleInBrowser(&window));
    ASSERT_TRUE(waitUntil([&] { return model.awaitsBrowser(); }));
    EXPECT_EQ(model.activity(), AccountModel::Activity::signingIn);
    model.cancelBrowserSignIn();
    ASSERT_TRUE(waitUntil([&] { return signIn.finished(); }));
    QDesktopServices::unsetUrlHandler(u"http"_s);
    EXPECT_EQ(model.operation().kind, AccountModel::Operation::Kind::idle);
    EXPECT_FALSE(model.notice());
    EXPECT_EQ(log.matching(u"info Web Apple sign-in closed without returning"_s).size(), 1);
    // A late address finds nobody waiting.
    EXPECT_FALSE(model.handleSignInCallback(u"com.halvo.cinderly.auth://callback?state=x&ticket=y"_s));
}

#include "BrowserSignInEndToEndTest.moc"
