/*
 * Turns the smoke filter into query items and a hash, and compiles the JSON coders of the list
 * rows. Both functions name the filter's members by hand, so a new member must be added to each.
 */
#include "CinderlyModels/Smokes/SmokeList.h"

using namespace Qt::StringLiterals;

namespace cinderly::models {

QList<std::pair<QString, QString>> SmokeQuery::queryItems() const
{
    QList<std::pair<QString, QString>> items;
    // An empty text is set, not absent: it is sent as an empty q.
    if (text)
        items.append({u"q"_s, *text});
    if (foodType)
        items.append({u"foodType"_s, *foodType});
    if (status)
        items.append({u"status"_s, platform::json::rawValue(*status)});
    // False is sent as well, since it asks for smokes no smoker recorded; only an unset filter is
    // left out.
    if (monitored)
        items.append({u"monitored"_s, *monitored ? u"true"_s : u"false"_s});
    if (minRating)
        items.append({u"minRating"_s, QString::number(*minRating)});
    if (from)
        items.append({u"from"_s, from->description()});
    if (to)
        items.append({u"to"_s, to->description()});
    return items;
}

size_t qHash(const SmokeQuery &query, size_t seed)
{
    // Covers the members that equality compares, so equal queries hash alike.
    return detail::hashMembers(seed, query.text, query.foodType, query.status, query.monitored, query.minRating, query.from,
                               query.to);
}

} // namespace cinderly::models

PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokeListItem::ActivePhase);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokeListItem::NextPhase);
PLATFORM_JSON_INSTANTIATE_CODERS(cinderly::models::SmokeListItem);
