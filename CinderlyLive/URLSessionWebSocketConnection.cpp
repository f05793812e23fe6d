/*
 * Wraps a QWebSocket as a connection for coroutines. Incoming messages collect in an inbox that
 * receive() awaits, while signal handlers record the first socket error and the peer's close code.
 * When sending or receiving fails, these records shape the WebSocketError the caller gets, which
 * is why the handlers are connected in the constructor, before the socket is opened.
 */
#include "CinderlyLive/URLSessionWebSocketConnection.h"

#include "Platform/Tasks/WebSocketAwaiters.h"

#include <QtWebSockets/qwebsocket.h>

namespace cinderly::live {

namespace {

// Messages a socket may hold unread: a resumed stream replays its backlog in one burst.
constexpr qsizetype unreadMessageLimit = 50'000;

int urlErrorCodeOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return api::URLError::cannotConnectToHost;
    case QAbstractSocket::HostNotFoundError: return api::URLError::cannotFindHost;
    case QAbstractSocket::SocketTimeoutError: return api::URLError::timedOut;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError: return api::URLError::secureConnectionFailed;
    case QAbstractSocket::NetworkError: return api::URLError::notConnectedToInternet;
    // Every other socket error, RemoteHostClosedError among them, counts as a lost connection.
    default: return api::URLError::networkConnectionLost;
    }
}

} // namespace

// m_socket is declared before m_inbox, so it is already set when the inbox takes its pointer.
URLSessionWebSocketConnection::URLSessionWebSocketConnection(std::unique_ptr<QWebSocket> socket)
    : m_socket(std::move(socket))
    , m_inbox(std::make_unique<platform::WebSocketInbox>(m_socket.get(), unreadMessageLimit))
{
    QObject::connect(m_socket.get(), qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), m_socket.get(),
                     [this](QAbstractSocket::SocketError error) {
                         // UnknownSocketError doubles as the mark for no error yet. Only the first
                         // error is kept, so one that follows from it cannot hide the cause.
                         if (m_error == QAbstractSocket::UnknownSocketError)
                             m_error = error;
                     });
    QObject::connect(m_socket.get(), &QWebSocket::disconnected, m_socket.get(), [this] { noteDisconnect(); });
}

URLSessionWebSocketConnection::~URLSessionWebSocketConnection()
{
    // The inbox listens to the socket: it goes first.
    m_inbox.reset();
    // Aborting here, while all members still exist, matters because the disconnect handler uses
    // m_error and the close codes, and these are destroyed before m_socket.
    if (m_socket)
        m_socket->abort();
}

void URLSessionWebSocketConnection::noteDisconnect()
{
    // A close frame from the peer ends the socket without an error of its own; a dropped
    // connection reports one first.
    if (!m_ownCloseCode && m_error == QAbstractSocket::UnknownSocketError)
        m_peerCloseCode = static_cast<int>(m_socket->closeCode());
}

platform::Task<void> URLSessionWebSocketConnection::send(QString text)
{
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        throw WebSocketError::closed(closeCode());
    const qint64 sent = m_socket->sendTextMessage(text);
    // An empty text can count as zero bytes without having failed, so only a text with content is
    // judged by the count.
    if (sent <= 0 && !text.isEmpty())
        throw WebSocketError::closed(closeCode());
    co_return;
}

platform::Task<WebSocketFrame> URLSessionWebSocketConnection::receive()
{
    platform::WebSocketMessage message;
    try {
        message = co_await m_inbox->next();
    } catch (const platform::WebSocketError &) {
        // The inbox's error is replaced by one built from the recorded close code or socket error.
        throw failure();
    }
    co_return message.isText ? WebSocketFrame::text(std::move(message.text)) : WebSocketFrame::data(std::move(message.data));
}

void URLSessionWebSocketConnection::close(int code)
{
    // A repeated close keeps the first code. Once it is set, noteDisconnect() records no peer
    // code, so a closure begun on this side is not put down to the peer.
    if (!m_ownCloseCode)
        m_ownCloseCode = code;
    m_socket->close(static_cast<QWebSocketProtocol::CloseCode>(code));
}

std::optional<int> URLSessionWebSocketConnection::closeCode() const
{
    return m_peerCloseCode ? m_peerCloseCode : m_ownCloseCode;
}

WebSocketError URLSessionWebSocketConnection::failure() const
{
    if (const std::optional<int> code = closeCode())
        return WebSocketError::closed(code);
    // The socket's own error() is the fallback when the handler recorded none; if that is unknown
    // too, the result is a close without a code.
    const QAbstractSocket::SocketError error = m_error != QAbstractSocket::UnknownSocketError ? m_error : m_socket->error();
    if (error == QAbstractSocket::UnknownSocketError)
        return WebSocketError::closed(std::nullopt);
    return WebSocketError::transport(urlErrorCodeOf(error));
}

} // namespace cinderly::live
