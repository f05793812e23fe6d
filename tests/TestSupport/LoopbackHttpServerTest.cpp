// What the development services' HTTP layer does with clients that send too much, too slowly or
// nonsense: each gets an answer and the connection ends, and nothing of it is held afterwards.

#include "TestSupport/LoopbackServer.h"
#include "TestSupport/RunTask.h"

#include <QtNetwork/qtcpsocket.h>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

using namespace std::chrono_literals;
using testsupport::LoopbackServer;
using testsupport::ScriptedResponse;

namespace {

// Sends the bytes over a plain socket and reads until the server ends the answer.
QByteArray exchangeRaw(LoopbackServer &server, const QByteArray &bytes)
{
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.port());
    EXPECT_TRUE(client.waitForConnected(5000));
    client.write(bytes);
    QByteArray answer;
    bool ended = false;
    // Collects while the loop turns; the answer may come in several pieces.
    QObject::connect(&client, &QTcpSocket::readyRead, &client, [&] { answer += client.readAll(); });
    // Either signal counts as the end, since the server may finish its side in order or the
    // connection may drop.
    QObject::connect(&client, &QTcpSocket::readChannelFinished, &client, [&] { ended = true; });
    QObject::connect(&client, &QTcpSocket::disconnected, &client, [&] { ended = true; });
    // Turns the event loop instead of blocking, because the server answers from the same loop.
    EXPECT_TRUE(testsupport::waitUntil([&] { return ended; }, 10s)) << "the server kept the connection open";
    return answer + client.readAll();
}

TEST(LoopbackHttpServer, AnswersRequestsItWillNotReadAndEndsTheirConnection)
{
    // This head is complete, blank line included, so it is refused for its size alone. The next
    // row never sends the blank line, so there the refusal has to come before the head ends.
    const QByteArray hugeHeader = "GET / HTTP/1.1\r\nHost: x\r\nX-Filler: " + QByteArray(16 * 1024 * 1024, 'a') + "\r\n\r\n";
    struct Row
    {
        const char *name;
        QByteArray sent;
        // Compared as a prefix: the space after the code closes the number, and the reason phrase
        // is left open.
        QByteArray statusLine;
    };
    const Row rows[] = {
        {"a head of 16 MiB", hugeHeader, "HTTP/1.1 431 "},
        {"a head past the limit that never ends", "GET / HTTP/1.1\r\nX-Filler: " + QByteArray(LoopbackServer::headLimit + 10, 'a'),
         "HTTP/1.1 431 "},
        {"a garbage request line", "hello there\r\n\r\n", "HTTP/1.1 400 "},
        {"bytes that are not text", QByteArray::fromHex("16030100a5010000a10303") + QByteArray(200, '\0'), "HTTP/1.1 400 "},
        {"a request line without a version", "GET /\r\n\r\n", "HTTP/1.1 400 "},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new server per row, so that requests() can only hold what this row sent.
        LoopbackServer server;
        // If a request got through after all, it would be answered 200 and the status check would
        // show it.
        server.otherwise([](const testsupport::RecordedRequest &) { return ScriptedResponse{200, "read", {}}; });
        const QByteArray answer = exchangeRaw(server, row.sent);
        EXPECT_TRUE(answer.startsWith(row.statusLine)) << answer.left(80).constData();
        // LoopbackServer::answer() records whatever reaches it, so an empty list means the request
        // was refused before that.
        EXPECT_TRUE(server.requests().empty());
    }
}

TEST(LoopbackHttpServer, RefusesARequestThatStopsHalfway)
{
    LoopbackServer server;
    // Far below the 10 s that exchangeRaw() waits, so the refusal comes first.
    server.setIdleLimit(100ms);
    server.otherwise([](const testsupport::RecordedRequest &) { return ScriptedResponse{200, "read", {}}; });
    // The first stops inside the head, before the blank line. The second has a whole head but only
    // 3 of the 10 body bytes it declares.
    for (const QByteArray &unfinished : {QByteArray("GET / HTTP/1.1\r\nHost: x\r\n"),
                                         QByteArray("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\nabc")}) {
        SCOPED_TRACE(unfinished.constData());
        EXPECT_TRUE(exchangeRaw(server, unfinished).startsWith("HTTP/1.1 408 "));
    }
    EXPECT_TRUE(server.requests().empty());

    // A connection kept open between whole requests is not cut.
    QTcpSocket client;
    // The same server with the same 100 ms limit, so only the state of the connection differs from
    // the cases above.
    client.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(client.waitForConnected(5000));
    QByteArray answers;
    QObject::connect(&client, &QTcpSocket::readyRead, &client, [&] { answers += client.readAll(); });
    client.write("GET /a HTTP/1.1\r\nHost: x\r\n\r\n");
    // "read" is the whole body, so the first exchange is over and the connection idles from here.
    ASSERT_TRUE(testsupport::waitUntil([&] { return answers.endsWith("read"); }));
    bool closed = false;
    QObject::connect(&client, &QTcpSocket::disconnected, &client, [&] { closed = true; });
    // Three times the idle limit. Running out of time is the good outcome here, so the result is
    // not used and `closed` is checked instead.
    testsupport::waitUntil([&] { return closed; }, 300ms);
    EXPECT_FALSE(closed);
    client.write("GET /b HTTP/1.1\r\nHost: x\r\n\r\n");
    // Just /a and /b: the two unfinished requests were never recorded.
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.requests().size() == 2; }));
}

// Without TCP_NODELAY a small write can be held back until the client acknowledges the one before,
// which would slow down each short exchange.
TEST(LoopbackHttpServer, SendsAnswersWithoutTheSendDelay)
{
    LoopbackServer server;
    server.on("GET", QStringLiteral("/"), ScriptedResponse{200, "read", {}});
    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, server.port());
    ASSERT_TRUE(client.waitForConnected(5000));
    client.write("GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    // The client counts as connected once the system has finished the handshake, which can be
    // before the server accepts. A recorded request proves that the accepted socket exists.
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.requests().size() == 1; }));

    const QList<QTcpSocket *> accepted = server.findChildren<QTcpSocket *>();
    ASSERT_FALSE(accepted.isEmpty());
    for (QTcpSocket *socket : accepted) {
        int noDelay = 0;
        socklen_t size = sizeof noDelay;
        // Asks the system through the descriptor, so the check sees the option as it is in force
        // on the socket. noDelay starts at 0, the value that fails.
        ASSERT_EQ(::getsockopt(int(socket->socketDescriptor()), IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
        EXPECT_NE(noDelay, 0);
    }
}

} // namespace
