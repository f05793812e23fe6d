#include "CinderlyAPI/Core/HTTPTransport.h"

namespace cinderly::api {

std::optional<QByteArray> headerValue(const HTTPHeaders &headers, QByteArrayView name)
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

void HTTPRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    bool replaced = false;
    for (auto entry = headers.begin(); entry != headers.end();) {
        if (entry->first.compare(name, Qt::CaseInsensitive) != 0) {
            ++entry;
        } else if (!replaced) {
            *entry = {name, value};
            replaced = true;
            ++entry;
        } else {
            entry = headers.erase(entry);
        }
    }
    if (!replaced)
        headers.append({name, value});
}

} // namespace cinderly::api
