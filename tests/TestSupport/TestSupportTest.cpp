/*
 * Checks the test helpers against real behaviour: HTTP and WebSocket traffic on a loopback server,
 * a folder on disk, the environment and waits on the event loop. Each server test scripts a server
 * of its own, and the HTTP ones then compare the reply, the server's record of requests or the
 * time taken with the script. The waits run the event loop instead of blocking it, so timers and
 * sockets go on meanwhile, and a time limit bounds each of them.
 */
#include "TestSupport/LoopbackServer.h"
#include "TestSupport/RunTask.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtimer.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>
#include <QtNetwork/qnetworkrequest.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWebSockets/qwebsocket.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using testsupport::LoopbackServer;
using testsupport::RecordedRequest;
using testsupport::ScriptedResponse;

namespace {

// Returns once `finished` arrives, so a caller can read status and body at once. A timeout only
// records a failure: the reply still comes back, unfinished, and the caller's own checks run on
// it. The caller owns the reply and must drop it before the manager, which deletes the replies it
// still parents; declaring the manager first gives that order.
std::unique_ptr<QNetworkReply> send(QNetworkAccessManager &network, const QByteArray &method, const QUrl &url,
                                    const QByteArray &body = {})
{
    QNetworkRequest request(url);
    request.setRawHeader("X-Test", "yes");
    std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, method, body));
    // The answer comes in through events, and none run before the wait, so the spy can't miss the
    // signal.
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    EXPECT_TRUE(finished.wait(5000)) << "no answer from the loopback server";
    return reply;
}

} // namespace

TEST(LoopbackServer, answersAScriptedRouteAndRecordsTheRequest)
{
    LoopbackServer server;
    // The answer is built from the recorded request, so the body has to travel both ways: "hello"
    // returns as {"echo":"hello"}. The 201 shows that the scripted status is sent and not a plain
    // 200.
    server.on("POST", QStringLiteral("/v1/items"), [](const RecordedRequest &request) {
        return ScriptedResponse::json("{\"echo\":\"" + request.body + "\"}", 201);
    });

    QNetworkAccessManager network;
    const auto reply = send(network, "POST", server.url(QStringLiteral("/v1/items")), "hello");

    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 201);
    EXPECT_EQ(reply->rawHeader("Content-Type"), "application/json");
    EXPECT_EQ(reply->readAll(), "{\"echo\":\"hello\"}");
    // Fatal on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(server.requests().size(), 1u);
    // Sent as X-Test and looked up in lower case: header names match whatever their case.
    EXPECT_EQ(server.requests().front().header("x-test"), "yes");
    EXPECT_EQ(server.requestCount("POST", QStringLiteral("/v1/items")), 1);
}

TEST(LoopbackServer, answersUnscriptedRoutesWithNotFoundOrTheFallback)
{
    LoopbackServer server;
    server.on("GET", QStringLiteral("/known"), ScriptedResponse{204, {}, {}});
    QNetworkAccessManager network;

    // The temporary reply lives to the end of the whole expression, so its attribute is read
    // before it is deleted.
    EXPECT_EQ(send(network, "GET", server.url(QStringLiteral("/unknown")))
                  ->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);
    // The path is scripted, but for GET only: a route matches on method and path together.
    EXPECT_EQ(send(network, "POST", server.url(QStringLiteral("/known")))
                  ->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 404);

    server.otherwise([](const RecordedRequest &request) {
        return ScriptedResponse{418, request.rawPath, {}};
    });
    QUrl encoded = server.url();
    // In the default mode the percent sign would itself be encoded and the path sent as /a%252Fb.
    // Tolerant mode keeps %2F as it is, and the echoed raw path shows that the server doesn't
    // decode it to a slash.
    encoded.setPath(QStringLiteral("/a%2Fb"), QUrl::TolerantMode);
    const auto reply = send(network, "GET", encoded);
    EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 418);
    EXPECT_EQ(reply->readAll(), "/a%2Fb");
}

