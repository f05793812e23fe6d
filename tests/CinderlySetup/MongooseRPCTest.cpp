/*
 * Pins how requests to a grill are built and how its replies are read, with no radio or service
 * involved. Identifiers, length prefixes and chunks are checked first, then the request JSON that
 * such a prefix announces and such chunks carry. On the way back, lengths and pieces run through
 * an assembler, the finished bytes through the reply decoder, and the decoded result through the
 * readers that pick out firmware, time and Wi-Fi state. Most expectations are exact bytes or whole
 * values, so a change in member order, escaping or error text fails here.
 */
#include "CinderlySetup/MongooseFrame.h"
#include "CinderlySetup/MongooseGATT.h"
#include "CinderlySetup/MongooseReply.h"
#include "CinderlySetup/ReplyAssembler.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using cinderly::models::JSONValue;
using cinderly::setup::GrillInfo;
using cinderly::setup::MongooseReply;
using cinderly::setup::NonceWrite;
using cinderly::setup::ReadOnlyRPC;
using cinderly::setup::ReplyAssembler;
namespace MongooseGATT = cinderly::setup::MongooseGATT;

TEST(MongooseGATT, IdentifiersAreTheBytesOfTheirNames)
{
    EXPECT_EQ(MongooseGATT::rpcService(), QUuid(u"5F6D4F53-5F52-5043-5F53-56435F49445F"_s));
    EXPECT_EQ(MongooseGATT::data(), QUuid(u"5F6D4F53-5F52-5043-5F64-6174615F5F5F"_s));
    EXPECT_EQ(MongooseGATT::txCtl(), QUuid(u"5F6D4F53-5F52-5043-5F74-785F63746C5F"_s));
    EXPECT_EQ(MongooseGATT::rxCtl(), QUuid(u"5F6D4F53-5F52-5043-5F72-785F63746C5F"_s));
    EXPECT_EQ(MongooseGATT::debugService(), QUuid(u"5F6D4F53-5F44-4247-5F53-56435F49445F"_s));
    EXPECT_EQ(MongooseGATT::debugLog(), QUuid(u"306D4F53-5F44-4247-5F6C-6F675F5F5F30"_s));
}

TEST(MongooseGATT, LengthPrefixIsFourBigEndianBytesHeldInRange)
{
    // 300 is 1 × 256 + 44, hence 01 2c in the last two bytes.
    EXPECT_EQ(MongooseGATT::lengthPrefix(300).toHex(), QByteArray("0000012c"));
    EXPECT_EQ(MongooseGATT::lengthPrefix(-5).toHex(), QByteArray("00000000"));
    // The value is one more than 2^32. Cutting it to 32 bits would give 00000001, a believable but
    // wrong length, so it is held at the largest value instead.
    EXPECT_EQ(MongooseGATT::lengthPrefix(0x1'0000'0001LL).toHex(), QByteArray("ffffffff"));
}

TEST(MongooseGATT, ChunksCutTheFrameInOrder)
{
    const QByteArray frame(45, 'x');
    // 45 bytes at 20 apiece give 20, 20 and a remainder of 5.
    const QList<QByteArray> pieces = MongooseGATT::chunks(frame, 20);
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces[0].size(), 20);
    EXPECT_EQ(pieces[1].size(), 20);
    EXPECT_EQ(pieces[2].size(), 5);
    EXPECT_TRUE(MongooseGATT::chunks({}, 20).isEmpty());
    // A chunk size of 0 works as 1. Taken literally it would never move forward through the frame.
    EXPECT_EQ(MongooseGATT::chunks("abc", 0), (QList<QByteArray>{"a", "b", "c"}));
    // A frame that fills its last chunk exactly is not followed by an empty one.
    EXPECT_EQ(MongooseGATT::chunks("abc", 3), (QList<QByteArray>{"abc"}));
}

TEST(MongooseFrames, ReadOnlyRequestsAreCompactSortedJSON)
{
    // The members come in alphabetical order without spaces, and a request without arguments still
    // carries an empty params object.
    EXPECT_EQ(frame(ReadOnlyRPC::sysGetInfo, 3), QByteArray(R"({"id":3,"method":"Sys.GetInfo","params":{}})"));
    EXPECT_EQ(frame(ReadOnlyRPC::time, 12), QByteArray(R"({"id":12,"method":"PB.GetTime","params":{}})"));
    QStringList names;
    for (const ReadOnlyRPC method : platform::json::allCases<ReadOnlyRPC>())
        names.append(platform::json::rawValue(method));
    // Both the raw names and the order in which allCases yields them are fixed here, so reordering
    // the enum fails as surely as renaming a method.
    EXPECT_EQ(names, (QStringList{u"RPC.ListEx"_s, u"RPC.List"_s, u"Sys.GetInfo"_s, u"PB.GetFirmwareVersion"_s, u"PB.GetTime"_s}));
    EXPECT_EQ(platform::json::fromRawValue<ReadOnlyRPC>(u"RPC.List"), ReadOnlyRPC::list);
    // Looking up a method by its raw name is case-sensitive.
    EXPECT_FALSE(platform::json::fromRawValue<ReadOnlyRPC>(u"sys.getinfo"));
}

