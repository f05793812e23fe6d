#pragma once

#include "DevServices/Http/LoopbackHttpServer.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qurl.h>
#include <QtCore/qurlquery.h>

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWebSocket;

namespace testsupport {

// One request as the server received it.
struct RecordedRequest
{
    QByteArray method;  // "GET", "POST", ...
    QString path;       // decoded path, "/v1/items"
    QByteArray rawPath; // the path exactly as it was sent, still percent-encoded
    QUrlQuery query;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The value of a header, matched without regard to case; empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

// What the server answers to one request: status, body, headers and a delay.
using ScriptedResponse = devhttp::Response;

// An answer written as the socket drains, for answers too large to build at once or that never end:
// the status line and the headers as given, then `bodyBytes` bytes of `fill`. Chunked unless the
// headers declare a Content-Length; the connection stays open when fewer bytes are sent than declared.
struct StreamedResponse
{
    int status = 200;
    QList<std::pair<QByteArray, QByteArray>> headers;
    qint64 bodyBytes = 0;
    char fill = ' ';
};

// An HTTP and WebSocket server on 127.0.0.1 at a free port whose answers a test scripts.
// Requests without a scripted answer get 404. WebSocket upgrades arrive on the same port.
class LoopbackServer : public devhttp::LoopbackHttpServer
{
    Q_OBJECT

public:
    using Handler = std::function<ScriptedResponse(const RecordedRequest &)>;

    explicit LoopbackServer(QObject *parent = nullptr);
    ~LoopbackServer() override;

    // "http://127.0.0.1:<port>" followed by the path.
    QUrl url(const QString &path = QStringLiteral("/")) const;
    QUrl webSocketUrl(const QString &path) const;

    // Answers requests of this method to exactly this path; a later script for the same route wins.
    void on(const QByteArray &method, const QString &path, Handler handler);
    void on(const QByteArray &method, const QString &path, ScriptedResponse response);
    // Answers every request that no route matches.
    void otherwise(Handler handler);
    // Answers requests of this method to exactly this path with a streamed answer.
    void stream(const QByteArray &method, const QString &path, StreamedResponse response);
    // The body bytes handed to sockets so far by streamed answers.
    qint64 streamedBytes() const { return *m_streamedBytes; }

    const std::vector<RecordedRequest> &requests() const { return m_requests; }
    int requestCount(const QByteArray &method, const QString &path) const;

Q_SIGNALS:
    void requestReceived(const testsupport::RecordedRequest &request);
    // The server owns the socket; it lives until the server goes or the socket is closed.
    void webSocketConnected(QWebSocket *socket);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    ScriptedResponse answer(const QHttpServerRequest &request) override;

private:
    void acceptWebSockets();

    QHash<std::pair<QByteArray, QString>, Handler> m_routes;
    QHash<std::pair<QByteArray, QString>, StreamedResponse> m_streams;
    std::shared_ptr<qint64> m_streamedBytes = std::make_shared<qint64>(0);
    Handler m_fallback;
    std::vector<RecordedRequest> m_requests;
    std::vector<std::unique_ptr<QWebSocket>> m_webSockets;
};

} // namespace testsupport
