#pragma once

// What the food type picker offers: the catalogue's types by category, filtered by a query on their
// labels, and the user's own type as it is kept.

#include <QtCore/qobject.h>
#include <QtCore/qvariantlist.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// The categories in the picker's order.
QStringList foodCategories();
// Each category with a matching type, in order: { category, types: [{ id, label }] }. An empty query
// keeps every type; otherwise a type's label must contain the query, letter case ignored by the
// user's locale.
QVariantList foodTypeSections(const QString &query);

class FoodTypeChoices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit FoodTypeChoices(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QVariantList sections(const QString &query) const { return foodTypeSections(query); }
    // A type of the user's own: none while only blanks, else its first 50 characters as typed.
    Q_INVOKABLE bool canUse(const QString &custom) const;
    Q_INVOKABLE QString customType(const QString &custom) const;
};

} // namespace cinderly
