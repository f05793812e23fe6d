#pragma once

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::api {

// The answer to one request: the raw body bytes from the send pipeline, or the decoded value
// from the typed send, with what the client reads of the answer's status line and headers.
template<class T>
struct APIResponse
{
    T value;
    qint64 status = 0;
    // "X-Request-Id".
    std::optional<QString> requestID;
    // The service marked the answer as a replay of an earlier one to the same idempotency key.
    bool replayed = false;
    // "ETag".
    std::optional<QString> etag;

    bool operator==(const APIResponse &) const = default;
};

} // namespace cinderly::api
