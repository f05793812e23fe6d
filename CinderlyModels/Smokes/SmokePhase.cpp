/*
 * Reads a phase's start, looks up its schedule, and compiles the plan's JSON coders.
 */
#include "CinderlyModels/Smokes/SmokePhase.h"

#include "CinderlyModels/Foundation/FirstMatch.h"

namespace cinderly::models {

std::optional<Timestamp> PhaseInput::startedAtValue() const
{
    // Absence is tested first, because an empty optional must not be dereferenced.
    if (!startedAt || startedAt->isNull())
        return std::nullopt;
    return startedAt->value();
}

const PhaseSchedule *SmokeSchedule::phase(QStringView id) const
{
    // The result points into `phases`, so changing that vector can invalidate it.
    return firstMatch(phases, [&](const PhaseSchedule &entry) { return entry.phaseId == id; });
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokePhase);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::PhaseInput);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::PhaseSchedule);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokeSchedule);
