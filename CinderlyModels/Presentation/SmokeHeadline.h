#pragma once

#include "CinderlyModels/Presentation/CinderlyFormatter.h"
#include "CinderlyModels/Smokes/FoodItem.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly::models::SmokeHeadline {

// "On schedule", "Running 1 h 5 min late", "15 min ahead", "Served 10 min early"; deviations
// within five minutes count as none. Positive deviations are late.
QString scheduleText(std::int64_t deviationMs, bool served);
// "12.5 lb brisket + 2 more · 6 h 40 min": the first food, how many more, and the elapsed time.
// The weight counts only with its unit.
QString foodLine(double weight, std::optional<Weight::Unit> unit, const std::optional<QString> &name, std::int64_t foodCount,
                 std::int64_t elapsedMs, const CinderlyFormatter &formatter);

} // namespace cinderly::models::SmokeHeadline
