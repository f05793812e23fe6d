/*
 * Tests URLSessionTransport over real connections to a loopback server, which records what
 * actually arrives, while time limits run on a test clock that moves only when a test advances it.
 * Some tests hand a prepared request straight to the transport to see its raw answer or its
 * TransportFailure; others go through TesselClient, which shares the same transport. Exchanges
 * that must be caught in flight use a server that holds its answer back. The upload limit is
 * tested on its own, without a server.
 */
#include "ClientTestSupport.h"

#include "TesselTransport/TransportFailure.h"
#include "TesselTransport/URLSessionTransport.h"

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TestClock.h"

#include "TestSupport/LoopbackServer.h"
#include "TestSupport/TemporaryFolder.h"

#include <QtNetwork/qtcpserver.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using tessel::TesselClient;
using tessel::TesselRequest;
using tessel::TransportFailure;
using tessel::TransportResponse;
using tessel::URLSessionTransport;
using testsupport::ScriptedResponse;
using transporttest::runTask;

namespace {

// Order of declaration matters here: the transport keeps a pointer to the clock, and the client is
// built from the server's URL and the transport. Destruction runs in reverse, so the clock
// outlives the fixture's own hold on the transport.
class Transport : public ::testing::Test
{
protected:
    // Built by the client, so a short path such as "health" becomes /cinderly/v1/health on the
    // loopback server.
    TesselRequest request(const QString &path, const QByteArray &method = "GET") const
    {
        return client.makeRequest(path, {}, method, std::nullopt);
    }
    // Skips the client's handling of answers, so statuses such as 302 and 304 come back untouched.
    TransportResponse send(TesselRequest prepared, std::optional<QString> uploading = std::nullopt)
    {
        return runTask(transport->send(std::move(prepared), std::move(uploading)));
    }
    // Any exception other than a TransportFailure passes through and fails the test.
    TransportFailure::Reason failureReason(TesselRequest prepared, std::optional<QString> uploading = std::nullopt)
    {
        try {
            send(std::move(prepared), std::move(uploading));
        } catch (const TransportFailure &failure) {
            return failure.reason();
        }
        ADD_FAILURE() << "the exchange did not fail with a TransportFailure";
        // Merely satisfies the return type. The failure recorded above fails the test even where
        // connectionFailed is the expected reason.
        return TransportFailure::Reason::connectionFailed;
    }
    // Starts an exchange whose answer the server holds back, and waits until the server has it.
    platform::TaskHandle<TransportResponse> startHeldBack(TesselRequest prepared, std::optional<QString> uploading = std::nullopt)
    {
        const auto handle = platform::launchDetached(transport->send(std::move(prepared), std::move(uploading)));
        // Without this wait a test could advance the clock or cancel before the exchange is under
        // way. It counts to exactly one, so the exchange must be the first the server sees in the
        // test.
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }));
        return handle;
    }

    testsupport::LoopbackServer server;
    testsupport::TemporaryFolder folder;
    platform::TestClock clock;
    std::shared_ptr<URLSessionTransport> transport = std::make_shared<URLSessionTransport>(&clock);
    TesselClient client{transporttest::testConfiguration(server.url()), transporttest::testIdentity(), transport,
                        [] { return true; }};
};

TEST_F(Transport, ARedirectIsTheAnswerAndIsNotFollowed)
{
    server.on("GET", u"/cinderly/v1/old"_s, ScriptedResponse{302, "moved", {{"Location", "/cinderly/v1/new"}}});
    // The target really exists, so a transport that followed the redirect would get a 200 and
    // raise the count checked at the end.
    server.on("GET", u"/cinderly/v1/new"_s, ScriptedResponse::json("{}"));

    const TransportResponse response = send(request(u"old"_s));

    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(response.header(u"Location"_s), u"/cinderly/v1/new"_s);
    EXPECT_EQ(response.body, "moved");
    EXPECT_EQ(server.requestCount("GET", u"/cinderly/v1/new"_s), 0);
}

