/*
 * Turns a caught exception into a verdict on a queued item: the service's refusal is first taken
 * out of it, if there is one, and then its status decides. Without a refusal the item is kept.
 */
#include "CinderlyAPI/Outbox/OutboxFailure.h"

#include "CinderlyAPI/Core/CinderlyError.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

OutboxFailure OutboxFailure::classify(const std::exception_ptr &error, bool unsupportedMediaRefuses)
{
    std::optional<APIError> refusal;
    try {
        // Rethrowing is how the type behind the pointer is found; `error` must not be null.
        std::rethrow_exception(error);
    } catch (const CinderlyError &failure) {
        if (failure.apiError())
            refusal = *failure.apiError();
    } catch (...) {
        // Any other failure happened on this side of the service: keep the item.
    }
    if (!refusal)
        return OutboxFailure{Verdict::keep, std::nullopt};

    switch (refusal->status) {
    case 400:
    case 402:
    case 403:
    case 410:
    case 413:
    case 422:
        return OutboxFailure{Verdict::refused, *refusal};
    case 415:
        if (unsupportedMediaRefuses)
            return OutboxFailure{Verdict::refused, *refusal};
        return OutboxFailure{Verdict::keep, std::nullopt};
    case 404:
        return OutboxFailure{Verdict::gone, std::nullopt};
    case 409:
        if (refusal->code.rawValue == u"idempotency_in_flight")
            return OutboxFailure{Verdict::keep, std::nullopt};
        return OutboxFailure{Verdict::refused, *refusal};
    // An unlisted status, such as 500 or 429, leaves the item queued for a later attempt.
    default:
        return OutboxFailure{Verdict::keep, std::nullopt};
    }
}

} // namespace cinderly::api
