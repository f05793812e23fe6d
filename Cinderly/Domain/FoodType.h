#pragma once

#include "Cinderly/Analysis/TemperatureUnit.h"

#include <boost/describe/class.hpp>

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly {

// One entry of the built-in catalog of food types, with the USDA minimum safe internal
// temperature where there is one.
struct FoodType
{
    // Lower case and hyphenated; what food items and smokes store.
    QString id;
    QString category;
    QString label;
    // °F.
    std::optional<double> safeMinimum;
    // Shown instead of the number when the minimum needs more words.
    std::optional<QString> safeMinimumNote;

    // The catalog, in its order: Beef, Pork, Poultry, Lamb, Fish and seafood, Other. A constant.
    static const QList<FoodType> &catalog();
    // Exact matches only: no change of letter case, no trimming.
    static const FoodType *find(QStringView id);
    static QList<FoodType> types(QStringView inCategory);

    // "USDA minimum 145°F", the note where there is one; none for a type without a minimum.
    std::optional<QString> safeMinimumText(TemperatureUnit unit) const;

    bool operator==(const FoodType &) const = default;
};

BOOST_DESCRIBE_STRUCT(FoodType, (), (id, category, label, safeMinimum, safeMinimumNote))
size_t qHash(const FoodType &value, size_t seed = 0);

} // namespace cinderly
