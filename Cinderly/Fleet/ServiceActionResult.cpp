/*
 * Turns an exception from a service action into the settlement its ActionResult reports,
 * rethrowing it to learn its type.
 */
#include "Cinderly/Fleet/ServiceActionResult.h"

#include "Cinderly/FleetStore/FailureText.h"
#include "Cinderly/LiveService/ServiceError.h"

namespace cinderly {

ActionResult::Settlement serviceFailure(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ServiceError &error) {
        if (error.kind() == ServiceError::Kind::cancelled)
            return {ActionResult::Outcome::cancelled, {}, {}, {}};
        return ActionResult::Settlement::failed(error.errorDescription());
    } catch (...) {
    }
    // Reached for exceptions other than ServiceError, which the empty handler above lets fall
    // through to here.
    return ActionResult::Settlement::failed(failureDescription(failure));
}

} // namespace cinderly
