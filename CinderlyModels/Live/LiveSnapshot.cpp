#include "CinderlyModels/Live/LiveSnapshot.h"

#include <algorithm>

namespace cinderly::models {

std::optional<Estimate> LiveSnapshot::estimate(QStringView channel) const
{
    const auto match = std::find_if(estimates.begin(), estimates.end(), [&](const Estimate &e) { return e.channel == channel; });
    if (match == estimates.end())
        return std::nullopt;
    return *match;
}

} // namespace cinderly::models
