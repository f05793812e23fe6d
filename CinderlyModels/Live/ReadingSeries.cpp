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
