/*
 * Checks how the client turns a path, a query, a token and extra headers into a URL and a request,
 * by comparing its results with literal expectations. The cases go from the finished URL to the
 * time limit and then to the headers, where the client's own values compete with those a caller
 * passes in. The last two tests leave the client aside and cover path segment encoding and the
 * case folding of response headers.
 */
#include "ClientTestSupport.h"

#include "TesselCore/PathSegment.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using tessel::QueryItem;
using tessel::TesselClient;
using tessel::TesselRequest;

namespace {

// Each call builds a new client on its own scripted transport, so no case sees state left by
// another. Callers pass an identity when they need to change part of it, such as the channel.
TesselClient client(tessel::ClientIdentity identity = transporttest::testIdentity())
{
    return TesselClient(transporttest::testConfiguration(QUrl(u"https://tessel.test"_s)), std::move(identity),
                        std::make_shared<transporttest::ScriptedTransport>(), [] { return true; });
}

TEST(EndpointURL, PutsTheProjectAndVersionBeforeThePathAndEncodesTheQuery)
{
    struct Row
    {
        const char *name;
        QString path;
        tessel::QueryItems query;
        QByteArray expected;
    };
    // The path arrives already encoded: a slash in it separates segments, and the %2F that
    // encodedPathSegment wrote must stay %2F and not become %252F. Query names and values arrive
    // raw. A plus becomes %2B, since form decoding reads a bare plus as a blank, and an item
    // without a value is written as a bare name, flag and not flag=.
    const Row rows[] = {
        {"health", u"health"_s, {}, "https://tessel.test/cinderly/v1/health"},
        {"segments stay segments", u"devices/check-in"_s, {}, "https://tessel.test/cinderly/v1/devices/check-in"},
        {"trailing slash kept", u"apps/"_s, {}, "https://tessel.test/cinderly/v1/apps/"},
        {"empty query adds no question mark", u"apps"_s, {}, "https://tessel.test/cinderly/v1/apps"},
        {"plus and blank", u"spaces"_s, {{u"q"_s, u"a+b c"_s}}, "https://tessel.test/cinderly/v1/spaces?q=a%2Bb%20c"},
        {"plus in a name", u"spaces"_s, {{u"x+y"_s, u"1"_s}}, "https://tessel.test/cinderly/v1/spaces?x%2By=1"},
        {"bare name and order", u"spaces"_s, {{u"device"_s, u"d1"_s}, {u"flag"_s, std::nullopt}, {u"after"_s, u"0"_s}},
         "https://tessel.test/cinderly/v1/spaces?device=d1&flag&after=0"},
        {"delimiters inside values", u"spaces"_s, {{u"q"_s, u"a&b=c#d%"_s}}, "https://tessel.test/cinderly/v1/spaces?q=a%26b%3Dc%23d%25"},
        {"non-ASCII", u"spaces"_s, {{u"name"_s, u"K\u00e4se"_s}}, "https://tessel.test/cinderly/v1/spaces?name=K%C3%A4se"},
        {"encoded segment not encoded twice", u"apps/"_s + tessel::encodedPathSegment(u"a/b c"_s) + u"/clicks"_s, {},
         "https://tessel.test/cinderly/v1/apps/a%2Fb%20c/clicks"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(client().endpointURL(row.path, row.query).toEncoded(), row.expected);
    }
}

TEST(MakeRequest, ChoosesTheTimeLimitByThePathAlone)
{
    struct Row
    {
        const char *name;
        QString path;
        TesselClient::Timeout given;
        std::chrono::milliseconds expected;
    };
    // The 3 s limit belongs to the exact text devices/check-in; a trailing slash or another letter
    // case falls back to 12 s. A limit given by the caller comes first even on that path.
    const Row rows[] = {
        {"check-in", u"devices/check-in"_s, std::nullopt, 3s},
        {"check-in with a trailing slash", u"devices/check-in/"_s, std::nullopt, 12s},
        {"check-in in another case", u"devices/Check-In"_s, std::nullopt, 12s},
        {"any other path", u"account"_s, std::nullopt, 12s},
        {"a given limit wins", u"devices/check-in"_s, 2500ms, 2500ms},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(client().makeRequest(row.path, {}, "GET", std::nullopt, {}, row.given).timeout, row.expected);
    }
}

TEST(MakeRequest, SetsAcceptIdentityAndCredentialInOrder)
{
    const TesselRequest request = client().makeRequest(u"account"_s, {{u"a"_s, u"1"_s}}, "GET", u"tok"_s);

    // Comparing whole lists fixes order and number too, so a header added, dropped or moved in
    // makeRequest fails here.
    const QList<TesselRequest::Header> expected{{"Accept", "application/json"},
                                                {"X-Tessel-Bundle-ID", "com.halvo.Cinderly"},
                                                {"X-Tessel-App-Version", "1.0"},
                                                {"X-Tessel-Build", "7"},
                                                {"X-Tessel-Channel", "direct"},
                                                {"X-Tessel-Platform", "macos"},
                                                {"Authorization", "Bearer tok"}};
    EXPECT_EQ(request.headers, expected);
    EXPECT_EQ(request.method, "GET");
    EXPECT_FALSE(request.body);
}

TEST(MakeRequest, LeavesOutWhatIsNotGiven)
{
    tessel::ClientIdentity identity = transporttest::testIdentity();
    // An unspecified channel drops its header instead of sending it empty.
    identity.channel = tessel::DistributionChannel::unspecified();

    const TesselRequest anonymous = client(identity).makeRequest(u"health"_s, {}, "GET", std::nullopt);
    EXPECT_FALSE(anonymous.hasHeader("X-Tessel-Channel"));
    EXPECT_EQ(anonymous.header("X-Tessel-Platform"), "macos");
    EXPECT_FALSE(anonymous.hasHeader("Authorization"));

    // An empty token still counts as given, so the header is written with nothing after the blank.
    // std::nullopt leaves the header out.
    const TesselRequest emptyToken = client().makeRequest(u"account"_s, {}, "GET", u""_s);
    EXPECT_EQ(emptyToken.header("Authorization"), "Bearer ");
}

TEST(MakeRequest, ExtraHeadersNeverReplaceAcceptIdentityOrCredential)
{
    tessel::ClientIdentity identity = transporttest::testIdentity();
    identity.channel = tessel::DistributionChannel::unspecified();
    // The first four names differ from the client's spelling in letter case alone, so they would
    // slip through if names were compared exactly. The last two are not reserved and have to
    // arrive unchanged.
    const TesselClient::Headers extra{{u"AUTHORIZATION"_s, u"Bearer stolen"_s},
                                      {u"accept"_s, u"text/html"_s},
                                      {u"x-tessel-channel"_s, u"app-store"_s},
                                      {u"X-Tessel-Bundle-Id"_s, u"com.other"_s},
                                      {u"X-Tessel-Guest"_s, u"guest-1"_s},
                                      {u"Content-Type"_s, u"text/plain"_s}};

    // No token and no channel: the extra headers still may not supply them.
    const TesselRequest request = client(identity).makeRequest(u"support"_s, {}, "GET", std::nullopt, extra);

    EXPECT_FALSE(request.hasHeader("Authorization"));
    EXPECT_FALSE(request.hasHeader("X-Tessel-Channel"));
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_EQ(request.header("X-Tessel-Bundle-ID"), "com.halvo.Cinderly");
    EXPECT_EQ(request.header("X-Tessel-Guest"), "guest-1");
    EXPECT_EQ(request.header("Content-Type"), "text/plain");

    // A caller may set Content-Type, but attachJSON, run on the finished request, replaces
    // text/plain with application/json.
    TesselRequest withBody = client().makeRequest(u"support"_s, {}, "POST", std::nullopt, extra);
    TesselClient::attachJSON(withBody, "{}");
    EXPECT_EQ(withBody.header("content-type"), "application/json");
}

TEST(PathSegment, EncodesOneSegmentAndRefusesNamesOfOtherPaths)
{
    EXPECT_EQ(tessel::encodedPathSegment(u"abc-123_x.y~z"_s), u"abc-123_x.y~z"_s);
    EXPECT_EQ(tessel::encodedPathSegment(u"a/b?c#d%e"_s), u"a%2Fb%3Fc%23d%25e"_s);
    EXPECT_EQ(tessel::encodedPathSegment(u"..."_s), u"..."_s);
    // None of these can stand as one segment: an empty one leaves nothing between the slashes, one
    // or two dots are resolved as path steps, and a lone surrogate such as 0xD800 has no UTF-8
    // form to escape. Three dots, above, are an ordinary name.
    for (const QString &refused : {u""_s, u"."_s, u".."_s, QString(QChar(0xD800))}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_THROW(tessel::encodedPathSegment(refused), tessel::PathSegmentError);
    }
}

TEST(TransportResponse, LowerCasesHeaderNamesFirstPairWinning)
{
    // ETag and etag fold into one key, and the pair that came first keeps its value.
    const tessel::TransportResponse response(304, {{u"ETag"_s, u"\"a\""_s}, {u"etag"_s, u"\"b\""_s}, {u"X-Space-Blob-Revision"_s, u"12"_s}}, {});

    EXPECT_EQ(response.headers.keys(), (QList<QString>{u"etag"_s, u"x-space-blob-revision"_s}));
    EXPECT_EQ(response.header(u"ETAG"_s), u"\"a\""_s);
    EXPECT_EQ(response.header(u"x-space-blob-revision"_s), u"12"_s);
    EXPECT_EQ(response.header(u"Location"_s), std::nullopt);
    EXPECT_TRUE(tessel::lowercasedHeaderPairs({}).isEmpty());
}

} // namespace
