#pragma once

#include "CinderlyLive/WebSocketConnection.h"

namespace platform {
class Clock;
}

namespace cinderly::live {

// Opens live sockets with QWebSocket: one socket per connection, no cookies, messages up to 4 MiB.
// A refused upgrade becomes upgradeRefused with the HTTP status of the refusal.
class URLSessionWebSocketConnector final : public WebSocketConnector
{
public:
    // The largest message (and frame) a socket takes in; a larger one fails the socket.
    static constexpr qint64 maximumMessageSize = 4 * 1024 * 1024;

    // The handshake is limited by the request's transfer timeout on this clock (the continuous
    // clock when none is given).
    explicit URLSessionWebSocketConnector(platform::Clock *clock = nullptr) : m_clock(clock) {}

    platform::Task<std::shared_ptr<WebSocketConnection>> connect(QNetworkRequest request) override;

private:
    platform::Clock *m_clock;
};

// The HTTP status in the text of a failed handshake; none when the text names none. QWebSocket
// reports a refused upgrade only this way.
std::optional<int> upgradeStatusInHandshakeError(const QString &errorText);

} // namespace cinderly::live
