#pragma once

// Snapping to and stepping through a list of allowed setpoints, shared by the wire model's ranges
// and the application's smoker profiles, which derive their lists by rules of their own.

#include <cstdint>
#include <vector>

namespace cinderly::models {

// The element nearest the temperature, the earliest on a tie; the temperature itself for an empty list.
double nearestSetpoint(const std::vector<double> &setpoints, double temperature);

// The element that many places after (or before) the one nearest `from`, held at the ends;
// `from` itself for an empty list.
double steppedSetpoint(const std::vector<double> &setpoints, double from, std::int64_t steps);

} // namespace cinderly::models
