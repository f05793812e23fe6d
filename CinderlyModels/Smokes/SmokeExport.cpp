#include "CinderlyModels/Smokes/SmokeExport.h"

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokeExport::PhotoFiles);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokeExport);
