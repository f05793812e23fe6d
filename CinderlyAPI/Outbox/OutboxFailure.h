#pragma once

// What a failed send means for a queued item: keep it for a later attempt, drop it as refused, or
// drop it because what it belongs to is gone.

#include "CinderlyAPI/Core/APIError.h"

#include <exception>
#include <optional>

namespace cinderly::api {

struct OutboxFailure
{
    enum class Verdict { keep, refused, gone };

    Verdict verdict = Verdict::keep;
    // The service's refusal, for `refused`.
    std::optional<APIError> refusal;

    // Refused: 400, 402, 403, 410, 413, 422, 415 when `unsupportedMediaRefuses`, and 409 unless its
    // code is "idempotency_in_flight". Gone: 404. Everything else, including every error that is
    // not a service refusal, is kept.
    static OutboxFailure classify(const std::exception_ptr &error, bool unsupportedMediaRefuses);
};

} // namespace cinderly::api
