/*
 * Decodes the JSON records of the space service from literal text and compares whole values, with
 * the edge cases of number ranges, missing or null members and base64 alphabets. A smaller part
 * goes the other way and writes public keys as JSON. The last test fixes what makes two refusals
 * or two store errors equal.
 */
#include "TesselTransport/SharedSpaces.h"
#include "TesselTransport/SpaceJoinRequest.h"
#include "TesselTransport/SpacePut.h"
#include "TesselTransport/SpaceRefusal.h"
#include "TesselTransport/SpaceState.h"
#include "TesselTransport/SpaceStoreError.h"

#include "Platform/Json/Json.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
namespace json = platform::json;
using namespace tessel;

namespace {

// The member named extra has no counterpart in SpaceState; decoding passes over it, so an answer
// may gain members without breaking the reader.
const QByteArray stateJson = R"({"spaceID":"s1","deviceListVersion":4,"keyGeneration":2,"blobRevision":9,"role":"admin",)"
                             R"("realmID":"r1","joinRequests":1,"goneDevices":["d0"],"maxBlobBytes":1024,"extra":true})";

// Adds a member in front of the closing brace. The object must end in that brace and already hold
// a member, or the added comma would make the JSON invalid.
QByteArray withMember(const QByteArray &object, const QByteArray &member)
{
    return object.chopped(1) + ',' + member + '}';
}

} // namespace

TEST(SpaceRecords, stateDecodesUnsignedVersionsExactly)
{
    const SpaceState full = json::decode<SpaceState>(stateJson);
    EXPECT_EQ(full, (SpaceState{u"s1"_s, 4, 2, 9, u"admin"_s, u"r1"_s, 1, {u"d0"_s}, 1024}));

    // Left without its closing brace, so a row can close it at once or add maxBlobBytes first.
    const QByteArray withoutOptional = R"({"spaceID":"s","deviceListVersion":0,"keyGeneration":0,"blobRevision":0,)"
                                       R"("role":"member","realmID":"r","joinRequests":0,"goneDevices":[])";
    // Versions are unsigned 64-bit. 18446744073709551615 is 2^64 - 1 and must arrive exactly,
    // which a detour through double would spoil, as that is exact for whole numbers up to 2^53.
    // One more, a minus sign or a fraction is an error and is neither clamped nor rounded.
    // joinRequests is signed and takes -3. maxBlobBytes may be missing or null, while a missing
    // goneDevices or a null role is refused.
    const struct {
        const char *name;
        QByteArray json;
        std::optional<SpaceState> expected; // none: does not decode
    } cases[] = {
        {"no maximum", withoutOptional + '}', SpaceState{u"s"_s, 0, 0, 0, u"member"_s, u"r"_s, 0, {}, {}}},
        {"null maximum", withoutOptional + R"(,"maxBlobBytes":null})",
         SpaceState{u"s"_s, 0, 0, 0, u"member"_s, u"r"_s, 0, {}, {}}},
        {"largest version", R"({"spaceID":"s","deviceListVersion":18446744073709551615,"keyGeneration":0,)"
                            R"("blobRevision":0,"role":"member","realmID":"r","joinRequests":-3,"goneDevices":[]})",
         SpaceState{u"s"_s, UINT64_MAX, 0, 0, u"member"_s, u"r"_s, -3, {}, {}}},
        {"version past the largest", R"({"spaceID":"s","deviceListVersion":18446744073709551616,"keyGeneration":0,)"
                                     R"("blobRevision":0,"role":"member","realmID":"r","joinRequests":0,"goneDevices":[]})",
         std::nullopt},
        {"negative version", R"({"spaceID":"s","deviceListVersion":-1,"keyGeneration":0,"blobRevision":0,)"
                             R"("role":"member","realmID":"r","joinRequests":0,"goneDevices":[]})",
         std::nullopt},
        {"fractional version", R"({"spaceID":"s","deviceListVersion":1.5,"keyGeneration":0,"blobRevision":0,)"
                               R"("role":"member","realmID":"r","joinRequests":0,"goneDevices":[]})",
         std::nullopt},
        {"no gone devices", R"({"spaceID":"s","deviceListVersion":0,"keyGeneration":0,"blobRevision":0,)"
                            R"("role":"member","realmID":"r","joinRequests":0})",
         std::nullopt},
        {"null role", R"({"spaceID":"s","deviceListVersion":0,"keyGeneration":0,"blobRevision":0,)"
                      R"("role":null,"realmID":"r","joinRequests":0,"goneDevices":[]})",
         std::nullopt},
    };
    for (const auto &c : cases) {
        if (c.expected)
            EXPECT_EQ(json::decode<SpaceState>(c.json), *c.expected) << c.name;
        else
            EXPECT_THROW(json::decode<SpaceState>(c.json), json::DecodeError) << c.name;
    }
}

