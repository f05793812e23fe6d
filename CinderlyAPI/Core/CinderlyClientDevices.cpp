/*
 * Registers a device, and starts and ends the live activities under it. Each call passes its path
 * segments to encodeAPIPath as a list, wraps the result in a named request and awaits send.
 * Nothing is caught here, so a failure in send reaches whoever awaits the task.
 */
#include "CinderlyAPI/Core/CinderlyClient.h"

#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Operations/OperationTypeNames.h"

#include "CinderlyModels/Foundation/Devices.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

// Parameters are taken by value in these coroutines: the frame keeps its own copies, where a
// reference could dangle while the task is suspended.
platform::Task<models::Device> CinderlyClient::registerDevice(models::RegisterDeviceRequest body) const
{
    const QString path = encodeAPIPath({u"devices"_s});
    const APIRequest request = APIRequest{u"registerDevice"_s, HTTPMethod::post, path}.withJSONBody(body);
    co_return (co_await send<models::Device>(request)).value;
}

platform::Task<models::LiveActivityRegistration>
CinderlyClient::registerLiveActivity(QString deviceID, models::RegisterLiveActivityRequest body) const
{
    const QString path = encodeAPIPath({u"devices"_s, deviceID, u"live-activities"_s});
    const APIRequest request = APIRequest{u"registerLiveActivity"_s, HTTPMethod::post, path}.withJSONBody(body);
    co_return (co_await send<models::LiveActivityRegistration>(request)).value;
}

platform::Task<void> CinderlyClient::endLiveActivity(QString deviceID, QString activityID) const
{
    const QString path = encodeAPIPath({u"devices"_s, deviceID, u"live-activities"_s, activityID});
    const APIRequest request{u"endLiveActivity"_s, HTTPMethod::delete_, path};
    co_await send(request);
}

} // namespace cinderly::api
