/*
 * Checks how alert, device and export records are read from JSON and written back. Most cases are
 * rows given to roundtrip::check: a name, the input text, then either the exact text expected
 * after decoding and encoding, or nullptr and the path of the key where decoding has to fail. The
 * expected texts have their keys in alphabetical order, so a row pins the output order as well.
 * What a single round trip can't show, such as equality, hashing and derived states, is checked by
 * separate expectations on decoded values. The tests share no mutable state.
 */
#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Devices.h"
#include "CinderlyModels/Foundation/Exports.h"
#include "CinderlyModels/RoundTrip.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

TEST(AlertRecords, rulesRoundTrip)
{
    // The failing rows hold one defect apiece, so the path tells which key refused its value. An
    // empty params object is enough, but null or a missing key is not. A unit other than the known
    // ones is an error here, not an "unrecognized" value, and a duration of 1.5 is refused instead
    // of being rounded.
    roundtrip::check<AlertRule>({
        {"minimal", R"({"smokerId":"s","kind":"probe-approaching","enabled":true,"params":{}})",
         R"({"enabled":true,"kind":"probe-approaching","params":{},"smokerId":"s"})"},
        {"thresholds", R"({"id":"r","smokerId":"s","kind":"grill-out-of-range","enabled":false,"params":{"degrees":5,"unit":"F","durationMs":600000},"updatedAt":7})",
         R"({"enabled":false,"id":"r","kind":"grill-out-of-range","params":{"degrees":5,"durationMs":600000,"unit":"F"},"smokerId":"s","updatedAt":7})"},
        {"unknown unit", R"({"smokerId":"s","kind":"k","enabled":true,"params":{"unit":"K"}})", nullptr, "params.unit"},
        {"params null", R"({"smokerId":"s","kind":"k","enabled":true,"params":null})", nullptr, "params"},
        {"params missing", R"({"smokerId":"s","kind":"k","enabled":true})", nullptr, "params"},
        {"fractional duration", R"({"smokerId":"s","kind":"k","enabled":true,"params":{"durationMs":1.5}})", nullptr,
         "params.durationMs"},
        {"enabled as text", R"({"smokerId":"s","kind":"k","enabled":"yes","params":{}})", nullptr, "enabled"},
        {"kind as object", R"({"smokerId":"s","kind":{},"enabled":true,"params":{}})", nullptr, "kind"},
    });
    // Fields that aren't set stay out of the output, so an update carries just what it changes and
    // an empty one is written as {}.
    roundtrip::check<AlertRuleUpdate>({
        {"only enabled", R"({"enabled":false})", R"({"enabled":false})"},
        {"nothing", "{}", "{}"},
    });
}

