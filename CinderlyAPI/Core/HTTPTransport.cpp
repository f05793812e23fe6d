/*
 * Looks up and replaces headers without regard to case, and supplies a download built on data()
 * for transports that do not stream.
 */
#include "CinderlyAPI/Core/HTTPTransport.h"

#include "CinderlyAPI/Core/URLError.h"

#include <QtCore/qiodevice.h>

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
    // The first match is overwritten in place and any later ones are erased, which keeps names
    // unique even if the list was filled directly.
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

platform::Task<HTTPResponse> HTTPTransport::download(HTTPRequest request, QIODevice *sink, qint64 maxBytes)
{
    HTTPResponse response = co_await data(std::move(request));
    // A refusal keeps its body and leaves the sink untouched, so the caller can still decode the
    // error.
    if (response.status < 200 || response.status > 299)
        co_return response;
    // Checked before writing, so an oversized answer puts nothing into the sink.
    if (response.body.size() > maxBytes)
        throw URLError(URLError::dataLengthExceedsMaximum);
    if (sink->write(response.body) != response.body.size())
        throw URLError(URLError::cannotWriteToFile);
    response.body.clear();
    co_return response;
}

} // namespace cinderly::api
