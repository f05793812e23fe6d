#pragma once

#include "Platform/Json/RawValues.h"

namespace cinderly::models {

// The colour role of a badge, chip or command step; the design system picks the colours.
enum class StatusTone { live, neutral, stale, info, alarm };

constexpr auto jsonRawValues(StatusTone)
{
    using enum StatusTone;
    return platform::json::rawValues<StatusTone>({{live, "live"}, {neutral, "neutral"}, {stale, "stale"}, {info, "info"}, {alarm, "alarm"}});
}

} // namespace cinderly::models
