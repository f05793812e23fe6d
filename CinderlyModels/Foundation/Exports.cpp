#include "CinderlyModels/Foundation/Exports.h"

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CreateExportRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Export);
