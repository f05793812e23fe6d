#pragma once

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/SmokeEnums.h"

#include <boost/describe/class.hpp>

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// One phase of a smoke's plan.
struct SmokePhase
{
    // "new_" and 12 characters of a UUID until the service stores the phase; sent without an id.
    QString id;
    PhaseKind kind = PhaseKind::custom;
    QString name;
    // Seconds.
    double plannedDuration = 0;
    // Absent until the phase has started.
    std::optional<Date> startedAt;

    // A phase the service has not stored yet, with the kind's default name and duration.
    static SmokePhase newPhase(PhaseKind kind);

    // The planned duration in whole milliseconds, halves away from zero; 0 when it is not finite
    // or so large that a plan's sum of them could overflow.
    std::int64_t plannedMilliseconds() const;

    bool operator==(const SmokePhase &) const = default;
};

BOOST_DESCRIBE_STRUCT(SmokePhase, (), (id, kind, name, plannedDuration, startedAt))
size_t qHash(const SmokePhase &value, size_t seed = 0);

} // namespace cinderly
