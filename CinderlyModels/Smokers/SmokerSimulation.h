#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "Platform/Json/Json.h"

#include <cstdint>
#include <optional>

namespace cinderly::models {

// The parameters of a simulated smoker; temperatures in degrees Fahrenheit.
struct SmokerSimulation
{
    bool running = false;
    double pitTemperature = 0;
    double foodTemperature = 0;
    double setpoint = 0;
    std::int64_t probeCount = 0;
    std::int64_t speed = 0;
    // Read from the service only, never sent back; it still takes part in equality.
    std::optional<bool> recording;

    SmokerSimulation() = default;
    SmokerSimulation(bool running, double pitTemperature, double foodTemperature, double setpoint, std::int64_t probeCount,
                     std::int64_t speed);

    bool operator==(const SmokerSimulation &) const = default;
};

// Writes the six parameters and never "recording".
void jsonEncode(platform::json::Writer &writer, const SmokerSimulation &simulation);

BOOST_DESCRIBE_STRUCT(SmokerSimulation, (), (running, pitTemperature, foodTemperature, setpoint, probeCount, speed, recording))

} // namespace cinderly::models

// Compiled once, in SmokerSimulation.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokerSimulation);
