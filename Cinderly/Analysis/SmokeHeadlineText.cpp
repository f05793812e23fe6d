/*
 * Chooses between a smoke's stored headline and one built from its first food, the number of foods
 * and a duration; models::SmokeHeadline does the wording.
 */
#include "Cinderly/Analysis/SmokeHeadlineText.h"

#include "Cinderly/Domain/Smoke.h"

#include "CinderlyModels/Presentation/SmokeHeadline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cinderly {

QString smokeDisplayHeadline(const Smoke &smoke, const QLocale &locale, const QTimeZone &zone)
{
    if (!smoke.isLoaded || smoke.phases.isEmpty())
        return smoke.headline;
    const auto started = std::find_if(smoke.phases.cbegin(), smoke.phases.cend(),
                                      [](const SmokePhase &phase) { return phase.startedAt.has_value(); });
    std::int64_t elapsedMs = 0;
    // Needs both a finish and a started phase, the first in list order. A smoke still running, or
    // finished without a recorded start, gets the sum of its planned phases: 6 h and 40 min give 6
    // h 40 min.
    if (smoke.finishedAt && started != smoke.phases.cend()) {
        elapsedMs = (*smoke.finishedAt - *started->startedAt).count();
    } else {
        for (const SmokePhase &phase : smoke.phases)
            elapsedMs += phase.plannedMilliseconds();
    }

    const models::CinderlyFormatter formatter(locale, zone);
    if (smoke.foods.isEmpty())
        return models::SmokeHeadline::foodLine(0, std::nullopt, std::nullopt, 0, elapsedMs, formatter);
    const FoodItem &food = smoke.foods.front();
    std::optional<models::Weight::Unit> unit;
    // Without a weight the unit stays unset, which marks the 0 passed below as no weight.
    if (food.weight)
        unit = food.weightUnit == WeightUnit::kg ? models::Weight::Unit::kg : models::Weight::Unit::lb;
    return models::SmokeHeadline::foodLine(food.weight.value_or(0), unit, food.typeName(), smoke.foods.size(), elapsedMs,
                                           formatter);
}

} // namespace cinderly