TEST(AlertRecords, alertsKeepUnknownKindsAndFreeValues)
{
    // A kind the models don't know keeps its text through the round trip. clearedAt is a plain
    // optional: null reads as absent, and the key is left out on writing. 1e300 does not fit a
    // 64-bit timestamp and fails at firedAt instead of being clamped.
    roundtrip::check<Alert>({
        {"unknown kind, empty values", R"({"id":"a","kind":"grill-on-fire","ruleKey":"r","firedAt":1,"values":{}})",
         R"({"firedAt":1,"id":"a","kind":"grill-on-fire","ruleKey":"r","values":{}})"},
        {"cleared null is absent", R"({"id":"a","kind":"grill-off","ruleKey":"r","firedAt":1,"clearedAt":null,"values":{"t":225.5,"n":"x"}})",
         R"({"firedAt":1,"id":"a","kind":"grill-off","ruleKey":"r","values":{"n":"x","t":225.5}})"},
        {"values missing", R"({"id":"a","kind":"grill-off","ruleKey":"r","firedAt":1})", nullptr, "values"},
        {"fired at infinity-sized", R"({"id":"a","kind":"grill-off","ruleKey":"r","firedAt":1e300,"values":{}})", nullptr, "firedAt"},
    });
    // With no clearedAt the alert counts as active, even though its kind is unknown.
    const Alert alert = CinderlyJSON::decode<Alert>(R"({"id":"a","kind":"grill-on-fire","ruleKey":"r","firedAt":1,"values":{}})");
    EXPECT_TRUE(alert.isActive());
    EXPECT_EQ(alert.kind, AlertKind(u"grill-on-fire"_s));
    // A search that ends at end() shows that the kind is not in the built-in list, although the
    // line above shows that its text was kept.
    EXPECT_EQ(std::find(AlertKind::known.begin(), AlertKind::known.end(), alert.kind), AlertKind::known.end());

    // The first two texts differ in key order alone, both at the top and inside values. The third
    // differs in one number two levels down, [1,3] for [1,2], so equality has to compare the
    // free-form values in depth.
    const Alert first = CinderlyJSON::decode<Alert>(R"({"id":"a","kind":"k","ruleKey":"r","firedAt":1,"values":{"x":1,"y":{"z":[1,2]}}})");
    const Alert reordered = CinderlyJSON::decode<Alert>(R"({"values":{"y":{"z":[1,2]},"x":1},"firedAt":1,"ruleKey":"r","kind":"k","id":"a"})");
    const Alert changed = CinderlyJSON::decode<Alert>(R"({"id":"a","kind":"k","ruleKey":"r","firedAt":1,"values":{"x":1,"y":{"z":[1,3]}}})");
    EXPECT_EQ(first, reordered);
    // Equal alerts have to hash alike, or a hash container could hold the same alert twice.
    EXPECT_EQ(qHash(first), qHash(reordered));
    EXPECT_NE(first, changed);
}

TEST(AlertRecords, knownKindsAreTheSeventeenBuiltIns)
{
    // Size, first and last entry together pin the list: a kind appended, prepended or removed
    // fails here, and the expectations then have to be changed with it.
    EXPECT_EQ(AlertKind::known.size(), 17u);
    EXPECT_EQ(AlertKind::known.front().rawValue, u"probe-target-reached"_s);
    EXPECT_EQ(AlertKind::known.back().rawValue, u"smoke-phase-due"_s);
    EXPECT_EQ(AlertKind(u"grill-off"_s), AlertKind::grillOff);
    // A kind made from text and one read from JSON have to hash alike as well as compare equal,
    // since both can serve to look up the same entry.
    EXPECT_EQ(qHash(AlertKind(u"grill-off"_s)), qHash(CinderlyJSON::decode<AlertKind>(R"("grill-off")")));
    EXPECT_EQ(CinderlyJSON::decode<AlertKind>(R"("")").rawValue, QString());
}

