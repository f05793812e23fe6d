/*
 * Builds each device registration from one common base, sends it, and records what the service
 * accepted only after the answer is in. A request that throws therefore leaves the recorded tokens
 * as they were, and the next call sends the token again. The stored device also decides control
 * flow: without one, an unchanged token is still sent, and the Live Activity calls register the
 * device first.
 */
#include "CinderlyAPI/Core/PushRegistrar.h"

#include "CinderlyAPI/Core/PushTokens.h"

namespace cinderly::api {

PushRegistrar::PushRegistrar(CinderlyClient client, QString installationID, AppIdentity identity,
                             std::optional<QString> deviceName, models::APNsEnvironment apnsEnvironment,
                             bool pushToStartEnabled)
    : deviceName(std::move(deviceName))
    , pushToStartEnabled(pushToStartEnabled)
    , m_client(std::move(client))
    , m_installationID(std::move(installationID))
    , m_identity(std::move(identity))
    , m_apnsEnvironment(apnsEnvironment)
{
}

// Leaves the alert switch and both token fields unset, so each caller fills in just the fields its
// request is about.
models::RegisterDeviceRequest PushRegistrar::baseRequest() const
{
    models::RegisterDeviceRequest request;
    request.installationId = m_installationID;
    request.client = m_identity.clientKind;
    request.name = deviceName;
    if (!m_identity.appVersion.isEmpty())
        request.appVersion = m_identity.appVersion;
    return request;
}

platform::Task<models::Device> PushRegistrar::send(models::RegisterDeviceRequest request)
{
    co_return co_await m_client.registerDevice(std::move(request));
}

platform::Task<models::Device> PushRegistrar::register_(std::optional<bool> alertsEnabled)
{
    models::RegisterDeviceRequest request = baseRequest();
    request.alertsEnabled = alertsEnabled;
    // The environment goes out only together with a token.
    if (apnsToken) {
        request.apnsToken = models::Nullable<QString>(*apnsToken);
        request.apnsEnvironment = m_apnsEnvironment;
    }
    if (pushToStartToken)
        request.pushToStartToken = models::Nullable<QString>(*pushToStartToken);
    device = co_await send(std::move(request));
    co_return *device;
}

platform::Task<models::Device> PushRegistrar::updateAPNsToken(QByteArray token)
{
    const QString hex = PushTokens::hexString(token);
    // An empty apnsToken equals no string, so the first token is always sent. The device is tested
    // too because it is the result to return.
    if (hex == apnsToken && device)
        co_return *device;
    models::RegisterDeviceRequest request = baseRequest();
    request.apnsToken = models::Nullable<QString>(hex);
    request.apnsEnvironment = m_apnsEnvironment;
    models::Device registered = co_await send(std::move(request));
    apnsToken = hex;
    device = registered;
    co_return registered;
}

platform::Task<void> PushRegistrar::clearAPNsToken()
{
    models::RegisterDeviceRequest request = baseRequest();
    // An explicit null, unlike the unset field that baseRequest() leaves.
    request.apnsToken = models::Nullable<QString>(models::null);
    device = co_await send(std::move(request));
    // Reset only after the answer: if the request throws, the token still counts as registered and
    // register_() goes on sending it.
    apnsToken.reset();
}

platform::Task<std::optional<models::Device>> PushRegistrar::updatePushToStartToken(QByteArray token)
{
    // Stored before the switch is tested, so that setPushToStartEnabled() can send it later.
    latestPushToStart = token;
    if (!pushToStartEnabled)
        co_return device;
    const QString hex = PushTokens::hexString(token);
    if (hex == pushToStartToken && device)
        co_return device;
    models::RegisterDeviceRequest request = baseRequest();
    request.pushToStartToken = models::Nullable<QString>(hex);
    models::Device registered = co_await send(std::move(request));
    pushToStartToken = hex;
    device = registered;
    co_return registered;
}

platform::Task<void> PushRegistrar::setPushToStartEnabled(bool enabled)
{
    // Set before the update below, which returns early while the switch is off. The new setting
    // stays even if the request then throws.
    pushToStartEnabled = enabled;
    if (enabled) {
        if (latestPushToStart)
            co_await updatePushToStartToken(*latestPushToStart);
        co_return;
    }
    models::RegisterDeviceRequest request = baseRequest();
    request.pushToStartToken = models::Nullable<QString>(models::null);
    device = co_await send(std::move(request));
    // Forgetting the token lets a later switch-on send the same one again;
    // updatePushToStartToken() would otherwise skip it as unchanged.
    pushToStartToken.reset();
}

platform::Task<QString> PushRegistrar::deviceID()
{
    if (device)
        co_return device->id;
    co_return (co_await register_(std::nullopt)).id;
}

platform::Task<std::optional<models::LiveActivityRegistration>>
PushRegistrar::registerLiveActivity(QString cookID, QString activityID, QByteArray pushToken,
                                    std::optional<models::Timestamp> startedAt)
{
    const QString hex = PushTokens::hexString(pushToken);
    // Tested before the device id is asked for, so a repeat causes no request at all. A new token
    // for a known activity passes and replaces the old entry.
    if (const auto known = activityTokens.constFind(activityID); known != activityTokens.cend() && *known == hex)
        co_return std::nullopt;
    const models::RegisterLiveActivityRequest request{cookID, activityID, hex, m_apnsEnvironment, startedAt};
    const QString id = co_await deviceID();
    models::LiveActivityRegistration registration = co_await m_client.registerLiveActivity(id, request);
    activityTokens.insert(activityID, hex);
    co_return registration;
}

platform::Task<void> PushRegistrar::endLiveActivity(QString activityID)
{
    // Removed before the first request, so the activity can be registered again with the same
    // token even if ending it fails.
    activityTokens.remove(activityID);
    const QString id = co_await deviceID();
    co_await m_client.endLiveActivity(id, activityID);
}

} // namespace cinderly::api
