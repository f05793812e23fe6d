#include "CinderlyModels/Smokes/SmokeFood.h"

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokeFood);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokeFoodInput);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokeFoodUpdate);
