#include "TesselTransport/URLSessionTransport.h"

#include "TesselTransport/TransportFailure.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/NetworkReplyAwaiter.h"
#include "Platform/Tasks/TaskErrors.h"

#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>
#include <QtNetwork/qnetworkrequest.h>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace tessel {

namespace {

constexpr double uploadBytesPerSecond = 32768.0;
constexpr std::chrono::milliseconds minimumUploadLimit = 60s;

bool isLoopbackHost(const QString &host)
{
    if (host.compare(u"localhost"_s, Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Credentials travel over TLS; plain http is only for the local development service.
void checkReachable(const QUrl &url)
{
    const QString scheme = url.scheme();
    const bool allowed = url.isValid() && !url.host().isEmpty()
                         && (scheme == u"https"_s || (scheme == u"http"_s && isLoopbackHost(url.host())));
    if (!allowed)
        throw TransportFailure(TransportFailure::Reason::unsupportedURL);
}

// Header values can come from the service (an upload token, an entity tag); one with a line break
// would add headers of its own, since the network layer writes values as they are.
void checkHeaders(const TesselRequest &request)
{
    const auto breaksFraming = [](const QByteArray &text) {
        return text.contains('\r') || text.contains('\n') || text.contains('\0');
    };
    for (const auto &[name, value] : request.headers) {
        if (name.isEmpty() || name.contains(':') || name.contains(' ') || breaksFraming(name) || breaksFraming(value))
            throw TransportFailure(TransportFailure::Reason::invalidHeader);
    }
}

QNetworkRequest networkRequest(const TesselRequest &request)
{
    QNetworkRequest prepared(request.url);
    for (const auto &[name, value] : request.headers)
        prepared.setRawHeader(name, value);
    prepared.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    prepared.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    prepared.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    prepared.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    prepared.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Both limits are ours, so that a time-out can be told from a cancellation.
    prepared.setTransferTimeout(0);
    return prepared;
}

// Failures below HTTP; with them no answer counts, even one whose status line had arrived.
bool isConnectionFailure(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code >= 1 && code <= 199) || error == QNetworkReply::ProtocolFailure;
}

TransportResponse::Headers answerHeaders(const QNetworkReply &reply)
{
    TransportResponse::Headers headers;
    for (const auto &[name, value] : reply.rawHeaderPairs())
        headers.insert(QString::fromLatin1(name).toLower(), QString::fromLatin1(value));
    return headers;
}

} // namespace

URLSessionTransport::URLSessionTransport(platform::Clock *clock)
    : m_clock(clock ? clock : &platform::SuspendingClock::shared())
{
}

platform::Task<TransportResponse> URLSessionTransport::send(TesselRequest request, std::optional<QString> uploading)
{
    return send(std::move(request), std::move(uploading), m_clock);
}

std::chrono::milliseconds URLSessionTransport::exchangeLimit(std::chrono::milliseconds requestTimeout,
                                                             const std::optional<QString> &uploading)
{
    if (!uploading)
        return requestTimeout;
    const QFileInfo info(*uploading);
    const qint64 size = info.exists() ? std::max<qint64>(info.size(), 0) : 0;
    const auto proportional = std::chrono::milliseconds(qint64(double(size) / uploadBytesPerSecond * 1000.0));
    return std::max(proportional, minimumUploadLimit);
}

platform::Task<TransportResponse> URLSessionTransport::send(TesselRequest request, std::optional<QString> uploading,
                                                            platform::Clock *clock)
{
    checkReachable(request.url);
    checkHeaders(request);

    std::unique_ptr<QFile> file;
    if (uploading) {
        file = std::make_unique<QFile>(*uploading);
        // Handed to the network layer as a device, the file is read piece by piece as it is sent.
        if (!file->open(QIODevice::ReadOnly))
            throw TransportFailure(TransportFailure::Reason::fileUnreadable, int(file->error()));
    }

    QNetworkAccessManager network;
    network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    network.setCache(nullptr);

    const QNetworkRequest prepared = networkRequest(request);
    const QByteArray method = request.effectiveMethod();
    std::unique_ptr<QNetworkReply> reply;
    if (file)
        reply.reset(network.sendCustomRequest(prepared, method, file.get()));
    else if (request.body)
        reply.reset(network.sendCustomRequest(prepared, method, *request.body));
    else
        reply.reset(network.sendCustomRequest(prepared, method));

    const platform::ReplyLimits limits{.total = exchangeLimit(request.timeout, uploading), .idle = request.timeout, .clock = clock};
    try {
        co_await platform::replyFinished(reply.get(), limits);
    } catch (const platform::TimeoutError &) {
        throw TransportFailure(TransportFailure::Reason::timedOut);
    }

    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (error == QNetworkReply::OperationCanceledError)
        throw TransportFailure(TransportFailure::Reason::cancelled, int(error));
    if (isConnectionFailure(error))
        throw TransportFailure(TransportFailure::Reason::connectionFailed, int(error));
    if (!status.isValid())
        throw TransportFailure(TransportFailure::Reason::badServerResponse, int(error));

    co_return TransportResponse(status.toLongLong(), answerHeaders(*reply), reply->readAll());
}

} // namespace tessel
