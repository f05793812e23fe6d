#pragma once

// The answer to "how is my smoke going", meant to be read aloud: plain whole numbers, "degrees"
// without a unit, at most one probe.

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/SharedSnapshot.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// About the probe with `probeIndex` when the smoker has one, else about its focus probe. Estimates
// are rounded to 5 minutes under an hour and 10 above; one under 10 minutes is spoken as 5.
QString cookCheckAnswer(const SmokerSnapshot &smoker, std::optional<std::int64_t> probeIndex, TemperatureUnit unit,
                        Date now);

} // namespace cinderly
