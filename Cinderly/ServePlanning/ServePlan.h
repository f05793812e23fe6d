#pragma once

// A repeat of an earlier smoke, planned back from the time its food is served: the phases it
// would run, how long the earlier one took and when it was served, the serve time to suggest and
// the draft the new-smoke sheet finishes. Computed from the earlier smoke as it is now.

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/SmokeDraft.h"
#include "Cinderly/Domain/SmokePhase.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qtimezone.h>

#include <optional>
#include <utility>

namespace cinderly {

struct ServePlan
{
    Smoke source;
    // Where the repeat is planned: the zone of the device that plans it.
    QTimeZone zone;

    // The service's proposal for a copy; without one, preheat, smoke, tenderize and rest with
    // fresh ids each time.
    QList<SmokePhase> phases() const;
    // Seconds.
    double totalDuration() const;
    // How long the earlier smoke really ran, else how long it was planned to.
    double tookDuration(Date now) const;
    // When the earlier smoke was, or was to be, served.
    Date lastServedAt(Date now) const;
    // Tomorrow at the clock time of the last serve (read in the earlier smoke's zone, placed in
    // this one), to the nearest quarter hour.
    Date suggestedServeAt(Date now) const;
    // Where the plan's durations come from, for the answer.
    QString durationSource() const;
    // The name of the first smoker device by position, and what it will do.
    std::optional<std::pair<QString, QString>> smokerRow() const;
    // The repeat as a new smoke to finish by hand, with none of the earlier smoke's ids.
    SmokeDraft draft(Date serveAt) const;
};

// "new_" and the first 10 characters of a fresh upper-case UUID: a food the service has not
// stored yet.
QString newFoodID();

// The instant to the nearest quarter hour counted from 1 January 2001 UTC, halves away from zero.
Date nearestQuarterHour(Date instant);

} // namespace cinderly
