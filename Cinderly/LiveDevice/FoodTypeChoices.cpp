/*
 * Walks the categories in a fixed order to build the picker's sections, keeping the types whose
 * label matches the query, and tests and shortens the type a user typed.
 */
#include "Cinderly/LiveDevice/FoodTypeChoices.h"

#include "Cinderly/Analysis/TextSearch.h"
#include "Cinderly/Domain/FoodType.h"
#include "Cinderly/Domain/TextRules.h"

#include <QtCore/qlocale.h>

using namespace Qt::StringLiterals;

namespace cinderly {

QStringList foodCategories()
{
    return {u"Beef"_s, u"Pork"_s, u"Poultry"_s, u"Lamb"_s, u"Fish and seafood"_s, u"Other"_s};
}

QVariantList foodTypeSections(const QString &query)
{
    const TextQuery search(query, QLocale());
    QVariantList sections;
    for (const QString &category : foodCategories()) {
        QVariantList types;
        for (const FoodType &type : FoodType::types(category)) {
            if (query.isEmpty() || search.isFoundIn(type.label))
                types.append(QVariantMap{{u"id"_s, type.id}, {u"label"_s, type.label}});
        }
        // A query that matches nothing gives an empty list, not six empty sections.
        if (!types.isEmpty())
            sections.append(QVariantMap{{u"category"_s, category}, {u"types"_s, types}});
    }
    return sections;
}

bool FoodTypeChoices::canUse(const QString &custom) const
{
    // Empty text fails too, and only spaces and tabs count as blanks: a lone line break passes.
    return std::any_of(custom.cbegin(), custom.cend(), [](QChar c) { return c != u' ' && c != u'\t'; });
}

QString FoodTypeChoices::customType(const QString &custom) const
{
    return firstCharacters(custom, 50);
}

} // namespace cinderly

#include "moc_FoodTypeChoices.cpp"
