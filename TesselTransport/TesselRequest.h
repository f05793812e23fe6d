#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qurl.h>

#include <chrono>
#include <optional>
#include <utility>

namespace tessel {

// A prepared request of the Tessel service: what the client builds and the transport sends.
struct TesselRequest
{
    using Header = std::pair<QByteArray, QByteArray>;

    QUrl url;
    // Empty sends GET.
    QByteArray method;
    // In the order they were first set; names compare without regard to case.
    QList<Header> headers;
    // None sends no body at all; an empty body is still a body.
    std::optional<QByteArray> body;
    // The longest wait for further data; also the whole exchange's limit unless a file is uploaded.
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
    // The largest answer body taken, whatever the status; a larger one fails the exchange.
    qint64 maxAnswerBytes = defaultMaxAnswerBytes;

    // Room for any of the service's record answers.
    static constexpr qint64 defaultMaxAnswerBytes = 1024 * 1024;

    bool hasHeader(QByteArrayView name) const;
    std::optional<QByteArray> header(QByteArrayView name) const;
    // A later value replaces an earlier one in its place.
    void setHeader(const QByteArray &name, const QByteArray &value);

    QByteArray effectiveMethod() const { return method.isEmpty() ? QByteArrayLiteral("GET") : method; }
    // The method and the percent-encoded path without the query ("POST /cinderly/v1/devices/check-in"),
    // the one way a request is named in log lines.
    QString label() const;
};

} // namespace tessel
