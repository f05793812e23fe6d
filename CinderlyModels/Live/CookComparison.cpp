#include "CinderlyModels/Live/CookComparison.h"

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CompareResponse::CookSeries::Mark);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CompareResponse::CookSeries::GapOffset);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CompareResponse::CookSeries);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CompareResponse);
