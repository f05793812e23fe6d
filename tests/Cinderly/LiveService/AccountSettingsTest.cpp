/*
 * Drives the account, alert and device calls of the live service and checks both directions: the
 * request bodies that reach the service double, and the values or error texts that come back. A
 * test either arms a failure for one method and path and then makes the call, or makes the call
 * and inspects the recorded requests. Request bodies are compared byte by byte in several tests,
 * so a field that is merely sent as null would fail them.
 */
#include "LiveServiceFixture.h"

#include "DevServices/Cinderly/SmokersArea.h"

using namespace Qt::StringLiterals;
using livetest::LiveServiceTest;
using cinderly::ServiceError;

namespace {

TEST_F(LiveServiceTest, CodeRequestsAreLimitedInWords)
{
    struct Row { std::optional<qint64> retryAfter; QString text; };
    // The wait is told in whole minutes, rounded up: 61 seconds gives 2 minutes and 3600 gives 60.
    // A wait of 45 seconds and a reply without any wait share the fixed one-minute sentence.
    const std::vector<Row> rows{
        {45, u"Cinderly sent a code less than a minute ago. Wait a minute, then send a new code."_s},
        {std::nullopt, u"Cinderly sent a code less than a minute ago. Wait a minute, then send a new code."_s},
        {61, u"Cinderly sent several codes this hour. Try again in 2 minutes."_s},
        {3600, u"Cinderly sent several codes this hour. Try again in 60 minutes."_s},
    };
    for (const Row &row : rows) {
        // In the trace, -1 marks the row without a retry time.
        SCOPED_TRACE(row.retryAfter.value_or(-1));
        cinderlyService.failNext("PUT", u"api/v1/me/notifications"_s,
                                 {.status = 429, .code = u"rate_limited"_s, .retryAfterSeconds = row.retryAfter});
        EXPECT_EQ(failureText([&] { run(service->updateNotificationSettings(u"ada@example.com"_s, std::nullopt)); }), row.text);
    }
    // The same call with a 422 reply must blame the address and not the sending rate, so the text
    // depends on the failure and not on the call alone.
    cinderlyService.failNext("PUT", u"api/v1/me/notifications"_s, {.status = 422, .code = u"validation_failed"_s});
    EXPECT_EQ(failureText([&] { run(service->updateNotificationSettings(u"nope"_s, std::nullopt)); }),
              u"Cinderly can't send to that address. Check it and try again."_s);
}

TEST_F(LiveServiceTest, EmailAlertsAreReadAsTheServiceHoldsThem)
{
    EXPECT_EQ(run(service->notificationSettings()).stage(), cinderly::EmailAlerts::Stage(cinderly::EmailAlerts::NoAddress{}));
    run(service->updateNotificationSettings(u"ada@example.com"_s, true));
    const cinderly::EmailAlerts read = run(service->notificationSettings());
    EXPECT_EQ(read.address, u"ada@example.com"_s);
    EXPECT_TRUE(read.enabled);
    EXPECT_FALSE(read.verified);
    // The stage is derived from the fields: with no address it is NoAddress, and with an address
    // that is enabled but not yet verified it is AwaitingCode, which carries that address.
    EXPECT_EQ(read.stage(), cinderly::EmailAlerts::Stage(cinderly::EmailAlerts::AwaitingCode{u"ada@example.com"_s}));

    cinderlyService.failNext("GET", u"api/v1/me/notifications"_s, {.status = 503, .code = u"unavailable"_s});
    EXPECT_EQ(failureText([&] { run(service->notificationSettings()); }), ServiceError::serverError().errorDescription());
}

TEST_F(LiveServiceTest, SwitchingEmailAlertsOffSendsNoAddress)
{
    run(service->updateNotificationSettings(std::nullopt, false));
    // The missing address is left out of the body altogether, so the request speaks about the
    // switch and nothing else.
    EXPECT_EQ(cinderlyService.received().back().body, QByteArray(R"({"email":{"enabled":false}})"));
}

TEST_F(LiveServiceTest, AnAutoStopChangeSendsNoUnit)
{
    const cinderly::AccountSettings settings = run(service->updateAccountSettings(std::nullopt, 8));
    // Only the hours were given, so the unit must not appear in the body; the returned settings
    // still carry one, Fahrenheit.
    EXPECT_EQ(cinderlyService.received().back().body, QByteArray(R"({"defaultAutoStopHours":8})"));
    EXPECT_EQ(settings.defaultAutoStopHours, 8);
    EXPECT_EQ(settings.unit, cinderly::TemperatureUnit::fahrenheit);
}

TEST_F(LiveServiceTest, ARuleWithoutDegreesOrDurationIsSentWithoutParameters)
{
    const QString smokerID = addSmoker(u"Garage"_s, false).id;
    cinderly::AlertRuleSetting setting{u"grill-out-of-range"_s, true, std::nullopt, cinderly::TemperatureUnit::celsius, std::nullopt};
    // The call fails here, and failureOf takes that failure so that the test can go on to the
    // request, which was sent all the same.
    testsupport::failureOf([&] { run(service->updateAlertRule(smokerID, setting)); });
    const auto sent = cinderlyService.received("PUT", u"api/v1/smokers/"_s + smokerID + u"/alert-rules/grill-out-of-range"_s);
    // Asserted rather than expected, because front() on an empty list below would be undefined.
    ASSERT_EQ(sent.size(), 1u);
    // The setting holds Celsius, yet a unit without degrees means nothing and is dropped with
    // them.
    EXPECT_EQ(sent.front().body, QByteArray(R"({"enabled":true})"));
}

TEST(AlertRuleSetting, DegreesInTheDisplayUnitAreDifferences)
{
    cinderly::AlertRuleSetting rule{u"k"_s, true, 10, cinderly::TemperatureUnit::fahrenheit, std::nullopt};
    // A difference scales without the 32 degree offset: 10 Fahrenheit degrees are 10 * 5 / 9 =
    // 5.56, rounded to 6. The other way, 9 Celsius degrees are 9 * 9 / 5 = 16.2, rounded to 16.
    EXPECT_EQ(rule.degreesIn(cinderly::TemperatureUnit::celsius), 6);
    rule.degrees = 9;
    rule.unit = cinderly::TemperatureUnit::celsius;
    EXPECT_EQ(rule.degreesIn(cinderly::TemperatureUnit::fahrenheit), 16);
    EXPECT_EQ(rule.degreesIn(cinderly::TemperatureUnit::celsius), 9);
    cinderly::AlertRuleSetting other = rule;
    EXPECT_TRUE(rule.equals(other));
    // NaN is unequal to itself, so two rules that both hold it do not count as equal, although one
    // was copied from the other.
    other.degrees = std::numeric_limits<double>::quiet_NaN();
    rule.degrees = other.degrees;
    EXPECT_FALSE(rule.equals(other));
}

TEST_F(LiveServiceTest, TheDeviceRegistersOnceWithoutAPushTokenAndKeepsItsID)
{
    const QString first = run(service->registeredDeviceID());
    // The second call has to answer with the ID from the first, without another registration; the
    // request count below proves that, which equal IDs alone would not.
    const QString second = run(service->registeredDeviceID());
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(first, second);
    const auto registrations = cinderlyService.received("POST", u"api/v1/devices"_s);
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_FALSE(registrations.front().body.contains("apnsToken"));
    EXPECT_TRUE(registrations.front().body.contains(R"("alertsEnabled":true)"));
}

} // namespace