TEST(DeviceRecords, registrationWritesOnlyWhatIsSet)
{
    // The token has three states, and the three expectations pass through them in turn: never set
    // leaves the key out, null writes "apnsToken":null, and a string writes the string. Merging
    // the first two would lose the difference between leaving a token alone and sending null for
    // it.
    RegisterDeviceRequest request{u"install"_s, ClientKind::macos};
    EXPECT_EQ(CinderlyJSON::encode(request), QByteArray(R"({"client":"macos","installationId":"install"})"));
    request.apnsToken = null;
    EXPECT_EQ(CinderlyJSON::encode(request), QByteArray(R"({"apnsToken":null,"client":"macos","installationId":"install"})"));
    request.apnsToken = u"token"_s;
    EXPECT_EQ(CinderlyJSON::encode(request), QByteArray(R"({"apnsToken":"token","client":"macos","installationId":"install"})"));

    // webPush keeps an explicit null, while a null apnsEnvironment is dropped as absent. Unknown
    // strings for client and environment don't fail; they become "unrecognized" and are written
    // that way, so the text received is lost. A wrong type still fails, as does a missing client.
    roundtrip::check<RegisterDeviceRequest>({
        {"web push null", R"({"installationId":"i","client":"web","webPush":null})", R"({"client":"web","installationId":"i","webPush":null})"},
        {"web push set", R"({"installationId":"i","client":"web","webPush":{"endpoint":"https://p/x","keys":{"p256dh":"k","auth":"a"}}})",
         R"({"client":"web","installationId":"i","webPush":{"endpoint":"https://p/x","keys":{"auth":"a","p256dh":"k"}}})"},
        {"unknown environment and client", R"({"installationId":"i","client":"android","apnsEnvironment":"sandbox"})",
         R"({"apnsEnvironment":"unrecognized","client":"unrecognized","installationId":"i"})"},
        {"environment null", R"({"installationId":"i","client":"ios","apnsEnvironment":null})", R"({"client":"ios","installationId":"i"})"},
        {"web push without auth", R"({"installationId":"i","client":"web","webPush":{"endpoint":"e","keys":{"p256dh":"k"}}})", nullptr,
         "webPush.keys.auth"},
        {"web push as array", R"({"installationId":"i","client":"web","webPush":[]})", nullptr, "webPush"},
        {"name as number", R"({"installationId":"i","client":"web","name":1})", nullptr, "name"},
        {"client missing", R"({"installationId":"i"})", nullptr, "client"},
    });
    // The two requests are written differently, so they must not compare equal either.
    EXPECT_NE(CinderlyJSON::decode<RegisterDeviceRequest>(R"({"installationId":"i","client":"web","webPush":null})"),
              CinderlyJSON::decode<RegisterDeviceRequest>(R"({"installationId":"i","client":"web"})"));
}

TEST(DeviceRecords, devicesRequireEveryKey)
{
    // Kept in a variable because it is decoded twice: once in the row below, and once more to look
    // at the token kinds themselves.
    const char *device = R"({"id":"d","installationId":"i","client":"macos","name":"Mac","appVersion":"1.0","alertsEnabled":true,"pushTokens":["apns-alert","web-push","sms"],"lastSeenAt":2,"createdAt":1,"isCurrent":true})";
    // An unknown token kind such as "sms" turns into "unrecognized" in its place, so the list
    // keeps its length and order. lastSeenAt must hold a number; null is refused there, unlike for
    // an optional field.
    roundtrip::check<Device>({
        {"token kinds", device,
         R"({"alertsEnabled":true,"appVersion":"1.0","client":"macos","createdAt":1,"id":"d","installationId":"i","isCurrent":true,"lastSeenAt":2,"name":"Mac","pushTokens":["apns-alert","web-push","unrecognized"]})"},
        {"no current flag", R"({"id":"d","installationId":"i","client":"macos","name":"Mac","appVersion":"1.0","alertsEnabled":true,"pushTokens":[],"lastSeenAt":2,"createdAt":1})",
         nullptr, "isCurrent"},
        {"last seen null", R"({"id":"d","installationId":"i","client":"macos","name":"Mac","appVersion":"1.0","alertsEnabled":true,"pushTokens":[],"lastSeenAt":null,"createdAt":1,"isCurrent":false})",
         nullptr, "lastSeenAt"},
    });
    EXPECT_EQ(CinderlyJSON::decode<Device>(QByteArrayView(device)).pushTokens,
              (std::vector<Device::PushTokenKind>{Device::PushTokenKind::apnsAlert, Device::PushTokenKind::webPush,
                                                  Device::PushTokenKind::unrecognized}));
}

TEST(DeviceRecords, settingsTestAlertsAndLiveActivities)
{
    // A null name is the same as no name, unlike the null apnsToken of a registration, so the
    // written update says nothing about the name.
    roundtrip::check<DeviceUpdate>({
        {"empty", "{}", "{}"},
        {"name null is absent", R"({"name":null,"alertsEnabled":false})", R"({"alertsEnabled":false})"},
    });
    // Muted kinds are kept as text, so "brand-new" survives being read and written back. An enum
    // with an "unrecognized" case would have lost it.
    roundtrip::check<DeviceSmokerAlerts>({
        {"no muted kinds", R"({"enabled":true,"mutedKinds":[]})", R"({"enabled":true,"mutedKinds":[]})"},
        {"unknown kind kept", R"({"enabled":false,"mutedKinds":["grill-off","brand-new"]})", R"({"enabled":false,"mutedKinds":["grill-off","brand-new"]})"},
        {"muted kinds missing", R"({"enabled":true})", nullptr, "mutedKinds"},
    });
    // Errors inside a list carry the index of the element, counted from zero: results[0].reason.
    roundtrip::check<TestAlertResponse>({
        {"no results", R"({"results":[]})", R"({"results":[]})"},
        {"unknown channel", R"({"results":[{"channel":"carrier-pigeon","outcome":"sent","reason":"ok"}]})",
         R"({"results":[{"channel":"unrecognized","outcome":"sent","reason":"ok"}]})"},
        {"reason missing", R"({"results":[{"channel":"apns","outcome":"sent"}]})", nullptr, "results[0].reason"},
    });
    roundtrip::check<RegisterLiveActivityRequest>({
        {"minimal", R"({"cookId":"c","activityId":"a","pushToken":"p"})", R"({"activityId":"a","cookId":"c","pushToken":"p"})"},
    });
    // Three of the keys are present, so the failure at expiresAt shows that a registration can't
    // be read without its expiry.
    roundtrip::check<LiveActivityRegistration>({
        {"no expiry", R"({"deviceId":"d","cookId":"c","activityId":"a"})", nullptr, "expiresAt"},
    });
}

TEST(ExportRecords, requestsAndJobs)
{
    // The two factories fill in the scope themselves. smokeId appears in the output just for the
    // request that names a smoke.
    EXPECT_EQ(CinderlyJSON::encode(CreateExportRequest::all(ExportFormat::csv)), QByteArray(R"({"format":"csv","scope":"all"})"));
    EXPECT_EQ(CinderlyJSON::encode(CreateExportRequest::smoke(u"s1"_s, ExportFormat::json)),
              QByteArray(R"({"format":"json","scope":"smoke","smokeId":"s1"})"));
    // An absent cookId or bytes is fine, but scope and createdAt are required. Unknown formats and
    // states are read as "unrecognized" instead of failing the whole export.
    roundtrip::check<Export>({
        {"optional keys absent", R"({"id":"e","scope":"cook","cookId":"c","format":"json","state":"running","createdAt":5})",
         R"({"cookId":"c","createdAt":5,"format":"json","id":"e","scope":"cook","state":"running"})"},
        {"unknown state and format", R"({"id":"e","scope":"all","format":"xml","state":"archived","createdAt":5,"bytes":10})",
         R"({"bytes":10,"createdAt":5,"format":"unrecognized","id":"e","scope":"all","state":"unrecognized"})"},
        {"no creation time", R"({"id":"e","scope":"all","format":"csv","state":"ready"})", nullptr, "createdAt"},
        {"no scope", R"({"id":"e","format":"csv","state":"ready","createdAt":5})", nullptr, "scope"},
    });
    // The first literal ends inside the opening quote of the state value, and the last piece
    // closes the quote and the object. The state is inserted without escaping, so it must not
    // contain quotes or backslashes.
    const auto finished = [](const char *state) {
        return CinderlyJSON::decode<Export>(QByteArray(R"({"id":"e","scope":"all","format":"csv","createdAt":5,"state":")") + state + "\"}")
            .isFinished();
    };
    EXPECT_FALSE(finished("running"));
    EXPECT_FALSE(finished("queued"));
    EXPECT_TRUE(finished("expired"));
    // "archived" is no known state and decodes to unrecognized, which counts as finished. Of the
    // states tried here, just "running" and "queued" are unfinished.
    EXPECT_TRUE(finished("archived"));
}

} // namespace
