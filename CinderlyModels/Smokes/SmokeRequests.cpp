#include "CinderlyModels/Smokes/SmokeRequests.h"

namespace cinderly::models {

size_t qHash(const CreateSmokeRequest &request, size_t seed)
{
    return detail::hashValue(request, seed);
}

size_t qHash(const CopySmokeRequest &request, size_t seed)
{
    return detail::hashValue(request, seed);
}

} // namespace cinderly::models

// The coders of the records declared there, for every file that codes one.
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CreateSmokeRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::UpdateSmokeRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CopySmokeRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::ReplaceSmokePhasesRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::StartSmokePhaseRequest);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::FinishSmokeRequest);
