/*
 * Looks up one channel's probe entry in a reading, giving a copy or an empty optional, and
 * instantiates the coders for a reading and its parts.
 */
#include "CinderlyModels/Live/Reading.h"

#include "CinderlyModels/Foundation/FirstMatch.h"

namespace cinderly::models {

std::optional<ProbeReading> Reading::probe(QStringView channel) const
{
    return firstMatchCopy(probes, [&](const ProbeReading &p) { return p.channel == channel; });
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::ProbeReading);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::ReadingState);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Reading);