TEST(MongooseFrames, NonceWriteCarriesThePasswordOnlyWhenGiven)
{
    const NonceWrite write(u"cinderly_nonce"_s, u"a/b\"c"_s);
    // In the nonce the quote is escaped and the slash is left as it is. Without a password there
    // is no psw member at all.
    EXPECT_EQ(write.frame(4, std::nullopt),
              QByteArray(R"({"id":4,"method":"PB.SetVirtualData","params":{"cinderly_nonce":"a/b\"c"}})"));
    // An empty password is not the same as none: it is written as an empty psw member.
    EXPECT_EQ(write.frame(4, u""_s),
              QByteArray(R"({"id":4,"method":"PB.SetVirtualData","params":{"cinderly_nonce":"a/b\"c","psw":""}})"));
    EXPECT_EQ(NonceWrite(u"aaa"_s, u"7"_s).frame(1, u"0f"_s),
              QByteArray(R"({"id":1,"method":"PB.SetVirtualData","params":{"aaa":"7","psw":"0f"}})"));
    cinderly::models::OwnershipChallenge challenge;
    challenge.virtualDataKey = u"slot_9"_s;
    challenge.nonce = u"424242"_s;
    // Building from a challenge takes its virtualDataKey as the member name and its nonce as the
    // value.
    EXPECT_EQ(NonceWrite(challenge), NonceWrite(u"slot_9"_s, u"424242"_s));
}

TEST(MongooseFrames, NonceWriteBuildsItsFrameForAnyKey)
{
    struct Row
    {
        const char *name;
        QString key;
        std::optional<QString> password;
        // Only the params object is listed. The loop puts the rest of the frame around it.
        QByteArray params;
    };
    // The nonce is stored under a key chosen by the caller, while the password is stored under
    // psw. When both names are psw, one member remains and the password wins, even an empty one,
    // so the nonce 7 is lost from the frame.
    const std::vector<Row> rows{
        {"psw alone holds the nonce", u"psw"_s, std::nullopt, R"({"psw":"7"})"},
        {"the password replaces a psw nonce", u"psw"_s, u"0f"_s, R"({"psw":"0f"})"},
        {"an empty password replaces it too", u"psw"_s, u""_s, R"({"psw":""})"},
        {"psw sorts among the members", u"zz"_s, u"0f"_s, R"({"psw":"0f","zz":"7"})"},
        {"an empty key", u""_s, std::nullopt, R"({"":"7"})"},
        {"quotes and dots are escaped", u"wifi.\"pass\""_s, std::nullopt, R"({"wifi.\"pass\"":"7"})"},
        {"beyond ASCII", u"ñ slot"_s, std::nullopt, "{\"\xc3\xb1 slot\":\"7\"}"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NonceWrite(row.key, u"7"_s).frame(2, row.password),
                  R"({"id":2,"method":"PB.SetVirtualData","params":)" + row.params + '}');
    }
}

// Each step of one assembler's life, in order: the input, then the answer and the state after it.
struct AssemblyStep
{
    enum class Input { length, data } input;
    QByteArray value;
    ReplyAssembler::Status answer;
    // The announced length still being waited for, or 0 when no reply is in progress.
    qint64 expectedAfter;
    qsizetype bufferedAfter;
};

// Feeds all the steps to a single assembler, so each row starts from the state the row before it
// left behind. Reordering or removing a row changes what the later ones mean.
void runSteps(const std::vector<AssemblyStep> &steps)
{
    ReplyAssembler assembler;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        const AssemblyStep &step = steps[index];
        SCOPED_TRACE(index);
        const auto answer = step.input == AssemblyStep::Input::length ? assembler.receiveLength(step.value)
                                                                      : assembler.receiveData(step.value);
        EXPECT_EQ(answer, step.answer);
        EXPECT_EQ(assembler.expectedLength(), step.expectedAfter);
        EXPECT_EQ(assembler.buffer().size(), step.bufferedAfter);
    }
}

using Input = AssemblyStep::Input;
using Failed = ReplyAssembler::Failed;
using Complete = ReplyAssembler::Complete;
const ReplyAssembler::Status needMore = ReplyAssembler::NeedMore{};

