#pragma once

#include "CinderlyAPI/Core/ErrorCode.h"

#include "CinderlyModels/Foundation/JSONValue.h"
#include "CinderlyModels/Smokers/DiscoveredGrill.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <iosfwd>
#include <map>
#include <optional>

namespace cinderly::api {

// The service's refusal of one request, as the client hands it on.
struct APIError
{
    qint64 status = 0;
    ErrorCode code;
    QString message;
    bool retryable = false;
    // The body's "details", empty when it had none.
    models::JSONValue::Object details;
    std::optional<QString> requestID;
    std::optional<std::chrono::milliseconds> retryAfter;

    // "APIError(404 not_found: No such smoker, request r-9)".
    QString description() const;

    // The string entries of the "fields" object of the details: a field's validation message.
    std::map<QString, QString> fieldMessages() const;
    // Members of the details when they are strings; absent otherwise.
    std::optional<QString> cookID() const;
    std::optional<QString> limit() const;
    std::optional<QString> reason() const;
    std::optional<QString> vendorAccountID() const;
    // Why a grill cannot be added; absent without a "reason" string.
    std::optional<models::GrillSupport::Reason> grillSupportReason() const;

    bool operator==(const APIError &) const = default;
};

size_t qHash(const APIError &error, size_t seed = 0);
void PrintTo(const APIError &error, std::ostream *out);

} // namespace cinderly::api
