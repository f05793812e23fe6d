/*
 * Holds the food type catalog and answers lookups from it. The table is built once, on the first
 * call of catalog(), and the lookups by id and by category both scan that one list. Minimum
 * temperatures are stored in °F and become text only in safeMinimumText.
 */
#include "Cinderly/Domain/FoodType.h"

#include "Cinderly/Analysis/TemperatureText.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

QList<FoodType> makeFoodTypeCatalog()
{
    // Lets a row leave out the note; std::nullopt as the minimum marks a type without one.
    const auto type = [](const char16_t *id, const char16_t *category, const char16_t *label,
                         std::optional<double> minimum, std::optional<QString> note = std::nullopt) {
        return FoodType{QString::fromUtf16(id), QString::fromUtf16(category), QString::fromUtf16(label), minimum,
                        std::move(note)};
    };
    // Row order is what catalog() and types() hand out, so moving a row changes the order callers
    // see.
    return {
        type(u"brisket", u"Beef", u"Brisket", 145),
        type(u"beef-ribs", u"Beef", u"Beef ribs", 145),
        type(u"chuck-roast", u"Beef", u"Chuck roast", 145),
        type(u"tri-tip", u"Beef", u"Tri-tip", 145),
        type(u"prime-rib", u"Beef", u"Prime rib", 145),
        type(u"beef-tenderloin", u"Beef", u"Beef tenderloin", 145),
        type(u"steak", u"Beef", u"Steak", 145),
        type(u"pork-shoulder", u"Pork", u"Pork shoulder", 145),
        type(u"spare-ribs", u"Pork", u"Spare ribs", 145),
        type(u"baby-back-ribs", u"Pork", u"Baby back ribs", 145),
        type(u"pork-belly", u"Pork", u"Pork belly", 145),
        type(u"pork-loin", u"Pork", u"Pork loin", 145),
        type(u"pork-tenderloin", u"Pork", u"Pork tenderloin", 145),
        type(u"ham", u"Pork", u"Ham", 145, u"145\u00b0F (63\u00b0C) fresh; 140\u00b0F (60\u00b0C) precooked"_s),
        type(u"sausage", u"Pork", u"Sausage", 160),
        type(u"whole-chicken", u"Poultry", u"Whole chicken", 165),
        type(u"chicken-thighs", u"Poultry", u"Chicken thighs", 165),
        type(u"chicken-wings", u"Poultry", u"Chicken wings", 165),
        type(u"chicken-breast", u"Poultry", u"Chicken breast", 165),
        type(u"whole-turkey", u"Poultry", u"Whole turkey", 165),
        type(u"turkey-breast", u"Poultry", u"Turkey breast", 165),
        type(u"lamb-shoulder", u"Lamb", u"Lamb shoulder", 145),
        type(u"leg-of-lamb", u"Lamb", u"Leg of lamb", 145),
        type(u"salmon", u"Fish and seafood", u"Salmon", 145),
        type(u"fish", u"Fish and seafood", u"Other fish", 145),
        type(u"seafood", u"Fish and seafood", u"Shellfish", std::nullopt),
        type(u"meatloaf", u"Other", u"Meatloaf", 160),
        type(u"jerky", u"Other", u"Jerky", std::nullopt),
        type(u"cheese", u"Other", u"Cheese", std::nullopt),
        type(u"vegetables", u"Other", u"Vegetables", std::nullopt),
    };
}

} // namespace

const QList<FoodType> &FoodType::catalog()
{
    // Initialised once even when threads ask together, and const, so pointers into it hold until
    // static destruction at exit.
    static const QList<FoodType> types = makeFoodTypeCatalog();
    return types;
}

const FoodType *FoodType::find(QStringView id)
{
    const QList<FoodType> &types = catalog();
    // A linear scan of a short table; were an id repeated, the first row would win.
    const auto found = std::find_if(types.cbegin(), types.cend(), [&](const FoodType &type) { return type.id == id; });
    // Points into the shared catalog, so the caller must not delete it. An unknown or empty id
    // gives null.
    return found == types.cend() ? nullptr : &*found;
}

QList<FoodType> FoodType::types(QStringView inCategory)
{
    // Copies the matching entries; an unknown category gives an empty list.
    QList<FoodType> result;
    for (const FoodType &type : catalog()) {
        if (type.category == inCategory)
            result.append(type);
    }
    return result;
}

std::optional<QString> FoodType::safeMinimumText(TemperatureUnit unit) const
{
    // Goes before the number because a type can have both: ham stores 145 and a note. The note is
    // returned whatever the unit, as its text already gives both scales.
    if (safeMinimumNote)
        return u"USDA minimum "_s + *safeMinimumNote;
    // Tests whether a minimum is present, not its value.
    if (safeMinimum)
        return u"USDA minimum "_s + degreesWithUnitText(safeMinimum, unit);
    // Reached by types such as cheese or jerky, which have neither note nor number.
    return std::nullopt;
}

} // namespace cinderly
