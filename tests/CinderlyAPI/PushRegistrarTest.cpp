/*
 * Checks how raw push tokens and provisioning profiles become the values the device service
 * receives, and when the registrar sends them. The first tests call PushTokens directly with bytes
 * or a bundle folder. The fixture tests drive one PushRegistrar over a scripted transport, then
 * compare the recorded bodies and paths with the state the registrar holds. Calls within such a
 * test build on each other, because a token counts as unchanged only against what an earlier call
 * stored.
 */
#include "Support/ClientFixtures.h"

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/PushRegistrar.h"
#include "CinderlyAPI/Core/PushTokens.h"

#include "TestSupport/RunTask.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using apitest::ScriptedTransport;
using cinderly::api::PushRegistrar;
using cinderly::api::PushTokens;
using cinderly::models::APNsEnvironment;
using testsupport::runTask;

namespace {

// A lookup that first decoded the whole input strictly as UTF-8 would fail on these bytes, so the
// rows built from this also show that the keys are found in the midst of binary data.
QByteArray profile(const QByteArray &entitlements)
{
    // A signed wrapper around the property list: bytes that are not UTF-8 on both sides.
    return QByteArray("\x30\x80\x06\x09\xff\xfe", 6) + "<?xml version=\"1.0\"?><plist><dict>" + entitlements
           + "</dict></plist>" + QByteArray("\xa0\x80\xff", 3);
}

TEST(PushTokens, HexStringIsTwoLowerCaseDigitsPerByte)
{
    // The length argument is needed because the data begins with a zero byte, where QByteArray
    // would otherwise stop and be empty. The byte 00 keeps both digits and 0a comes out in lower
    // case.
    EXPECT_EQ(PushTokens::hexString(QByteArray("\x00\xff\x0a", 3)), u"00ff0a"_s);
    EXPECT_EQ(PushTokens::hexString({}), QString());
}

TEST(PushTokens, EnvironmentIsDevelopmentOnlyWhenTheProfileSaysSo)
{
    // The value must follow its key closely. In the near row 172 spaces plus the 28 characters of
    // the string element make exactly 200; in the next row the 201 spaces alone are more, and the
    // answer falls back to production. Either key is enough, so a value too far behind the first
    // key can still be found behind the second.
    const struct
    {
        const char *name;
        QByteArray profile;
        APNsEnvironment environment;
    } cases[] = {
        {"development", profile("<key>aps-environment</key> <string>development</string>"), APNsEnvironment::development},
        {"production", profile("<key>aps-environment</key><string>production</string>"), APNsEnvironment::production},
        {"within 200 characters",
         profile("<key>aps-environment</key>" + QByteArray(172, ' ') + "<string>development</string>"),
         APNsEnvironment::development},
        {"201 characters away",
         profile("<key>aps-environment</key>" + QByteArray(201, ' ') + "<string>development</string>"),
         APNsEnvironment::production},
        {"far away but the second key says development",
         profile("<key>aps-environment</key>" + QByteArray(300, ' ') + "<string>development</string>"
                 "<key>com.apple.developer.aps-environment</key><string>development</string>"),
         APNsEnvironment::development},
        {"only the second key", profile("<key>com.apple.developer.aps-environment</key><string>development</string>"),
         APNsEnvironment::development},
        {"neither key", profile("<key>get-task-allow</key><true/>"), APNsEnvironment::production},
        {"no bytes", {}, APNsEnvironment::production},
    };
    for (const auto &row : cases)
        EXPECT_EQ(PushTokens::apnsEnvironment(row.profile), row.environment) << row.name;
}

TEST(PushTokens, EnvironmentOfABundleReadsItsProfile)
{
    const testsupport::TemporaryFolder bundle;
    // The folder is still empty, and a bundle without a profile counts as production.
    EXPECT_EQ(PushTokens::apnsEnvironment(bundle.path()), APNsEnvironment::production);
    // Written after the first query, so the second answer also shows that the first was not
    // remembered for this path.
    bundle.write(u"Contents/embedded.provisionprofile"_s, profile("<key>aps-environment</key><string>development</string>"));
    EXPECT_EQ(PushTokens::apnsEnvironment(bundle.path()), APNsEnvironment::development);
}

TEST(PushTokens, ThisPlatformHandsOverNoToken)
{
    const cinderly::api::SystemPushTokens tokens;
    EXPECT_FALSE(tokens.apnsToken().has_value());
    EXPECT_FALSE(tokens.pushToStartToken().has_value());
}

// Runs the registrar against a handler that plays the device service. Push to start is off at the
// beginning, which the test of that token depends on.
class PushRegistrarTest : public ::testing::Test
{
protected:
    PushRegistrarTest()
    {
        // The order of the checks matters: what is neither a live-activity registration nor a
        // DELETE is counted as a device registration. Ending an activity puts its id after the
        // live-activities segment, so it misses the first check and is answered 204 by the second.
        transport->setHandler([this](const cinderly::api::HTTPRequest &request) -> ScriptedTransport::Outcome {
            if (request.url.path().endsWith(u"/live-activities"_s))
                return ScriptedTransport::json(
                    201, R"({"deviceId":"d-1","cookId":"c-1","activityId":"a-1","expiresAt":5})");
            if (request.method == "DELETE")
                return cinderly::api::HTTPResponse{204, {}, {}};
            ++registrations;
            return ScriptedTransport::json(200, device(u"d-1"_s));
        });
    }

