#include "CinderlyModels/Smokers/AccountDeletion.h"

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::DeleteAccountRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::DeleteAccountResponse);
