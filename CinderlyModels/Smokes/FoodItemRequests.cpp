#include "CinderlyModels/Smokes/FoodItemRequests.h"

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::FoodItemUpdate);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::FoodItemResult);
