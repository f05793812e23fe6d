#pragma once

#include "Cinderly/Domain/Date.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <variant>

namespace cinderly {

struct Cook;

// How the food on one probe stands against its target.
struct CookProbeEstimate
{
    // The probe has a stall that has not ended.
    struct Stalled
    {
        // °F; absent when the service did not report it.
        std::optional<double> startTemperature;
        double secondsSinceStart = 0;
        bool operator==(const Stalled &) const = default;
    };
    struct Estimate
    {
        double secondsToTarget = 0;
        bool operator==(const Estimate &) const = default;
    };
    struct NotConnected { bool operator==(const NotConnected &) const = default; };
    struct NoTarget { bool operator==(const NoTarget &) const = default; };
    struct AtTarget { bool operator==(const AtTarget &) const = default; };
    // Too young a cook, too few readings, or a probe not rising fast enough to arrive within the
    // reach of a date.
    struct NoEstimate { bool operator==(const NoEstimate &) const = default; };

    std::variant<Stalled, Estimate, NotConnected, NoTarget, AtTarget, NoEstimate> value;

    bool operator==(const CookProbeEstimate &) const = default;
};

// A straight line through the probe's last 20 minutes of readings, read at the target. The
// reference time is the cook's last reading, else the current time.
CookProbeEstimate probeEstimate(const Cook &cook, std::int64_t probe, std::optional<Date> reference = std::nullopt);

// An estimate's seconds to target as they are told and projected: 5 minutes under 10 minutes,
// else to 5 minutes under an hour and to 10 minutes from an hour on, halves away from zero.
double roundedEstimateSeconds(double seconds);

// The spoken phrase of an estimate: "stalled", "at target", "about 1 hour 10 minutes to target,
// estimate", ...
QString probeEstimateText(const CookProbeEstimate &estimate);

} // namespace cinderly
