#include "CinderlyModels/Foundation/CookLists.h"

using namespace Qt::StringLiterals;

namespace cinderly::models {

QList<std::pair<QString, QString>> CookQuery::queryItems() const
{
    QList<std::pair<QString, QString>> items;
    if (smokerId)
        items.append({u"smokerId"_s, *smokerId});
    if (foodType)
        items.append({u"foodType"_s, *foodType});
    if (text)
        items.append({u"q"_s, *text});
    if (state)
        items.append({u"state"_s, platform::json::rawValue(*state)});
    if (from)
        items.append({u"from"_s, from->description()});
    if (to)
        items.append({u"to"_s, to->description()});
    return items;
}

} // namespace cinderly::models
