#pragma once

#include "Platform/Tasks/Task.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>
#include <QtCore/qlist.h>
#include <QtCore/qurl.h>

#include <chrono>
#include <optional>
#include <utility>

class QIODevice;

namespace cinderly::api {

using HTTPHeaders = QList<std::pair<QByteArray, QByteArray>>;

// The value of the first header of that name, matched without regard to case.
std::optional<QByteArray> headerValue(const HTTPHeaders &headers, QByteArrayView name);

// One HTTP request as a transport performs it. Nothing about it is kept afterwards: no cookie is
// sent or stored, nothing is cached.
struct HTTPRequest
{
    QUrl url;
    QByteArray method;
    // In the order they were set; names are unique without regard to case.
    HTTPHeaders headers;
    std::optional<QByteArray> body;
    // The longest wait for the answer.
    std::chrono::nanoseconds timeout{std::chrono::seconds(30)};
    // The largest answer this request accepts; the transport's own limit still applies.
    std::optional<qint64> maxBytes;

    std::optional<QByteArray> header(QByteArrayView name) const { return headerValue(headers, name); }
    // Replaces a header whose name differs only in case, in its place; else adds it at the end.
    void setHeader(const QByteArray &name, const QByteArray &value);
};

// One HTTP answer, whatever its status.
struct HTTPResponse
{
    qint64 status = 0;
    HTTPHeaders headers;
    QByteArray body;

    std::optional<QByteArray> header(QByteArrayView name) const { return headerValue(headers, name); }
};

// Performs one HTTP exchange for the client. An answer of any status is a result; a failure to get
// one throws URLError (URLError::cancelled when the exchange was stopped) or
// platform::CancellationError when the calling task was cancelled.
class HTTPTransport
{
public:
    virtual ~HTTPTransport() = default;
    virtual platform::Task<HTTPResponse> data(HTTPRequest request) = 0;
    // The same exchange for a large file: the body of a 2xx answer goes to the sink as it arrives
    // instead of into `body`, at most maxBytes of it, and the exchange ends only when nothing moved
    // for the request's timeout, however long the whole takes. Any other answer comes back whole. A
    // write the sink refuses throws URLError::cannotWriteToFile. This default reads the answer whole
    // through data(), for transports that never see large files.
    virtual platform::Task<HTTPResponse> download(HTTPRequest request, QIODevice *sink, qint64 maxBytes);

protected:
    HTTPTransport() = default;
    HTTPTransport(const HTTPTransport &) = default;
    HTTPTransport &operator=(const HTTPTransport &) = default;
};

} // namespace cinderly::api
