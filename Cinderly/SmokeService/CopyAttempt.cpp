/*
 * Chains the smoke id's hash into the request's as its seed, and blanks the anchor time of
 * start-now creates only.
 */
#include "Cinderly/SmokeService/CopyAttempt.h"

namespace cinderly {

size_t qHash(const CopyAttempt &attempt, size_t seed)
{
    return models::qHash(attempt.request, ::qHash(attempt.smokeID, seed));
}

models::CreateSmokeRequest createMatchingKey(models::CreateSmokeRequest request)
{
    if (request.when == models::CreateSmokeRequest::When::now)
        request.anchorAt = {};
    return request;
}

} // namespace cinderly
