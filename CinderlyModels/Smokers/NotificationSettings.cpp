#include "CinderlyModels/Smokers/NotificationSettings.h"

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::NotificationSettings::Email);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::NotificationSettings);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::NotificationSettingsUpdate::Email);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::NotificationSettingsUpdate);
