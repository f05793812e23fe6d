#pragma once

#include "CinderlyAPI/Core/APIError.h"

#include <QtCore/qstring.h>

#include <chrono>
#include <exception>
#include <optional>

namespace cinderly::api {

// An action on the user's Pit Boss account that failed.
enum class VendorAction { link, updatePassword, sync, addGrill, unlink };

// The sentence the user reads when a Pit Boss account action failed: what went wrong and what
// stayed as it was.
struct VendorErrorCopy
{
    VendorErrorCopy() = delete;

    static QString message(const std::exception_ptr &error, VendorAction action);
    static QString message(const std::exception &error, VendorAction action);
    // "Cinderly couldn't reach the server. " + what stayed + " Try again."
    static QString serverUnreachable(VendorAction action);
    // "a few minutes" without a span; else seconds up to 59, then minutes rounded up.
    static QString retryText(std::optional<std::chrono::milliseconds> retryAfter);
    static QString apiMessage(const APIError &error, VendorAction action);
};

} // namespace cinderly::api
