#include "LiveServiceFixture.h"

using namespace Qt::StringLiterals;
using livetest::LiveServiceTest;

namespace {

const QString noResults = u"This Mac isn't set up for alerts yet. Click Turn On Alerts, then try again."_s;
const QString tenAMinute = u"That's 10 test alerts this minute, the most Cinderly sends. Try again in a minute."_s;

TEST_F(LiveServiceTest, ATestAlertWithoutAPushTokenSaysThisDeviceIsNotSetUp)
{
    EXPECT_EQ(run(service->sendTestAlert()), noResults);
    EXPECT_EQ(cinderlyService.received("POST", u"api/v1/devices"_s).size(), 1u);

    cinderlyService.failNext("POST", u"api/v1/devices/{}/test-alert"_s, {.status = 429, .code = u"rate_limited"_s});
    EXPECT_EQ(run(service->sendTestAlert()), tenAMinute);
}

TEST_F(LiveServiceTest, ARateLimitOfTheFirstRegistrationIsTheTestAlertsAnswerToo)
{
    cinderlyService.failNext("POST", u"api/v1/devices"_s, {.status = 429, .code = u"rate_limited"_s});
    EXPECT_EQ(run(service->sendTestAlert()), tenAMinute);
    EXPECT_FALSE(defaults->stringValue(cinderly::LiveService::registeredDeviceKey()));
}

TEST_F(LiveServiceTest, UnregisteringDeletesThisDeviceAndForgetsIt)
{
    const QString deviceID = run(service->registeredDeviceID());
    run(service->unregisterDevice());
    ASSERT_EQ(cinderlyService.received("DELETE", u"api/v1/devices/{}"_s).size(), 1u);
    EXPECT_TRUE(cinderlyService.received("DELETE", u"api/v1/devices/{}"_s).front().path.endsWith(deviceID));
    EXPECT_FALSE(defaults->stringValue(cinderly::LiveService::registeredDeviceKey()));

    // Without a stored id and without a device marked current, only the key goes.
    run(service->unregisterDevice());
    EXPECT_EQ(cinderlyService.received("DELETE", u"api/v1/devices/{}"_s).size(), 1u);

    // Signed out nothing is sent.
    defaults->setString(cinderly::LiveService::registeredDeviceKey(), u"stale"_s);
    account->stored.reset();
    const std::size_t before = cinderlyService.received().size();
    run(service->unregisterDevice());
    EXPECT_EQ(cinderlyService.received().size(), before);
    EXPECT_FALSE(defaults->stringValue(cinderly::LiveService::registeredDeviceKey()));
}

TEST_F(LiveServiceTest, MutingASmokerHereRegistersFirstThenSwitchesItsAlerts)
{
    const QString smokerID = addSmoker(u"Garage"_s, false).id;
    run(service->setSmokerAlerts(smokerID, true));
    const auto sent = cinderlyService.received("PUT", u"api/v1/devices/{}/smokers/{}/alerts"_s);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().body, QByteArray(R"({"enabled":false,"mutedKinds":[]})"));
    const QList<cinderly::AlertDevice> devices = run(service->alertDevices());
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices.front().client, u"macos"_s);
    EXPECT_FALSE(run(service->setAlertsEnabled(devices.front().id, false)).alertsEnabled);
}

} // namespace