// The transport neither turns a 304 into an error nor fills in a body; the caller gets the empty
// answer and its ETag.
TEST_F(Transport, ANotModifiedAnswerIsReturnedAsIs)
{
    server.on("GET", u"/cinderly/v1/apps"_s, ScriptedResponse{304, {}, {{"ETag", "\"v1\""}}});

    TesselRequest conditional = request(u"apps"_s);
    conditional.setHeader("If-None-Match", "\"v1\"");
    const TransportResponse response = send(conditional);

    EXPECT_EQ(response.status, 304);
    EXPECT_TRUE(response.body.isEmpty());
    // The server sent the name as ETag, but the map holds it in lower case.
    EXPECT_EQ(response.headers.value(u"etag"_s), u"\"v1\""_s);
}

// Two requests overlap and a third starts after both answers have set a cookie, so a cookie kept
// from either would show up in the third.
TEST_F(Transport, KeepsNoCookieFromOneRequestToTheNext)
{
    server.on("GET", u"/cinderly/v1/health"_s, ScriptedResponse{200, "{}", {{"Set-Cookie", "session=abc; Path=/"}}});

    const auto first = platform::launchDetached(transport->send(request(u"health"_s), std::nullopt));
    const auto second = platform::launchDetached(transport->send(request(u"health"_s), std::nullopt));
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isFinished() && second.isFinished(); }));
    send(request(u"health"_s));

    // The exact count makes sure that the loop below really looks at all three requests.
    ASSERT_EQ(server.requests().size(), 3u);
    for (const testsupport::RecordedRequest &received : server.requests())
        EXPECT_FALSE(received.hasHeader("Cookie"));
}

// Looks at what the server received, because an HTTP stack may add a content type to a POST by
// itself and the prepared request wouldn't show it.
TEST_F(Transport, SendsABodylessPostWithoutAContentType)
{
    server.on("POST", u"/cinderly/v1/account/assertion"_s,
              ScriptedResponse::json(R"({"kid":"k","payload":"p","signature":"s","expiresAt":1})"));
    server.on("POST", u"/cinderly/v1/devices/check-in"_s, ScriptedResponse::json(R"({"session":"none"})"));

    runTask(client.accountAssertion(u"tok"_s));
    runTask(client.checkIn({u"d1"_s, u"m"_s, u"o"_s, u"en_US"_s}, std::nullopt));

    // The requests are recorded in the order of the two calls: the assertion first, then the
    // check-in, which has a body and therefore a content type.
    const testsupport::RecordedRequest &assertion = server.requests().at(0);
    EXPECT_EQ(assertion.method, "POST");
    EXPECT_FALSE(assertion.hasHeader("Content-Type"));
    EXPECT_TRUE(assertion.body.isEmpty());
    EXPECT_EQ(assertion.header("Authorization"), "Bearer tok");

    const testsupport::RecordedRequest &checkIn = server.requests().at(1);
    EXPECT_EQ(checkIn.header("Content-Type"), "application/json");
    EXPECT_EQ(checkIn.body, R"({"deviceID":"d1","model":"m","osVersion":"o","locale":"en_US"})");
    EXPECT_FALSE(checkIn.hasHeader("Authorization"));
}

TEST_F(Transport, StreamsAnUploadFromItsFile)
{
    server.on("PUT", u"/cinderly/v1/diagnostics/r1/archive"_s, ScriptedResponse::json("{}"));
    QByteArray contents(300'000, Qt::Uninitialized);
    // The pattern repeats every 251 bytes. As 251 is prime, it doesn't line up with the usual
    // power-of-two block sizes, so a lost, repeated or swapped block changes the contents.
    for (qsizetype index = 0; index < contents.size(); ++index)
        contents[index] = char(index % 251);
    const QString archive = folder.write(u"archive.zip"_s, contents);

    TesselRequest upload = request(u"diagnostics/r1/archive"_s, "PUT");
    // The length is stated by the caller, and the server must receive that same value along with
    // the streamed bytes.
    upload.setHeader("Content-Length", QByteArray::number(contents.size()));
    upload.setHeader("Content-Type", "application/zip");
    EXPECT_EQ(send(upload, archive).status, 200);

    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().body, contents);
    EXPECT_EQ(server.requests().front().header("Content-Length"), QByteArray::number(contents.size()));
    // The transport only reads the file; removing it is left to the caller.
    EXPECT_TRUE(QFile::exists(archive));
}

