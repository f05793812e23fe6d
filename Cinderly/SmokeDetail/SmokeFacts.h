#pragma once

// The numbers at the top of the smoke page: the facts under the status header of the phone layout,
// the row of a finished smoke's cooking facts, the summary card of the column and wide layouts,
// and the note of the smoke this one was planned from. Temperatures are written in the user's unit.

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qvariantlist.h>
#include <QtCore/qvariantmap.h>

#include <optional>

namespace cinderly {

class FleetStore;

struct LiveDevice
{
    SmokeDevice device;
    Cook cook;
};

// The first recording device whose cook the store holds, else the first device with a cook the
// store holds, in device order.
std::optional<LiveDevice> liveDevice(const FleetStore &store, const Smoke &smoke);

// One of:
//   { kind: "text", text }                                   "No phases yet", "Done"
//   { kind: "start", cap, time, date, countdown (empty: none) }
//   { kind: "live", primary: { label, value }, readings: [{ label, value, series (-1: grill) }],
//     dimmed, accessibleName }
//   { kind: "duration", cap, seconds }
//   { kind: "took", seconds, againstPlan (empty: none), servedAt }
QVariantMap statusFacts(const FleetStore &store, const Smoke &smoke, const SmokeSchedule &schedule, Date now,
                        TemperatureUnit unit);

// A finished smoke's stall, wrap, pull and rest, [{ label, value }]; empty otherwise.
QVariantList doneFactsRow(const FleetStore &store, const Smoke &smoke, const SmokeSchedule &schedule,
                          TemperatureUnit unit);

// The summary card's cells in order, each { kind, label, ... }:
//   "facts"     the status facts block (a planned smoke's first cell)
//   "duration"  { seconds, size }
//   "numeral"   { value, size }
//   "plan"      { value }
//   "device"    { value, size, series (-1: grill), dimmed }
// size is "hero" or "standard".
QVariantList summaryCells(const FleetStore &store, const Smoke &smoke, const SmokeSchedule &schedule, Date now,
                          TemperatureUnit unit);

// The notes of the smoke this planned one was copied from, while the store still holds it; none
// otherwise.
std::optional<QString> lastTimeNote(const FleetStore &store, const Smoke &smoke, const SmokeSchedule &schedule);

} // namespace cinderly
