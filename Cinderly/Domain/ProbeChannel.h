#pragma once

#include <boost/describe/class.hpp>

#include <QtCore/qstring.h>

#include <cstdint>

namespace cinderly {

// One food probe socket of a grill model. Its index addresses the probe in readings, food items
// and stalls.
struct ProbeChannel
{
    std::int64_t index = 0;
    QString label;
    // The channel's temperature range as the model defines it, °F.
    double min = 0;
    double max = 0;
    // The grill's controller enforces the probe target itself.
    bool controllerHoldsTarget = false;

    bool operator==(const ProbeChannel &) const = default;
};

BOOST_DESCRIBE_STRUCT(ProbeChannel, (), (index, label, min, max, controllerHoldsTarget))
size_t qHash(const ProbeChannel &value, size_t seed = 0);

} // namespace cinderly
