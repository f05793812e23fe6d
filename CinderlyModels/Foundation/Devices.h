/*
 * Holds the records for registering a device for alerts, reading and changing devices, reporting
 * test alerts and registering a live activity. RegisterDeviceRequest carries the push tokens out,
 * while Device reports back only which kinds of token are held, not the tokens. The enums declared
 * here decode through lenient tables with unrecognized as the fallback. The structs are described
 * near the end, and Devices.cpp instantiates their coders.
 */
#pragma once

#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Nullable.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/ClientKind.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <optional>
#include <vector>

namespace cinderly::models {

// The Apple push environment of a token.
enum class APNsEnvironment { production, development, unrecognized };

constexpr auto jsonRawValues(APNsEnvironment)
{
    using enum APNsEnvironment;
    return platform::json::lenientRawValues<APNsEnvironment>(unrecognized, {
        {production, "production"}, {development, "development"}, {unrecognized, "unrecognized"}});
}

struct WebPushSubscription
{
    struct Keys
    {
        // The two names are the key names of a browser push subscription: p256dh holds its P-256
        // public key and auth its authentication secret. They serve as JSON keys, so they have to
        // keep this spelling.
        QString p256dh;
        QString auth;
        bool operator==(const Keys &) const = default;
    };

    QString endpoint;
    Keys keys;

    bool operator==(const WebPushSubscription &) const = default;
};

// The body that registers this installation for alerts. Tokens are patch fields: absent keeps
// what the service holds, null removes it.
struct RegisterDeviceRequest
{
    QString installationId;
    ClientKind client = ClientKind::unrecognized;
    std::optional<QString> name;
    std::optional<QString> appVersion;
    std::optional<bool> alertsEnabled;
    std::optional<Nullable<QString>> apnsToken;
    // A plain optional, unlike the tokens: it can be left out but not sent as null. Nothing here
    // requires it to be set together with apnsToken.
    std::optional<APNsEnvironment> apnsEnvironment;
    std::optional<Nullable<QString>> pushToStartToken;
    std::optional<Nullable<QString>> widgetPushToken;
    std::optional<Nullable<WebPushSubscription>> webPush;

    bool operator==(const RegisterDeviceRequest &) const = default;
};

struct Device
{
    enum class PushTokenKind { apnsAlert, apnsPushToStart, apnsLiveActivity, apnsWidgets, webPush, unrecognized };

    QString id;
    QString installationId;
    ClientKind client = ClientKind::unrecognized;
    QString name;
    QString appVersion;
    bool alertsEnabled = false;
    // Two token kinds this build does not know both appear as unrecognized, so the list may hold
    // that value more than once.
    std::vector<PushTokenKind> pushTokens;
    Timestamp lastSeenAt;
    Timestamp createdAt;
    bool isCurrent = false;

    bool operator==(const Device &) const = default;
};

// Stands after Device because the nested enum must be declared first. The texts are hyphenated, so
// apnsPushToStart is apns-push-to-start in JSON.
constexpr auto jsonRawValues(Device::PushTokenKind)
{
    using enum Device::PushTokenKind;
    return platform::json::lenientRawValues<Device::PushTokenKind>(unrecognized, {
        {apnsAlert, "apns-alert"}, {apnsPushToStart, "apns-push-to-start"}, {apnsLiveActivity, "apns-live-activity"},
        {apnsWidgets, "apns-widgets"}, {webPush, "web-push"}, {unrecognized, "unrecognized"}});
}

// Both fields are optional, so a change of name alone leaves alertsEnabled out instead of sending
// false.
struct DeviceUpdate
{
    std::optional<QString> name;
    std::optional<bool> alertsEnabled;

    bool operator==(const DeviceUpdate &) const = default;
};

struct DeviceSmokerAlerts
{
    bool enabled = false;
    // Independent of enabled: nothing here empties the list when enabled is false, so read both to
    // tell whether a kind is let through.
    std::vector<AlertKind> mutedKinds;

    bool operator==(const DeviceSmokerAlerts &) const = default;
};

struct TestAlertResult
{
    enum class Channel { apns, webPush, unrecognized };
    enum class Outcome { sent, dropped, failed, unrecognized };

    // Both enums start as unrecognized, so a result that was never filled cannot pass for one that
    // was sent.
    Channel channel = Channel::unrecognized;
    Outcome outcome = Outcome::unrecognized;
    QString reason;

    bool operator==(const TestAlertResult &) const = default;
};

constexpr auto jsonRawValues(TestAlertResult::Channel)
{
    using enum TestAlertResult::Channel;
    return platform::json::lenientRawValues<TestAlertResult::Channel>(unrecognized, {
        {apns, "apns"}, {webPush, "web-push"}, {unrecognized, "unrecognized"}});
}

constexpr auto jsonRawValues(TestAlertResult::Outcome)
{
    using enum TestAlertResult::Outcome;
    return platform::json::lenientRawValues<TestAlertResult::Outcome>(unrecognized, {
        {sent, "sent"}, {dropped, "dropped"}, {failed, "failed"}, {unrecognized, "unrecognized"}});
}

// Wraps the list in an object, so the JSON has a results key instead of a bare array at the top.
struct TestAlertResponse
{
    std::vector<TestAlertResult> results;

    bool operator==(const TestAlertResponse &) const = default;
};

struct RegisterLiveActivityRequest
{
    QString cookId;
    QString activityId;
    QString pushToken;
    std::optional<APNsEnvironment> apnsEnvironment;
    std::optional<Timestamp> startedAt;

    bool operator==(const RegisterLiveActivityRequest &) const = default;
};

struct LiveActivityRegistration
{
    QString deviceId;
    QString cookId;
    QString activityId;
    Timestamp expiresAt;

    bool operator==(const LiveActivityRegistration &) const = default;
};

// Members appear here by name a second time. One left out would still take part in == but not in
// whatever walks the description.
BOOST_DESCRIBE_STRUCT(WebPushSubscription::Keys, (), (p256dh, auth))
BOOST_DESCRIBE_STRUCT(WebPushSubscription, (), (endpoint, keys))
BOOST_DESCRIBE_STRUCT(RegisterDeviceRequest, (), (installationId, client, name, appVersion, alertsEnabled, apnsToken,
                                                  apnsEnvironment, pushToStartToken, widgetPushToken, webPush))
BOOST_DESCRIBE_STRUCT(Device, (), (id, installationId, client, name, appVersion, alertsEnabled, pushTokens, lastSeenAt,
                                   createdAt, isCurrent))
BOOST_DESCRIBE_STRUCT(DeviceUpdate, (), (name, alertsEnabled))
BOOST_DESCRIBE_STRUCT(DeviceSmokerAlerts, (), (enabled, mutedKinds))
BOOST_DESCRIBE_STRUCT(TestAlertResult, (), (channel, outcome, reason))
BOOST_DESCRIBE_STRUCT(TestAlertResponse, (), (results))
BOOST_DESCRIBE_STRUCT(RegisterLiveActivityRequest, (), (cookId, activityId, pushToken, apnsEnvironment, startedAt))
BOOST_DESCRIBE_STRUCT(LiveActivityRegistration, (), (deviceId, cookId, activityId, expiresAt))

} // namespace cinderly::models

// Compiled once, in Devices.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::WebPushSubscription::Keys);
// This list matches the one in Devices.cpp line for line; a record added to one needs its
// counterpart in the other.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::WebPushSubscription);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::RegisterDeviceRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Device);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::DeviceUpdate);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::DeviceSmokerAlerts);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::TestAlertResult);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::TestAlertResponse);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::RegisterLiveActivityRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::LiveActivityRegistration);
