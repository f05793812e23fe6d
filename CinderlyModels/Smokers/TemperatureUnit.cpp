/*
 * Puts a degree sign before the unit's wire letter, "F" or "C".
 */
#include "CinderlyModels/Smokers/TemperatureUnit.h"

namespace cinderly::models {

QString symbol(TemperatureUnit unit)
{
    return u'\u00b0' + platform::json::rawValue(unit);
}

} // namespace cinderly::models
