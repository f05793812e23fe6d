/*
 * Tests the awaitable side of QWebSocket: connecting, reading through a WebSocketInbox and
 * closing. Some tests use real loopback connections and spin the event loop until the task is
 * done. Others never open the socket and emit its message signal by hand, which fixes exactly when
 * a message arrives relative to the reading task. The inbox listens from its construction, so it
 * is created before messages can come, and the socket outlives it.
 */
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/WebSocketAwaiters.h"

#include "TaskTestSupport.h"
#include "TestSupport/LoopbackServer.h"

#include <QtNetwork/qtcpserver.h>
#include <QtWebSockets/qwebsocket.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Task;

namespace {

// Reads every message until the socket has closed; the text of the close error comes last.
Task<std::vector<std::string>> readAll(QWebSocket &socket, platform::WebSocketInbox &inbox)
{
    std::vector<std::string> seen;
    co_await platform::webSocketConnected(&socket);
    try {
        // Has no exit of its own: messages are read until next() throws, and that error becomes
        // the last entry.
        for (;;) {
            const platform::WebSocketMessage message = co_await inbox.next();
            seen.push_back(message.isText ? message.text.toStdString() : "binary " + message.data.toStdString());
        }
    } catch (const platform::WebSocketError &error) {
        seen.push_back(error.socketError() == QAbstractSocket::RemoteHostClosedError ? "closed" : error.what());
    }
    co_await platform::webSocketClosed(&socket);
    co_return seen;
}

TEST(WebSockets, AnInboxKeepsABurstOfMessagesUntilTheyAreRead)
{
    testsupport::LoopbackServer server;
    // The peer sends everything and closes as soon as it is connected, so messages can arrive
    // before the reader asks for them.
    QObject::connect(&server, &testsupport::LoopbackServer::webSocketConnected, &server, [](QWebSocket *peer) {
        peer->sendTextMessage(QStringLiteral("one"));
        peer->sendTextMessage(QStringLiteral("two"));
        peer->sendBinaryMessage("three");
        peer->close();
    });
    QWebSocket socket;
    // Attached before the socket opens, so that no message of the burst is missed while the task
    // is still waiting for the connection.
    platform::WebSocketInbox inbox(&socket);
    socket.open(server.webSocketUrl(QStringLiteral("/live")));
    const auto handle = platform::launchDetached(readAll(socket, inbox));

    ASSERT_TRUE(taskstest::waitUntilFinished(handle));
    EXPECT_EQ(handle.result(), (std::vector<std::string>{"one", "two", "binary three", "closed"}));
}

TEST(WebSockets, ConnectingToAClosedPortFails)
{
    QTcpServer probe;
    // Listening without a port number lets the system choose a free one. Once the probe is closed,
    // nobody listens on it and the connection is refused.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    QUrl url(QStringLiteral("ws://127.0.0.1/"));
    url.setPort(probe.serverPort());
    probe.close();

    QWebSocket socket;
    socket.open(url);
    const auto handle = platform::launchDetached([&]() -> Task<QAbstractSocket::SocketError> {
        try {
            co_await platform::webSocketConnected(&socket);
        } catch (const platform::WebSocketError &error) {
            co_return error.socketError();
        }
        // Reached only if the connection succeeds, so that an unexpected success differs from the
        // refusal checked below.
        co_return QAbstractSocket::UnknownSocketError;
    });
    ASSERT_TRUE(taskstest::waitUntilFinished(handle));
    EXPECT_EQ(handle.result(), QAbstractSocket::ConnectionRefusedError);
}

TEST(WebSockets, CancellingAConnectAbortsTheSocket)
{
    // Accepts the connection but never answers the upgrade.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QUrl url(QStringLiteral("ws://127.0.0.1/"));
    url.setPort(silent.serverPort());

    QWebSocket socket;
    socket.open(url);
    const auto handle = platform::launchDetached([&]() -> Task<> { co_await platform::webSocketConnected(&socket); });
    // The TCP connection now exists but the upgrade is unanswered, so the cancel strikes in the
    // middle of the handshake.
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }));

    handle.cancel();
    platform::runPendingTasks();

    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    // The peer is still listening and hasn't closed anything, so the socket can only be
    // unconnected because the cancellation aborted it.
    EXPECT_EQ(socket.state(), QAbstractSocket::UnconnectedState);
}

// A message handed to the waiting task is the task's own, even when the inbox goes before it resumes.
TEST(WebSockets, AMessageHandedOverOutlivesTheInbox)
{
    QWebSocket socket;
    // Held by pointer so that it can be destroyed between the arrival of the message and the
    // task's resumption.
    auto inbox = std::make_unique<platform::WebSocketInbox>(&socket);
    const auto handle = platform::launchDetached([&]() -> Task<QString> { co_return (co_await inbox->next()).text; });
    // The task must already be waiting in next(); otherwise the message would go into the inbox's
    // queue and be lost with it.
    platform::runPendingTasks();

    Q_EMIT socket.textMessageReceived(QStringLiteral("one"));
    // The signal has only handed over the message and scheduled the task. The task resumes in the
    // next runPendingTasks, when the inbox no longer exists.
    inbox.reset();
    platform::runPendingTasks();

    ASSERT_TRUE(handle.isFinished());
    EXPECT_EQ(handle.result(), QStringLiteral("one"));
}

// One message past the inbox's capacity aborts the socket; what was queued is still read first.
TEST(WebSockets, AnInboxThatOverflowsAbortsTheSocket)
{
    QWebSocket socket;
    platform::WebSocketInbox inbox(&socket, 2);
    // Nobody reads yet, so with a capacity of 2 "one" and "two" are queued and "three" overflows.
    for (const char *text : {"one", "two", "three"})
        Q_EMIT socket.textMessageReceived(QString::fromUtf8(text));

    const auto handle = platform::launchDetached([&]() -> Task<std::vector<std::string>> {
        std::vector<std::string> seen;
        try {
            for (;;)
                seen.push_back((co_await inbox.next()).text.toStdString());
        } catch (const platform::WebSocketError &error) {
            // Comes at the third next(): the two queued messages are delivered first and only then
            // the error, which tells an overflow from an ordinary close.
            seen.push_back(error.socketError() == QAbstractSocket::SocketResourceError ? "overflow" : error.what());
        }
        co_return seen;
    });
    platform::runPendingTasks();

    ASSERT_TRUE(handle.isFinished());
    EXPECT_EQ(handle.result(), (std::vector<std::string>{"one", "two", "overflow"}));
}

} // namespace
