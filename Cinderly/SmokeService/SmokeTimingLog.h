#pragma once

// One diagnostic line per created or loaded smoke showing how the service timed it, and the phase
// text the create request's line and the new-smoke sheet share.

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/SmokePhase.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>

namespace tessel {
class TesselLogger;
}

namespace cinderly::models {
struct SmokeDetail;
}

namespace cinderly {

// The logger of every line about smokes.
const tessel::TesselLogger &smokesLog();

// "finished=none phases=[0:seconds=2700,start=2025-03-01T06:00:00Z;1:seconds=28800,start=none]":
// planned lengths cut to whole seconds, times in UTC to the second.
QString phaseTimingSummary(const QList<SmokePhase> &phases, const std::optional<Date> &finishedAt);

// "Smoke event=loaded id=S1 zone=America/Chicago " and the summary of the detail's phases; the
// service's id and zone with control characters escaped.
QString smokeTimingMessage(const models::SmokeDetail &detail, const QString &event);
// Writes that line at notice level.
void logSmokeTiming(const models::SmokeDetail &detail, const QString &event);

} // namespace cinderly
