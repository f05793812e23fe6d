/*
 * Picks the words shown for a food item, with displayName falling back on typeName when the label
 * is blank.
 */
#include "Cinderly/Domain/FoodItem.h"

#include "Cinderly/Domain/FoodType.h"
#include "Cinderly/Domain/TextRules.h"

using namespace Qt::StringLiterals;

namespace cinderly {

QString FoodItem::typeName() const
{
    // Comes first because "custom" has no catalog entry to find.
    if (foodType == u"custom")
        return customType.value_or(u"Food"_s);
    if (const FoodType *type = FoodType::find(foodType))
        return type->label;
    return capitalizingWords(foodType);
}

QString FoodItem::displayName(const std::optional<QString> &fallback) const
{
    // Trimming serves the test only.
    if (!trimmingSpacesAndTabs(label).isEmpty())
        return label;
    if (!foodType.isEmpty())
        return typeName();
    return fallback.value_or(u"Food"_s);
}

} // namespace cinderly
