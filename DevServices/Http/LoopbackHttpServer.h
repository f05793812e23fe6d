#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>
#include <QtCore/qhash.h>
#include <QtCore/qset.h>
#include <QtCore/qlist.h>
#include <QtCore/qurl.h>
#include <QtHttpServer/qabstracthttpserver.h>
#include <QtHttpServer/qhttpserverrequest.h>

#include <chrono>
#include <optional>
#include <utility>

class QTcpSocket;

namespace devhttp {

using Headers = QList<std::pair<QByteArray, QByteArray>>;

// The value of a header, matched without regard to case.
std::optional<QByteArray> headerValue(const Headers &headers, QByteArrayView name);

// "GET", "POST", ...; "UNKNOWN" for a method without a name here.
QByteArray methodName(QHttpServerRequest::Method method);

// An answer as it is written: the status, the headers, a Content-Length and the body, at once or
// after the delay.
struct Response
{
    int status = 200;
    QByteArray body;
    Headers headers;
    std::chrono::milliseconds delay{0};
    // A file sent in place of body, read as the connection drains.
    QString bodyFile;

    static Response json(const QByteArray &body, int status = 200);
};

// An HTTP server on 127.0.0.1 that answers every request with what answer() gives.
//
// A client cannot make it hold memory at will: a request's head is refused past headLimit bytes
// (431), a request whose next bytes do not come within the idle limit is refused (408), and
// a head that is no HTTP/1 request line and header lines is answered 400. A refused connection is closed once the
// client has read the answer (or after the idle limit), and what it still sends is dropped
// unread. Answers leave without waiting on the send delay (TCP_NODELAY).
class LoopbackHttpServer : public QAbstractHttpServer
{
    Q_OBJECT

public:
    static constexpr qsizetype headLimit = 64 * 1024;
    static constexpr std::chrono::milliseconds defaultIdleLimit{30'000};

    // Port 0 picks a free port. The port stays 0 when it could not be had.
    explicit LoopbackHttpServer(quint16 port = 0, QObject *parent = nullptr);

    // How long an unfinished request may wait for its next bytes.
    void setIdleLimit(std::chrono::milliseconds limit) { m_idleLimit = limit; }
    // Answers leave without the send delay unless this is turned off, which only the benchmarks
    // that show what it saves do; for connections accepted after the call.
    void setSendsWithoutDelay(bool withoutDelay) { m_sendsWithoutDelay = withoutDelay; }

    bool isListening() const { return m_port != 0; }
    // For tests: the service goes away, its port refusing connections and the open ones cut (not
    // those that became WebSockets), and comes back on the same port.
    void stopListening();
    bool listenAgain();
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>".
    QUrl baseURL() const;

protected:
    virtual Response answer(const QHttpServerRequest &request) = 0;

    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

    // The request line and headers of the request being answered, byte for byte as the client
    // sent them (the parsed request has been normalised).
    const QByteArray &rawHead() const { return m_rawHead; }

    // A WebSocket upgrade request, seen before the HTTP layer reads it. An answer refuses the
    // upgrade with it and closes the connection; none lets the upgrade through to the server's
    // WebSocket connections (newWebSocketConnection).
    virtual std::optional<Response> refuseUpgrade(const QByteArray &head);

private:
    class RecordingServer;

    void accepted(QTcpSocket *socket);
    void received(QTcpSocket *socket);
    QByteArray takeRawHead(QTcpSocket *socket);
    // True when the socket's pending head was an upgrade that got refused.
    bool refusedUpgrade(QTcpSocket *socket);
    // Answers with the status and ends the connection; nothing more is read from it.
    void refuse(QTcpSocket *socket, int status, QByteArrayView reason);
    void dropInput(QTcpSocket *socket);
    void idleLimitReached(QTcpSocket *socket);

    quint16 m_port = 0;
    // What each connection sent that no answer has taken yet.
    QHash<QTcpSocket *, QByteArray> m_unanswered;
    // Connections that became WebSockets.
    QSet<QTcpSocket *> m_upgraded;
    // Connections refused by the checks above.
    QSet<QTcpSocket *> m_refused;
    QByteArray m_rawHead;
    std::chrono::milliseconds m_idleLimit = defaultIdleLimit;
    bool m_sendsWithoutDelay = true;
};

} // namespace devhttp
