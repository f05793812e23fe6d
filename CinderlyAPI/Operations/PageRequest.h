#pragma once

#include "CinderlyAPI/Core/APIRequest.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::api {

// Which page of a cursor-paged list to ask for. Neither field set asks for the first page at the
// service's own page size.
struct PageRequest
{
    std::optional<qint64> limit;
    // The previous page's next cursor, passed back unchanged.
    std::optional<QString> cursor;

    static const PageRequest first;

    // "limit" then "cursor", each only when set; no clamping, the service decides what a limit means.
    QList<QueryItem> queryItems() const;

    bool operator==(const PageRequest &) const = default;
};

size_t qHash(const PageRequest &request, size_t seed = 0);

} // namespace cinderly::api
