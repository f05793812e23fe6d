#pragma once

#include "Cinderly/Domain/Date.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>

namespace cinderly {

// A probe whose temperature stopped rising for a while.
struct Stall
{
    std::int64_t probeIndex = 0;
    Date startedAt;
    // The probe temperature when it began, °F; absent when the service did not report one, so that
    // an unknown temperature is never shown or computed as 0 °F.
    std::optional<double> startTemperature;
    // Absent while the stall lasts.
    std::optional<Date> endedAt;

    bool operator==(const Stall &) const = default;
};

BOOST_DESCRIBE_STRUCT(Stall, (), (probeIndex, startedAt, startTemperature, endedAt))
size_t qHash(const Stall &value, size_t seed = 0);

} // namespace cinderly
