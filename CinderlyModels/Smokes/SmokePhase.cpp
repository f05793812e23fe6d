#include "CinderlyModels/Smokes/SmokePhase.h"

#include <algorithm>

namespace cinderly::models {

std::optional<Timestamp> PhaseInput::startedAtValue() const
{
    if (!startedAt || startedAt->isNull())
        return std::nullopt;
    return startedAt->value();
}

const PhaseSchedule *SmokeSchedule::phase(QStringView id) const
{
    const auto found = std::find_if(phases.begin(), phases.end(), [&](const PhaseSchedule &entry) { return entry.phaseId == id; });
    return found == phases.end() ? nullptr : &*found;
}

} // namespace cinderly::models
