/*
 * Instantiates the JSON coders of ten device, push and live activity records, so files that
 * include the header can link against these instead of generating their own.
 */
#include "CinderlyModels/Foundation/Devices.h"

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::WebPushSubscription::Keys);
// Keys has its own line above, since the header declares its coders separately.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::WebPushSubscription);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::RegisterDeviceRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Device);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::DeviceUpdate);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::DeviceSmokerAlerts);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::TestAlertResult);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::TestAlertResponse);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::RegisterLiveActivityRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::LiveActivityRegistration);
