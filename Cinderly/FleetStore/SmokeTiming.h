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

} // namespace cinderly
