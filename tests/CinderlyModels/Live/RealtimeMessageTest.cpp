/*
 * Feeds text frames to the message decoder and checks which variant alternative, sequence number
 * and payload come out, or which path a failed decode reports. Frames are put together from inline
 * members and the shared JSON samples, and typed access to the result goes through one helper.
 * Unknown types and unlisted enum values must decode, whereas missing or mistyped members must
 * make the whole frame fail. The remaining tests cover payloads coded without their envelope, the
 * constant ping text, and equality with hashing.
 */
#include "CinderlyModels/Live/RealtimeMessage.h"
#include "CinderlyModels/RoundTrip.h"
#include "LiveJson.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

// Adds the outer braces, so callers pass bare members and can append a JSON sample as the last
// member's value. Joining happens in UTF-8 bytes and the conversion to QString comes last.
QString frame(const QByteArray &members)
{
    return QString::fromUtf8("{" + members + "}");
}

// Returns a reference into the message, so with a temporary message it is valid just until the end
// of the full expression. std::get throws std::bad_variant_access when the message holds another
// alternative, which fails the test instead of reading a wrong payload.
template<class Payload>
const Payload &payload(const RealtimeMessage &message)
{
    return std::get<Payload>(message.value);
}

TEST(RealtimeMessages, eachTypePicksItsPayloadAndSequenceNumber)
{
    using M = RealtimeMessage;
    struct Row
    {
        const char *name;
        QString text;
        // Position of the payload in the message's variant. Reordering the variant's types shifts
        // these numbers even when decoding still works.
        std::size_t alternative;
        std::optional<std::int64_t> seq;
    };
    // Frames without a sequence number expect nullopt. Ping and unknown types go further: their
    // seq is text here and still decodes, because it isn't read. The type is matched with case, so
    // Hello lands on alternative 12 with the unknown ones instead of on 0.
    const Row rows[] = {
        {"hello", frame(R"("type":"hello","protocol":3,"resumed":false,"snapshot":)" + livejson::snapshot), 0, std::nullopt},
        {"reading", frame(R"("type":"reading","smokerId":"s","cookId":"k","reading":)" + livejson::reading), 1, std::nullopt},
        {"state", frame(R"("seq":11,"type":"state","at":5,"cookId":"k","state":"stale","streamState":"contested")"), 2, 11},
        {"event", frame(R"("type":"event","seq":12,"event":{"seq":99,"at":5,"type":"stall-started","data":{}})"), 3, 12},
        {"mark", frame(R"("type":"mark","seq":13,"action":"created","mark":)" + livejson::mark), 4, 13},
        {"command", frame(R"("type":"command","seq":14,"command":)" + livejson::command), 5, 14},
        {"alert", frame(R"("type":"alert","seq":15,"action":"fired","alert":)" + livejson::alert), 6, 15},
        {"cook", frame(R"("type":"cook","seq":16,"action":"food-items","cook":)" + livejson::cook), 7, 16},
        {"resync", frame(R"("type":"resync","reason":"cook-changed")"), 8, std::nullopt},
        {"error", frame(R"("type":"error","code":"forbidden","message":"Not your smoker.")"), 9, std::nullopt},
        {"pong", u"{\"type\":\"pong\"}"_s, 10, std::nullopt},
        {"ping with extra keys", u"{\"type\":\"ping\",\"seq\":\"x\",\"at\":[]}"_s, 11, std::nullopt},
        {"unknown type", u"{\"type\":\"viewers\",\"seq\":\"not read\"}"_s, 12, std::nullopt},
        {"type in other case", frame(R"("type":"Hello","protocol":3)"), 12, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const M message = M::decode(row.text);
        EXPECT_EQ(message.value.index(), row.alternative);
        EXPECT_EQ(message.seq(), row.seq);
    }

    // An unknown message keeps the type as it was spelled in the frame.
    EXPECT_EQ(payload<M::Unknown>(M::decode(frame(R"("type":"Hello","protocol":3)"))).type, u"Hello"_s);
    // The JSON key is protocol although the field is called protocolVersion.
    EXPECT_EQ(payload<RealtimeHello>(M::decode(rows[0].text)).protocolVersion, 3);
    // The event carries its own seq of 99 beside the frame's 12. The table above expects 12 from
    // the message, so the two must not be mixed up.
    EXPECT_EQ(payload<RealtimeEvent>(M::decode(rows[3].text)).event.seq, 99);
    EXPECT_EQ(payload<RealtimeCook>(M::decode(rows[7].text)).action, RealtimeCook::Action::foodItems);
    EXPECT_EQ(payload<RealtimeCook>(M::decode(rows[7].text)).foodItems, std::nullopt);
    // Taken by value on purpose: the decoded message is a temporary that dies at the end of this
    // statement, and a reference to its payload would dangle in the checks below.
    const RealtimeReading reading = payload<RealtimeReading>(M::decode(rows[1].text));
    EXPECT_EQ(reading.estimates, std::nullopt);
    EXPECT_EQ(reading.replay, std::nullopt);
}

TEST(RealtimeMessages, unlistedActionsAndReasonsReadAsUnrecognized)
{
    using M = RealtimeMessage;
    // A text value that isn't listed becomes unrecognized rather than an error, so the rest of the
    // frame stays usable. The failure rows of the next test show the limit: a number in the same
    // place is rejected.
    EXPECT_EQ(payload<RealtimeResync>(M::decode(frame(R"("type":"resync","reason":"maintenance")"))).reason,
              RealtimeResync::Reason::unrecognized);
    EXPECT_EQ(payload<RealtimeResync>(M::decode(frame(R"("type":"resync","reason":"too-far-behind")"))).reason,
              RealtimeResync::Reason::tooFarBehind);
    EXPECT_EQ(payload<RealtimeMark>(M::decode(frame(R"("type":"mark","seq":1,"action":"moved","mark":)" + livejson::mark))).action,
              RealtimeMark::Action::unrecognized);
    EXPECT_EQ(payload<RealtimeAlert>(M::decode(frame(R"("type":"alert","seq":1,"action":"snoozed","alert":)" + livejson::alert))).action,
              RealtimeAlert::Action::unrecognized);
    EXPECT_EQ(payload<RealtimeCook>(M::decode(frame(R"("type":"cook","seq":1,"action":"paused","cook":)" + livejson::cook))).action,
              RealtimeCook::Action::unrecognized);
    // The leniency also reaches the cook state inside the payload, not just the frame's own action
    // or reason.
    EXPECT_EQ(payload<RealtimeState>(M::decode(frame(R"("type":"state","seq":1,"at":5,"cookId":"k","state":"smouldering","streamState":"lost")"))).state,
              CookState::unrecognized);
}

TEST(RealtimeMessages, framesFailWholeWithThePathOfTheFirstBadValue)
{
    struct Row
    {
        const char *name;
        QString text;
        // Path the error must report. It is empty when the fault lies in the document as a whole,
        // such as broken JSON or an array at the top.
        const char *path;
    };
    // Faults inside a payload report the full path from the frame's root, such as
    // snapshot.serverTime or foodItems[0].cookId. The command row uses 9223372036854775808, one
    // more than the largest int64, and must fail at seq instead of wrapping or being rounded.
    const Row rows[] = {
        {"not JSON", u"{\"type\":"_s, ""},
        {"an array", u"[{\"type\":\"ping\"}]"_s, ""},
        {"no type beside a valid payload", frame(R"("reason":"cook-changed")"), "type"},
        {"type null", u"{\"type\":null}"_s, "type"},
        {"type a number", u"{\"type\":1}"_s, "type"},
        {"version under its field name", frame(R"("type":"hello","protocolVersion":3,"resumed":true,"snapshot":)" + livejson::snapshot), "protocol"},
        {"hello with a bad snapshot", frame(R"("type":"hello","protocol":3,"resumed":true,"snapshot":{"smokerId":"s"})"), "snapshot.serverTime"},
        {"state without seq", frame(R"("type":"state","at":5,"cookId":"k","state":"live","streamState":"held")"), "seq"},
        {"event without seq", frame(R"("type":"event","event":{"seq":1,"at":5,"type":"x","data":{}})"), "seq"},
        {"command seq past int64", frame(R"("type":"command","seq":9223372036854775808,"command":)" + livejson::command), "seq"},
        {"reason a number", frame(R"("type":"resync","reason":2)"), "reason"},
        {"action a number", frame(R"("type":"alert","seq":1,"action":0,"alert":)" + livejson::alert), "action"},
        {"error without message", frame(R"("type":"error","code":"x")"), "message"},
        {"reading with a bad estimate", frame(R"("type":"reading","smokerId":"s","cookId":"k","estimates":[{"channel":"food-1"}],"reading":)" + livejson::reading),
         "estimates[0].stalled"},
        {"cook with a bad food item", frame(R"("type":"cook","seq":1,"action":"started","foodItems":[{"id":"f"}],"cook":)" + livejson::cook),
         "foodItems[0].cookId"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A frame that decodes without throwing reaches ADD_FAILURE. Just DecodeError is caught,
        // so an exception of another type ends the test as a failure.
        try {
            (void)RealtimeMessage::decode(row.text);
            ADD_FAILURE() << "decoded";
        } catch (const platform::json::DecodeError &error) {
            EXPECT_EQ(error.path().toStdString(), row.path) << error.what();
        }
    }
}

TEST(RealtimeMessages, payloadsCodeOnTheirOwnWithoutAType)
{
    // The joined QByteArray is a temporary that lives until the check call is finished, so the
    // pointer from constData stays valid throughout the call. The expected text also shows the
    // snapshot's empty lists written out as [].
    roundtrip::check<RealtimeHello>({
        {"hello", ("{\"protocol\":2,\"resumed\":true,\"snapshot\":" + livejson::snapshot + "}").constData(),
         R"({"protocol":2,"resumed":true,"snapshot":{"activeAlerts":[],"estimates":[],"openCommands":[],"recentMarks":[],"seq":7,"serverTime":50,"smokerId":"s","viewers":1}})"},
    });
    // The input has a type but the expected output doesn't: the payload ignores that key when
    // decoding and leaves it out when encoding.
    roundtrip::check<RealtimeState>({
        {"state", R"({"type":"state","seq":1,"at":2,"cookId":"k","state":"live","streamState":"held","fastMode":false})",
         R"({"at":2,"cookId":"k","fastMode":false,"seq":1,"state":"live","streamState":"held"})"},
    });
    // Encoding an unlisted reason loses the original word: nope comes back as unrecognized.
    roundtrip::check<RealtimeResync>({{"resync", R"({"reason":"nope"})", R"({"reason":"unrecognized"})"}});
}

TEST(RealtimeMessages, thePingFrameIsFixedText)
{
    EXPECT_EQ(realtimePingFrame, u"{\"type\":\"ping\"}");
    // The 15 characters of the text without a terminating null; a constant that counted the
    // terminator would have 16.
    EXPECT_EQ(realtimePingFrame.size(), 15);
    EXPECT_TRUE(std::holds_alternative<RealtimeMessage::Ping>(RealtimeMessage::decode(realtimePingFrame).value));
}

TEST(RealtimeMessages, equalMessagesHashAlike)
{
    const RealtimeMessage a = RealtimeMessage::decode(u"{\"type\":\"later\"}");
    // The extra member x must not affect equality, since an unknown message is compared without
    // it. Equal messages must also hash alike, or lookups in a QHash or QSet would miss them.
    const RealtimeMessage b = RealtimeMessage::decode(u"{\"type\":\"later\",\"x\":1}");
    const RealtimeMessage c = RealtimeMessage::decode(u"{\"type\":\"sooner\"}");
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, c);
    // Neither frame has members beyond its type, so what sets them apart is the alternative held
    // in the variant.
    EXPECT_NE(RealtimeMessage::decode(u"{\"type\":\"ping\"}"), RealtimeMessage::decode(u"{\"type\":\"pong\"}"));
}

} // namespace
