#pragma once

#include "CinderlyAPI/Core/HTTPMethod.h"
#include "CinderlyAPI/Core/HeaderTable.h"
#include "CinderlyAPI/Core/IdempotencyKey.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <iosfwd>
#include <optional>

namespace cinderly::api {

// One query item, not yet encoded; an item may have no value at all.
struct QueryItem
{
    QString name;
    std::optional<QString> value;

    bool operator==(const QueryItem &) const = default;
};

// One prepared call of the Cinderly service: what the operation fills in and the send pipeline
// turns into an HTTP request.
struct APIRequest
{
    // Names the call in diagnostic events ("createSmoker").
    QString operationID;
    HTTPMethod method = HTTPMethod::get;
    // Already percent-encoded, normally from encodeAPIPath().
    QString path;
    // Sent in this order.
    QList<QueryItem> query;
    std::optional<QByteArray> body;
    // Applied after every other header, so an entry here replaces a default of the same name.
    HeaderTable headers;
    // Sent as "Idempotency-Key".
    std::optional<IdempotencyKey> idempotencyKey;
    bool requiresAuth = true;
    // A tighter bound on the answer's size than the transport's own, for answers known to be small.
    std::optional<qint64> maxResponseBytes;

    // A copy whose body is the value in the service's JSON form; throws the encoder's error.
    template<class T>
    APIRequest withJSONBody(const T &value) const
    {
        APIRequest copy = *this;
        copy.body = models::CinderlyJSON::encode(value);
        return copy;
    }

    bool operator==(const APIRequest &) const = default;
};

size_t qHash(const QueryItem &item, size_t seed = 0);
size_t qHash(const APIRequest &request, size_t seed = 0);

// Test output: the body by size only, the key by its hash.
void PrintTo(const APIRequest &request, std::ostream *out);

} // namespace cinderly::api
