#pragma once

// The facts of a finished smoke: its stall, its wrap and pull temperatures, its rest and how long
// it was recorded. Temperatures as recorded (°F).

#include "Cinderly/Domain/Date.h"

#include <optional>

namespace cinderly {

struct Cook;
struct Smoke;
struct SmokeSchedule;

struct DoneFacts
{
    // Seconds of the first probe's first stall, when it ended.
    std::optional<double> stall;
    // The first probe's temperature and the time when the food was wrapped.
    std::optional<double> wrappedAt;
    std::optional<Date> wrapTime;
    // The first probe's temperature when the food was pulled.
    std::optional<double> pulledAt;
    // Seconds of the first rest phase.
    std::optional<double> rested;
    // From the first reading (else the cook's start) to the cook's last activity.
    std::optional<DateInterval> recorded;

    // The wrap and pull come from the first "wrapped" and "pulled" marks, else from the start of the
    // first tenderize and rest phases, and count only with a reading within ten minutes of them.
    // Without a cook only the rest is known.
    static DoneFacts fromSmoke(const Smoke &smoke, const SmokeSchedule &schedule, const Cook *cook);

    bool operator==(const DoneFacts &) const = default;
};

} // namespace cinderly
