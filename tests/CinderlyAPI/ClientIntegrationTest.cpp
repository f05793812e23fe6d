/*
 * Runs the real client and its URL session transport against local servers and checks what
 * actually goes over the wire and what comes back. Most tests send one request through a freshly
 * built client, then read the raw head recorded by the Cinderly double. Others script a failure, a
 * redirect or a delay and check the CinderlyError that results. The clients of a test share one
 * session token and one event recorder, so events from separate clients collect in the same list.
 */
#include "Support/ClientFixtures.h"

#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/MultipartBody.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/TesselToken.h"

#include "Platform/Tasks/TestClock.h"

#include "TestSupport/LoopbackServer.h"
#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using cinderly::api::APIRequest;
using cinderly::api::CinderlyClient;
using cinderly::api::CinderlyError;
using cinderly::api::HTTPMethod;
using testsupport::runTask;

namespace {

// The header lines of a raw request head, without the request line, in the order sent.
QList<QByteArray> headerLines(const QByteArray &head)
{
    QList<QByteArray> lines = head.split('\n');
    QList<QByteArray> headers;
    // Starts at 1 to skip the request line. Trimming removes the carriage return left by splitting
    // at '\n', and the blank lines that end the head are dropped.
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const QByteArray line = lines.at(index).trimmed();
        if (!line.isEmpty())
            headers.append(line);
    }
    return headers;
}

QByteArray requestLine(const QByteArray &head)
{
    return head.left(head.indexOf("\r\n"));
}

// Needed beside headerOf, which gives an empty value both for a header sent empty and for one not
// sent.
bool hasHeader(const QByteArray &head, QByteArrayView name)
{
    const QList<QByteArray> lines = headerLines(head);
    return std::any_of(lines.begin(), lines.end(), [&](const QByteArray &line) {
        return line.left(line.indexOf(':')).compare(name, Qt::CaseInsensitive) == 0;
    });
}

