/*
 * Converts weights between pounds and kilograms, and instantiates the JSON coders of the food
 * records.
 */
#include "CinderlyModels/Smokes/FoodItem.h"

namespace cinderly::models {

namespace {
constexpr double kilogramsPerPound = 0.45359237;
}

Weight Weight::converted(Unit to) const
{
    // Returning early keeps the value exact, with no rounding.
    if (to == unit)
        return *this;
    // Converting 10 pounds to kilograms gives 4.5359237.
    return Weight{to == Unit::kg ? value * kilogramsPerPound : value / kilogramsPerPound, to};
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::Weight);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::ProbeTarget);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::FoodItemInput);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::FoodItem);
