// Reply notifications as the desktop allows them: alerts show while a notification server owns its
// name on the session bus, so the support model's stored authorization and its permission request
// both follow that server. The bus is one of the test's own, with or without a stand-in owner.

#include "AppFixture.h"

#include "Cinderly/App/DesktopNotifications.h"

#include "TesselAccount/SupportModel.h"
#include "TesselDevice/PrivateSessionBus.h"

#include <QtDBus/qdbusconnection.h>

#include <gtest/gtest.h>

namespace apptest {
namespace {

using cinderly::AppModel;
using tessel::SupportNotificationStatus;

class ReplyNotifications : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DEVICETEST_NEED(bus.problem());
        application.emplace(QDBusConnection::connectToBus(bus.address(), QStringLiteral("replies-application")));
    }
    void TearDown() override
    {
        for (const QString &name : {QStringLiteral("replies-application"), QStringLiteral("replies-server")})
            QDBusConnection::disconnectFromBus(name);
    }

    // The application as it starts, over the harness's services and defaults.
    std::unique_ptr<AppModel> start(AppHarness &harness)
    {
        AppModel::Environment environment = harness.environment();
        environment.notificationServerAnswers = [connection = *application] {
            return cinderly::DesktopNotifications::serverAnswers(connection);
        };
        auto model = std::make_unique<AppModel>(std::move(environment));
        model->start();
        return model;
    }

    devicetest::PrivateSessionBus bus;
    std::optional<QDBusConnection> application;
};

TEST_F(ReplyNotifications, FollowTheDesktopsNotificationServerAcrossARestart)
{
    struct Row
    {
        const char *desktop;
        bool server;
        SupportNotificationStatus afterAsking;
        SupportNotificationStatus afterRestart;
    };
    const Row rows[] = {
        {"with a notification server", true, SupportNotificationStatus::allowed, SupportNotificationStatus::allowed},
        {"without one", false, SupportNotificationStatus::denied, SupportNotificationStatus::notSetUp},
    };
    std::optional<QDBusConnection> server;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.desktop);
        if (row.server) {
            server.emplace(QDBusConnection::connectToBus(bus.address(), QStringLiteral("replies-server")));
            ASSERT_TRUE(server->registerService(QStringLiteral("org.freedesktop.Notifications")));
        } else if (server) {
            server.reset();
            QDBusConnection::disconnectFromBus(QStringLiteral("replies-server"));
        }
        AppHarness harness;

        std::unique_ptr<AppModel> first = start(harness);
        tessel::SupportModel *support = first->madeSupport();
        runTask(support->refreshNotificationStatus());
        EXPECT_EQ(support->notificationStatus(), SupportNotificationStatus::notSetUp) << "nobody decided yet";
        runTask(support->enableReplyNotifications());
        EXPECT_EQ(support->notificationStatus(), row.afterAsking);
        EXPECT_EQ(harness.defaults->contains(support->notificationsEnabledKey()), row.server)
            << "the switch is stored only when allowed";
        first.reset();

        // A restart makes the support model anew; so do a sign-in and a sign-out.
        std::unique_ptr<AppModel> second = start(harness);
        runTask(second->madeSupport()->refreshNotificationStatus());
        EXPECT_EQ(second->madeSupport()->notificationStatus(), row.afterRestart);
        if (row.afterRestart == SupportNotificationStatus::allowed) {
            runTask(second->madeSupport()->disableReplyNotifications());
            EXPECT_EQ(second->madeSupport()->notificationStatus(), SupportNotificationStatus::notSetUp)
                << "Turn Off Reply Notifications is still reachable";
        }
    }
}

} // namespace
} // namespace apptest