QByteArray headerOf(const QByteArray &head, QByteArrayView name)
{
    for (const QByteArray &line : headerLines(head)) {
        // Only the first colon separates name from value, so "Host: h:80" gives "h:80".
        const qsizetype colon = line.indexOf(':');
        if (line.left(colon).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// Holds the servers, the token and the event recorder, but no client: each test builds clients
// with the settings it needs.
class ClientIntegrationTest : public ::testing::Test
{
protected:
    ClientIntegrationTest()
    {
        tessel.accounts().openSession(session, tessel.accounts().accountForAppleUser(u"dev.ada"_s, u"Ada"_s).accountID);
    }

    // Every call builds a new client with its own transport and token provider, so nothing held in
    // a transport carries over between calls. An empty base means the Cinderly double. For the
    // user agent, std::nullopt and an empty string are different requests: the first leaves the
    // choice open, the second asks for an empty header.
    CinderlyClient client(std::optional<QString> userAgent = std::nullopt, platform::Clock *clock = nullptr,
                          qint64 maxBytes = cinderly::api::URLSessionTransport::defaultMaxBytes, QUrl base = {})
    {
        cinderly::api::CinderlyConfiguration configuration = apitest::testConfiguration(base.isEmpty() ? service.baseURL() : base);
        configuration.userAgent = std::move(userAgent);
        return CinderlyClient(configuration, std::make_shared<cinderly::api::TokenAuthProvider>(session),
                              std::make_shared<cinderly::api::URLSessionTransport>(clock, maxBytes), events.sink());
    }

    // Needs at least one received request, since back() has no meaning on an empty history. Take a
    // copy if the head is to be compared after further requests.
    const QByteArray &lastHead() const { return service.receivedHeads().back(); }

    devservices::TesselDevService tessel;
    devservices::CinderlyDevService service{tessel};
    const QString session = tessel::TesselToken::random();
    apitest::RecordedEvents events;
};

TEST_F(ClientIntegrationTest, AnAuthorisedReadSendsExactlyTheClientsHeaders)
{
    // The temporary client lives to the end of the full expression, and so outlasts the exchange
    // that runTask waits for.
    const auto answer = runTask(client().send(APIRequest{u"getSession"_s, HTTPMethod::get, cinderly::api::encodeAPIPath({u"session"_s})}));
    EXPECT_EQ(answer.status, 200);
    ASSERT_TRUE(answer.requestID.has_value());
    const QByteArray head = lastHead();
    EXPECT_EQ(requestLine(head), QByteArray("GET /api/v1/session HTTP/1.1"));
    EXPECT_EQ(headerOf(head, "Authorization"), "Bearer " + session.toUtf8());
    EXPECT_EQ(headerOf(head, "Accept"), QByteArray("application/json"));
    EXPECT_EQ(headerOf(head, "X-Cinderly-Installation"), QByteArray("INSTALLATION-0123456789"));
    EXPECT_EQ(headerOf(head, "X-Tessel-Bundle-ID"), QByteArray("com.halvo.Cinderly"));
    EXPECT_EQ(headerOf(head, "X-Tessel-App-Version"), QByteArray("1.0"));
    EXPECT_EQ(headerOf(head, "X-Tessel-Build"), QByteArray("7"));
    EXPECT_EQ(headerOf(head, "X-Tessel-Channel"), QByteArray("direct"));
    EXPECT_EQ(headerOf(head, "X-Tessel-Platform"), QByteArray("macos"));
    // Besides the client's own, only what the network layer adds to every exchange, none of which
    // replaces a header of the client.
    QList<QByteArray> headerNames;
    for (const QByteArray &line : headerLines(head))
        headerNames.append(line.left(line.indexOf(':')).toLower());
    // Lowercase names in sorted order make the comparison independent of spelling and sending
    // order. Duplicates are kept, so a header sent twice would fail as well.
    std::sort(headerNames.begin(), headerNames.end());
    EXPECT_EQ(headerNames, (QList<QByteArray>{"accept", "accept-encoding", "accept-language", "authorization", "connection",
                                        "host", "user-agent", "x-cinderly-installation", "x-tessel-app-version",
                                        "x-tessel-build", "x-tessel-bundle-id", "x-tessel-channel", "x-tessel-platform"}));
    const QStringList names = events.names();
    // One exchange must report exactly one event.
    EXPECT_EQ(names, QStringList{u"api_response"_s});
}

TEST_F(ClientIntegrationTest, TheHealthCheckCarriesNoCredentialAndAnEmptyUserAgentIsSent)
{
    APIRequest health{u"getHealth"_s, HTTPMethod::get, u"/api/health"_s};
    // The provider still holds a token here; this flag alone keeps the Authorization header off
    // the request.
    health.requiresAuth = false;
    EXPECT_EQ(runTask(client(QString()).send(health)).value, QByteArray(R"({"ok":true})"));
    EXPECT_EQ(requestLine(lastHead()), QByteArray("GET /api/health HTTP/1.1"));
    EXPECT_FALSE(hasHeader(lastHead(), "Authorization"));
    EXPECT_TRUE(hasHeader(lastHead(), "User-Agent"));
    // Together with the check before it, this shows the header is present with no value, and that
    // the network layer did not put its own in place.
    EXPECT_EQ(headerOf(lastHead(), "User-Agent"), QByteArray());
}

TEST_F(ClientIntegrationTest, AWriteSendsItsBodyKeyAndContentType)
{
    APIRequest registration{u"registerDevice"_s, HTTPMethod::post, cinderly::api::encodeAPIPath({u"devices"_s})};
    registration.body = QByteArray(R"({"client":"macos","installationId":"INST-0123456789ABCDEF"})");
    // A fixed key, kept in the request object, so sending that object again repeats the same key
    // and body.
    registration.idempotencyKey = cinderly::api::IdempotencyKey::fromRawValue(u"key-00000001"_s);
    const auto first = runTask(client().send(registration));
    EXPECT_EQ(first.status, 201);
    EXPECT_EQ(requestLine(lastHead()), QByteArray("POST /api/v1/devices HTTP/1.1"));
    EXPECT_EQ(headerOf(lastHead(), "Content-Type"), QByteArray("application/json"));
    EXPECT_EQ(headerOf(lastHead(), "Idempotency-Key"), QByteArray("key-00000001"));
    EXPECT_EQ(headerOf(lastHead(), "Content-Length"), QByteArray::number(registration.body->size()));
    EXPECT_EQ(service.received().back().body, *registration.body);

    // A new client sends the same request. The replay is recognised by the service from the key,
    // and the client only passes on that mark.
    const auto replay = runTask(client().send(registration));
    EXPECT_TRUE(replay.replayed);
    EXPECT_FALSE(first.replayed);
}

TEST_F(ClientIntegrationTest, ADeletionWithABodyAndAMultipartUploadGoOutAsBuilt)
{
    APIRequest deletion{u"deleteDevice"_s, HTTPMethod::delete_, cinderly::api::encodeAPIPath({u"devices"_s, u"none"_s})};
    deletion.body = QByteArray(R"({"confirm":"DELETE"})");
    // The service refuses this request, so send throws, yet the request has been recorded by then.
    // Only its form on the way out matters here; the upload below is tested in the same way.
    EXPECT_THROW(runTask(client().send(deletion)), CinderlyError);
    EXPECT_EQ(requestLine(lastHead()), QByteArray("DELETE /api/v1/devices/none HTTP/1.1"));
    EXPECT_EQ(service.received().back().body, *deletion.body);

    const cinderly::api::MultipartBody form = cinderly::api::MultipartBody::photoParts("JPEG", "jpg", u"B0123"_s);
    // The space in "s 1" must arrive as %20 in the request line.
    APIRequest upload{u"uploadSmokePhoto"_s, HTTPMethod::post, cinderly::api::encodeAPIPath({u"smokes"_s, u"s 1"_s, u"photos"_s})};
    upload.body = form.encoded();
    // A content type set on the request wins over the application/json that a body gets otherwise.
    // It must come from the same form as the body, as both carry the boundary B0123.
    upload.headers[u"Content-Type"_s] = form.contentType();
    EXPECT_THROW(runTask(client().send(upload)), CinderlyError);
    EXPECT_EQ(requestLine(lastHead()), QByteArray("POST /api/v1/smokes/s%201/photos HTTP/1.1"));
    EXPECT_EQ(headerOf(lastHead(), "Content-Type"), QByteArray("multipart/form-data; boundary=B0123"));
    EXPECT_EQ(service.received().back().body, form.encoded());
}

TEST_F(ClientIntegrationTest, PathAndQueryEncodingsSurviveTheWayOut)
{
    // The second part is a single segment, so its slash, semicolon, question mark and hash are all
    // escaped instead of dividing the path. The é becomes its two UTF-8 bytes, %C3%A9.
    APIRequest listing{u"listThings"_s, HTTPMethod::get, cinderly::api::encodeAPIPath({u"things"_s, u"a/b;c?d#e é"_s})};
    // A parameter without a value is sent as its bare name, "flag", with no equals sign. Spaces
    // become %20 and not a plus, and the characters -._~ stay as they are.
    listing.query = {{u"q"_s, u"a b&c=d"_s}, {u"flag"_s, std::nullopt}, {u"keep"_s, u"-._~"_s}};
    EXPECT_THROW(runTask(client().send(listing)), CinderlyError);
    EXPECT_EQ(requestLine(lastHead()),
              QByteArray("GET /api/v1/things/a%2Fb%3Bc%3Fd%23e%20%C3%A9?q=a%20b%26c%3Dd&flag&keep=-._~ HTTP/1.1"));
}

TEST_F(ClientIntegrationTest, AConditionalReadGetsItsNotModified)
{
    const APIRequest listing{u"listDevices"_s, HTTPMethod::get, cinderly::api::encodeAPIPath({u"devices"_s})};
    const auto first = runTask(client().send(listing));
    ASSERT_TRUE(first.etag.has_value());
    APIRequest conditional = listing;
    conditional.headers[u"If-None-Match"_s] = *first.etag;
    // A 304 comes back as an ordinary answer with an empty value and is not thrown, unlike the 302
    // in the redirect test.
    const auto second = runTask(client().send(conditional));
    EXPECT_EQ(second.status, 304);
    EXPECT_TRUE(second.value.isEmpty());
}

TEST_F(ClientIntegrationTest, TheServicesRefusalArrivesWithItsCodeAndRetryDelay)
{
    service.failNext("GET", u"api/v1/me"_s, {.status = 429, .code = u"rate_limited"_s, .retryable = true, .retryAfterSeconds = 30});
    try {
        runTask(client().send(APIRequest{u"getMe"_s, HTTPMethod::get, cinderly::api::encodeAPIPath({u"me"_s})}));
        // Reached only if send returns normally; without it, a request that was wrongly accepted
        // would pass the test unnoticed.
        FAIL() << "not refused";
    } catch (const CinderlyError &error) {
        ASSERT_NE(error.apiError(), nullptr);
        EXPECT_EQ(error.apiError()->code, cinderly::api::ErrorCode::rateLimited);
        // The 30 seconds set on the double travel in the Retry-After header and arrive as a
        // duration.
        EXPECT_EQ(error.apiError()->retryAfter, 30s);
        EXPECT_TRUE(error.apiError()->requestID.value_or(QString()).startsWith(u"req-"_s));
    }
}

TEST_F(ClientIntegrationTest, NoRedirectIsFollowedAndNoCookieKept)
{
    // Two servers, so that a followed redirect would show up as a request to the second one,
    // carrying the credential away from the origin it was meant for.
    testsupport::LoopbackServer elsewhere;
    testsupport::LoopbackServer origin;
    origin.on("GET", u"/api/v1/moved"_s,
              testsupport::ScriptedResponse{302, {}, {{"Location", elsewhere.url(u"/api/v1/moved"_s).toEncoded()}}});
    origin.on("GET", u"/api/v1/cookie"_s, testsupport::ScriptedResponse{200, "{}", {{"Set-Cookie", "session=abc; Path=/"}}});
    // One named client serves all three sends. The cookie check depends on that: a new client
    // would have a new transport and could not show whether a cookie had been kept.
    const CinderlyClient originClient = client(std::nullopt, nullptr, cinderly::api::URLSessionTransport::defaultMaxBytes, origin.url());
    try {
        runTask(originClient.send(APIRequest{u"moved"_s, HTTPMethod::get, u"/api/v1/moved"_s}));
        FAIL() << "a redirect was followed";
    } catch (const CinderlyError &error) {
        EXPECT_EQ(error.code(), u"http_302"_s);
    }
    EXPECT_TRUE(elsewhere.requests().empty()) << "the credential went to another origin";

    runTask(originClient.send(APIRequest{u"cookie"_s, HTTPMethod::get, u"/api/v1/cookie"_s}));
    // The first answer sets the cookie; only this second request could send it back, and its
    // headers are the ones examined.
    runTask(originClient.send(APIRequest{u"cookie"_s, HTTPMethod::get, u"/api/v1/cookie"_s}));
    EXPECT_FALSE(origin.requests().back().hasHeader("Cookie"));
}

TEST_F(ClientIntegrationTest, AnExchangeEndsAtItsTimeoutAndAtItsByteLimit)
{
    // The transport measures its timeout on this clock, so the test passes 30 seconds without
    // waiting for them.
    platform::TestClock clock;
    // Longer than the client's timeout, so the answer cannot arrive before the exchange is given
    // up.
    service.failNext("GET", u"api/v1/me"_s, {.delay = 60s});
    std::exception_ptr failure;
    testsupport::TaskOwner owner;
    // A named client, because the launched coroutine refers to it and runs on across the waits
    // below; a temporary would be gone by then.
    const CinderlyClient timedClient = client(std::nullopt, &clock);
    const APIRequest getMe{u"getMe"_s, HTTPMethod::get, cinderly::api::encodeAPIPath({u"me"_s})};
    // Launched instead of passed to runTask, since the test has to move the clock while the
    // exchange is still open. The error is kept in failure and examined once the task has
    // finished.
    const auto handle = platform::launch(&owner, [&]() -> platform::Task<void> {
        try {
            co_await timedClient.send(getMe);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    // Time may move only after the request has reached the service, so that the exchange is under
    // way when the 30 seconds pass.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !service.received().empty(); }, 5000));
    clock.advance(30s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handle.isFinished(); }, 5000));
    try {
        std::rethrow_exception(failure);
    } catch (const CinderlyError &error) {
        ASSERT_NE(error.urlError(), nullptr);
        EXPECT_EQ(error.urlError()->code(), cinderly::api::URLError::timedOut);
    }
    EXPECT_EQ(events.names().back(), u"api_transport_failed"_s);

    try {
        // The delay was used up by the first exchange, so this one is answered at once. With a
        // limit of 16 bytes, the account's JSON is already too long and the exchange ends with an
        // error instead of a shortened body.
        runTask(client(std::nullopt, nullptr, 16).send(APIRequest{u"getMe"_s, HTTPMethod::get, cinderly::api::encodeAPIPath({u"me"_s})}));
        FAIL() << "a large answer was taken";
    } catch (const CinderlyError &error) {
        ASSERT_NE(error.urlError(), nullptr);
        EXPECT_EQ(error.urlError()->code(), cinderly::api::URLError::dataLengthExceedsMaximum);
    }
}

TEST_F(ClientIntegrationTest, PlainHTTPOffLoopbackIsRefused)
{
    try {
        // The host is a name outside loopback and the scheme is plain http. The error is
        // unsupportedURL, not a failed lookup or connection, so the refusal rests on the address
        // itself.
        runTask(client(std::nullopt, nullptr, cinderly::api::URLSessionTransport::defaultMaxBytes, QUrl(u"http://cinderly.test"_s))
                    .send(APIRequest{u"getMe"_s, HTTPMethod::get, cinderly::api::encodeAPIPath({u"me"_s})}));
        FAIL() << "sent";
    } catch (const CinderlyError &error) {
        ASSERT_NE(error.urlError(), nullptr);
        EXPECT_EQ(error.urlError()->code(), cinderly::api::URLError::unsupportedURL);
    }
}

} // namespace
