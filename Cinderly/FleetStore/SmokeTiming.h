#pragma once

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/SmokeEnums.h"

namespace cinderly {

// The status a smoke shows: from its phases and finish once its detail is loaded and it has
// phases, else the service's.
SmokeStatus smokeStatus(const Smoke &smoke);

// When a smoke starts or started: the first phase that really started, else the plan's start, for
// a loaded smoke with phases; else the start in its summary, else its anchor time.
Date smokeStartDate(const Smoke &smoke);

// The short time of day of an instant in the smoke's own time zone (the viewer's when it names
// none), in the viewer's locale.
QString smokeClockTime(const Smoke &smoke, Date instant);

} // namespace cinderly
