/*
 * Checks the three sources of a signing key table: the keys built in for a base URL, a published
 * list that has been decoded, and a fetch through the client. The first two need no transport; the
 * fetch runs against a scripted one, so that its request and its failures can be examined.
 */
#include "TesselTransport/TesselSigningKeys.h"
#include "TesselTransport/TesselSigningKeyConfiguration.h"

#include "TesselCore/TesselConfiguration.h"

#include "Platform/Json/Json.h"

#include "ClientTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using tessel::TesselConfiguration;
using tessel::TesselSigningKeys;

// The table is chosen by comparing the complete URL, so a mere trailing slash on the production
// URL yields no keys, just as an unknown server does.
TEST(TesselSigningKeys, builtInTableFollowsTheWholeBaseURL)
{
    const TesselSigningKeys production = TesselSigningKeys::builtIn(TesselConfiguration::productionBaseURL());
    EXPECT_EQ(production.keys.keys(), QList<QString>{tessel::TesselSigningKeyConfiguration::productionKeyID()});
    const TesselSigningKeys staging = TesselSigningKeys::builtIn(TesselConfiguration::stagingBaseURL());
    EXPECT_EQ(staging.keys.keys(), QList<QString>{tessel::TesselSigningKeyConfiguration::stagingKeyID()});

    QUrl withSlash = TesselConfiguration::productionBaseURL();
    withSlash.setPath(u"/"_s);
    EXPECT_TRUE(TesselSigningKeys::builtIn(withSlash).keys.isEmpty());
    EXPECT_TRUE(TesselSigningKeys::builtIn(QUrl(u"http://127.0.0.1:8080"_s)).keys.isEmpty());
}

// An entry whose key can't be decoded is skipped without claiming its id. So the first "a" drops
// out, the second gives the bytes 00 01, and the third comes too late. Unknown fields are ignored,
// and both the URL-safe alphabet and missing padding are accepted.
TEST(TesselSigningKeys, publishedListKeepsTheFirstDecodableEntryOfEachKeyID)
{
    const auto published = platform::json::decode<TesselSigningKeys::Published>(
        R"({"keys":[{"kid":"a","publicKey":"not base64!","note":1},{"kid":"a","publicKey":"AAE"},)"
        R"({"kid":"b","publicKey":"_w=="},{"kid":"a","publicKey":"AAI"}]})");
    const TesselSigningKeys table = TesselSigningKeys::fromPublished(published);
    // The explicit length is needed because the key begins with a zero byte, which would end a C
    // string.
    EXPECT_EQ(table.keys, (QMap<QString, QByteArray>{{u"a"_s, QByteArray("\x00\x01", 2)}, {u"b"_s, "\xff"}}));

    EXPECT_TRUE(TesselSigningKeys::fromPublished(platform::json::decode<TesselSigningKeys::Published>(R"({"keys":[]})"))
                    .keys.isEmpty());
    // A missing key field, unlike an undecodable one, fails the whole list.
    EXPECT_THROW(platform::json::decode<TesselSigningKeys::Published>(R"({"keys":[{"kid":"a"}]})"),
                 platform::json::DecodeError);
}

// The fetch sends no Authorization header, and failures reach the caller as TesselError instead of
// an empty table.
TEST(TesselSigningKeys, fetchAsksWithoutCredentialAndPassesFailuresOn)
{
    auto transport = std::make_shared<transporttest::ScriptedTransport>();
    const tessel::TesselClient client = transporttest::scriptedClient(transport);

    transport->answer(200, R"({"keys":[{"kid":"k1","publicKey":"AAE"}]})");
    const TesselSigningKeys fetched = transporttest::runTask(tessel::fetchSigningKeys(client));
    EXPECT_EQ(fetched.keys, (QMap<QString, QByteArray>{{u"k1"_s, QByteArray("\x00\x01", 2)}}));
    const tessel::TesselRequest &request = transport->sent().front().request;
    EXPECT_EQ(request.effectiveMethod(), "GET");
    EXPECT_EQ(request.url.toString(QUrl::FullyEncoded), u"https://tessel.test/cinderly/v1/remote/keys"_s);
    EXPECT_FALSE(request.hasHeader("Authorization"));
    EXPECT_EQ(request.timeout, 12s);

    // The 503 row has a well-formed body to show that the status is judged first.
    const struct {
        const char *name;
        int status;
        QByteArray body;
        tessel::TesselError expected;
    } failures[] = {
        {"refused", 503, R"({"keys":[]})", tessel::TesselError::status(503)},
        {"entry without a key", 200, R"({"keys":[{"kid":"k1"}]})", tessel::TesselError::invalidResponse()},
        {"no JSON", 200, "", tessel::TesselError::invalidResponse()},
    };
    for (const auto &f : failures) {
        transport->answer(f.status, f.body);
        EXPECT_TRUE(transporttest::isTesselError(
            transporttest::failureOf([&] { transporttest::runTask(tessel::fetchSigningKeys(client)); }), f.expected))
            << f.name;
    }
}
