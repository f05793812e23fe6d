#include "DevServices/Http/LoopbackHttpServer.h"

#include <QtCore/qfile.h>
#include <QtCore/qtimer.h>
#include <QtHttpServer/qhttpserverresponder.h>
#include <QtNetwork/qtcpserver.h>
#include <QtNetwork/qtcpsocket.h>

#include <sys/socket.h>

#include <algorithm>
#include <exception>
#include <memory>

using namespace Qt::StringLiterals;

namespace devhttp {

namespace {

constexpr qint64 fileChunkBytes = 256 * 1024;

// Sends the file a chunk at a time whenever the socket has drained below two chunks, so that only
// those stay in memory however large the file.
void writeFile(const std::shared_ptr<QHttpServerResponder> &responder, QTcpSocket *socket, const Response &response)
{
    auto file = std::make_shared<QFile>(response.bodyFile);
    if (!file->open(QIODevice::ReadOnly)) {
        responder->writeStatusLine(QHttpServerResponder::StatusCode::InternalServerError);
        responder->writeHeader("Content-Length", "0");
        responder->writeBody(QByteArray());
        return;
    }
    responder->writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(response.status));
    for (const auto &[name, value] : response.headers)
        responder->writeHeader(name, value);
    responder->writeHeader("Content-Length", QByteArray::number(file->size()));
    responder->writeBody(QByteArray());
    auto pump = std::make_shared<QMetaObject::Connection>();
    const auto send = [responder, socket, file, pump] {
        while (!file->atEnd() && socket->bytesToWrite() < 2 * fileChunkBytes) {
            const QByteArray chunk = file->read(fileChunkBytes);
            if (chunk.isEmpty()) {
                // The file shrank under us: the client sees a short answer.
                socket->abort();
                break;
            }
            responder->writeBody(chunk);
        }
        if (file->atEnd() || socket->state() != QAbstractSocket::ConnectedState)
            QObject::disconnect(*pump);
    };
    *pump = QObject::connect(socket, &QTcpSocket::bytesWritten, socket, send);
    send();
}

void write(const std::shared_ptr<QHttpServerResponder> &responder, QTcpSocket *socket, const Response &response)
{
    if (!response.bodyFile.isEmpty())
        return writeFile(responder, socket, response);
    responder->writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(response.status));
    for (const auto &[name, value] : response.headers)
        responder->writeHeader(name, value);
    responder->writeHeader("Content-Length", QByteArray::number(response.body.size()));
    responder->writeBody(response.body);
}

constexpr QByteArrayView headEnd = "\r\n\r\n";

bool isTokenCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
           || QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

// Whether the request line "METHOD target HTTP/1.x" can be what `line` is or starts.
bool readableRequestLine(QByteArrayView line, bool whole)
{
    qsizetype at = 0;
    while (at < line.size() && isTokenCharacter(line[at]))
        ++at;
    if (at == line.size())
        return !whole;
    if (at == 0 || line[at] != ' ')
        return false;
    const qsizetype target = ++at;
    while (at < line.size() && line[at] > ' ' && line[at] < 0x7f)
        ++at;
    if (at == line.size())
        return !whole;
    if (at == target || line[at] != ' ')
        return false;
    const QByteArrayView version = line.sliced(at + 1);
    for (const QByteArrayView known : {QByteArrayView("HTTP/1.1"), QByteArrayView("HTTP/1.0")}) {
        if (whole ? version == known : known.startsWith(version))
            return true;
    }
    return false;
}

// Whether the head so far can be read: a request line, then lines "name: value", as far as they
// have come. Blank lines before a request are passed over, as the HTTP layer does.
bool readableHead(QByteArrayView pending)
{
    while (pending.startsWith("\r\n"))
        pending = pending.sliced(2);
    bool first = true;
    while (!pending.isEmpty()) {
        const qsizetype end = pending.indexOf('\n');
        QByteArrayView line = end < 0 ? pending : pending.first(end);
        if (end >= 0 && line.endsWith('\r'))
            line.chop(1);
        if (first) {
            if (!readableRequestLine(line, end >= 0))
                return false;
        } else if (end >= 0 && line.isEmpty()) {
            return true; // the head is whole; what follows is the body
        } else if (end >= 0) {
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0 || !std::all_of(line.begin(), line.begin() + colon, isTokenCharacter))
                return false;
        }
        if (end < 0)
            return true;
        first = false;
        pending = pending.sliced(end + 1);
    }
    return true;
}

