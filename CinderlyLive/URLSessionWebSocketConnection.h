#pragma once

#include "CinderlyLive/WebSocketConnection.h"

#include <QtNetwork/qabstractsocket.h>

#include <memory>
#include <optional>

class QWebSocket;

namespace platform {
class WebSocketInbox;
}

namespace cinderly::live {

// An open QWebSocket behind the connection interface. Messages are queued from before the socket
// opens, so a burst right after the hello is not lost.
class URLSessionWebSocketConnection final : public WebSocketConnection
{
public:
    // Takes a socket that has not been opened yet.
    explicit URLSessionWebSocketConnection(std::unique_ptr<QWebSocket> socket);
    ~URLSessionWebSocketConnection() override;

    QWebSocket *socket() const { return m_socket.get(); }

    platform::Task<void> send(QString text) override;
    platform::Task<WebSocketFrame> receive() override;
    void close(int code) override;
    std::optional<int> closeCode() const override;

    // What the socket's failure means: a known close code first, then a network error.
    WebSocketError failure() const;

private:
    void noteDisconnect();

    std::unique_ptr<QWebSocket> m_socket;
    std::unique_ptr<platform::WebSocketInbox> m_inbox;
    // The peer's close code, once its close frame came.
    std::optional<int> m_peerCloseCode;
    std::optional<int> m_ownCloseCode;
    QAbstractSocket::SocketError m_error = QAbstractSocket::UnknownSocketError;
};

} // namespace cinderly::live
