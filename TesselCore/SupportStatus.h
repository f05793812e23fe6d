#pragma once

#include "Platform/Json/RawValues.h"

#include <QtCore/qstring.h>

namespace tessel {

// Where a support conversation stands; a text the service adds later reads as unknown.
enum class SupportStatus { open, waitingCustomer, closed, unknown };

constexpr auto jsonRawValues(SupportStatus)
{
    using enum SupportStatus;
    return platform::json::lenientRawValues<SupportStatus>(
        unknown, {{open, "open"}, {waitingCustomer, "waiting_customer"}, {closed, "closed"}, {unknown, "unknown"}});
}

// The label shown to the customer, and the one of the support side.
QString supportStatusTitle(SupportStatus status);
QString supportStatusOperatorTitle(SupportStatus status);

} // namespace tessel
