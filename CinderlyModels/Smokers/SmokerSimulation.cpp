/*
 * Builds simulation records and writes them back to the service in a reduced form. Encoding copies
 * the six parameters into a private struct that has no "recording" field, so that key cannot
 * appear in the output, while the public record still describes it for decoding.
 */
#include "CinderlyModels/Smokers/SmokerSimulation.h"

namespace cinderly::models {

namespace {

// What the service accepts back: the record less what only it can say.
struct SimulationParameters
{
    bool running;
    double pitTemperature;
    double foodTemperature;
    double setpoint;
    std::int64_t probeCount;
    std::int64_t speed;
};

BOOST_DESCRIBE_STRUCT(SimulationParameters, (), (running, pitTemperature, foodTemperature, setpoint, probeCount, speed))

} // namespace

// Leaves recording empty, so the result differs from a record read with that flag set, even when
// the six parameters match.
SmokerSimulation::SmokerSimulation(bool running, double pitTemperature, double foodTemperature, double setpoint,
                                   std::int64_t probeCount, std::int64_t speed)
    : running(running)
    , pitTemperature(pitTemperature)
    , foodTemperature(foodTemperature)
    , setpoint(setpoint)
    , probeCount(probeCount)
    , speed(speed)
{
}

void jsonEncode(platform::json::Writer &writer, const SmokerSimulation &simulation)
{
    // Filled by position: keep this order in step with the fields of SimulationParameters.
    platform::json::encodeValue(writer, SimulationParameters{simulation.running, simulation.pitTemperature, simulation.foodTemperature,
                                                             simulation.setpoint, simulation.probeCount, simulation.speed});
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokerSimulation);
