/*
 * Calls for the user's devices: list, change, delete, send a test alert and set the alerts of one
 * smoker on one device. Each builds a request under "devices", awaits send and returns the decoded
 * model, except the deletion, which returns nothing. No state is kept between calls, so a device
 * list fetched earlier doesn't follow later changes.
 */
#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Operations/OperationTypeNames.h"

#include "CinderlyModels/Foundation/CookLists.h"
#include "CinderlyModels/Foundation/Devices.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

platform::Task<std::vector<models::Device>> CinderlyClient::listDevices() const
{
    const APIRequest request{u"listDevices"_s, HTTPMethod::get, encodeAPIPath({u"devices"_s})};
    // The answer is an object wrapping the list; callers get the bare items.
    co_return (co_await send<models::ItemList<models::Device>>(request)).value.items;
}

platform::Task<models::Device> CinderlyClient::updateDevice(QString deviceID, models::DeviceUpdate update) const
{
    const APIRequest request =
        APIRequest{u"updateDevice"_s, HTTPMethod::patch, encodeAPIPath({u"devices"_s, deviceID})}.withJSONBody(update);
    co_return (co_await send<models::Device>(request)).value;
}

platform::Task<void> CinderlyClient::deleteDevice(QString deviceID) const
{
    const APIRequest request{u"deleteDevice"_s, HTTPMethod::delete_, encodeAPIPath({u"devices"_s, deviceID})};
    // Sent without a model type, because there is no value to return.
    co_await send(request);
}

platform::Task<models::TestAlertResponse> CinderlyClient::sendTestAlert(QString deviceID) const
{
    const APIRequest request{u"sendTestAlert"_s, HTTPMethod::post, encodeAPIPath({u"devices"_s, deviceID, u"test-alert"_s})};
    co_return (co_await send<models::TestAlertResponse>(request)).value;
}

platform::Task<models::DeviceSmokerAlerts> CinderlyClient::updateDeviceSmokerAlerts(QString deviceID, QString smokerID,
                                                                                    models::DeviceSmokerAlerts alerts) const
{
    // The setting belongs to a pair, so both ids are in the path: devices, device id, smokers,
    // smoker id, alerts. Swapping the two QString arguments would still compile.
    const APIRequest request =
        APIRequest{u"updateDeviceSmokerAlerts"_s, HTTPMethod::put,
                   encodeAPIPath({u"devices"_s, deviceID, u"smokers"_s, smokerID, u"alerts"_s})}
            .withJSONBody(alerts);
    co_return (co_await send<models::DeviceSmokerAlerts>(request)).value;
}

} // namespace cinderly::api