    // The id goes into the JSON text without escaping, so it must hold no quotes or backslashes.
    static QByteArray device(const QString &id)
    {
        return (uR"({"id":")"_s + id
                + uR"(","installationId":"INST-0123456789ABCDEF","client":"macos","name":"Mac","appVersion":"1.0",)"
                  uR"("alertsEnabled":true,"pushTokens":[],"lastSeenAt":1,"createdAt":1,"isCurrent":true})"_s)
            .toUtf8();
    }

    // The bodies of the device registrations sent so far.
    QList<QByteArray> registrationBodies() const
    {
        QList<QByteArray> bodies;
        for (const auto &request : transport->sent()) {
            // The exact path leaves out live-activity requests, which lie below a device. A
            // request without a body gives an empty entry, so positions still match the
            // registrations.
            if (request.url.path() == u"/api/v1/devices"_s)
                bodies.append(request.body.value_or(QByteArray()));
        }
        return bodies;
    }

    // Must stay above registrar, whose initializer uses it: members are initialised in the order
    // of declaration.
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    PushRegistrar registrar{apitest::scriptedClient(transport, std::make_shared<cinderly::api::TokenAuthProvider>(u"t"_s)),
                            u"INST-0123456789ABCDEF"_s, apitest::testIdentity(), u"Mac"_s, APNsEnvironment::development,
                            false};
    int registrations = 0;
};

TEST_F(PushRegistrarTest, RegistersWithoutATokenWhenThePlatformHasNone)
{
    runTask(registrar.register_(true));
    // The argument of register_ arrives as alertsEnabled. Token fields are absent rather than
    // null, since null is the form that clears a token.
    EXPECT_EQ(registrationBodies(),
              QList<QByteArray>{R"({"alertsEnabled":true,"appVersion":"1.0","client":"macos","installationId":"INST-0123456789ABCDEF","name":"Mac"})"});
    EXPECT_EQ(registrar.device->id, u"d-1"_s);
}

