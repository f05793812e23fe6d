#include "Platform/Tasks/Fetch.h"

#include "Platform/Tasks/NetworkReplyAwaiter.h"
#include "Platform/Tasks/TaskErrors.h"

#include <QtCore/qpointer.h>
#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>
#include <QtNetwork/qnetworkrequest.h>

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace platform {

namespace {

constexpr qint64 fetchReadBufferBytes = 256 * 1024;

bool isLoopbackFetchHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Whatever travels over plain http can be read and changed on the way; only the local development
// services are spoken to that way.
void checkFetchAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    const bool allowed = url.isValid() && !url.host().isEmpty()
                         && (scheme == QLatin1String("https")
                             || (scheme == QLatin1String("http") && isLoopbackFetchHost(url.host())));
    if (!allowed)
        throw FetchError(FetchError::Reason::refusedAddress);
}

// Header values can come from a service (an upload token, an entity tag); one with a line break
// would add headers of its own, since the network layer writes values as they are.
void checkFetchHeaders(const FetchRequest &request)
{
    const auto breaksFraming = [](const QByteArray &text) {
        return text.contains('\r') || text.contains('\n') || text.contains('\0');
    };
    for (const auto &[name, value] : request.headers) {
        if (name.isEmpty() || name.contains(':') || name.contains(' ') || breaksFraming(name) || breaksFraming(value))
            throw FetchError(FetchError::Reason::invalidHeader);
    }
    if (request.method.isEmpty() || request.method.contains(' ') || breaksFraming(request.method))
        throw FetchError(FetchError::Reason::invalidRequest);
}

QNetworkRequest preparedFetchRequest(const FetchRequest &request)
{
    QNetworkRequest prepared(request.url);
    for (const auto &[name, value] : request.headers)
        prepared.setRawHeader(name, value);
    prepared.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    prepared.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    prepared.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    prepared.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    prepared.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Both time limits are ours, so that a limit can be told from a cancellation.
    prepared.setTransferTimeout(0);
    return prepared;
}

QNetworkReply *sendFetchRequest(QNetworkAccessManager &network, const QNetworkRequest &prepared, FetchRequest &request)
{
    if (request.upload)
        return network.sendCustomRequest(prepared, request.method, request.upload.get());
    if (request.body)
        return network.sendCustomRequest(prepared, request.method, *request.body);
    // A custom HEAD would wait for the body its Content-Length announces.
    if (request.method == "HEAD")
        return network.head(prepared);
    return network.sendCustomRequest(prepared, request.method);
}

// Qt's network layer writes a request in pieces of 16 KiB from a thread of its own and offers no
// way to send without the delay (TCP_NODELAY) in 6.4, nor its sockets. With the delay each piece
// after the first waits for the acknowledgement of the one before, which the peer holds back up to
// 40 ms: a photo of a few hundred KiB took half a second on loopback. So when the layer opens a
// connection, every TCP socket of the process that still has the delay loses it (nothing else here
// wants it). A descriptor reused meanwhile by something that is no TCP socket refuses the option.
std::atomic<bool> fetchSendsWithoutDelay{true};

void sendWithoutDelayOnNewConnections()
{
    if (!fetchSendsWithoutDelay.load(std::memory_order_relaxed))
        return;
    DIR *folder = ::opendir("/proc/self/fd");
    if (!folder)
        return;
    while (const dirent *entry = ::readdir(folder)) {
        char *end = nullptr;
        const long descriptor = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0')
            continue;
        int protocol = 0;
        socklen_t size = sizeof protocol;
        if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PROTOCOL, &protocol, &size) != 0 || protocol != IPPROTO_TCP)
            continue;
        int noDelay = 0;
        size = sizeof noDelay;
        if (::getsockopt(int(descriptor), IPPROTO_TCP, TCP_NODELAY, &noDelay, &size) == 0 && noDelay == 0) {
            noDelay = 1;
            ::setsockopt(int(descriptor), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
        }
    }
    ::closedir(folder);
}

// Failures below HTTP; with them no answer counts, even one whose status line had arrived.
bool isFetchConnectionFailure(QNetworkReply::NetworkError error)
{
    const int code = int(error);
    return (code >= 1 && code <= 199) || error == QNetworkReply::ProtocolFailure;
}

// The reply belongs to the exchange: it is aborted and deleted when the exchange ends, however it
// ends. A reply that its manager deleted first is left alone.
class OwnedReply
{
public:
    explicit OwnedReply(QNetworkReply *reply) : m_reply(reply) {}
    ~OwnedReply()
    {
        if (!m_reply)
            return;
        abortUnlessFailed(m_reply.data());
        delete m_reply.data();
    }
    OwnedReply(const OwnedReply &) = delete;
    OwnedReply &operator=(const OwnedReply &) = delete;

    QNetworkReply *get() const { return m_reply.data(); }

private:
    QPointer<QNetworkReply> m_reply;
};

// Takes the body as it arrives and holds it to the byte limit: the declared length is checked when
// the headers arrive, and every byte is counted before it is kept, so no more than the limit is
// ever held, however much the other side sends.
class BodyReceiver
{
public:
    BodyReceiver(qint64 maxBytes, QIODevice *sink, bool isHead)
        : m_maxBytes(maxBytes)
        , m_sink(sink)
        , m_hasSink(sink != nullptr)
        , m_isHead(isHead)
    {
    }
    BodyReceiver(const BodyReceiver &) = delete;
    BodyReceiver &operator=(const BodyReceiver &) = delete;