qsizetype declaredLength(const QByteArray &head)
{
    for (const QByteArrayView line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).trimmed().compare("content-length", Qt::CaseInsensitive) == 0)
            return line.sliced(colon + 1).trimmed().toLongLong();
    }
    return 0;
}

} // namespace

// Sees each connection's bytes before the HTTP layer reads them, so that tests can check what a
// client really sent.
class LoopbackHttpServer::RecordingServer final : public QTcpServer
{
public:
    explicit RecordingServer(LoopbackHttpServer *owner) : QTcpServer(owner), m_owner(owner) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        m_owner->accepted(socket);
        addPendingConnection(socket);
    }

private:
    LoopbackHttpServer *m_owner;
};

std::optional<QByteArray> headerValue(const Headers &headers, QByteArrayView name)
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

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

Response Response::json(const QByteArray &body, int status)
{
    return {status, body, {{"Content-Type", "application/json"}}};
}

LoopbackHttpServer::LoopbackHttpServer(quint16 port, QObject *parent)
    : QAbstractHttpServer(parent)
{
    auto *server = new RecordingServer(this);
    if (!server->listen(QHostAddress::LocalHost, port)) {
        delete server;
        return;
    }
    bind(server);
    m_port = server->serverPort();
}

void LoopbackHttpServer::stopListening()
{
    for (QTcpServer *server : servers()) {
        server->close();
        for (QTcpSocket *socket : server->findChildren<QTcpSocket *>(Qt::FindDirectChildrenOnly))
            socket->abort();
    }
}

bool LoopbackHttpServer::listenAgain()
{
    for (QTcpServer *server : servers()) {
        if (!server->isListening() && !server->listen(QHostAddress::LocalHost, m_port))
            return false;
    }
    return true;
}

void LoopbackHttpServer::accepted(QTcpSocket *socket)
{
    // An answer's head and body are written apart; with the send delay the body would wait for
    // the client's acknowledgement of the head, which the client delays in turn.
    if (m_sendsWithoutDelay)
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    auto *idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, this, [this, socket] { idleLimitReached(socket); });
    // Connected before the HTTP layer connects its own reader, so this one runs first.
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { received(socket); });
    connect(socket, &QObject::destroyed, this, [this, socket] {
        m_unanswered.remove(socket);
        m_upgraded.remove(socket);
        m_refused.remove(socket);
    });
}

