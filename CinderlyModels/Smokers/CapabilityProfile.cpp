#include "CinderlyModels/Smokers/CapabilityProfile.h"

#include "CinderlyModels/Foundation/FirstMatch.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace cinderly::models {

std::vector<double> SetpointRange::allowedSetpoints() const
{
    if (values) {
        std::vector<double> sorted = *values;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }
    if (!(step > 0) || !(max >= min))
        return {min};

    std::vector<double> result;
    for (std::size_t i = 0; i < maximumDerivedSetpoints; ++i) {
        // One rounding per term: adding the step repeatedly would drift away from the grid.
        const double term = std::fma(double(i), step, min);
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

namespace {

// Index of the nearest element, the earliest on a tie; the list is not empty.
std::size_t nearestIndex(const std::vector<double> &setpoints, double temperature)
{
    std::size_t best = 0;
    double bestDistance = std::abs(setpoints.front() - temperature);
    for (std::size_t i = 1; i < setpoints.size(); ++i) {
        const double distance = std::abs(setpoints[i] - temperature);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

double SetpointRange::nearestSetpoint(double temperature) const
{
    const std::vector<double> setpoints = allowedSetpoints();
    if (setpoints.empty())
        return temperature;
    return setpoints[nearestIndex(setpoints, temperature)];
}

double SetpointRange::setpoint(double from, std::int64_t steps) const
{
    const std::vector<double> setpoints = allowedSetpoints();
    if (setpoints.empty())
        return from;
    // Clamped before adding, so a step count near the ends of the int64 range cannot overflow.
    const auto index = std::int64_t(nearestIndex(setpoints, from));
    const auto last = std::int64_t(setpoints.size()) - 1;
    std::int64_t target = 0;
    if (steps >= last - index)
        target = last;
    else if (steps <= -index)
        target = 0;
    else
        target = index + steps;
    return setpoints[std::size_t(target)];
}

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
