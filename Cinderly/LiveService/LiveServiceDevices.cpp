// This device's alerts: muting a smoker here, the test alert, the account's alert devices, and the
// registration withdrawn at sign-out.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/LiveServiceLog.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "CinderlyModels/Foundation/Devices.h"

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/UserDefaults.h"
#include "TesselCore/TesselLogger.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Carries calls about alert devices to the service and turns the answers into AlertDevice values
// or sentences for the user. Each call works on its own copy of the API client, taken before the
// first await, so replacing the member meanwhile doesn't pull it from under a request. Muting and
// the test alert first await this device's registered ID. Failures leave as service errors, except
// in unregisterDevice, which logs a failed deletion and still forgets the stored ID.
AlertDevice alertDevice(const models::Device &device)
{
    AlertDevice converted;
    converted.id = device.id;
    converted.name = device.name;
    converted.client = platform::json::rawValue(device.client);
    converted.lastSeenAt = device.lastSeenAt.date();
    converted.alertsEnabled = device.alertsEnabled;
    converted.isCurrent = device.isCurrent;
    return converted;
}

} // namespace

platform::Task<void> LiveService::setSmokerAlerts(QString smokerID, bool muted)
{
    const api::CinderlyClient client = requireClient();
    // The ID lookup sits inside the try as well, so a failed registration reaches the caller
    // mapped the same way as a failed update.
    try {
        const QString deviceID = co_await registeredDeviceID();
        // The service is told whether alerts are on, not whether they are muted, so the flag is
        // turned over: muted = true sends false.
        const models::DeviceSmokerAlerts alerts{!muted, {}};
        co_await client.updateDeviceSmokerAlerts(deviceID, smokerID, alerts);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
}

platform::Task<QString> LiveService::sendTestAlert()
{
    const api::CinderlyClient client = requireClient();
    // Optional because it is filled inside the try and read after it. The reads below rely on the
    // catch leaving by return or throw.
    std::optional<models::TestAlertResponse> answer;
    try {
        const QString deviceID = co_await registeredDeviceID();
        answer = co_await client.sendTestAlert(deviceID);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // The service counts test alerts; a refusal here is an answer, not a failure.
        if (refusalCode(error) == u"rate_limited")
            co_return u"That's 10 test alerts this minute, the most Cinderly sends. Try again in a minute."_s;
        rethrowAsServiceError(error);
    }
    using Outcome = models::TestAlertResult::Outcome;
    // An empty result list matches no outcome, so it falls through to the last sentence.
    const auto any = [&](Outcome outcome) {
        return std::any_of(answer->results.begin(), answer->results.end(),
                           [&](const models::TestAlertResult &result) { return result.outcome == outcome; });
    };
    // One delivery outweighs the rest, so the order of these checks matters: results of dropped
    // and sent answer "Sent".
    if (any(Outcome::sent))
        co_return u"Sent. It arrives on this device in a few seconds."_s;
    if (any(Outcome::dropped))
        co_return u"This device's alert registration had expired. Cinderly registers it again the next time it opens."_s;
    // This computer registers without a push token, so the service has nowhere to send a test:
    // no delivery and none that went out both mean that, and trying again changes nothing.
    co_return u"Alerts reach this computer as desktop notifications while Cinderly runs. The service can't send it a test alert."_s;
}

platform::Task<QList<AlertDevice>> LiveService::alertDevices()
{
    const api::CinderlyClient client = requireClient();
    const std::vector<models::Device> devices = co_await answerOrServiceError(client.listDevices());
    QList<AlertDevice> converted;
    for (const models::Device &device : devices)
        converted.append(alertDevice(device));
    co_return converted;
}

platform::Task<AlertDevice> LiveService::setAlertsEnabled(QString deviceID, bool enabled)
{
    const api::CinderlyClient client = requireClient();
    // Sets only the alerts switch in the update. The returned device is built from the service's
    // answer, not from the value asked for.
    models::DeviceUpdate update;
    update.alertsEnabled = enabled;
    const models::Device device = co_await answerOrServiceError(client.updateDevice(deviceID, update));
    co_return alertDevice(device);
}

platform::Task<void> LiveService::deleteAlertDevice(QString deviceID)
{
    const api::CinderlyClient client = requireClient();
    try {
        co_await client.deleteDevice(deviceID);
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
}

// Needs the client and the sign-in to reach the service, so it has to run before sign-out drops
// them. Without either, only the stored ID is removed.
platform::Task<void> LiveService::unregisterDevice()
{
    if (!m_client || !isSignedIn()) {
        liveservicelog::push().noteSave(m_defaults->remove(registeredDeviceKey()), u"The removal of this device's registration"_s);
        co_return;
    }
    const api::CinderlyClient client = *m_client;
    // The stored ID is preferred. Without one, the service's list is searched for the device it
    // marks as current.
    std::optional<QString> deviceID = m_defaults->stringValue(registeredDeviceKey());
    if (!deviceID) {
        // A failed listing only leaves the ID unset, so the deletion is skipped and the local
        // removal below still happens.
        try {
            const std::vector<models::Device> devices = co_await client.listDevices();
            const auto current = std::find_if(devices.begin(), devices.end(), [](const models::Device &each) { return each.isCurrent; });
            if (current != devices.end())
                deviceID = current->id;
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
        }
    }
    if (deviceID) {
        try {
            co_await client.deleteDevice(*deviceID);
            liveservicelog::push().notice(u"Unregistered this device."_s);
        } catch (const platform::CancellationError &) {
            throw;
        } catch (const std::exception &error) {
            liveservicelog::push().error(u"Unregistering this device failed."_s, error);
        }
    }
    // Reached after a failed deletion too, so a service error can't keep the old ID stored.
    // Cancellation leaves earlier and keeps it.
    liveservicelog::push().noteSave(m_defaults->remove(registeredDeviceKey()), u"The removal of this device's registration"_s);
}

} // namespace cinderly
