#pragma once

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/SmokeEnums.h"

#include <boost/describe/class.hpp>

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// One smoker slot of a smoke.
struct SmokeDevice
{
    QString id;
    // The slot's order on the smoke.
    std::int64_t position = 0;
    // As the service names it; "smoker" for a grill.
    QString kind;
    QString name;
    QString kindLabel;
    std::optional<QString> smokerID;
    // The recording this slot produced; absent until it records.
    std::optional<QString> cookID;
    // Absent: it starts with the smoke.
    std::optional<QString> startPhaseID;
    // Absent: it stops with the smoke.
    std::optional<QString> stopPhaseID;
    DeviceState state = DeviceState::unknown;
    // The service's code of a problem with the slot, such as "smoker_busy".
    std::optional<QString> issue;
    std::optional<Date> startedAt;
    std::optional<Date> stoppedAt;

    bool operator==(const SmokeDevice &) const = default;
};

BOOST_DESCRIBE_STRUCT(SmokeDevice, (),
    (id, position, kind, name, kindLabel, smokerID, cookID, startPhaseID, stopPhaseID, state, issue, startedAt, stoppedAt))
size_t qHash(const SmokeDevice &value, size_t seed = 0);

} // namespace cinderly