void LoopbackHttpServer::received(QTcpSocket *socket)
{
    if (m_upgraded.contains(socket))
        return;
    if (m_refused.contains(socket))
        return dropInput(socket);
    m_unanswered[socket] += socket->peek(socket->bytesAvailable());
    if (refusedUpgrade(socket)) {
        // Read here, the bytes never reach the HTTP layer, which would take the upgrade.
        socket->readAll();
        m_unanswered.remove(socket);
        return;
    }
    if (m_upgraded.contains(socket))
        return;
    // Only the head's first bytes are searched: a body may be long.
    const QByteArray &pending = m_unanswered[socket];
    const QByteArrayView start = QByteArrayView(pending).first(std::min(pending.size(), headLimit + headEnd.size()));
    if (!start.contains(headEnd) && pending.size() > headLimit)
        return refuse(socket, 431, "Request Header Fields Too Large");
    // The HTTP layer closes a connection whose head it cannot read without a word.
    if (!readableHead(QByteArrayView(pending).first(std::min(pending.size(), headLimit))))
        return refuse(socket, 400, "Bad Request");
    if (auto *idle = socket->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        idle->start(m_idleLimit);
}

void LoopbackHttpServer::refuse(QTcpSocket *socket, int status, QByteArrayView reason)
{
    m_refused.insert(socket);
    m_unanswered.remove(socket);
    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason.toByteArray()
                  + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    dropInput(socket);
    // The end of the answer is told by closing the sending side only: closing the whole socket
    // while the client still sends would reset the connection, and the answer with it.
    const auto endSending = [socket] {
        if (socket->bytesToWrite() == 0 && socket->state() == QAbstractSocket::ConnectedState)
            ::shutdown(int(socket->socketDescriptor()), SHUT_WR);
    };
    socket->flush();
    if (socket->bytesToWrite() == 0)
        endSending();
    else
        connect(socket, &QTcpSocket::bytesWritten, socket, endSending);
    if (auto *idle = socket->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        idle->start(m_idleLimit);
}

void LoopbackHttpServer::dropInput(QTcpSocket *socket)
{
    // The HTTP layer reads inside a transaction, which would keep every byte until the client left.
    if (socket->isTransactionStarted())
        socket->commitTransaction();
    socket->skip(socket->bytesAvailable());
}

void LoopbackHttpServer::idleLimitReached(QTcpSocket *socket)
{
    if (m_refused.contains(socket))
        return socket->abort();
    if (!m_unanswered.value(socket).isEmpty())
        refuse(socket, 408, "Request Timeout");
}

bool LoopbackHttpServer::refusedUpgrade(QTcpSocket *socket)
{
    const QByteArray &pending = m_unanswered[socket];
    const qsizetype end = pending.indexOf(headEnd);
    if (end < 0)
        return false;
    const QByteArray head = pending.first(end + headEnd.size());
    bool upgrade = false;
    for (const QByteArrayView line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).trimmed().compare("upgrade", Qt::CaseInsensitive) == 0
            && line.sliced(colon + 1).trimmed().compare("websocket", Qt::CaseInsensitive) == 0)
            upgrade = true;
    }
    if (!upgrade)
        return false;
    const std::optional<Response> refusal = refuseUpgrade(head);
    if (!refusal) {
        // From here on the socket carries WebSocket frames, not requests.
        m_upgraded.insert(socket);
        m_unanswered.remove(socket);
        return false;
    }
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(refusal->status) + " Refused\r\n";
    for (const auto &[name, value] : refusal->headers)
        answer += name + ": " + value + "\r\n";
    answer += "Content-Length: " + QByteArray::number(refusal->body.size()) + "\r\nConnection: close\r\n\r\n";
    answer += refusal->body;
    socket->write(answer);
    socket->disconnectFromHost();
    return true;
}

std::optional<Response> LoopbackHttpServer::refuseUpgrade(const QByteArray &)
{
    return std::nullopt;
}

QByteArray LoopbackHttpServer::takeRawHead(QTcpSocket *socket)
{
    QByteArray &pending = m_unanswered[socket];
    const qsizetype end = pending.indexOf(headEnd);
    if (end < 0)
        return {};
    const QByteArray head = pending.first(end + headEnd.size());
    pending.remove(0, std::min(pending.size(), head.size() + declaredLength(head)));
    return head;
}

QUrl LoopbackHttpServer::baseURL() const
{
    QUrl url;
    url.setScheme(u"http"_s);
    url.setHost(u"127.0.0.1"_s);
    url.setPort(m_port);
    return url;
}

bool LoopbackHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // The HTTP layer shows an upgrade it passes on as a request too: its answer is the 101.
    if (m_upgraded.contains(socket))
        return true;
    m_rawHead = takeRawHead(socket);
    // The request is whole; the next bytes start the idle limit again.
    if (auto *idle = socket->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        idle->stop();
    Response response;
    try {
        response = answer(request);
    } catch (const std::exception &) {
        // A record that cannot be written (a number JSON cannot carry) fails its one request.
        response = Response::json(QByteArray("{\"error\":\"internal\"}"), 500);
    }
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    if (response.delay.count() <= 0) {
        write(responder, socket, response);
        return true;
    }
    // A client that gives up during the delay closes the socket, and the answer is dropped with it.
    QTimer::singleShot(response.delay, socket, [responder, socket, response] { write(responder, socket, response); });
    return true;
}

void LoopbackHttpServer::missingHandler(const QHttpServerRequest &, QTcpSocket *)
{
    // Every request is answered in handleRequest.
}

} // namespace devhttp

#include "moc_LoopbackHttpServer.cpp"