TEST(ReplyAssembler, RefusesLengthsItCannotUse)
{
    // The accepted lengths run from 1 to 65536: 00010000 passes and 00010001, one more, does not.
    // The prefix is read as unsigned, so ffffffff is reported as 4294967295 rather than -1. A
    // refused length leaves nothing in progress, which is why both counts stay 0 until the last
    // row.
    runSteps({
        {Input::data, "early", Failed{u"No reply in progress"_s}, 0, 0},
        {Input::length, QByteArray::fromHex("000001"), Failed{u"Short length notification"_s}, 0, 0},
        {Input::length, QByteArray::fromHex("00000000"), Failed{u"Implausible reply length 0"_s}, 0, 0},
        {Input::length, QByteArray::fromHex("00010001"), Failed{u"Implausible reply length 65537"_s}, 0, 0},
        {Input::length, QByteArray::fromHex("ffffffff"), Failed{u"Implausible reply length 4294967295"_s}, 0, 0},
        {Input::length, QByteArray::fromHex("00010000"), needMore, 65536, 0},
    });
}

TEST(ReplyAssembler, GathersPiecesUpToTheAnnouncedLength)
{
    // Only the first four bytes of a length notification count: 00000019 is 25 and the trailing
    // ffffffff is ignored. An empty piece reports a truncated reply but keeps the 10 bytes
    // gathered, so the next 15 still complete it. Completion resets both counts, and bytes past
    // the announced length are dropped: six bytes against a length of 4 give 1234.
    runSteps({
        {Input::length, QByteArray::fromHex("00000019ffffffff"), needMore, 25, 0},
        {Input::data, QByteArray(10, 'a'), needMore, 25, 10},
        {Input::data, QByteArray(), Failed{u"Truncated reply: 10 of 25 bytes"_s}, 25, 10},
        {Input::data, QByteArray(15, 'b'), Complete{QByteArray(10, 'a') + QByteArray(15, 'b')}, 0, 0},
        {Input::data, "late", Failed{u"No reply in progress"_s}, 0, 0},
        {Input::length, QByteArray::fromHex("00000004"), needMore, 4, 0},
        {Input::data, "123456", Complete{"1234"}, 0, 0},
    });
}

TEST(ReplyAssembler, ANewLengthStartsOver)
{
    // The second length arrives with 4 of 8 bytes gathered. They are discarded, so xyz completes
    // alone and is not joined to abcd.
    runSteps({
        {Input::length, QByteArray::fromHex("00000008"), needMore, 8, 0},
        {Input::data, "abcd", needMore, 8, 4},
        {Input::length, QByteArray::fromHex("00000003"), needMore, 3, 0},
        {Input::data, "xyz", Complete{"xyz"}, 0, 0},
    });
}

struct ReplyCase
{
    // Becomes part of the GoogleTest name, so it must be unique and made of letters, digits or
    // underscores.
    const char *name;
    QByteArray bytes;
    // No value means the bytes are not one JSON object. An empty MongooseReply means they are, but
    // hold nothing usable.
    std::optional<MongooseReply> expected;
};

class ReplyDecoding : public ::testing::TestWithParam<ReplyCase>
{
};

TEST_P(ReplyDecoding, ReadsIdResultAndError)
{
    EXPECT_EQ(MongooseReply::decode(GetParam().bytes), GetParam().expected);
}

JSONValue emptyObject()
{
    return JSONValue(JSONValue::Object{});
}

// A member of the wrong type or out of range is dropped without rejecting the reply, and 7.9 is
// cut to 7. A null result counts as present. An error object always yields a code, with -1
// standing in when the code is missing or does not fit 64 bits, so the error is not mistaken for
// success.
INSTANTIATE_TEST_SUITE_P(Table, ReplyDecoding, ::testing::Values(
    ReplyCase{"fractionalId", R"({"id":7.9,"result":{}})", MongooseReply{7, emptyObject(), {}, {}}},
    ReplyCase{"idAsText", R"({"id":"7","result":1})", MongooseReply{{}, JSONValue(1.0), {}, {}}},
    ReplyCase{"idBeyond64Bits", R"({"id":1e30})", MongooseReply{}},
    ReplyCase{"nullResult", R"({"result":null})", MongooseReply{{}, JSONValue(nullptr), {}, {}}},
    ReplyCase{"messageWithoutCode", R"({"error":{"message":"bad"}})", MongooseReply{{}, {}, -1, u"bad"_s}},
    ReplyCase{"errorNotAnObject", R"({"error":"bad"})", MongooseReply{}},
    ReplyCase{"unauthorized", R"({"id":2,"error":{"code":401}})", MongooseReply{2, {}, 401, {}}},
    ReplyCase{"codeBeyond64BitsIsStillAnError", R"({"error":{"code":1e300,"message":5}})", MongooseReply{{}, {}, -1, {}}},
    ReplyCase{"topLevelArray", "[1,2]", std::nullopt},
    ReplyCase{"notJSON", "id=1", std::nullopt},
    ReplyCase{"trailingBytes", R"({"id":1}x)", std::nullopt}),
    [](const ::testing::TestParamInfo<ReplyCase> &info) { return std::string(info.param.name); });

