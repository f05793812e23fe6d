/*
 * Answers whether an adapter is switched off and instantiates the JSON coders of the account
 * records.
 */
#include "CinderlyModels/Smokers/Me.h"

#include "CinderlyModels/Foundation/FirstMatch.h"

namespace cinderly::models {

bool Me::isAdapterDisabled(QStringView id) const
{
    const AdapterStatus *match = firstMatch(adapters, [&](const AdapterStatus &a) { return a.id == id; });
    // The match is null for an unlisted id, so it is tested before enabled is read; such an id
    // gives false.
    return match && !match->enabled;
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Limits);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Settings);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SettingsUpdate);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::AdapterStatus);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::NeedsAttention);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Me);
