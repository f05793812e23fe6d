// Reply notifications, which cannot be tried by hand here: the platform's answers are the fixture's.

#include "SupportTestSupport.h"

#include "TesselTransport/SupportBodies.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using accounttest::runTask;
using supporttest::SupportFixture;
using tessel::SupportModel;
using tessel::SupportNotificationStatus;

namespace {

// The first byte is zero on purpose. The service must receive "0001ab", so a conversion that
// dropped leading zeros and sent "1ab" would show up in the comparisons below.
const QByteArray token = QByteArray::fromHex("0001ab");

class SupportNotifications : public SupportFixture
{
protected:
    // Has three outcomes: true, false, and no value while the owner has not decided. The key is
    // asked from the model on each call, so the answer belongs to the owner the model has at that
    // moment.
    std::optional<bool> ownersSwitch() const { return defaults->boolValue(model->notificationsEnabledKey()); }
    // Counts the requests the service has received since the test began, so expectations on it are
    // running totals and not the result of the last step alone.
    qsizetype subscribeCalls() const { return received("POST", u"support/subscriptions"_s).size(); }
    qsizetype unsubscribeCalls() const { return received("DELETE", u"support/subscriptions/{}"_s).size(); }
};

TEST_F(SupportNotifications, TheStatusFollowsThePlatformAndTheOwnersSwitch)
{
    using Authorization = SupportModel::Authorization;
    struct Case
    {
        const char *name;
        Authorization platform;
        std::optional<bool> ownersSwitch;
        SupportNotificationStatus status;
    };
    // Permission and switch must agree before the status is allowed. With authorized, a missing
    // value and a stored false both give notSetUp, while denied and other keep their own status
    // although the switch is on.
    const Case cases[] = {
        {"not determined", Authorization::notDetermined, true, SupportNotificationStatus::notSetUp},
        {"denied", Authorization::denied, true, SupportNotificationStatus::denied},
        {"authorized, never decided", Authorization::authorized, std::nullopt, SupportNotificationStatus::notSetUp},
        {"authorized, switched on", Authorization::authorized, true, SupportNotificationStatus::allowed},
        {"authorized, switched off", Authorization::authorized, false, SupportNotificationStatus::notSetUp},
        {"provisional", Authorization::provisional, true, SupportNotificationStatus::allowed},
        {"ephemeral", Authorization::ephemeral, true, SupportNotificationStatus::allowed},
        {"unknown to this version", Authorization::other, true, SupportNotificationStatus::unsupported},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // This only changes what the platform will answer. The model learns of it in
        // refreshNotificationStatus below.
        authorization = each.platform;
        // The rows share one model and one defaults store, so an undecided row must remove the
        // value. Otherwise "never decided" would still read the true written by the "denied" row
        // and come out as allowed.
        if (each.ownersSwitch)
            EXPECT_TRUE(defaults->setBool(model->notificationsEnabledKey(), *each.ownersSwitch));
        else
            EXPECT_TRUE(defaults->remove(model->notificationsEnabledKey()));
        runTask(model->refreshNotificationStatus());
        EXPECT_EQ(model->notificationStatus(), each.status);
    }
}

TEST_F(SupportNotifications, AfterTheFirstSendTheOwnerIsAskedOnce)
{
    // The token comes first because the binding awaited below needs both a token and a switched-on
    // owner. With the token already kept, the granted permission is the last thing missing.
    runTask(model->registerDeviceToken(token, u"production"_s));
    model->requestNotificationsAfterSend();
    // The request is not a task the test can run to its end, so it waits for the binding. That
    // appears only after permission, switch and subscription, which makes the checks below
    // meaningful.
    ASSERT_TRUE(accounttest::waitUntil([&] { return model->notificationBinding().has_value(); }));
    EXPECT_EQ(permissionRequests, 1);
    EXPECT_EQ(ownersSwitch(), true);
    EXPECT_EQ(model->notificationStatus(), SupportNotificationStatus::allowed);
    EXPECT_EQ(subscribeCalls(), 1);

    // Once decided, a send asks nothing, also after turning off.
    runTask(model->disableReplyNotifications());
    EXPECT_EQ(ownersSwitch(), false);
    model->requestNotificationsAfterSend();
    // Lets anything the second call may have queued run first. Without this the count would still
    // be 1 even if another permission request were on its way.
    platform::runPendingTasks();
    EXPECT_EQ(permissionRequests, 1);
}

TEST_F(SupportNotifications, ARefusedPermissionLeavesTheOwnerUndecided)
{
    permissionGranted = false;
    model->requestNotificationsAfterSend();
    ASSERT_TRUE(accounttest::waitUntil([&] { return model->notificationStatus() == SupportNotificationStatus::denied; }));
    // On an optional, EXPECT_FALSE checks that there is no value. A stored false would fail here,
    // because a refusal by the platform is not the owner's own decision.
    EXPECT_FALSE(ownersSwitch());
    model->requestNotificationsAfterSend();
    platform::runPendingTasks();
    // The owner is still undecided, yet the second call does not ask again: the count stays at the
    // one request that was refused.
    EXPECT_EQ(permissionRequests, 1);
    EXPECT_EQ(subscribeCalls(), 0);
}

TEST_F(SupportNotifications, ATokenBeforeTheOwnerSwitchedOnIsOnlyKept)
{
    // The first pass leaves the switch unset and the second stores false. In both cases the token
    // must be kept without a request to the service.
    for (const std::optional<bool> ownersChoice : {std::optional<bool>(), std::optional<bool>(false)}) {
        if (ownersChoice) {
            EXPECT_TRUE(defaults->setBool(model->notificationsEnabledKey(), *ownersChoice));
        }
        runTask(model->registerDeviceToken(token, u"development"_s));
        ASSERT_TRUE(model->notificationToken());
        EXPECT_EQ(model->notificationToken()->data, token);
    }
    EXPECT_EQ(subscribeCalls(), 0);

    // Switching on subscribes with the kept token, its bytes as lower-case hexadecimal.
    runTask(model->enableReplyNotifications());
    // The token was registered twice while the switch was not on, but switching on makes a single
    // subscription from the kept one.
    ASSERT_EQ(desk().subscriptions().size(), 1);
    EXPECT_EQ(desk().subscriptions().begin()->token, u"0001ab"_s);
    EXPECT_EQ(desk().subscriptions().begin()->environment, u"development"_s);
}

TEST_F(SupportNotifications, EverySubscriptionOfAnOwnerSendsItsOneInstallationIDInLowerCase)
{
    // Stored in upper case so that the test can see the model convert it, both in the requests and
    // in the stored value itself.
    const QString stored = u"5B3E4A1C-0D2F-4E6A-9B8C-7D1E2F3A4B5C"_s;
    EXPECT_TRUE(defaults->setString(model->pushInstallationIDKey(), stored));
    runTask(model->enableReplyNotifications());
    runTask(model->registerDeviceToken(token, u"production"_s));
    runTask(model->registerDeviceToken(QByteArray::fromHex("ff"), u"production"_s));

    const auto subscriptions = received("POST", u"support/subscriptions"_s);
    // Enabling came before any token and sent nothing, so the two posts belong to the two
    // registered tokens.
    ASSERT_EQ(subscriptions.size(), 2);
    for (const devservices::DevRequest &each : subscriptions)
        EXPECT_EQ(each.bodyAs<tessel::supportwire::SubscriptionBody>()->id, stored.toLower());
    EXPECT_EQ(defaults->stringValue(model->pushInstallationIDKey()), stored.toLower());
    // Both posts carry the same ID, so the second replaces the first on the service: one entry
    // remains, with the newer token "ff".
    ASSERT_EQ(desk().subscriptions().size(), 1);
    EXPECT_EQ(desk().subscriptions().value(stored.toLower()).token, u"ff"_s);
}

TEST_F(SupportNotifications, AGuestsSubscriptionMakesWayForTheAccountsAfterSignIn)
{
    runTask(model->registerDeviceToken(token, u"production"_s));
    runTask(model->enableReplyNotifications());
    ASSERT_TRUE(model->notificationBinding());
    const QString guestSubscription = model->notificationBinding()->id;

    signIn();
    // Set after sign-in, through the key the model gives now, so that the refresh finds the
    // account switched on and subscribes for it.
    EXPECT_TRUE(defaults->setBool(model->notificationsEnabledKey(), true));
    runTask(model->refresh());

    // Deleted with the guest's own credential, not the account's.
    const auto deletes = received("DELETE", u"support/subscriptions/{}"_s);
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_TRUE(deletes.front().path.endsWith(guestSubscription));
    EXPECT_TRUE(deletes.front().header("X-Tessel-Support-Guest"));
    EXPECT_FALSE(deletes.front().bearerToken());
    ASSERT_TRUE(model->notificationBinding());
    EXPECT_NE(model->notificationBinding()->id, guestSubscription);
    EXPECT_EQ(model->notificationBinding()->credential.kind(), tessel::SupportCredential::Kind::account);
    EXPECT_TRUE(desk().subscriptions().value(model->notificationBinding()->id).owner.startsWith(u"account:"_s));

    // Bound for this owner and this session: a later refresh subscribes nothing more.
    const qsizetype before = subscribeCalls();
    runTask(model->refresh());
    // Compared with the count taken just before, since the total already holds the guest's and the
    // account's subscriptions.
    EXPECT_EQ(subscribeCalls(), before);
}

TEST_F(SupportNotifications, TurningOff)
{
    // Without an installation id nothing is sent.
    runTask(model->enableReplyNotifications());
    runTask(model->disableReplyNotifications());
    EXPECT_EQ(unsubscribeCalls(), 0);
    EXPECT_EQ(ownersSwitch(), false);
    EXPECT_EQ(model->notificationStatus(), SupportNotificationStatus::notSetUp);

    // A failed delete keeps the switch on, and says why.
    runTask(model->registerDeviceToken(token, u"production"_s));
    runTask(model->enableReplyNotifications());
    ASSERT_EQ(desk().subscriptions().size(), 1);
    // Affects only the next matching request, so the subscription just made stays on the service.
    service.failNext("DELETE", u"support/subscriptions/{}"_s, {.status = 503});
    runTask(model->disableReplyNotifications());
    // The service would still send notifications, so the switch has to go on saying so. Storing
    // false before the delete succeeded would break this.
    EXPECT_EQ(ownersSwitch(), true);
    EXPECT_TRUE(model->listError());
    EXPECT_EQ(desk().subscriptions().size(), 1);
}

TEST_F(SupportNotifications, BeforeTheAccountEndsItsSubscriptionGoesWithTheBindingsCredential)
{
    signIn();
    runTask(model->registerDeviceToken(token, u"production"_s));
    runTask(model->enableReplyNotifications());
    ASSERT_EQ(desk().subscriptions().size(), 1);

    // With both values empty the context no longer offers the account's credential. The delete
    // below can then only succeed with the one kept in the binding.
    context->signIn(std::nullopt, std::nullopt);
    runTask(model->unsubscribeFromReplies());
    EXPECT_TRUE(desk().subscriptions().isEmpty());
    EXPECT_FALSE(model->notificationBinding());
    // A second call finds no binding and sends nothing.
    runTask(model->unsubscribeFromReplies());
    // The total over both calls: one delete from the first, none from the second.
    EXPECT_EQ(unsubscribeCalls(), 1);
}

} // namespace
