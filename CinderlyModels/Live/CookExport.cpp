#include "CinderlyModels/Live/CookExport.h"

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CookExport::SmokerFacts);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CookExport::ExportedReading);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CookExport);
