#include "CinderlyModels/Smokes/SmokeDevice.h"

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokeDevice);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokeDeviceInput);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::AddSmokeDeviceRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::UpdateSmokeDeviceRequest);
