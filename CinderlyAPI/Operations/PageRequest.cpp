/*
 * Turns a page request into query items and a hash value.
 */
#include "CinderlyAPI/Operations/PageRequest.h"

#include <QtCore/qhashfunctions.h>

using namespace Qt::StringLiterals;

namespace cinderly::api {

const PageRequest PageRequest::first{};

QList<QueryItem> PageRequest::queryItems() const
{
    QList<QueryItem> items;
    if (limit)
        items.append({u"limit"_s, QString::number(*limit)});
    if (cursor)
        items.append({u"cursor"_s, *cursor});
    return items;
}

size_t qHash(const PageRequest &request, size_t seed)
{
    // Whether each field is set is hashed beside its value, so an unset limit and a limit of 0,
    // which compare unequal, feed the hash different input.
    return qHashMulti(seed, request.limit.has_value(), request.limit.value_or(0), request.cursor.has_value(),
                      request.cursor.value_or(QString()));
}

} // namespace cinderly::api
