/*
 * Turns a cook filter into query items and a hash value, and instantiates the JSON coders of the
 * three list records.
 */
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
    // Only presence counts: an engaged but empty text still sends q, while an empty optional sends
    // nothing.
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

size_t qHash(const CookQuery &query, size_t seed)
{
    // Feeds the same six members that == compares, so equal queries hash alike.
    return detail::hashMembers(seed, query.smokerId, query.foodType, query.text, query.state, query.from, query.to);
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::CookListItem);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::PreviousCook);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::PreviousCooks);
