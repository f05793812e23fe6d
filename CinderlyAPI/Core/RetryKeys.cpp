/*
 * Sorts a failure by rethrowing it and looking at its type, status and code.
 */
#include "CinderlyAPI/Core/RetryKeys.h"

#include "CinderlyAPI/Core/CinderlyError.h"

namespace cinderly::api {

bool leavesUnanswered(const std::exception_ptr &error)
{
    try {
        // The pointer must not be null; RetryKeys::finish() tests that before it calls.
        std::rethrow_exception(error);
    } catch (const CinderlyError &failure) {
        const APIError *refusal = failure.apiError();
        return !refusal || refusal->status >= 500 || refusal->code == ErrorCode::idempotencyInFlight;
    } catch (...) {
        return true;
    }
}

} // namespace cinderly::api