TEST(ReplyDecoding, ErrorFlags)
{
    EXPECT_TRUE(MongooseReply::decode(R"({"error":{"code":401}})")->isUnauthorized());
    EXPECT_FALSE(MongooseReply::decode(R"({"error":{"code":404}})")->isUnauthorized());
    // An error object with neither code nor message still marks the reply as an error.
    EXPECT_TRUE(MongooseReply::decode(R"({"error":{}})")->isError());
    EXPECT_FALSE(MongooseReply::decode(R"({"id":1,"result":{}})")->isError());
}

// Wraps the text as the result of a reply and passes it through the real decoder. The text must be
// valid JSON, because the decoded reply is dereferenced without a check.
std::optional<JSONValue> resultOf(const char *json)
{
    return MongooseReply::decode(QByteArray(R"({"result":)") + json + "}")->result;
}

TEST(GrillInfo, FirmwareFromAStringOrTheFirstStringMember)
{
    EXPECT_EQ(GrillInfo::firmwareFromResult(resultOf(R"("1.2.3")")), u"1.2.3"_s);
    // When both members hold strings, fw_version is preferred. In the next case firmwareVersion
    // holds a number, so the search moves on to version.
    EXPECT_EQ(GrillInfo::firmwareFromResult(resultOf(R"({"fw_version":"2.0","version":"1.0"})")), u"2.0"_s);
    EXPECT_EQ(GrillInfo::firmwareFromResult(resultOf(R"({"firmwareVersion":5,"version":"1.0"})")), u"1.0"_s);
    EXPECT_FALSE(GrillInfo::firmwareFromResult(resultOf(R"({"build":"1.0"})")));
    EXPECT_FALSE(GrillInfo::firmwareFromResult(std::nullopt));
}

TEST(GrillInfo, GrillTimeIsAFiniteNumberNotBelowZero)
{
    // Zero is a valid time, so the lower bound is inclusive.
    EXPECT_EQ(GrillInfo::grillTimeFromResult(resultOf(R"({"time":0})")), 0.0);
    EXPECT_EQ(GrillInfo::grillTimeFromResult(resultOf(R"({"time":1234.5})")), 1234.5);
    EXPECT_FALSE(GrillInfo::grillTimeFromResult(resultOf(R"({"time":-1})")));
    EXPECT_FALSE(GrillInfo::grillTimeFromResult(resultOf(R"({"time":"12"})")));
    // A bare number is not accepted: the time must be a member of an object.
    EXPECT_FALSE(GrillInfo::grillTimeFromResult(resultOf("12")));
    EXPECT_FALSE(GrillInfo::grillTimeFromResult(std::nullopt));
}

TEST(GrillInfo, WifiFromItsStatusElseItsAddress)
{
    // A status given as text decides alone: CONNECTED counts despite an empty address, and
    // connecting does not despite a filled one.
    EXPECT_EQ(GrillInfo::wifiConnectedFromResult(resultOf(R"({"wifi":{"status":"Got IP"}})")), true);
    EXPECT_EQ(GrillInfo::wifiConnectedFromResult(resultOf(R"({"wifi":{"status":"CONNECTED","sta_ip":""}})")), true);
    EXPECT_EQ(GrillInfo::wifiConnectedFromResult(resultOf(R"({"wifi":{"status":"connecting","sta_ip":"10.0.0.2"}})")), false);
    EXPECT_EQ(GrillInfo::wifiConnectedFromResult(resultOf(R"({"wifi":{"sta_ip":""}})")), false);
    // The status is a number here, so it is passed over and the non-empty address decides.
    EXPECT_EQ(GrillInfo::wifiConnectedFromResult(resultOf(R"({"wifi":{"status":3,"sta_ip":"10.0.0.2"}})")), true);
    // With neither status nor address there is no answer, which differs from the definite false
    // expected above.
    EXPECT_FALSE(GrillInfo::wifiConnectedFromResult(resultOf(R"({"wifi":{}})")));
    EXPECT_FALSE(GrillInfo::wifiConnectedFromResult(resultOf(R"({"uptime":3})")));
    EXPECT_FALSE(GrillInfo::wifiConnectedFromResult(std::nullopt));
}

} // namespace
