#include "CinderlyAPI/Outbox/OutboxFailure.h"

#include "CinderlyAPI/Core/CinderlyError.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

// Statuses that say nothing can go through now, whichever item is sent.
bool statusHoldsQueue(qint64 status)
{
    if (status < 400)
        return true;
    switch (status) {
    case 401: // no usable credential
    case 407:
    case 408:
    case 429: // asked to slow down
        return true;
    default:
        // A 500 can come from one item the service cannot handle; the other 5xx mean it is down.
        return status > 500;
    }
}

} // namespace

OutboxFailure OutboxFailure::classify(const std::exception_ptr &error, bool unsupportedMediaRefuses)
{
    std::optional<APIError> refusal;
    try {
        std::rethrow_exception(error);
    } catch (const CinderlyError &failure) {
        if (failure.apiError())
            refusal = *failure.apiError();
    } catch (...) {
        // Any other failure happened on this side of the service: keep the item.
    }
    if (!refusal)
        return OutboxFailure{Verdict::keep, std::nullopt, true};

    switch (refusal->status) {
    case 400:
    case 402:
    case 403:
    case 410:
    case 413:
    case 422:
        return OutboxFailure{Verdict::refused, *refusal, false};
    case 415:
        if (unsupportedMediaRefuses)
            return OutboxFailure{Verdict::refused, *refusal, false};
        return OutboxFailure{Verdict::keep, std::nullopt, false};
    case 404:
        return OutboxFailure{Verdict::gone, std::nullopt, false};
    case 409:
        if (refusal->code.rawValue == u"idempotency_in_flight")
            return OutboxFailure{Verdict::keep, std::nullopt, false};
        return OutboxFailure{Verdict::refused, *refusal, false};
    default:
        return OutboxFailure{Verdict::keep, std::nullopt, statusHoldsQueue(refusal->status)};
    }
}

} // namespace cinderly::api
