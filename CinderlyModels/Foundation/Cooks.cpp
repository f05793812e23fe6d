/*
 * Instantiates the JSON coders of ten cook records, one for each extern declaration at the end of
 * the header.
 */
#include "CinderlyModels/Foundation/Cooks.h"

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::StartCookRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::UpdateCookRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::ExtendCookRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Cook);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CookFacts);
// Nested records need lines of their own, because the header declares each of them separately from
// CookSummary.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CookSummary::Probe);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CookSummary::Stall);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CookSummary::Pit);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CookSummary);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CookDetail);
