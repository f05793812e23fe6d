/*
 * Checks how test alerts, device registration, deletion and muting behave between the live service
 * and the development service. A test scripts the other side with route or failNext, drives a call
 * to its end with run, then compares the returned sentence, the requests the development service
 * recorded and the id kept in defaults. That stored id is the shared state: calls that need a
 * device register one when it is absent, and unregistering clears it. Sentences and JSON bodies
 * are compared whole, so a change of wording or field order fails here.
 */
#include "LiveServiceFixture.h"

#include "CinderlyModels/Foundation/Devices.h"

using namespace Qt::StringLiterals;
using livetest::LiveServiceTest;

namespace {

// Expected for a 429 on either request a test alert can make: the alert itself or the registration
// before it.
const QString tenAMinute = u"That's 10 test alerts this minute, the most Cinderly sends. Try again in a minute."_s;
const QString notificationsOnly
    = u"Alerts reach this computer as desktop notifications while Cinderly runs. The service can't send it a test alert."_s;

// One outcome list per case is fed through a replaced route, and the sentence that comes back
// shows which outcome wins.
TEST_F(LiveServiceTest, ATestAlertAnswersWithWhatBecameOfItsDeliveries)
{
    using Result = cinderly::models::TestAlertResult;
    using Outcome = Result::Outcome;
    // The outcomes the service reports for one test alert, in order, and the single sentence they
    // must be reduced to.
    struct Case
    {
        const char *name;
        std::vector<Outcome> outcomes;
        QString answer;
    };
    const QString sent = u"Sent. It arrives on this device in a few seconds."_s;
    const QString expired = u"This device's alert registration had expired. Cinderly registers it again the next time it opens."_s;
    // This computer has no push token: the service cannot reach it, whatever it tried.
    const QString notOut = notificationsOnly;
    // Sent wins wherever it stands: dropped, failed, sent gives the sent sentence although sent
    // comes last. Without a sent, one dropped is enough for the expired sentence. An empty list,
    // failures and unrecognized outcomes fall through to the notifications sentence.
    const std::vector<Case> cases = {
        {"no delivery", {}, notificationsOnly},
        {"one sent among others", {Outcome::dropped, Outcome::failed, Outcome::sent}, sent},
        {"dropped", {Outcome::failed, Outcome::dropped}, expired},
        {"failed", {Outcome::failed}, notOut},
        {"failed and unknown", {Outcome::failed, Outcome::unrecognized}, notOut},
    };
    // The route's handler holds this by reference, so it has to be declared outside the loop and
    // filled before each call.
    std::vector<Outcome> answering;
    cinderlyService.route("POST", u"api/v1/devices/{}/test-alert"_s, devservices::CinderlyDevService::Access::signedIn,
                          [&](const devservices::CinderlyCall &call) {
                              // One result is built per outcome, all on the same channel, so only
                              // the outcome can make the answers differ.
                              cinderly::models::TestAlertResponse response;
                              for (const Outcome outcome : answering)
                                  response.results.push_back(Result{Result::Channel::apns, outcome, u"test"_s});
                              return call.record(response);
                          });
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        answering = each.outcomes;
        EXPECT_EQ(run(service->sendTestAlert()), each.answer);
    }
    // The device was registered once, for the first.
    EXPECT_EQ(cinderlyService.received("POST", u"api/v1/devices"_s).size(), 1u);

    // The last case left outcomes that answer with the notifications sentence, so the rate limit
    // sentence can only come from this 429.
    cinderlyService.failNext("POST", u"api/v1/devices/{}/test-alert"_s, {.status = 429, .code = u"rate_limited"_s});
    EXPECT_EQ(run(service->sendTestAlert()), tenAMinute);
}

TEST_F(LiveServiceTest, TheDevelopmentServiceTriesNoChannelForADeviceWithoutAToken)
{
    // A bare client shows the raw result list, which the service's sentence hides. Empty results
    // here tie the sentence below to the no delivery case above.
    const cinderly::api::CinderlyClient client = makeClient();
    const QString deviceID = run(service->registeredDeviceID());
    EXPECT_TRUE(run(client.sendTestAlert(deviceID)).results.empty());
    EXPECT_EQ(run(service->sendTestAlert()), notificationsOnly);
}

TEST_F(LiveServiceTest, ARateLimitOfTheFirstRegistrationIsTheTestAlertsAnswerToo)
{
    // Nothing is stored yet, so sendTestAlert has to register first, and the refusal strikes that
    // request, not the alert.
    cinderlyService.failNext("POST", u"api/v1/devices"_s, {.status = 429, .code = u"rate_limited"_s});
    EXPECT_EQ(run(service->sendTestAlert()), tenAMinute);
    // A refused registration must leave no id behind, or later calls would address a device that
    // was not registered.
    EXPECT_FALSE(defaults->stringValue(cinderly::LiveService::registeredDeviceKey()));
}

