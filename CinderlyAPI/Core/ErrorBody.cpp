/*
 * Passes decoding, encoding and hashing of the refusal envelope to the shared model helpers; the
 * two macros at the end instantiate the coders that the header declares extern, so other
 * translation units link against these.
 */
#include "CinderlyAPI/Core/ErrorBody.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Foundation/RecordHash.h"

namespace cinderly::api {

ErrorBody ErrorBody::decode(const QByteArray &json)
{
    return models::CinderlyJSON::decode<ErrorBody>(json);
}

QByteArray ErrorBody::encoded() const
{
    return models::CinderlyJSON::encode(*this);
}

size_t qHash(const ErrorBody &body, size_t seed)
{
    return models::detail::hashValue(body, seed);
}

} // namespace cinderly::api

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::api::ErrorBody::Detail);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::api::ErrorBody);
