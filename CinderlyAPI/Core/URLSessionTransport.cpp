#include "CinderlyAPI/Core/URLSessionTransport.h"

#include "CinderlyAPI/Core/URLError.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/Fetch.h"

#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>

#include <algorithm>

namespace cinderly::api {

namespace {

int connectionFailureCode(int networkError)
{
    switch (QNetworkReply::NetworkError(networkError)) {
    case QNetworkReply::HostNotFoundError: return URLError::cannotFindHost;
    case QNetworkReply::ConnectionRefusedError: return URLError::cannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError: return URLError::networkConnectionLost;
    case QNetworkReply::TimeoutError: return URLError::timedOut;
    case QNetworkReply::SslHandshakeFailedError: return URLError::secureConnectionFailed;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError: return URLError::notConnectedToInternet;
    case QNetworkReply::OperationCanceledError: return URLError::cancelled;
    default: return URLError::cannotConnectToHost;
    }
}

URLError urlError(const platform::FetchError &error)
{
    using Reason = platform::FetchError::Reason;
    switch (error.reason()) {
    case Reason::refusedAddress: return URLError(URLError::unsupportedURL);
    case Reason::idleLimit:
    case Reason::totalLimit: return URLError(URLError::timedOut);
    case Reason::byteLimit: return URLError(URLError::dataLengthExceedsMaximum);
    case Reason::connectionFailed: return URLError(connectionFailureCode(error.networkError()));
    case Reason::notHttp: return URLError(URLError::badServerResponse);
    case Reason::aborted: return URLError(URLError::cancelled);
    case Reason::invalidHeader:
    case Reason::invalidRequest:
    case Reason::sinkFailed: break;
    }
    return URLError(URLError::unknown);
}

} // namespace

URLSessionTransport::URLSessionTransport(platform::Clock *clock, qint64 maxBytes)
    : m_clock(clock ? clock : &platform::SuspendingClock::shared())
    , m_maxBytes(maxBytes)
    , m_network(std::make_unique<QNetworkAccessManager>())
{
    // The platform's own rules would follow a redirect with the credential; the fetch refuses them
    // per request as well.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_network->setCache(nullptr);
}

URLSessionTransport::~URLSessionTransport() = default;

platform::FetchRequest URLSessionTransport::fetchRequest(HTTPRequest request, qint64 maxBytes) const
{
    platform::FetchRequest fetchRequest;
    fetchRequest.url = request.url;
    fetchRequest.method = request.method;
    fetchRequest.headers = std::move(request.headers);
    // The network layer drops a header whose value is empty and puts its own user agent in place of
    // an empty one; a lone space is what HTTP reads as the same empty value.
    for (auto &[name, value] : fetchRequest.headers) {
        if (value.isEmpty())
            value = QByteArrayLiteral(" ");
    }
    fetchRequest.body = std::move(request.body);
    // The request may ask for less than the transport or the download allows, never for more.
    fetchRequest.maxBytes = std::min(maxBytes, request.maxBytes.value_or(maxBytes));
    fetchRequest.idle = request.timeout;
    fetchRequest.clock = m_clock;
    fetchRequest.network = m_network.get();
    return fetchRequest;
}

platform::Task<HTTPResponse> URLSessionTransport::data(HTTPRequest request)
{
    const std::chrono::nanoseconds timeout = request.timeout;
    platform::FetchRequest exchange = fetchRequest(std::move(request), m_maxBytes);
    exchange.total = timeout;
    platform::FetchResponse answer;
    try {
        answer = co_await platform::fetch(std::move(exchange));
    } catch (const platform::FetchError &error) {
        throw urlError(error);
    }
    HTTPResponse response{answer.status, std::move(answer.headers), std::move(answer.body)};
    co_return response;
}

platform::Task<HTTPResponse> URLSessionTransport::download(HTTPRequest request, QIODevice *sink, qint64 maxBytes)
{
    // No limit on the whole: a file of hundreds of megabytes takes as long as it takes.
    platform::FetchRequest exchange = fetchRequest(std::move(request), maxBytes);
    platform::FetchResponse answer;
    try {
        answer = co_await platform::fetch(std::move(exchange), sink);
    } catch (const platform::FetchError &error) {
        throw urlError(error);
    }
    HTTPResponse response{answer.status, std::move(answer.headers), std::move(answer.body)};
    co_return response;
}

} // namespace cinderly::api
