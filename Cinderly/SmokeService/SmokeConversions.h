#pragma once

// How the service's smokes become the application's, and the application's phases and foods go
// back on the wire. Unknown enum strings never fail a conversion: each field has its fallback.

#include "Cinderly/Domain/FoodItem.h"
#include "Cinderly/Domain/PreviousSmoke.h"
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/SmokeDevice.h"
#include "Cinderly/Domain/SmokeNote.h"
#include "Cinderly/Domain/SmokePhase.h"

#include "CinderlyModels/Smokes/SmokeFood.h"
#include "CinderlyModels/Smokes/SmokePhase.h"

#include <QtCore/qstring.h>

namespace cinderly::models {
struct PreviousCook;
struct SmokeDetail;
struct SmokeDevice;
struct SmokeEntry;
struct SmokeListItem;
} // namespace cinderly::models

namespace cinderly {

// A row of the smoke list: list fields, devices and a summary, nothing loaded.
Smoke makeSmoke(const models::SmokeListItem &row);
// A smoke's whole detail, notes ordered by time.
Smoke makeSmoke(const models::SmokeDetail &detail);
SmokeDevice makeSmokeDevice(const models::SmokeDevice &device);
SmokeNote makeSmokeNote(const models::SmokeEntry &entry);
PreviousSmoke makePreviousSmoke(const models::PreviousCook &cook);
// A phase of a copy plan: always a new phase with a fresh local id.
SmokePhase makeCopyPlanPhase(const models::PhaseInput &input);

// "new_" and the first 12 characters of a new upper-case UUID: a phase the service has not
// numbered yet.
QString newPhaseID();
bool isNewPhaseID(QStringView id);

// A phase as the phase list replacement sends it: a new phase without an id, the planned length
// held between one minute and 72 hours, a phase not started as an explicit null.
models::PhaseInput makePhaseInput(const SmokePhase &phase);
// A food as creation sends it: a type always, a custom name only for a custom type.
models::SmokeFoodInput makeSmokeFoodInput(const FoodItem &food);

// Seconds from a wire count of milliseconds.
double secondsFromMilliseconds(std::int64_t milliseconds);

} // namespace cinderly
