#pragma once

#include "CinderlyAPI/Core/APIRequest.h"
#include "CinderlyAPI/Core/APIResponse.h"
#include "CinderlyAPI/Core/CinderlyError.h"
#include "CinderlyAPI/Operations/Conditional.h"
#include "CinderlyAPI/Operations/DecodeFailureText.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"

namespace cinderly::api {

// Asks for the value only if it no longer has the tag the caller holds.
inline void setIfNoneMatch(APIRequest &request, const std::optional<QString> &etag)
{
    if (etag)
        request.headers[QStringLiteral("If-None-Match")] = *etag;
}

// A 304 is "not modified" whatever its body; any other answer decodes as T with its tag. A body
// that does not decode throws invalidResponse with the reason prefix, and no event.
template<class T>
Conditional<T> conditionalAnswer(APIResponse<QByteArray> answer, const QString &reasonPrefix)
{
    if (answer.status == 304)
        return Conditional<T>::notModified();
    try {
        return Conditional<T>::modified(models::CinderlyJSON::decode<T>(answer.value), std::move(answer.etag));
    } catch (const platform::json::DecodeError &error) {
        throw CinderlyError::invalidResponse(answer.status, answer.requestID, reasonPrefix + decodeFailureText(error));
    }
}

} // namespace cinderly::api
