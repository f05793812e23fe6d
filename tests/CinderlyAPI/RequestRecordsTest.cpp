/*
 * Checks the values a request is made of, without a client or a transport: encoded paths, method
 * names, idempotency keys and APIRequest itself. Paths, key hashes and JSON are compared as exact
 * text. A key can come from given text, from random bytes or from JSON, and the tests hold these
 * ways in to the one rule that isValid states. The last tests fix which differences make two
 * requests unequal.
 */
#include "Support/RowName.h"

#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/APIRequest.h"
#include "CinderlyAPI/Core/HTTPMethod.h"
#include "CinderlyAPI/Core/IdempotencyKey.h"

#include "CinderlyAPI/Core/CinderlyError.h"

#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using cinderly::api::APIRequest;
using cinderly::api::HTTPMethod;
using cinderly::api::IdempotencyKey;

namespace {

struct PathCase
{
    const char *name;
    // Raw text, not yet percent-encoded.
    QStringList segments;
    QString path;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name on failure
// instead of a dump of its bytes.
void PrintTo(const PathCase &row, std::ostream *out)
{
    *out << row.name;
}

class APIPathTest : public ::testing::TestWithParam<PathCase>
{
};

TEST_P(APIPathTest, EncodesEachSegmentAsExactlyOne)
{
    EXPECT_EQ(cinderly::api::encodeAPIPath(GetParam().segments), GetParam().path);
}

// Characters that would end a segment or the path (slash, question mark, hash) are encoded, and so
// are the semicolon and the percent sign itself: "a b%" becomes a%20b%25. An empty list leaves
// just the prefix with its trailing slash. Dots stay as long as the segment is not exactly one or
// two of them.
INSTANTIATE_TEST_SUITE_P(
    Paths, APIPathTest,
    ::testing::Values(
        PathCase{"none", {}, u"/api/v1/"_s},
        PathCase{"plain", {u"smokers"_s, u"s-1"_s, u"live"_s}, u"/api/v1/smokers/s-1/live"_s},
        PathCase{"slash", {u"cooks"_s, u"a/b"_s}, u"/api/v1/cooks/a%2Fb"_s},
        PathCase{"delimiters", {u";?#"_s}, u"/api/v1/%3B%3F%23"_s},
        PathCase{"space and percent", {u"a b%"_s}, u"/api/v1/a%20b%25"_s},
        PathCase{"path characters stay", {u"-._~!$&'()*+,=:@"_s}, u"/api/v1/-._~!$&'()*+,=:@"_s},
        PathCase{"non-ASCII as UTF-8", {u"é"_s}, u"/api/v1/%C3%A9"_s},
        PathCase{"dots inside a segment", {u"..."_s, u"a..b"_s}, u"/api/v1/.../a..b"_s}),
    [](const auto &info) { return apitest::rowName(info.param.name); });

TEST(APIPath, RefusesSegmentsThatNameAnotherResource)
{
    // An empty segment would leave a double slash, and dot segments are removed when a URL is
    // normalised: smokes/../photos would name photos.
    for (const QString &segment : {QString(), u"."_s, u".."_s}) {
        try {
            cinderly::api::encodeAPIPath({u"smokes"_s, segment, u"photos"_s});
            // ADD_FAILURE does not leave the test, so the remaining segments are still tried.
            ADD_FAILURE() << "accepted '" << segment.toStdString() << "'";
        } catch (const cinderly::api::CinderlyError &error) {
            EXPECT_EQ(error.kind(), cinderly::api::CinderlyError::Kind::invalidRequest);
        }
    }
}

TEST(HTTPMethod, MatchesMethodNamesExactly)
{
    EXPECT_EQ(cinderly::api::httpMethod(u"DELETE"), HTTPMethod::delete_);
    EXPECT_EQ(cinderly::api::rawValue(HTTPMethod::patch), u"PATCH"_s);
    // Case counts: the lower-case name is unknown and gives no value.
    EXPECT_FALSE(cinderly::api::httpMethod(u"get").has_value());
}

TEST(IdempotencyKey, ValidityFollowsLengthAndCharacterSet)
{
    // Valid means 8 to 128 characters, both ends included, from ASCII letters, digits, hyphen and
    // underscore. The é row shows that being a letter is not enough.
    const struct
    {
        QString text;
        bool valid;
    } cases[] = {
        {u"abcdefg"_s, false},                 // 7
        {u"abcdefgh"_s, true},                 // 8
        {QString(128, u'a'), true},
        {QString(129, u'a'), false},
        {u"abcd_EFG-1234"_s, true},
        {u"abcd efgh"_s, false},
        {u"abcd+efgh"_s, false},
        {u"abcd=efgh"_s, false},
        {u"abcd.efgh"_s, false},
        {u"abcdéfgh"_s, false},
    };
    for (const auto &[text, valid] : cases) {
        EXPECT_EQ(IdempotencyKey::isValid(text), valid) << text.toStdString();
        EXPECT_EQ(IdempotencyKey::fromRawValue(text).has_value(), valid) << text.toStdString();
    }
}

TEST(IdempotencyKey, RandomKeysAreValidUnpaddedBase64URL)
{
    const IdempotencyKey first = IdempotencyKey::makeRandom();
    // The default constructor also makes a random key, not an empty one.
    const IdempotencyKey second;
    for (const IdempotencyKey &key : {first, second}) {
        // Sixteen bytes are 128 bits; at 6 bits per character that takes 22 characters once the
        // padding is dropped.
        EXPECT_EQ(key.rawValue().size(), 22);
        EXPECT_TRUE(IdempotencyKey::isValid(key.rawValue()));
        EXPECT_FALSE(key.rawValue().contains(u'+') || key.rawValue().contains(u'/') || key.rawValue().contains(u'='));
    }
    EXPECT_NE(first, second);
}

TEST(IdempotencyKey, CodesAsOneStringAndRefusesAnInvalidOne)
{
    const IdempotencyKey key = *IdempotencyKey::fromRawValue(u"key-0000001"_s);
    EXPECT_EQ(platform::json::encode(key, platform::json::Form::Cinderly), QByteArray("\"key-0000001\""));
    EXPECT_EQ(platform::json::decode<IdempotencyKey>("\"key-0000001\""), key);
    try {
        // Five characters are below the minimum of 8. Decoding applies the same rule as
        // fromRawValue and reports the failure as the decoder's own error type.
        platform::json::decode<IdempotencyKey>("\"short\"");
        FAIL() << "an invalid key decoded";
    } catch (const platform::json::DecodeError &error) {
        EXPECT_EQ(error.kind(), platform::json::DecodeError::Kind::DataCorrupted);
        EXPECT_EQ(error.description(), u"Not a valid idempotency key."_s);
    }
}

// Eight bytes make 16 hex digits. A log can thus show that two requests used the same key without
// holding the key. The text used is the shortest valid length, so the optional can be
// dereferenced.
TEST(IdempotencyKey, LogHashIsTheFirstEightBytesOfTheDigest)
{
    // SHA-256 of "abcdefgh" begins 9c56cc51b374c3ba.
    EXPECT_EQ(IdempotencyKey::fromRawValue(u"abcdefgh"_s)->logHash(), u"9c56cc51b374c3ba"_s);
}

TEST(APIRequest, EqualityTellsQueryOrderButNotHeaderOrder)
{
    APIRequest request{u"listCooks"_s, HTTPMethod::get, u"/api/v1/cooks"_s};
    request.query = {{u"a"_s, u"1"_s}, {u"b"_s, std::nullopt}};
    APIRequest reordered = request;
    reordered.query = {{u"b"_s, std::nullopt}, {u"a"_s, u"1"_s}};
    // Query items form a sequence that appears in the URL in this order, so swapping them makes
    // another request.
    EXPECT_NE(request, reordered);

    APIRequest first = request;
    first.headers[u"If-None-Match"_s] = u"e1"_s;
    first.headers[u"Accept"_s] = u"image/jpeg"_s;
    APIRequest second = request;
    second.headers[u"Accept"_s] = u"image/jpeg"_s;
    second.headers[u"If-None-Match"_s] = u"e1"_s;
    EXPECT_EQ(first, second);
    // Equal values must have equal hashes, or Qt's hash containers would miss them.
    EXPECT_EQ(qHash(first), qHash(second));

    APIRequest emptyBody = request;
    // An empty body is still a body: the optional holds a value and so differs from none.
    emptyBody.body = QByteArray();
    EXPECT_NE(request, emptyBody);
}

TEST(APIRequest, JSONBodyIsTheServiceForm)
{
    const APIRequest request = APIRequest{u"createThing"_s, HTTPMethod::post, u"/api/v1/things"_s}.withJSONBody(
        std::map<QString, QString>{{u"zeta"_s, u"a/b"_s}, {u"alpha"_s, u"1"_s}});
    // The slash stays plain instead of being escaped as \/, and alpha comes first although it was
    // given last.
    EXPECT_EQ(request.body, QByteArray(R"({"alpha":"1","zeta":"a/b"})"));
}

} // namespace
