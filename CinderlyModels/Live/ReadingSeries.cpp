/*
 * Derives the probe channel names of a series and instantiates its coders. Filtering keeps the
 * original order, which callers need to match names to probe values by index: a, pit, b gives a,
 * b.
 */
#include "CinderlyModels/Live/ReadingSeries.h"

#include "CinderlyModels/Smokers/Channels.h"

#include <algorithm>
#include <iterator>

namespace cinderly::models {

std::vector<QString> ReadingSeries::probeChannels() const
{
    std::vector<QString> result;
    std::copy_if(channels.begin(), channels.end(), std::back_inserter(result),
                 [](const QString &channel) { return channel != Channels::pit; });
    return result;
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Gap);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SeriesPoint);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::ReadingSeries);
