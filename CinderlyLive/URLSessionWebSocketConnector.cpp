/*
 * Opens a socket and hands it over once its handshake succeeds. connect() builds the connection
 * around the socket, starts the opening and waits for it under a time limit. A failed wait ends as
 * a cancellation, a timeout, a refused upgrade with its HTTP status, or whatever failure the
 * connection recorded.
 */
#include "CinderlyLive/URLSessionWebSocketConnector.h"

#include "CinderlyLive/URLSessionWebSocketConnection.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/Timeout.h"
#include "Platform/Tasks/WebSocketAwaiters.h"

#include <QtCore/qregularexpression.h>
#include <QtNetwork/qnetworkrequest.h>
#include <QtWebSockets/qwebsocket.h>

using namespace Qt::StringLiterals;

namespace cinderly::live {

std::optional<int> upgradeStatusInHandshakeError(const QString &errorText)
{
    // A text with "status code: 403" gives 403; the word boundary turns down a longer number such
    // as 4031.
    static const QRegularExpression statusPattern(u"status code: (\\d{3})\\b"_s);
    const QRegularExpressionMatch match = statusPattern.match(errorText);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

platform::Task<std::shared_ptr<WebSocketConnection>> URLSessionWebSocketConnector::connect(QNetworkRequest request)
{
    auto socket = std::make_unique<QWebSocket>();
    socket->setMaxAllowedIncomingMessageSize(maximumMessageSize);
    socket->setMaxAllowedIncomingFrameSize(maximumMessageSize);
    QWebSocket *raw = socket.get();
    // Built before open() so that its inbox and handlers are listening from the start. The raw
    // pointer stays valid because the connection owns the socket.
    auto connection = std::make_shared<URLSessionWebSocketConnection>(std::move(socket));
    platform::Clock &clock = m_clock ? *m_clock : platform::ContinuousClock::shared();
    const int timeoutMilliseconds = request.transferTimeout();
    // A transfer timeout of zero or less becomes the longest duration, in effect no limit.
    const platform::Clock::Duration limit = timeoutMilliseconds > 0 ? platform::Clock::Duration(std::chrono::milliseconds(timeoutMilliseconds))
                                                                    : platform::Clock::Duration::max();
    raw->open(request);
    bool cancelled = false;
    bool timedOut = false;
    bool failed = false;
    auto opened = platform::withTimeout(clock, limit, platform::webSocketConnected(raw));
    try {
        co_await opened;
    } catch (const platform::CancellationError &) {
        cancelled = true;
    } catch (const platform::TimeoutError &) {
        timedOut = true;
    } catch (const platform::WebSocketError &) {
        failed = true;
    }
    if (cancelled) {
        // 1001 is the WebSocket close code for going away.
        connection->close(1001);
        throw platform::CancellationError();
    }
    if (timedOut) {
        connection->close(1001);
        throw WebSocketError::transport(api::URLError::timedOut);
    }
    if (failed) {
        // The status is looked for first, because failure() knows only close codes and socket
        // errors and would lose the refusal.
        if (const std::optional<int> status = upgradeStatusInHandshakeError(raw->errorString()))
            throw WebSocketError::upgradeRefused(*status);
        throw connection->failure();
    }
    co_return connection;
}

} // namespace cinderly::live