    // The connections go with the reply, which the exchange destroys before this receiver.
    void attach(QNetworkReply *reply)
    {
        m_reply = reply;
        // Unbounded by default: the network thread would read as fast as the peer sends, however
        // far this thread lags behind. Bounded, it stops reading the socket until the body is taken.
        reply->setReadBufferSize(fetchReadBufferBytes);
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [this] { checkDeclaredLength(); });
        QObject::connect(reply, &QIODevice::readyRead, reply, [this] { receive(); });
    }

    void receive()
    {
        while (!m_failure && m_reply->bytesAvailable() > 0) {
            const qint64 available = m_reply->bytesAvailable();
            if (available > m_maxBytes - m_received) {
                fail(FetchError::Reason::byteLimit);
                return;
            }
            const QByteArray chunk = m_reply->read(available);
            m_received += chunk.size();
            if (!streamsToSink())
                m_body.append(chunk);
            else if (!m_sink || m_sink->write(chunk) != chunk.size())
                fail(FetchError::Reason::sinkFailed);
        }
    }

    std::optional<FetchError::Reason> failure() const { return m_failure; }
    QByteArray takeBody() { return std::move(m_body); }
    qint64 received() const { return m_received; }
    bool streamsToSink() const
    {
        if (!m_hasSink)
            return false;
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return status >= 200 && status <= 299;
    }

private:
    void checkDeclaredLength()
    {
        if (m_failure || m_isHead)
            return;
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if ((status >= 100 && status <= 199) || status == 204 || status == 304)
            return;
        // A compressed body's declared length is not the length it is counted at.
        const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed();
        if (!encoding.isEmpty() && encoding.compare("identity", Qt::CaseInsensitive) != 0)
            return;
        bool known = false;
        const qint64 declared = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (!known)
            return;
        if (declared > m_maxBytes)
            fail(FetchError::Reason::byteLimit);
        else if (!streamsToSink() && m_body.isEmpty())
            m_body.reserve(declared); // one allocation instead of a copy at each growth
    }

    void fail(FetchError::Reason reason)
    {
        m_failure = reason;
        m_body.clear();
        abortUnlessFailed(m_reply);
    }

    qint64 m_maxBytes;
    QPointer<QIODevice> m_sink;
    bool m_hasSink;
    bool m_isHead;
    QNetworkReply *m_reply = nullptr;
    qint64 m_received = 0;
    QByteArray m_body;
    std::optional<FetchError::Reason> m_failure;
};

QList<FetchResponse::Header> fetchedHeaders(const QNetworkReply &reply)
{
    QList<FetchResponse::Header> headers;
    for (const auto &[name, value] : reply.rawHeaderPairs())
        headers.append({name, value});
    return headers;
}

Task<FetchResponse> runFetch(FetchRequest request, QIODevice *sink)
{
    checkFetchAddress(request.url);
    checkFetchHeaders(request);
    if (request.maxBytes < 0 || (request.body && request.upload))
        throw FetchError(FetchError::Reason::invalidRequest);

    std::unique_ptr<QNetworkAccessManager> ownNetwork;
    QNetworkAccessManager *network = request.network;
    if (!network) {
        ownNetwork = std::make_unique<QNetworkAccessManager>();
        ownNetwork->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        ownNetwork->setCache(nullptr);
        network = ownNetwork.get();
    }

    BodyReceiver receiver(request.maxBytes, sink, request.method == "HEAD");
    const OwnedReply reply(sendFetchRequest(*network, preparedFetchRequest(request), request));
    QObject::connect(reply.get(), &QNetworkReply::socketStartedConnecting, reply.get(), &sendWithoutDelayOnNewConnections);
    receiver.attach(reply.get());

    // The reply goes with this frame, which an early end unwinds at once.
    const ReplyLimits limits{.total = request.total, .idle = request.idle, .clock = request.clock, .abortsOnEarlyEnd = false};
    try {
        co_await replyFinished(reply.get(), limits);
    } catch (const TimeoutError &timeout) {
        throw FetchError(timeout.limit() == TimeoutError::Limit::Idle ? FetchError::Reason::idleLimit
                                                                      : FetchError::Reason::totalLimit);
    } catch (const ObjectDestroyedError &) {
        throw FetchError(FetchError::Reason::aborted);
    }

    QNetworkReply &finished = *reply.get();
    receiver.receive();
    if (const auto failure = receiver.failure())
        throw FetchError(*failure);

    const QNetworkReply::NetworkError error = finished.error();
    const QVariant status = finished.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (error == QNetworkReply::OperationCanceledError)
        throw FetchError(FetchError::Reason::aborted, int(error));
    if (isFetchConnectionFailure(error))
        throw FetchError(FetchError::Reason::connectionFailed, int(error));
    if (!status.isValid())
        throw FetchError(FetchError::Reason::notHttp, int(error));

    FetchResponse response;
    response.status = status.toInt();
    response.headers = fetchedHeaders(finished);
    response.streamed = receiver.streamsToSink();
    response.bodyBytes = receiver.received();
    response.body = receiver.takeBody();
    co_return response;
}

} // namespace

void setFetchSendsWithoutDelay(bool withoutDelay)
{
    fetchSendsWithoutDelay.store(withoutDelay, std::memory_order_relaxed);
}

Task<FetchResponse> fetch(FetchRequest request)
{
    return runFetch(std::move(request), nullptr);
}

Task<FetchResponse> fetch(FetchRequest request, QIODevice *sink)
{
    return runFetch(std::move(request), sink);
}

} // namespace platform