TEST_F(LiveServiceTest, UnregisteringDeletesThisDeviceAndForgetsIt)
{
    const QString deviceID = run(service->registeredDeviceID());
    run(service->unregisterDevice());
    // Fatal on a wrong count, because front() on the next line needs an entry.
    ASSERT_EQ(cinderlyService.received("DELETE", u"api/v1/devices/{}"_s).size(), 1u);
    EXPECT_TRUE(cinderlyService.received("DELETE", u"api/v1/devices/{}"_s).front().path.endsWith(deviceID));
    EXPECT_FALSE(defaults->stringValue(cinderly::LiveService::registeredDeviceKey()));

    // Without a stored id and without a device marked current, only the key goes.
    run(service->unregisterDevice());
    // Still one: the second call added no request to the first call's DELETE.
    EXPECT_EQ(cinderlyService.received("DELETE", u"api/v1/devices/{}"_s).size(), 1u);

    // Signed out nothing is sent.
    EXPECT_TRUE(defaults->setString(cinderly::LiveService::registeredDeviceKey(), u"stale"_s));
    // With an id planted and the account gone, the call must clear the key without sending it. The
    // count below covers requests of all kinds, not just DELETE.
    account->stored.reset();
    const std::size_t before = cinderlyService.received().size();
    run(service->unregisterDevice());
    EXPECT_EQ(cinderlyService.received().size(), before);
    EXPECT_FALSE(defaults->stringValue(cinderly::LiveService::registeredDeviceKey()));
}

TEST_F(LiveServiceTest, RefreshingTheRegistrationTellsTheServiceWhetherAlertsAreOnHere)
{
    bool alertsHere = false;
    // The callback reads the variable by reference, so flipping alertsHere changes what the next
    // refresh reports without setting it again.
    service->setAlertsOnThisDevice([&] { return alertsHere; });
    run(service->refreshDeviceRegistration());
    // Asks for the recorded requests anew at each use; a list taken once would miss the second
    // registration.
    const auto registrations = [&] { return cinderlyService.received("POST", u"api/v1/devices"_s); };
    ASSERT_EQ(registrations().size(), 1u);
    EXPECT_TRUE(registrations().back().body.contains(R"("alertsEnabled":false)")) << registrations().back().body.toStdString();
    // Kept to compare after the second registration, which must leave the same id stored.
    const std::optional<QString> stored = defaults->stringValue(cinderly::LiveService::registeredDeviceKey());
    ASSERT_TRUE(stored);

    // Registered again even with an id stored, so the service hears the new value.
    alertsHere = true;
    run(service->refreshDeviceRegistration());
    ASSERT_EQ(registrations().size(), 2u);
    EXPECT_TRUE(registrations().back().body.contains(R"("alertsEnabled":true)"));
    EXPECT_EQ(defaults->stringValue(cinderly::LiveService::registeredDeviceKey()), stored);

    cinderlyService.failNext("POST", u"api/v1/devices"_s, {.status = 503, .code = u"unavailable"_s});
    // Unlike the muted or rate limited answers above, a failed refresh reaches the caller as an
    // error, whose text is compared here.
    EXPECT_EQ(failureText([&] { run(service->refreshDeviceRegistration()); }), cinderly::ServiceError::serverError().errorDescription());
}

TEST_F(LiveServiceTest, DeletingAnAlertDeviceTakesItOffTheList)
{
    const QString deviceID = run(service->registeredDeviceID());
    ASSERT_EQ(run(service->alertDevices()).size(), 1);
    run(service->deleteAlertDevice(deviceID));
    EXPECT_TRUE(run(service->alertDevices()).isEmpty());
    // Deleting the same id again is not silently accepted: the caller gets the not found error.
    EXPECT_EQ(failureText([&] { run(service->deleteAlertDevice(deviceID)); }), cinderly::ServiceError::notFound().errorDescription());
}

TEST_F(LiveServiceTest, MutingASmokerHereRegistersFirstThenSwitchesItsAlerts)
{
    const QString smokerID = addSmoker(u"Garage"_s, false).id;
    // The argument means muted, while the request says enabled, so true here must go out as false
    // in the body below.
    run(service->setSmokerAlerts(smokerID, true));
    const auto sent = cinderlyService.received("PUT", u"api/v1/devices/{}/smokers/{}/alerts"_s);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().body, QByteArray(R"({"enabled":false,"mutedKinds":[]})"));
    // No test line registered a device, so the one entry listed comes from the mute call itself.
    const QList<cinderly::AlertDevice> devices = run(service->alertDevices());
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices.front().client, u"macos"_s);
    // This switches the whole device, not one smoker, and the returned device already carries the
    // new value.
    EXPECT_FALSE(run(service->setAlertsEnabled(devices.front().id, false)).alertsEnabled);
}

} // namespace
