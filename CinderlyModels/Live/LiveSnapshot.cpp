/*
 * Looks up a channel's estimate in a snapshot, returning a copy or nothing when none matches, and
 * instantiates the coders for both records.
 */
#include "CinderlyModels/Live/LiveSnapshot.h"

#include "CinderlyModels/Foundation/FirstMatch.h"

namespace cinderly::models {

std::optional<Estimate> LiveSnapshot::estimate(QStringView channel) const
{
    return firstMatchCopy(estimates, [&](const Estimate &e) { return e.channel == channel; });
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Estimate);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::LiveSnapshot);