TEST(LoopbackServer, delaysAnAnswerWhenScripted)
{
    LoopbackServer server;
    server.on("GET", QStringLiteral("/slow"), ScriptedResponse{200, "late", {}, 150ms});
    QNetworkAccessManager network;

    QElapsedTimer elapsed;
    elapsed.start();
    const auto reply = send(network, "GET", server.url(QStringLiteral("/slow")));
    // Ten milliseconds under the scripted 150, for a timer that fires a little early.
    EXPECT_GE(elapsed.elapsed(), 140);
    EXPECT_EQ(reply->readAll(), "late");
}

TEST(LoopbackServer, survivesAClientThatLeavesDuringADelay)
{
    LoopbackServer server;
    server.on("GET", QStringLiteral("/slow"), ScriptedResponse{200, "late", {}, 100ms});
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(server.url(QStringLiteral("/slow"))));
    // Aborting before the server has the request would test nothing, so the abort waits for it and
    // then falls within the 100 ms delay.
    QTRY_COMPARE_WITH_TIMEOUT(int(server.requests().size()), 1, 5000);
    reply->abort();
    delete reply;
    // Outlasts the 100 ms delay, so the late answer comes due with its client gone before the next
    // request is sent.
    QTest::qWait(200);

    server.on("GET", QStringLiteral("/fast"), ScriptedResponse{200, "fine", {}});
    EXPECT_EQ(send(network, "GET", server.url(QStringLiteral("/fast")))->readAll(), "fine");
}

TEST(LoopbackServer, acceptsWebSocketsOnTheSamePort)
{
    LoopbackServer server;
    QObject::connect(&server, &LoopbackServer::webSocketConnected, &server, [](QWebSocket *socket) {
        // With the socket as context the connection ends with it, so the captured pointer isn't
        // used after its deletion.
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket, [socket](const QString &text) {
            socket->sendTextMessage(socket->requestUrl().path() + QLatin1Char(' ') + text);
        });
    });

    QWebSocket client;
    QSignalSpy received(&client, &QWebSocket::textMessageReceived);
    // A message can go out only after the handshake, hence the send from `connected`, hooked up
    // before open().
    QObject::connect(&client, &QWebSocket::connected, &client, [&client] { client.sendTextMessage(QStringLiteral("ping")); });
    client.open(server.webSocketUrl(QStringLiteral("/live")));

    ASSERT_TRUE(received.wait(5000));
    EXPECT_EQ(received.first().first().toString(), QStringLiteral("/live ping"));
}

TEST(TemporaryFolder, isPrivateAndRemovedAfterwards)
{
    // Declared outside the inner block, since the path is needed after the folder's destructor has
    // run.
    QString path;
    {
        testsupport::TemporaryFolder folder;
        path = folder.path();
        folder.write(QStringLiteral("nested/file.txt"), "contents");
        EXPECT_EQ(folder.read(QStringLiteral("nested/file.txt")), "contents");
        EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions{});
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(TestEnvironment, keepsTestsAwayFromTheUsersFolders)
{
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        EXPECT_FALSE(qEnvironmentVariableIsEmpty(name)) << name;
    // Being set isn't enough: the variable could still name the default folder under HOME.
    EXPECT_NE(qEnvironmentVariable("XDG_DATA_HOME"), qEnvironmentVariable("HOME") + QStringLiteral("/.local/share"))
        << "tests must not write into the user's data folder";
}

TEST(WaitUntil, endsAsSoonAsTheConditionHoldsAndAtTheLimitWhenItNeverDoes)
{
    bool done = false;
    QTimer soon;
    soon.setSingleShot(true);
    QObject::connect(&soon, &QTimer::timeout, [&done] { done = true; });
    // A zero timer fires only when events are processed, so the condition can't come true unless
    // waitUntil runs the event loop.
    soon.start(0);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, std::chrono::seconds(5)));
    // Well under the limit of 5 seconds, so it was the condition that ended the wait.
    EXPECT_LT(elapsed.elapsed(), 1000);

    // Nothing else happens in this wait: only its own limit can end it. The guard ends a wait
    // that overran, so that the check below fails rather than the test hanging.
    bool overran = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&overran] { overran = true; });
    guard.start(3000);
    elapsed.restart();
    EXPECT_FALSE(testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(200)));
    EXPECT_FALSE(overran);
    EXPECT_GE(elapsed.elapsed(), 200);
}
