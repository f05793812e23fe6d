/*
 * Works out the temperatures a setpoint range accepts and picks channels and ranges out of a grill
 * model's profile. Both setpoint lookups rebuild the allowed list on each call and leave the
 * choice to the helpers of SetpointSteps.h. The profile lookups return copies, so a result stays
 * valid after the profile changes.
 */
#include "CinderlyModels/Smokers/CapabilityProfile.h"

#include "CinderlyModels/Foundation/FirstMatch.h"
#include "CinderlyModels/Smokers/SetpointSteps.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace cinderly::models {

std::vector<double> SetpointRange::allowedSetpoints() const
{
    // An explicit list wins even when it is empty: the result is then empty, and min, max and step
    // are not consulted.
    if (values) {
        std::vector<double> sorted = *values;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
    // Written as negations so that a NaN step or limit also ends here, with min as the one
    // setpoint.
    if (!(step > 0) || !(max >= min))
        return {min};

    std::vector<double> result;
    for (std::size_t i = 0; i < maximumDerivedSetpoints; ++i) {
        // One rounding per term: adding the step repeatedly would drift away from the grid.
        const double term = std::fma(double(i), step, min);
        // The top of the range is included only when a step lands on it: 180 to 200 by 15 gives
        // 180 and 195, as 210 is too high.
        if (term > max)
            break;
        // A step below the spacing of doubles at this size stops adding anything.
        if (!result.empty() && !(term > result.back()))
            break;
        result.push_back(term);
        if (term == max)
            break;
    }
    return result;
}

double SetpointRange::nearestSetpoint(double temperature) const
{
    return models::nearestSetpoint(allowedSetpoints(), temperature);
}

double SetpointRange::setpoint(double from, std::int64_t steps) const
{
    return steppedSetpoint(allowedSetpoints(), from, steps);
}

// Keeps the order of channels, which pairs food probes with food channels by position.
std::vector<ChannelProfile> CapabilityProfile::foodChannels() const
{
    std::vector<ChannelProfile> result;
    std::copy_if(channels.begin(), channels.end(), std::back_inserter(result),
                 [](const ChannelProfile &c) { return c.kind == ChannelProfile::Kind::food; });
    return result;
}

std::optional<ChannelProfile> CapabilityProfile::pitChannel() const
{
    return firstMatchCopy(channels, [](const ChannelProfile &c) { return c.kind == ChannelProfile::Kind::pit; });
}

std::optional<ChannelProfile> CapabilityProfile::channel(QStringView id) const
{
    return firstMatchCopy(channels, [&](const ChannelProfile &c) { return c.id == id; });
}

// The mode is not compared, so of several ranges in one unit the first is returned.
std::optional<SetpointRange> CapabilityProfile::setpointRange(TemperatureUnit unit) const
{
    return firstMatchCopy(setpoints, [&](const SetpointRange &r) { return r.unit == unit; });
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::ChannelProfile);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SetpointRange);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CapabilityProfile::Features);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CapabilityProfile::Ignition);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CapabilityProfile);
