#pragma once

#include "Cinderly/Domain/Date.h"

#include <boost/describe/class.hpp>

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// What one smoker reported at one moment. Temperatures °F; probe lists are indexed by the probe's
// position among the model's food probe channels, and an index past their end means no value.
struct Reading
{
    // When the service received it.
    Date time;
    std::optional<double> grill;
    std::optional<double> setpoint;
    // Absent for a probe without a temperature or reported disconnected.
    QList<std::optional<double>> probes;
    // Absent where the grill does not say.
    QList<std::optional<bool>> probeConnected;
    std::optional<bool> power;
    std::optional<bool> fan;
    std::optional<bool> auger;
    std::optional<bool> igniter;
    std::optional<bool> light;
    std::optional<QList<QString>> errors;
    // The reading carries only some of the values.
    bool partial = false;

    // The grill's own flag where it gives one, else whether the probe has a temperature.
    bool isProbeConnected(std::int64_t index) const;

    bool operator==(const Reading &) const = default;
};

BOOST_DESCRIBE_STRUCT(Reading, (),
    (time, grill, setpoint, probes, probeConnected, power, fan, auger, igniter, light, errors, partial))
size_t qHash(const Reading &value, size_t seed = 0);

} // namespace cinderly
