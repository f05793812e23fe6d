#include "CinderlyModels/Smokes/PhotoLimits.h"

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::PhotoLimits);
