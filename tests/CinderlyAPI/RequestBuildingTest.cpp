/*
 * Checks how CinderlyClient turns an APIRequest, its configuration and an optional credential into
 * an HTTPRequest. Nothing is sent: the tests call urlRequest and defaultHeaders directly and
 * inspect the result or the CinderlyError thrown. The helpers clientAt and request supply a
 * minimal client and a plain GET, and each test varies the part it is about.
 */
#include "Support/ClientFixtures.h"

#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/AuthProviders.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using apitest::ScriptedTransport;
using cinderly::api::APIRequest;
using cinderly::api::AuthCredential;
using cinderly::api::CinderlyClient;
using cinderly::api::CinderlyError;
using cinderly::api::HTTPMethod;
using cinderly::api::HTTPRequest;

namespace {

// An absent user agent and an empty one are different settings, hence the optional. The provider
// and the transport only fill the constructor, as urlRequest takes its credential as an argument.
CinderlyClient clientAt(const QUrl &base, std::optional<QString> userAgent = std::nullopt)
{
    cinderly::api::CinderlyConfiguration configuration = apitest::testConfiguration(base);
    configuration.userAgent = std::move(userAgent);
    return CinderlyClient(configuration, std::make_shared<cinderly::api::NoAuthProvider>(),
                          std::make_shared<ScriptedTransport>(), {});
}

// The path is passed on as it is, so it must already be percent-encoded unless a test wants it
// refused.
APIRequest request(QString path)
{
    return APIRequest{u"op"_s, HTTPMethod::get, std::move(path)};
}

// Keeps the order and the spelling of the names, which a lookup through header() does not reveal
// because it ignores case.
QList<QByteArray> headerNames(const HTTPRequest &prepared)
{
    QList<QByteArray> names;
    for (const auto &[name, value] : prepared.headers)
        names.append(name);
    return names;
}

TEST(RequestBuilding, JoinsThePathToTheBaseURLsPath)
{
    // A trailing slash on the base does not double: /edge/ and /api/v1/me meet in one slash. An
    // encoded %2F is neither decoded nor encoded again, and a query on the base survives when the
    // request brings none of its own.
    const struct
    {
        QString base;
        QString path;
        QByteArray url;
    } cases[] = {
        {u"https://cinderly.test"_s, u"/api/v1/smokers"_s, "https://cinderly.test/api/v1/smokers"},
        {u"https://cinderly.test/"_s, u"/api/health"_s, "https://cinderly.test/api/health"},
        {u"https://cinderly.test/edge/"_s, u"/api/v1/cooks/a%2Fb"_s, "https://cinderly.test/edge/api/v1/cooks/a%2Fb"},
        {u"https://cinderly.test/edge?x=1"_s, u"/api/v1/me"_s, "https://cinderly.test/edge/api/v1/me?x=1"},
    };
    for (const auto &row : cases)
        EXPECT_EQ(clientAt(QUrl(row.base)).urlRequest(request(row.path), std::nullopt).url.toEncoded(), row.url)
            << row.base.toStdString();
}

TEST(RequestBuilding, EncodesQueryItemsInOrderWithOnlyUnreservedCharactersLiteral)
{
    APIRequest listing = request(u"/api/v1/cooks"_s);
    // The request's items replace the base's query, so base=1 disappears. An item without a value
    // becomes the bare name flag with no equals sign. The é turns into its two UTF-8 bytes, and
    // the plus is encoded because form decoding would read a literal one as a space.
    listing.query = {{u"q"_s, u"a b&c=d"_s}, {u"flag"_s, std::nullopt}, {u"keep"_s, u"-._~"_s}, {u"e"_s, u"é/+"_s}};
    EXPECT_EQ(clientAt(QUrl(u"https://cinderly.test/?base=1"_s)).urlRequest(listing, std::nullopt).url.query(QUrl::FullyEncoded),
              u"q=a%20b%26c%3Dd&flag&keep=-._~&e=%C3%A9%2F%2B"_s);
}

TEST(RequestBuilding, RefusesWhatCannotBeAURL)
{
    // The error is caught by hand so that its value can be compared, which EXPECT_THROW does not
    // do.
    try {
        clientAt(QUrl()).urlRequest(request(u"/api/v1/me"_s), std::nullopt);
        FAIL() << "built";
    } catch (const CinderlyError &error) {
        EXPECT_EQ(error, CinderlyError::invalidRequest(u"Bad base URL"_s));
    }
    try {
        // A raw space is not valid in an encoded path; the client refuses it instead of encoding
        // it on the caller's behalf.
        clientAt(QUrl(u"https://cinderly.test"_s)).urlRequest(request(u"/api/v1/a b"_s), std::nullopt);
        FAIL() << "built";
    } catch (const CinderlyError &error) {
        EXPECT_EQ(error, CinderlyError::invalidRequest(u"Bad path /api/v1/a b"_s));
    }
}

TEST(RequestBuilding, SetsHeadersInOrderAndLetsTheRequestsOwnReplaceThem)
{
    APIRequest upload{u"uploadSmokePhoto"_s, HTTPMethod::post, u"/api/v1/smokes/s/photos"_s};
    upload.body = QByteArray("--B--\r\n");
    upload.idempotencyKey = cinderly::api::IdempotencyKey::fromRawValue(u"key-0000001"_s);
    // Lower-case names show that replacement ignores case: accept takes over the first place,
    // where the default Accept would stand, and brings its own spelling.
    upload.headers = {{u"content-type"_s, u"multipart/form-data; boundary=B"_s}, {u"accept"_s, u"image/jpeg"_s}};
    const HTTPRequest prepared =
        clientAt(QUrl(u"https://cinderly.test"_s)).urlRequest(upload, AuthCredential::bearer(u"tok"_s));

    EXPECT_EQ(prepared.method, QByteArray("POST"));
    EXPECT_EQ(prepared.body, upload.body);
    EXPECT_EQ(prepared.timeout, std::chrono::seconds(30));
    // The whole list is compared, so a second Accept or Content-Type next to the request's own
    // would fail here.
    EXPECT_EQ(headerNames(prepared),
              (QList<QByteArray>{"accept", "X-Cinderly-Installation", "X-Tessel-App-Version", "X-Tessel-Build",
                                 "X-Tessel-Bundle-ID", "X-Tessel-Channel", "X-Tessel-Platform", "Authorization",
                                 "Idempotency-Key", "content-type"}));
    EXPECT_EQ(prepared.header("Content-Type"), QByteArray("multipart/form-data; boundary=B"));
    EXPECT_EQ(prepared.header("Accept"), QByteArray("image/jpeg"));
    EXPECT_EQ(prepared.header("Authorization"), QByteArray("Bearer tok"));
    EXPECT_EQ(prepared.header("Idempotency-Key"), QByteArray("key-0000001"));
    EXPECT_EQ(prepared.header("X-Cinderly-Installation"), QByteArray("INSTALLATION-0123456789"));
}

TEST(RequestBuilding, WithoutBodyOrCredentialThoseHeadersAreAbsent)
{
    const HTTPRequest prepared = clientAt(QUrl(u"https://cinderly.test"_s)).urlRequest(request(u"/api/health"_s), std::nullopt);
    // A header that does not apply is left out altogether, not sent with an empty value.
    EXPECT_FALSE(prepared.header("Content-Type").has_value());
    EXPECT_FALSE(prepared.header("Authorization").has_value());
    EXPECT_FALSE(prepared.header("User-Agent").has_value());
    EXPECT_FALSE(prepared.body.has_value());
}

TEST(RequestBuilding, UserAgentAndInstallationFollowTheConfiguration)
{
    // An empty user agent still yields the header with an empty value; only an unset one leaves it
    // out.
    EXPECT_EQ(clientAt(QUrl(u"https://cinderly.test"_s), QString()).defaultHeaders().at(u"User-Agent"_s), QString());
    // For the installation id, empty means no header at all. The rest of the configuration, such
    // as the base URL, carries over to the new client.
    const CinderlyClient anonymous = clientAt(QUrl(u"https://cinderly.test"_s)).withInstallationID(QString());
    EXPECT_FALSE(anonymous.defaultHeaders().contains(u"X-Cinderly-Installation"_s));
    EXPECT_EQ(anonymous.configuration().baseURL, QUrl(u"https://cinderly.test"_s));
    EXPECT_EQ(clientAt(QUrl(u"https://cinderly.test"_s)).withInstallationID(u"OTHER-0123456789"_s).defaultHeaders().at(
                  u"X-Cinderly-Installation"_s),
              u"OTHER-0123456789"_s);
}

TEST(RequestBuilding, RefusesAHeaderThatWouldAddHeadersOfItsOwn)
{
    APIRequest conditional = request(u"/api/v1/journal-presets"_s);
    // Written out as it stands, the line break would end this header and turn the rest into a
    // header named X-Injected, so building must fail instead.
    conditional.headers[u"If-None-Match"_s] = u"\"e1\"\r\nX-Injected: 1"_s;
    try {
        clientAt(QUrl(u"https://cinderly.test"_s)).urlRequest(conditional, std::nullopt);
        FAIL() << "built";
    } catch (const CinderlyError &error) {
        EXPECT_EQ(error.kind(), CinderlyError::Kind::invalidRequest);
    }
}

} // namespace
