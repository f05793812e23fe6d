/*
 * Answers HTTP requests from tables that a test fills, and records them. handleRequest() sees a
 * request first: it leaves upgrades to the WebSocket side, serves streamed routes itself and
 * passes the rest to the base class, for which answer() looks up a handler. Both paths append to
 * m_requests and then emit requestReceived, before the answer goes out; upgrades are not recorded.
 * Accepted WebSockets are kept in m_webSockets.
 */
#include "TestSupport/LoopbackServer.h"

#include <QtHttpServer/qhttpserverrequest.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtWebSockets/qwebsocket.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

namespace {

RecordedRequest record(const QHttpServerRequest &request)
{
    RecordedRequest recorded;
    recorded.method = devhttp::methodName(request.method());
    // Routes are matched on this decoded form: a request for /a%20b has the path "/a b" and the
    // rawPath "/a%20b".
    recorded.path = request.url().path();
    recorded.rawPath = request.url().path(QUrl::FullyEncoded).toUtf8();
    recorded.query = request.query();
    recorded.headers = request.headers();
    recorded.body = request.body();
    return recorded;
}

constexpr qint64 streamedChunkBytes = 64 * 1024;
// 256 KiB. The queue is checked before each chunk, so it can pass this by nearly one chunk, to
// about 320 KiB.
constexpr qint64 streamedQueueBytes = 4 * streamedChunkBytes;

// Keeps a few chunks queued, so that the answer is only as large in memory as the client lets it be.
void writeStreamed(QTcpSocket *socket, const StreamedResponse &response, const std::shared_ptr<qint64> &sent)
{
    // A declared length means plain bytes; otherwise each piece carries its size in hex, "10000"
    // for a full 64 KiB chunk.
    const bool chunked = !devhttp::headerValue(response.headers, "Content-Length").has_value();

    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + " Streamed\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    if (chunked)
        head += "Transfer-Encoding: chunked\r\n";
    socket->write(head + "\r\n");

    struct Progress
    {
        qint64 remaining;
        bool ended = false;
    };
    // Shared, because the connection below holds its own copy of `pump` and both copies must count
    // down the same body.
    auto progress = std::make_shared<Progress>(Progress{response.bodyBytes});
    const char fill = response.fill;
    const auto pump = [socket, progress, sent, chunked, fill] {
        while (progress->remaining > 0 && socket->bytesToWrite() < streamedQueueBytes) {
            const qint64 size = std::min(progress->remaining, streamedChunkBytes);
            const QByteArray chunk(size, fill);
            if (chunked)
                socket->write(QByteArray::number(size, 16) + "\r\n" + chunk + "\r\n");
            else
                socket->write(chunk);
            progress->remaining -= size;
            *sent += size;
        }
        // bytesWritten fires again after the last chunk, so the flag keeps the closing chunk from
        // being sent twice. An empty body gets it at once.
        if (progress->remaining == 0 && chunked && !progress->ended) {
            progress->ended = true;
            socket->write("0\r\n\r\n");
        }
    };
    // With the socket as context the connection goes when the socket does. The direct call below
    // starts the flow, and each drained write continues it.
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    pump();
}

} // namespace

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    // An absent header and an empty one look the same here; hasHeader() tells them apart.
    return devhttp::headerValue(headers, name).value_or(QByteArray());
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    return devhttp::headerValue(headers, name).has_value();
}

LoopbackServer::LoopbackServer(QObject *parent)
    : devhttp::LoopbackHttpServer(0, parent)
{
    // The failure does not stop the constructor, so the test goes on with a server that does not
    // listen.
    if (!isListening())
        ADD_FAILURE() << "the loopback server found no free port";
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &LoopbackServer::acceptWebSockets);
}

// Defined here because the header only declares QWebSocket, and deleting the owned sockets needs
// the full type.
LoopbackServer::~LoopbackServer() = default;

QUrl LoopbackServer::url(const QString &path) const
{
    QUrl url = baseURL();
    url.setPath(path);
    return url;
}

QUrl LoopbackServer::webSocketUrl(const QString &path) const
{
    QUrl socketUrl = url(path);
    socketUrl.setScheme(QStringLiteral("ws"));
    return socketUrl;
}

void LoopbackServer::on(const QByteArray &method, const QString &path, Handler handler)
{
    m_routes.insert({method, path}, std::move(handler));
}

void LoopbackServer::on(const QByteArray &method, const QString &path, ScriptedResponse response)
{
    // The handler keeps its own copy and gives the same answer each time.
    on(method, path, [response](const RecordedRequest &) { return response; });
}

void LoopbackServer::otherwise(Handler handler)
{
    m_fallback = std::move(handler);
}

void LoopbackServer::stream(const QByteArray &method, const QString &path, StreamedResponse response)
{
    // A table of its own, looked up before the handlers: a streamed route wins over on() for the
    // same method and path, whichever was set first.
    m_streams.insert({method, path}, std::move(response));
}

int LoopbackServer::requestCount(const QByteArray &method, const QString &path) const
{
    return int(std::count_if(m_requests.cbegin(), m_requests.cend(), [&](const RecordedRequest &request) {
        return request.method == method && request.path == path;
    }));
}

bool LoopbackServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // Accepting an upgrade without answering hands the socket to the WebSocket side of the server.
    if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0)
        return true;
    const auto found = m_streams.constFind({devhttp::methodName(request.method()), request.url().path()});
    if (found != m_streams.cend()) {
        // Copied, since a slot on requestReceived may call stream() and so invalidate `found`.
        const StreamedResponse response = found.value();
        m_requests.push_back(record(request));
        Q_EMIT requestReceived(m_requests.back());
        writeStreamed(socket, response, m_streamedBytes);
        return true;
    }
    return devhttp::LoopbackHttpServer::handleRequest(request, socket);
}

ScriptedResponse LoopbackServer::answer(const QHttpServerRequest &request)
{
    RecordedRequest recorded = record(request);
    const Handler *route = nullptr;
    if (const auto found = m_routes.constFind({recorded.method, recorded.path}); found != m_routes.cend())
        route = &found.value();
    else if (m_fallback)
        route = &m_fallback;

    // The handler runs before its request is recorded, so requests() inside it holds only earlier
    // ones.
    ScriptedResponse response = route ? (*route)(recorded) : ScriptedResponse{404, "no scripted answer", {}};
    m_requests.push_back(recorded);
    Q_EMIT requestReceived(m_requests.back());
    return response;
}

void LoopbackServer::acceptWebSockets()
{
    // Takes all that are waiting, as more than one may be pending by the time this runs.
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = nextPendingWebSocketConnection();
        QWebSocket *raw = socket.get();
        // Stored before the signal, so a slot gets a socket that already has its owner.
        m_webSockets.push_back(std::move(socket));
        Q_EMIT webSocketConnected(raw);
    }
}

} // namespace testsupport

#include "moc_LoopbackServer.cpp"
