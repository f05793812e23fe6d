// A session kept on this device that the Tessel service no longer accepts (the service forgot it,
// as a restarted development service does, or ended it): the application ends it as an expired
// session and shows the workspace without the account's data, instead of loading for ever.

#include "AppFixture.h"

#include "TestSupport/RecordingBrowser.h"

#include "Cinderly/App/CinderlyApplication.h"
#include "Cinderly/App/WindowRegistry.h"
#include "DevServices/Tessel/DevAccounts.h"

#include "TesselAccount/AccountModel.h"
#include "TesselCore/TesselToken.h"

#include <QtQuick/qquickwindow.h>

#include <gtest/gtest.h>

namespace apptest {
namespace {

using cinderly::AppModel;

// What the process writes to its log while it lives.
class MessageLog
{
public:
    MessageLog() : m_previous(qInstallMessageHandler(&MessageLog::collect)) { s_lines = &m_lines; }
    ~MessageLog()
    {
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    QStringList matching(const QString &text) const { return m_lines.filter(text); }

private:
    static void collect(QtMsgType, const QMessageLogContext &, const QString &line)
    {
        if (s_lines)
            s_lines->append(line);
    }

    static inline QStringList *s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous;
};

TEST(ExpiredSession, ASessionTheServiceRefusesEndsAsExpiredAndTheWorkspaceStillLoads)
{
    struct Row
    {
        const char *session;
        // Makes the session the device keeps, as the service knows it.
        std::function<QString(AppHarness &)> kept;
    };
    const Row rows[] = {
        {"unknown to the service", [](AppHarness &) { return tessel::TesselToken::random(); }},
        {"ended by the service",
         [](AppHarness &harness) {
             const QString token = tessel::TesselToken::random();
             harness.tessel.accounts().openSession(token, harness.accountID);
             harness.tessel.accounts().expireSession(token);
             return token;
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.session);
        MessageLog messages;
        AppLog accountLog(QStringLiteral("account"));
        AppHarness harness;
        harness.addSmoker(QStringLiteral("Kitchen"), true);
        harness.accountStore = std::make_shared<tessel::InMemoryAccountStore>(
            tessel::StoredAccount{harness.accountID, row.kept(harness), QStringLiteral("dev.ada"), {}, {}});

        cinderly::CinderlyApplication::Options options;
        options.model = harness.environment();
        options.trayIcon = false;
        cinderly::CinderlyApplication application(std::move(options));
        application.windows().setContent(QStringLiteral("main"),
                                         QUrl(QStringLiteral("qrc:/qt/qml/Cinderly/MainWindow/RootView.qml")));
        application.launch({});
        QQuickWindow *main = application.windows().window(QStringLiteral("main"));
        ASSERT_TRUE(main);
        WindowUser user(*main);
        cinderly::AppModel &model = application.model();

        ASSERT_TRUE(user.waitFor([&] { return model.account() && model.account()->sessionExpired(); }));
        EXPECT_EQ(model.account()->account()->accountID, harness.accountID) << "the account stays, to sign in again";
        EXPECT_EQ(accountLog.matching(QStringLiteral("The session for account")).size(), 1);
        // The workspace stays, as for every expired session, and holds nothing of the account.
        ASSERT_TRUE(user.await(QStringLiteral("dashboardView")));
        EXPECT_TRUE(user.waitFor([&] { return model.isReady(); }));
        EXPECT_TRUE(user.waitFor([&] { return !user.shown(QStringLiteral("dashboardLoading")); }));
        EXPECT_FALSE(user.shown(QStringLiteral("dashboardFailed")));
        EXPECT_TRUE(model.store()->smokers().isEmpty());
        // What never loaded is not shown as an empty account: the dashboard and the library say
        // the session has ended, with the sign-in, in place of their empty states.
        EXPECT_TRUE(user.showsText(QStringLiteral("dashboardSessionExpired/emptyTitle"), QStringLiteral("Sign in again to continue.")));
        EXPECT_TRUE(user.await(QStringLiteral("dashboardSessionExpired/dashboardSessionExpiredSignIn"), true));
        {
            // Signing in again waits for the browser as the welcome does: it says where the sign-in
            // goes on, and Cancel ends the wait.
            testsupport::RecordingBrowser browser(QStringLiteral("http"));
            EXPECT_FALSE(user.shown(QStringLiteral("dashboardSessionExpired/continueInBrowser")));
            EXPECT_TRUE(user.click(QStringLiteral("dashboardSessionExpired/dashboardSessionExpiredSignIn")));
            EXPECT_TRUE(user.showsText(QStringLiteral("dashboardSessionExpired/continueInBrowser"),
                                       QStringLiteral("Continue in your browser to finish signing in.")));
            EXPECT_TRUE(user.click(QStringLiteral("dashboardSessionExpired/cancelBrowserSignIn")));
            EXPECT_TRUE(user.waitFor([&] { return !model.account()->isBusy(); }));
            EXPECT_TRUE(user.waitFor([&] { return !user.shown(QStringLiteral("dashboardSessionExpired/continueInBrowser")); }));
        }
        for (const char *empty : {"quickLinks", "dashboardSections"})
            EXPECT_FALSE(user.shown(QLatin1String(empty))) << empty;
        for (const AppModel::AppTab tab : {AppModel::AppTab::smokes, AppModel::AppTab::upcoming, AppModel::AppTab::now}) {
            model.setSelectedTab(tab);
            EXPECT_TRUE(user.showsText(QStringLiteral("librarySessionExpired/emptyTitle"), QStringLiteral("Sign in again to continue.")));
            EXPECT_TRUE(user.await(QStringLiteral("librarySessionExpired/librarySessionExpiredSignIn"), true));
            EXPECT_FALSE(user.shown(QStringLiteral("libraryEmpty")));
        }
        const QStringList unawaited = messages.matching(QStringLiteral("nobody awaited"));
        EXPECT_TRUE(unawaited.isEmpty()) << unawaited.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace apptest
