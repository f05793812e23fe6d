#pragma once

#include "CinderlyAPI/Core/AppIdentity.h"
#include "CinderlyAPI/Core/CinderlyClient.h"

#include "CinderlyModels/Foundation/Devices.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::api {

// Keeps this installation's device registration in step with its push tokens: registers the
// device, sends a token only when it changed, clears tokens, and registers and ends Live
// Activities. State written after a call is what that call received. Main thread; keep the
// registrar alive while its calls run (its owner launches them).
class PushRegistrar
{
public:
    PushRegistrar(CinderlyClient client, QString installationID, AppIdentity identity, std::optional<QString> deviceName,
                  models::APNsEnvironment apnsEnvironment, bool pushToStartEnabled);

    // A full registration with the alert switch and the tokens the service has accepted.
    platform::Task<models::Device> register_(std::optional<bool> alertsEnabled = std::nullopt);
    platform::Task<models::Device> updateAPNsToken(QByteArray token);
    platform::Task<void> clearAPNsToken();
    // Kept even while push-to-start is off; sent only while it is on.
    platform::Task<std::optional<models::Device>> updatePushToStartToken(QByteArray token);
    platform::Task<void> setPushToStartEnabled(bool enabled);
    // The service's id of this device; registers first when none is known.
    platform::Task<QString> deviceID();
    // None when this token is already registered for the activity.
    platform::Task<std::optional<models::LiveActivityRegistration>>
    registerLiveActivity(QString cookID, QString activityID, QByteArray pushToken, std::optional<models::Timestamp> startedAt);
    platform::Task<void> endLiveActivity(QString activityID);

    const CinderlyClient &client() const { return m_client; }
    const QString &installationID() const { return m_installationID; }
    const AppIdentity &identity() const { return m_identity; }
    models::APNsEnvironment apnsEnvironment() const { return m_apnsEnvironment; }

    // Sent with the next registration.
    std::optional<QString> deviceName;
    std::optional<models::Device> device;
    std::optional<QString> apnsToken;
    std::optional<QString> pushToStartToken;
    QHash<QString, QString> activityTokens;
    bool pushToStartEnabled = false;
    std::optional<QByteArray> latestPushToStart;

private:
    models::RegisterDeviceRequest baseRequest() const;
    platform::Task<models::Device> send(models::RegisterDeviceRequest request);

    CinderlyClient m_client;
    QString m_installationID;
    AppIdentity m_identity;
    models::APNsEnvironment m_apnsEnvironment;
};

} // namespace cinderly::api