// Pins the check-in limit to the millisecond: still waiting at 2999 ms, timed out at 3000 ms. The
// server's 60 s delay is far longer than the wait below, so its answer can't end the exchange
// first.
TEST_F(Transport, GivesUpWhenTheLimitRunsOut)
{
    server.on("POST", u"/cinderly/v1/devices/check-in"_s, ScriptedResponse{200, "{}", {}, 60s});
    const auto handle = startHeldBack(request(u"devices/check-in"_s, "POST"));

    clock.advance(2999ms);
    EXPECT_FALSE(handle.isFinished());
    clock.advance(1ms);

    ASSERT_TRUE(QTest::qWaitFor([&] { return handle.isFinished(); }));
    try {
        handle.result();
        ADD_FAILURE() << "the exchange did not time out";
    } catch (const TransportFailure &failure) {
        EXPECT_EQ(failure.reason(), TransportFailure::Reason::timedOut);
    }
    // No timer may stay behind on the clock once the exchange is over.
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

// Cancelling gives a CancellationError, not a TransportFailure, so callers can tell a stopped task
// from a broken connection.
TEST_F(Transport, CancellingTheTaskEndsTheExchange)
{
    server.on("GET", u"/cinderly/v1/health"_s, ScriptedResponse{200, "{}", {}, 60s});
    const auto handle = startHeldBack(request(u"health"_s));

    handle.cancel();

    ASSERT_TRUE(QTest::qWaitFor([&] { return handle.isFinished(); }));
    EXPECT_THROW(handle.result(), platform::CancellationError);
}

// Plain http is accepted for loopback alone, and other schemes are refused even when they point
// there, as the ftp row shows.
TEST_F(Transport, ReachesOnlyHttpsAndLoopback)
{
    const char *refused[] = {"http://192.0.2.1/cinderly/v1/health", "http://tessel.example.invalid/cinderly/v1/health",
                             "ftp://127.0.0.1/cinderly/v1/health", "file:///etc/passwd"};
    for (const char *address : refused) {
        SCOPED_TRACE(address);
        TesselRequest prepared = request(u"health"_s);
        // The URL is replaced after the client has built the request, so the refusal must come
        // from the transport itself.
        prepared.url = QUrl(QString::fromLatin1(address));
        EXPECT_EQ(failureReason(prepared), TransportFailure::Reason::unsupportedURL);
    }

    TesselRequest localhost = request(u"health"_s);
    // Changes only the host and keeps the server's port: the name counts as loopback just as the
    // address does.
    localhost.url.setHost(u"localhost"_s);
    server.on("GET", u"/cinderly/v1/health"_s, ScriptedResponse::json("{}"));
    EXPECT_EQ(send(localhost).status, 200);
}

// A line break ends a header on the wire, so the text after it would be read as a header of its
// own. A bare line feed, a NUL and a colon within a name are refused as well.
TEST_F(Transport, RefusesHeadersThatWouldAddHeadersOfTheirOwn)
{
    struct Row
    {
        const char *name;
        QByteArray header;
        QByteArray value;
    };
    const Row rows[] = {
        {"line break in a value", "Authorization", "Bearer up\r\nX-Injected: yes"},
        {"bare line feed", "If-None-Match", "\"t\"\nX-Injected: yes"},
        {"NUL", "X-Tessel-Guest", QByteArray("g\0h", 3)},
        {"colon in a name", "X-A: b", "c"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TesselRequest prepared = request(u"health"_s);
        prepared.setHeader(row.header, row.value);
        EXPECT_EQ(failureReason(prepared), TransportFailure::Reason::invalidHeader);
    }
    // The check comes before anything is sent: not one of the rows reached the server.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(Transport, FailsWithoutAnAnswerWhenNothingListens)
{
    // Borrows a free port from the system and closes it again, which leaves a port on which
    // nothing is expected to listen.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    TesselRequest prepared = request(u"health"_s);
    prepared.url.setPort(closedPort);

    EXPECT_EQ(failureReason(prepared), TransportFailure::Reason::connectionFailed);
    // The server is running this time, so what fails is the missing upload file, and it has a
    // reason of its own.
    EXPECT_EQ(failureReason(request(u"health"_s), folder.filePath(u"missing.zip"_s)), TransportFailure::Reason::fileUnreadable);
}

// The time limits never run out on the test clock: only the byte limit can end these exchanges.
TEST_F(Transport, AFloodedAnswerFailsAsUnavailableOnceItPassesTheRequestsLimit)
{
    struct Row
    {
        const char *name;
        testsupport::StreamedResponse flood;
    };
    // The first row streams just 1024 bytes, so its declared length of 134,217,728 must be enough
    // to fail it. The second declares nothing and has to be stopped by counting what arrives.
    const Row rows[] = {
        {"declared 128 MiB", {200, {{"Content-Type", "application/json"}, {"Content-Length", "134217728"}}, 1024}},
        {"undeclared 8 MiB", {200, {{"Content-Type", "application/json"}}, 8 * 1024 * 1024}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        server.stream("GET", u"/cinderly/v1/health"_s, row.flood);
        // A new recorder for each row, so that the single line expected below belongs to this
        // exchange.
        transporttest::LogRecorder log;

        EXPECT_TRUE(transporttest::isTesselError(transporttest::failureOf([&] { runTask(client.fetchStatus()); }),
                                                 tessel::TesselError::transport(u"unavailable"_s)));
        // The client reports no more than "unavailable"; the log line is what proves that size was
        // the cause.
        EXPECT_EQ(log.lines().filter(u"TransportFailure.tooLarge"_s).size(), 1);
    }
}

// The limit is inclusive: 1000 bytes pass a limit of 1000, and 1001 fail.
TEST_F(Transport, AnAnswerAtItsLimitPassesAndOneByteMoreDoesNot)
{
    server.on("GET", u"/cinderly/v1/exact"_s, ScriptedResponse{200, QByteArray(1000, 'x'), {}});
    server.stream("GET", u"/cinderly/v1/over"_s, testsupport::StreamedResponse{200, {}, 1001});

    TesselRequest exact = request(u"exact"_s);
    exact.maxAnswerBytes = 1000;
    EXPECT_EQ(send(exact).body.size(), 1000);
    TesselRequest over = request(u"over"_s);
    over.maxAnswerBytes = 1000;
    EXPECT_EQ(failureReason(over), TransportFailure::Reason::tooLarge);
}

// The limit is the larger of 60 s and the file size divided by 32,768. For 1 MiB that division
// gives 32 s, so the minute applies; 52,428,800 bytes give 1600 s. Without a file the request's
// own 12 s stand, and a file whose size can't be read gets the minute.
TEST(TransportLimits, AnUploadGetsAtLeastAMinuteAndASecondPer32KiB)
{
    testsupport::TemporaryFolder folder;
    // Sets the length without writing any data, which is enough because the limit depends on the
    // size alone.
    const auto sparseFile = [&](const QString &name, qint64 size) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
        return file.fileName();
    };
    struct Row
    {
        const char *name;
        std::optional<QString> file;
        std::chrono::milliseconds expected;
    };
    const Row rows[] = {
        {"no file: the request's own limit", std::nullopt, 12s},
        {"1 MiB", sparseFile(u"small.zip"_s, 1'048'576), 60s},
        {"50 MiB", sparseFile(u"large.zip"_s, 52'428'800), 1600s},
        {"unreadable size", folder.filePath(u"missing.zip"_s), 60s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(URLSessionTransport::exchangeLimit(12s, row.file), row.expected);
    }
}

} // namespace
