/*
 * Converts methods to their wire names and back through the header's table, and hashes a method by
 * that name.
 */
#include "CinderlyAPI/Core/HTTPMethod.h"

namespace cinderly::api {

QString rawValue(HTTPMethod method)
{
    return platform::json::rawValue(method);
}

std::optional<HTTPMethod> httpMethod(QStringView rawValue)
{
    return platform::json::fromRawValue<HTTPMethod>(rawValue);
}

size_t qHash(HTTPMethod method, size_t seed)
{
    return ::qHash(rawValue(method), seed);
}

} // namespace cinderly::api
