#include "CinderlyModels/Smokers/DiscoveredGrill.h"

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::GrillSupport);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::DiscoveredGrill);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::DiscoveredGrillList);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::VendorAccountWithGrills);
