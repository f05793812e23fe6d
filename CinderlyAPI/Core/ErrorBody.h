#pragma once

#include "CinderlyAPI/Core/ErrorCode.h"

#include "CinderlyModels/Foundation/JSONValue.h"

#include "Platform/Json/Json.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::api {

// The envelope of every refusal of the service:
// {"error": {"code", "message", "retryable", "details"?}, "requestId"}.
struct ErrorBody
{
    struct Detail
    {
        ErrorCode code;
        QString message;
        bool retryable = false;
        // Extra facts such as "fields", "reason", "retryAfterSeconds"; absent differs from empty.
        std::optional<models::JSONValue::Object> details;

        bool operator==(const Detail &) const = default;
    };

    Detail error;
    QString requestId;

    bool operator==(const ErrorBody &) const = default;

    // Throws platform::json::DecodeError when a required member is missing or of another type.
    static ErrorBody decode(const QByteArray &json);
    QByteArray encoded() const;
};

BOOST_DESCRIBE_STRUCT(ErrorBody::Detail, (), (code, message, retryable, details))
BOOST_DESCRIBE_STRUCT(ErrorBody, (), (error, requestId))

size_t qHash(const ErrorBody &body, size_t seed = 0);

} // namespace cinderly::api

// Compiled once, in ErrorBody.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::api::ErrorBody::Detail);
PLATFORM_JSON_EXTERN_CODERS(cinderly::api::ErrorBody);
