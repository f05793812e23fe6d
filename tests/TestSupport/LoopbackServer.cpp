#include "TestSupport/LoopbackServer.h"

#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtHttpServer/qhttpserverrequest.h>
#include <QtHttpServer/qhttpserverresponder.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtWebSockets/qwebsocket.h>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Connect: return "CONNECT";
    case QHttpServerRequest::Method::Trace: return "TRACE";
    default: return "UNKNOWN";
    }
}

RecordedRequest record(const QHttpServerRequest &request)
{
    RecordedRequest recorded;
    recorded.method = methodName(request.method());
    recorded.path = request.url().path();
    recorded.rawPath = request.url().path(QUrl::FullyEncoded).toUtf8();
    recorded.query = request.query();
    recorded.headers = request.headers();
    recorded.body = request.body();
    return recorded;
}

void respond(QHttpServerResponder &responder, const ScriptedResponse &response)
{
    responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(response.status));
    for (const auto &[name, value] : response.headers)
        responder.writeHeader(name, value);
    responder.writeHeader("Content-Length", QByteArray::number(response.body.size()));
    responder.writeBody(response.body);
}

} // namespace

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    return std::any_of(headers.cbegin(), headers.cend(), [&](const auto &pair) {
        return pair.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

ScriptedResponse ScriptedResponse::json(const QByteArray &body, int status)
{
    return {status, body, {{"Content-Type", "application/json"}}};
}

LoopbackServer::LoopbackServer(QObject *parent)
    : QAbstractHttpServer(parent)
{
    m_port = listen(QHostAddress::LocalHost, 0);
    if (m_port == 0)
        ADD_FAILURE() << "the loopback server found no free port";
    connect(this, &QAbstractHttpServer::newWebSocketConnection, this, &LoopbackServer::acceptWebSockets);
}

LoopbackServer::~LoopbackServer() = default;

QUrl LoopbackServer::url(const QString &path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_port);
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
    on(method, path, [response](const RecordedRequest &) { return response; });
}

void LoopbackServer::otherwise(Handler handler)
{
    m_fallback = std::move(handler);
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

    RecordedRequest recorded = record(request);
    const Handler *route = nullptr;
    if (const auto found = m_routes.constFind({recorded.method, recorded.path}); found != m_routes.cend())
        route = &found.value();
    else if (m_fallback)
        route = &m_fallback;

    const ScriptedResponse response = route ? (*route)(recorded)
                                            : ScriptedResponse{404, "no scripted answer", {}};
    m_requests.push_back(recorded);
    Q_EMIT requestReceived(m_requests.back());

    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    if (response.delay.count() <= 0) {
        respond(*responder, response);
        return true;
    }
    // A client that gives up during the delay closes the socket; the answer is then dropped.
    QTimer::singleShot(response.delay, socket, [responder, response] { respond(*responder, response); });
    return true;
}

void LoopbackServer::missingHandler(const QHttpServerRequest &, QTcpSocket *)
{
    // Every request is handled in handleRequest.
}

void LoopbackServer::acceptWebSockets()
{
    while (hasPendingWebSocketConnections()) {
        std::unique_ptr<QWebSocket> socket = nextPendingWebSocketConnection();
        QWebSocket *raw = socket.get();
        m_webSockets.push_back(std::move(socket));
        Q_EMIT webSocketConnected(raw);
    }
}

} // namespace testsupport
