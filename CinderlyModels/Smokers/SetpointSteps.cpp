/*
 * Finds the entry of a setpoint list nearest a temperature and moves along the list by position.
 * Both public functions deal with an empty list before they call the shared index search, which
 * reads the first element unconditionally.
 */
#include "CinderlyModels/Smokers/SetpointSteps.h"

#include <cmath>
#include <cstddef>

namespace cinderly::models {

namespace {

// The list is not empty.
std::size_t nearestSetpointIndex(const std::vector<double> &setpoints, double temperature)
{
    std::size_t best = 0;
    double bestDistance = std::abs(setpoints.front() - temperature);
    for (std::size_t i = 1; i < setpoints.size(); ++i) {
        const double distance = std::abs(setpoints[i] - temperature);
        // Strict comparison keeps the earlier entry on a tie: for 200 and 250, a temperature of
        // 225 gives 200.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

double nearestSetpoint(const std::vector<double> &setpoints, double temperature)
{
    if (setpoints.empty())
        return temperature;
    return setpoints[nearestSetpointIndex(setpoints, temperature)];
}

double steppedSetpoint(const std::vector<double> &setpoints, double from, std::int64_t steps)
{
    if (setpoints.empty())
        return from;
    // Clamped before adding, so a step count near the ends of the int64 range cannot overflow.
    const auto index = std::int64_t(nearestSetpointIndex(setpoints, from));
    const auto last = std::int64_t(setpoints.size()) - 1;
    std::int64_t target = 0;
    // With 200, 225, 250 and a start of 230, index is 1, so five steps up stop at 250.
    if (steps >= last - index)
        target = last;
    else if (steps <= -index)
        target = 0;
    else
        target = index + steps;
    return setpoints[std::size_t(target)];
}

} // namespace cinderly::models