TEST(SpaceRecords, sharedSpacesAndWriteAnswersDecode)
{
    const SharedSpaces spaces = json::decode<SharedSpaces>(
        "{\"member\":[" + stateJson + R"(],"available":[{"spaceID":"s2","deviceListVersion":1,"keyGeneration":1,"blobRevision":0}]})");
    ASSERT_EQ(spaces.member.size(), 1);
    // An available space carries its id and three versions, without the role and realm that a
    // member's state has.
    EXPECT_EQ(spaces.available, (QList<SharedSpaces::Available>{{u"s2"_s, 1, 1, 0}}));

    // A stale answer may name any of its versions or none, so an empty object decodes too.
    EXPECT_EQ(json::decode<SpaceStale>("{}"), SpaceStale{});
    EXPECT_EQ(json::decode<SpaceStale>(R"({"blobRevision":5})"), (SpaceStale{std::nullopt, 5, std::nullopt}));
    EXPECT_EQ(json::decode<SpaceListAccepted>(R"({"deviceListVersion":5,"keyGeneration":2,"realmID":"r"})"),
              (SpaceListAccepted{5, 2, u"r"_s}));
}

TEST(SpaceRecords, joinRequestDecodesOptionalPartsAndStandardBase64Only)
{
    // AAE= stands for the bytes 00 01 and /w== for the byte ff. The second contains a slash, one
    // of the two characters in which standard and URL-safe base64 differ.
    const QByteArray request = R"({"deviceID":"d1","accountID":"a1","sameAccount":true,)"
                               R"("publicKeys":{"signing":"AAE=","agreement":"/w=="},"name":"Kitchen","model":"Mac14,2",)"
                               R"("proof":{"kind":"account"},"createdAt":1000,"expiresAt":2000})";
    // A null statement reads as no statement, not as an error.
    const SpaceJoinRequest decoded = json::decode<SpaceJoinRequest>(withMember(request, R"("statement":null)"));
    EXPECT_EQ(decoded.statement, std::nullopt);
    EXPECT_EQ(decoded.proof, (SpaceJoinRequest::Proof{u"account"_s, std::nullopt, std::nullopt}));
    EXPECT_EQ(decoded.publicKeys.signing, QByteArray("\x00\x01", 2));
    EXPECT_EQ(decoded.publicKeys.agreement, QByteArray("\xff"));

    const SpaceJoinRequest withStatement =
        json::decode<SpaceJoinRequest>(withMember(request, R"("statement":{"kid":"k","payload":"p","signature":"s"})"));
    EXPECT_EQ(withStatement.statement, (SpaceJoinRequest::Statement{u"k"_s, u"p"_s, u"s"_s}));

    QByteArray urlAlphabet = request;
    // The same byte in the URL-safe alphabet. The keys accept standard base64 alone, although the
    // statement's own parts use base64url.
    urlAlphabet.replace("\"/w==\"", "\"_w==\"");
    EXPECT_THROW(json::decode<SpaceJoinRequest>(urlAlphabet), json::DecodeError);

    // null as the whole document means that there is no lookup result, which differs from a result
    // whose sealed bytes are missing, as in the next case.
    EXPECT_EQ(json::decode<std::optional<SpaceJoinCodeLookup>>("null"), std::nullopt);
    EXPECT_EQ(json::decode<std::optional<SpaceJoinCodeLookup>>(R"({"spaceID":"s","expiresAt":1500})"),
              (SpaceJoinCodeLookup{u"s"_s, std::nullopt, 1500}));
}

TEST(SpaceRecords, publicKeysWriteBothMembersAsPaddedBase64)
{
    // The bytes fb ff split into the six-bit values 62, 63 and 60, giving +, / and 8 with one = as
    // padding. The encoder writes the slash as \/, and an empty key becomes an empty string
    // instead of being left out.
    const SpaceJoinRequest::PublicKeys keys{QByteArray("\xfb\xff"), QByteArray()};
    EXPECT_EQ(json::encode(keys, json::Form::Tessel), R"({"signing":"+\/8=","agreement":""})");
}

TEST(SpaceRecords, refusalsAndStoreErrorsCompareByTextAndStatus)
{
    EXPECT_EQ(SpaceRefusal::stale, SpaceRefusal{u"SPACE_STALE"_s});
    // Equal refusals must hash alike, or a hash container would miss them.
    EXPECT_EQ(qHash(SpaceRefusal::stale), qHash(SpaceRefusal{u"SPACE_STALE"_s}));
    EXPECT_NE(SpaceRefusal::stale, SpaceRefusal{u"space_stale"_s});
    // A code without a constant of its own keeps its text, so it can still be reported.
    EXPECT_EQ(SpaceRefusal{u"SPACE_SOMETHING_NEW"_s}.rawValue, u"SPACE_SOMETHING_NEW"_s);

    EXPECT_EQ(SpaceStoreError::refused(SpaceRefusal::stale, 409), SpaceStoreError::refused(SpaceRefusal::stale, 409));
    // The HTTP status is part of the error's identity: the same refusal with 409 and with 412
    // makes two different errors.
    EXPECT_FALSE(SpaceStoreError::refused(SpaceRefusal::stale, 409) == SpaceStoreError::refused(SpaceRefusal::stale, 412));
}
