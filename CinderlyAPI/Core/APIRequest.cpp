/*
 * Hashes and prints prepared requests, consistent with their defaulted equality. Optional parts go
 * into the hash behind a presence flag and lists behind their size, so neighbouring parts don't
 * run together.
 */
#include "CinderlyAPI/Core/APIRequest.h"

#include <ostream>

namespace cinderly::api {

size_t qHash(const QueryItem &item, size_t seed)
{
    // An item without a value and one with an empty value are different items, and the flag
    // carries that difference into the hash.
    seed = qHashMulti(seed, item.name, item.value.has_value());
    return item.value ? ::qHash(*item.value, seed) : seed;
}

size_t qHash(const APIRequest &request, size_t seed)
{
    seed = qHashMulti(seed, request.operationID, rawValue(request.method), request.path, request.query.size());
    // Each item is seeded with the result so far, so the order of the query counts, as it does in
    // the equality.
    for (const QueryItem &item : request.query)
        seed = qHash(item, seed);
    seed = qHashMulti(seed, request.body.has_value());
    if (request.body)
        seed = ::qHash(*request.body, seed);
    seed = qHashMulti(seed, request.headers.size());
    for (const auto &[name, value] : request.headers)
        seed = qHashMulti(seed, name, value);
    seed = qHashMulti(seed, request.idempotencyKey.has_value());
    if (request.idempotencyKey)
        seed = qHash(*request.idempotencyKey, seed);
    // An absent bound hashes like a bound of -1; that could only cause a collision, since equality
    // still compares the optionals.
    return qHashMulti(seed, request.requiresAuth, request.maxResponseBytes.value_or(-1));
}

void PrintTo(const APIRequest &request, std::ostream *out)
{
    *out << "APIRequest{" << request.operationID.toStdString() << ' ' << rawValue(request.method).toStdString() << ' '
         << request.path.toStdString();
    for (const QueryItem &item : request.query) {
        *out << (&item == &request.query.front() ? '?' : '&') << item.name.toStdString();
        if (item.value)
            *out << '=' << item.value->toStdString();
    }
    if (request.body)
        *out << ", body: " << request.body->size() << " bytes";
    for (const auto &[name, value] : request.headers)
        *out << ", " << name.toStdString() << ": " << value.toStdString();
    if (request.idempotencyKey)
        *out << ", key #" << request.idempotencyKey->logHash().toStdString();
    *out << ", requiresAuth: " << request.requiresAuth << '}';
}

} // namespace cinderly::api
