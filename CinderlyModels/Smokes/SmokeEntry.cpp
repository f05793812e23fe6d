#include "CinderlyModels/Smokes/SmokeEntry.h"

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokePhoto);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokePhotoRef);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokeEntry);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CreateSmokeEntryRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::UpdateSmokeEntryRequest);
