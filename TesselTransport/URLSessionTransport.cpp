/*
 * Runs requests through platform::fetch(). Both public calls end in one private static send(),
 * which copies the request into a fetch description, opens the file to upload if there is one,
 * awaits the answer and converts it. A FetchError is caught there and rethrown as a
 * TransportFailure; exceptions of other types pass through unchanged.
 */
#include "TesselTransport/URLSessionTransport.h"

#include "TesselTransport/TransportFailure.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/Fetch.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tessel {

namespace {

constexpr double uploadBytesPerSecond = 32768.0;
constexpr std::chrono::milliseconds minimumUploadLimit = 60s;

TransportFailure::Reason failureReason(platform::FetchError::Reason reason)
{
    using Fetch = platform::FetchError::Reason;
    switch (reason) {
    case Fetch::refusedAddress:
        return TransportFailure::Reason::unsupportedURL;
    case Fetch::invalidHeader:
        return TransportFailure::Reason::invalidHeader;
    case Fetch::idleLimit:
    case Fetch::totalLimit:
        return TransportFailure::Reason::timedOut;
    case Fetch::byteLimit:
        return TransportFailure::Reason::tooLarge;
    case Fetch::notHttp:
        return TransportFailure::Reason::badServerResponse;
    case Fetch::aborted:
        return TransportFailure::Reason::cancelled;
    // These share the general reason; the error number that send() passes along can still tell
    // them apart in a log.
    case Fetch::connectionFailed:
    case Fetch::invalidRequest:
    case Fetch::sinkFailed:
        break;
    }
    return TransportFailure::Reason::connectionFailed;
}

TransportResponse::Headers answerHeaders(const platform::FetchResponse &answer)
{
    TransportResponse::Headers headers;
    // insert() overwrites, so the last of several headers with the same name remains. Names are
    // already unique in lower case when TransportResponse receives them.
    for (const auto &[name, value] : answer.headers)
        headers.insert(QString::fromLatin1(name).toLower(), QString::fromLatin1(value));
    return headers;
}

} // namespace

// The clock is borrowed, not owned: one passed in must outlive the transport and the exchanges it
// started.
URLSessionTransport::URLSessionTransport(platform::Clock *clock)
    : m_clock(clock ? clock : &platform::SuspendingClock::shared())
{
}

platform::Task<TransportResponse> URLSessionTransport::send(TesselRequest request, std::optional<QString> uploading)
{
    // The private send() is static and gets the clock as an argument, so a running exchange does
    // not refer back to this object.
    return send(std::move(request), std::move(uploading), nullptr, m_clock);
}

platform::Task<TransportResponse> URLSessionTransport::receive(TesselRequest request, QIODevice *sink)
{
    return send(std::move(request), std::nullopt, sink, m_clock);
}

std::chrono::milliseconds URLSessionTransport::exchangeLimit(std::chrono::milliseconds requestTimeout,
                                                             const std::optional<QString> &uploading)
{
    // With a file, the request's timeout has no part in this limit and bounds only the wait for
    // further data.
    if (!uploading)
        return requestTimeout;
    const QFileInfo info(*uploading);
    const qint64 size = info.exists() ? std::max<qint64>(info.size(), 0) : 0;
    // Dividing as double keeps fractions of a second: 1,000,000 bytes give 30,517 ms, which the
    // minimum raises to 60 s, while 3,276,800 bytes give 100 s. The minimum decides up to
    // 1,966,080 bytes.
    const auto proportional = std::chrono::milliseconds(qint64(double(size) / uploadBytesPerSecond * 1000.0));
    return std::max(proportional, minimumUploadLimit);
}

platform::Task<TransportResponse> URLSessionTransport::send(TesselRequest request, std::optional<QString> uploading,
                                                            QIODevice *sink, platform::Clock *clock)
{
    platform::FetchRequest exchange;
    exchange.url = request.url;
    exchange.method = request.effectiveMethod();
    exchange.headers = request.headers;
    exchange.body = request.body;
    exchange.maxBytes = request.maxAnswerBytes;
    exchange.idle = request.timeout;
    exchange.total = exchangeLimit(request.timeout, uploading);
    exchange.clock = clock;
    if (uploading) {
        // Handed to the network layer as a device, the file is read piece by piece as it is sent.
        auto file = std::make_unique<QFile>(*uploading);
        // Opening the file before the fetch makes an unreadable one fail without any network
        // traffic. The code passed here is QFile's error number, not one of the network layer.
        if (!file->open(QIODevice::ReadOnly))
            throw TransportFailure(TransportFailure::Reason::fileUnreadable, int(file->error()));
        exchange.upload = std::move(file);
    }

    platform::FetchResponse answer;
    try {
        // A null sink takes the plain fetch, so receive() without a sink behaves like send()
        // without a file.
        if (sink)
            answer = co_await platform::fetch(std::move(exchange), sink);
        else
            answer = co_await platform::fetch(std::move(exchange));
    } catch (const platform::FetchError &error) {
        throw TransportFailure(failureReason(error.reason()), error.networkError());
    }
    co_return TransportResponse(answer.status, answerHeaders(answer), std::move(answer.body));
}

} // namespace tessel
