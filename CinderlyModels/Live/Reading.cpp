#include "CinderlyModels/Live/Reading.h"

#include <algorithm>

namespace cinderly::models {

std::optional<ProbeReading> Reading::probe(QStringView channel) const
{
    const auto match = std::find_if(probes.begin(), probes.end(), [&](const ProbeReading &p) { return p.channel == channel; });
    if (match == probes.end())
        return std::nullopt;
    return *match;
}

} // namespace cinderly::models