TEST_F(PushRegistrarTest, SendsAnAPNsTokenOnlyWhenItChanged)
{
    runTask(registrar.updateAPNsToken(QByteArray("\x01\xab", 2)));
    runTask(registrar.updateAPNsToken(QByteArray("\x01\xab", 2)));
    // The second call finds the same token stored and a device known, so it sends nothing.
    EXPECT_EQ(registrations, 1);
    EXPECT_EQ(registrationBodies().front(),
              QByteArray(R"({"apnsEnvironment":"development","apnsToken":"01ab","appVersion":"1.0","client":"macos","installationId":"INST-0123456789ABCDEF","name":"Mac"})"));
    // Skipping needs both an equal token and a known device; forgetting the device alone makes the
    // same token go out again.
    registrar.device.reset();
    runTask(registrar.updateAPNsToken(QByteArray("\x01\xab", 2)));
    EXPECT_EQ(registrations, 2) << "no device known: sent again";

    runTask(registrar.clearAPNsToken());
    EXPECT_TRUE(registrationBodies().back().contains(R"("apnsToken":null)"));
    EXPECT_FALSE(registrar.apnsToken.has_value());
}

TEST_F(PushRegistrarTest, KeepsAPushToStartTokenWhileOffAndSendsItWhenTurnedOn)
{
    // While push to start is off the token is only stored, and the empty result tells the caller
    // that no registration took place. Turning it on sends the stored token without another
    // update.
    EXPECT_FALSE(runTask(registrar.updatePushToStartToken(QByteArray("\x0f", 1))).has_value());
    EXPECT_EQ(registrations, 0);
    runTask(registrar.setPushToStartEnabled(true));
    EXPECT_EQ(registrations, 1);
    EXPECT_TRUE(registrationBodies().back().contains(R"("pushToStartToken":"0f")"));
    runTask(registrar.setPushToStartEnabled(false));
    EXPECT_TRUE(registrationBodies().back().contains(R"("pushToStartToken":null)"));
    EXPECT_FALSE(registrar.pushToStartToken.has_value());
}

TEST_F(PushRegistrarTest, ALiveActivityRegistersTheDeviceFirstAndOnlyANewToken)
{
    const auto registration = runTask(registrar.registerLiveActivity(u"c-1"_s, u"a-1"_s, QByteArray("\x01", 1), std::nullopt));
    ASSERT_TRUE(registration.has_value());
    // No device was known, so the registrar first registered one and then used the returned id d-1
    // in the second path.
    ASSERT_EQ(transport->sent().size(), 2u);
    EXPECT_EQ(registrationBodies().front(),
              QByteArray(R"({"appVersion":"1.0","client":"macos","installationId":"INST-0123456789ABCDEF","name":"Mac"})"));
    EXPECT_EQ(transport->sent().back().url.path(), u"/api/v1/devices/d-1/live-activities"_s);
    // The same token for the same activity sends nothing and returns no value; a different token
    // goes out and replaces the stored one.
    EXPECT_FALSE(runTask(registrar.registerLiveActivity(u"c-1"_s, u"a-1"_s, QByteArray("\x01", 1), std::nullopt)).has_value());
    EXPECT_EQ(transport->sent().size(), 2u);
    EXPECT_TRUE(runTask(registrar.registerLiveActivity(u"c-1"_s, u"a-1"_s, QByteArray("\x02", 1), std::nullopt)).has_value());
    EXPECT_EQ(registrar.activityTokens.value(u"a-1"_s), u"02"_s);

    // This activity was never registered here, yet the request goes out. Its slash must be sent as
    // %2F or the id would become two segments, and only the encoded form of the path shows the
    // difference.
    runTask(registrar.endLiveActivity(u"a/1"_s));
    EXPECT_EQ(transport->sent().back().url.path(QUrl::FullyEncoded), u"/api/v1/devices/d-1/live-activities/a%2F1"_s);
}

TEST_F(PushRegistrarTest, AFailedCallLeavesTheStoredState)
{
    transport->setHandler([](const cinderly::api::HTTPRequest &) -> ScriptedTransport::Outcome {
        return cinderly::api::HTTPResponse{503, {}, {}};
    });
    // Token and device are stored only after a successful answer, so after this failure the same
    // token would not be taken for one already sent.
    EXPECT_THROW(runTask(registrar.updateAPNsToken(QByteArray("\x01", 1))), cinderly::api::CinderlyError);
    EXPECT_FALSE(registrar.apnsToken.has_value());
    EXPECT_FALSE(registrar.device.has_value());
}

} // namespace
