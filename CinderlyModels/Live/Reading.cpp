#include "CinderlyModels/Live/Reading.h"

#include "CinderlyModels/Foundation/FirstMatch.h"

namespace cinderly::models {

std::optional<ProbeReading> Reading::probe(QStringView channel) const
{
    return firstMatchCopy(probes, [&](const ProbeReading &p) { return p.channel == channel; });
}

} // namespace cinderly::models
