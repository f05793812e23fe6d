#pragma once

#include "Platform/Json/RawValues.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::api {

enum class HTTPMethod { get, post, put, patch, delete_ };

constexpr auto jsonRawValues(HTTPMethod)
{
    using enum HTTPMethod;
    return platform::json::rawValues<HTTPMethod>(
        {{get, "GET"}, {post, "POST"}, {put, "PUT"}, {patch, "PATCH"}, {delete_, "DELETE"}});
}

// The method name; building a method matches it exactly, letter case included.
QString rawValue(HTTPMethod method);
std::optional<HTTPMethod> httpMethod(QStringView rawValue);

size_t qHash(HTTPMethod method, size_t seed = 0);

} // namespace cinderly::api
