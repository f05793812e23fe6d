#pragma once

#include "Cinderly/LiveService/ServiceError.h"

#include <QtCore/qstring.h>

#include <exception>

namespace cinderly {

// The sentence of a failure for the user: the service's own, else that the service could not be
// reached.
inline QString failureDescription(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const ServiceError &error) {
        return error.errorDescription();
    } catch (...) {
    }
    return ServiceError::unreachable().errorDescription();
}

} // namespace cinderly
