// A recorded-style session of one smoker's live socket: the greeting, readings, a setpoint
// command followed to its confirmation, a mark, an alert, an event, a reconnect that resumes,
// and the frames a session must survive (an unknown type, a resync, an error).

#include "CinderlyModels/Live/RealtimeMessage.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using namespace cinderly::models;

namespace {

// The order of the frames matters, since the first test folds them one after another, and the
// second test takes the greeting by its index 0. Sequence numbers run from 1040 in the first
// greeting to 1049 in the cook frame, with 1045 sent twice and 1047 absent. Readings, greetings,
// pong and viewer-count have no top-level seq.
const char *const transcript[] = {
    R"({"type":"hello","protocol":1,"resumed":false,"snapshot":{"smokerId":"smk_7Q2","serverTime":1718000000000,"seq":1040,"cook":{"id":"cook_91","smokerId":"smk_7Q2","smokerName":"Backyard 1150","title":"Brisket","notes":"","state":"live","streamState":"held","startedAt":1717980000000,"startedBy":"acct_1","autoStopAt":1718066400000,"autoStopHours":24,"lastReadingAt":1717999995000,"unit":"F","canEdit":true,"canDelete":true,"createdAt":1717980000000,"updatedAt":1717999995000},"latest":{"receivedAt":1717999995000,"unit":"F","grill":224.6,"setpoint":225,"probes":[{"channel":"food-1","connected":true,"temperature":161.2,"target":203},{"channel":"food-2","connected":false}],"state":{"power":true,"fan":true,"auger":false,"igniter":false,"light":false,"errors":[]},"partial":false},"estimates":[{"channel":"food-1","etaAt":1718016000000,"slopePerMinute":0.12,"stalled":true}],"openCommands":[],"activeAlerts":[],"recentMarks":[{"id":"mark_3","cookId":"cook_91","at":1717990000000,"kind":"spritzed","text":"Apple cider","source":"person","authorAccountId":"acct_1","createdAt":1717990000000,"updatedAt":1717990000000}],"foodItems":[{"id":"food_1","cookId":"cook_91","foodType":"brisket","customType":"","label":"Packer","weight":{"value":14.2,"unit":"lb"},"probeChannel":"food-1","target":{"temperature":203,"unit":"F"},"targetEnforcement":"cinderly","notes":"","position":0,"createdAt":1717980000000,"updatedAt":1717980000000}],"viewers":2,"fastMode":false}})",
    R"({"type":"reading","smokerId":"smk_7Q2","cookId":"cook_91","reading":{"receivedAt":1718000005000,"unit":"F","grill":225.1,"setpoint":225,"probes":[{"channel":"food-1","connected":true,"temperature":161.4,"target":203},{"channel":"food-2","connected":false}],"state":{"power":true,"fan":true},"partial":false},"estimates":[{"channel":"food-1","etaAt":1718015400000,"slopePerMinute":0.15,"stalled":false}]})",
    R"({"type":"command","seq":1041,"command":{"id":"cmd_5","smokerId":"smk_7Q2","cookId":"cook_91","request":{"kind":"set-setpoint","temperature":250,"unit":"F"},"state":"pending","requestedBy":"acct_1","client":"macos","createdAt":1718000006000,"confirmBy":1718000066000}})",
    R"({"type":"command","seq":1042,"command":{"id":"cmd_5","smokerId":"smk_7Q2","cookId":"cook_91","request":{"kind":"set-setpoint","temperature":250,"unit":"F"},"state":"acknowledged","requestedBy":"acct_1","client":"macos","createdAt":1718000006000,"acknowledgedAt":1718000007000,"confirmBy":1718000066000}})",
    R"({"type":"reading","smokerId":"smk_7Q2","cookId":"cook_91","reading":{"receivedAt":1718000010000,"unit":"F","grill":226.0,"setpoint":250,"probes":[{"channel":"food-1","connected":true,"temperature":161.5,"target":203}],"state":{"power":true,"fan":true,"auger":true},"partial":false}})",
    R"({"type":"command","seq":1043,"command":{"id":"cmd_5","smokerId":"smk_7Q2","cookId":"cook_91","request":{"kind":"set-setpoint","temperature":250,"unit":"F"},"state":"confirmed","requestedBy":"acct_1","client":"macos","createdAt":1718000006000,"acknowledgedAt":1718000007000,"settledAt":1718000010000,"confirmBy":1718000066000}})",
    R"({"type":"event","seq":1044,"event":{"seq":388,"cookId":"cook_91","at":1718000010000,"type":"setpoint-changed","data":{"from":225,"to":250,"unit":"F"}}})",
    R"({"type":"mark","seq":1045,"action":"created","mark":{"id":"mark_4","cookId":"cook_91","at":1718000011000,"kind":"wrapped","text":"Butcher paper","source":"person","authorAccountId":"acct_1","clientCreatedAt":1718000010500,"createdAt":1718000011000,"updatedAt":1718000011000}})",
    R"({"type":"pong"})",
    R"({"type":"viewer-count","viewers":3})",
    // The socket dropped here; the client reconnected from seq 1045 and the service resumed.
    R"({"type":"hello","protocol":1,"resumed":true,"snapshot":{"smokerId":"smk_7Q2","serverTime":1718000060000,"seq":1046,"latest":{"receivedAt":1718000055000,"unit":"F","grill":238.4,"setpoint":250,"probes":[{"channel":"food-1","connected":true,"temperature":162.0,"target":203}],"state":{"power":true},"partial":false},"estimates":[],"openCommands":[],"activeAlerts":[],"recentMarks":[],"viewers":1}})",
    // Replayed from the position the client gave, one message earlier than it needed.
    R"({"type":"mark","seq":1045,"action":"created","mark":{"id":"mark_4","cookId":"cook_91","at":1718000011000,"kind":"wrapped","text":"Butcher paper","source":"person","authorAccountId":"acct_1","clientCreatedAt":1718000010500,"createdAt":1718000011000,"updatedAt":1718000011000}})",
    R"({"type":"alert","seq":1046,"action":"fired","alert":{"id":"alert_2","kind":"stall-started","ruleKey":"stall","cookId":"cook_91","smokerId":"smk_7Q2","firedAt":1718000040000,"foodItemId":"food_1","values":{"channel":"food-1","temperature":162}}})",
    R"({"type":"reading","smokerId":"smk_7Q2","cookId":"cook_91","reading":{"receivedAt":1718000055000,"unit":"F","grill":238.4,"setpoint":250,"probes":[{"channel":"food-1","connected":true,"temperature":162.0,"target":203}],"state":{"power":true},"partial":false},"replay":true})",
    R"({"type":"state","seq":1048,"at":1718000061000,"cookId":"cook_91","state":"live","streamState":"reclaiming","lastReadingAt":1718000055000,"fastMode":true})",
    R"({"type":"cook","seq":1049,"action":"food-items","cook":{"id":"cook_91","smokerId":"smk_7Q2","smokerName":"Backyard 1150","title":"Brisket","notes":"","state":"live","streamState":"reclaiming","startedAt":1717980000000,"startedBy":"acct_1","autoStopAt":1718066400000,"autoStopHours":24,"canEdit":true,"createdAt":1717980000000,"updatedAt":1718000061000},"foodItems":[]})",
    R"({"type":"resync","reason":"too-far-behind"})",
    R"({"type":"error","code":"rate_limited","message":"Slow down."})",
};

// Plays the part of a client: each frame is decoded, checked against the position, and then folded
// into the local state below. The final values show that repeated frames changed nothing and that
// unknown ones did not stop the session.
TEST(LiveTranscript, aWholeSessionDecodesAndFoldsIntoTheExpectedState)
{
    // Highest sequence number taken so far. It starts at 0 and jumps to 1040 with the first
    // greeting.
    std::int64_t position = 0;
    std::map<QString, CommandState> commands;
    std::optional<Reading> latest;
    std::vector<QString> marks;
    std::vector<AlertKind> alerts;
    std::vector<QString> unknownTypes;
    bool resyncAsked = false;
    std::optional<QString> lastError;
    int staleSkipped = 0;
    int replaysSkipped = 0;

    for (const char *text : transcript) {
        // Adds the frame's text to a failure raised inside the loop, which otherwise would not
        // tell which frame it was.
        SCOPED_TRACE(text);
        const RealtimeMessage message = RealtimeMessage::decode(QString::fromUtf8(text));
        // What a session does first: drop what the position already covers.
        if (const auto seq = message.seq()) {
            // Equal counts as covered. After the first mark the position is 1045, so the replayed
            // mark with 1045 is skipped, while the alert with 1046 goes on. Frames without a
            // sequence number pass by this check.
            if (*seq <= position) {
                ++staleSkipped;
                continue;
            }
            // Moves before the payload is looked at, so frames that no branch below handles still
            // advance it. Numbers need only rise: the step from 1046 to 1048 is accepted. For the
            // event frame the outer 1044 counts, not the 388 inside the event.
            position = *seq;
        }
        // The lambda is compiled once for each payload type, and if constexpr drops the branches
        // that do not fit, so each branch may use members that only its own type has. Payloads
        // without a branch, such as events and cook changes, leave the local state alone.
        std::visit(
            [&](const auto &payload) {
                using P = std::decay_t<decltype(payload)>;
                // The payload arrives as a const reference, so the type is decayed first; without
                // that, no comparison would match.
                if constexpr (std::is_same_v<P, RealtimeHello>) {
                    // Only a fresh greeting sets the position. The resumed one carries snapshot
                    // seq 1046 while the client stands at 1045; taking 1046 here would make the
                    // alert with 1046, which is replayed afterwards, look stale and lose it.
                    if (!payload.resumed)
                        position = payload.snapshot.seq;
                    // Replaces the reading on a resumed greeting too, so the second one moves it
                    // to 1718000055000 before the replayed reading arrives.
                    latest = payload.snapshot.latest;
                    // Marks are appended, not replaced. The second greeting has none, so mark_3
                    // from the first one stays.
                    for (const Mark &mark : payload.snapshot.recentMarks)
                        marks.push_back(mark.id);
                } else if constexpr (std::is_same_v<P, RealtimeReading>) {
                    // Readings carry no sequence number, so their time decides. The replayed one
                    // has 1718000055000, the same as the reading in the resumed greeting, and must
                    // be counted as a repeat; a plain less-than would let it through.
                    if (latest && payload.reading.receivedAt <= latest->receivedAt)
                        ++replaysSkipped;
                    else
                        latest = payload.reading;
                } else if constexpr (std::is_same_v<P, RealtimeCommand>) {
                    // Keyed by command id, so the pending, acknowledged and confirmed frames of
                    // cmd_5 end as one entry with the last state.
                    commands[payload.command.id] = payload.command.state;
                } else if constexpr (std::is_same_v<P, RealtimeMark>) {
                    // Reached once, for mark_4, because its second copy was already dropped by the
                    // position check.
                    marks.push_back(payload.mark.id);
                } else if constexpr (std::is_same_v<P, RealtimeAlert>) {
                    alerts.push_back(payload.alert.kind);
                } else if constexpr (std::is_same_v<P, RealtimeResync>) {
                    resyncAsked = payload.reason == RealtimeResync::Reason::tooFarBehind;
                } else if constexpr (std::is_same_v<P, RealtimeError>) {
                    lastError = payload.code;
                } else if constexpr (std::is_same_v<P, RealtimeMessage::Unknown>) {
                    // The payload of an unknown frame keeps the type's text. Pong must not end up
                    // here, as the expected list holds viewer-count alone.
                    unknownTypes.push_back(payload.type);
                }
            },
            message.value);
    }

    EXPECT_EQ(position, 1049);
    EXPECT_EQ(commands, (std::map<QString, CommandState>{{u"cmd_5"_s, CommandState::confirmed}}));
    // Stops the test when there is no reading, since the next lines dereference it.
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->receivedAt, Timestamp{1718000055000});
    EXPECT_EQ(latest->setpoint, 250.0);
    EXPECT_EQ(latest->probe(u"food-1")->temperature, 162.0);
    EXPECT_EQ(marks, (std::vector<QString>{u"mark_3"_s, u"mark_4"_s}));
    EXPECT_EQ(alerts, (std::vector<AlertKind>{AlertKind::stallStarted}));
    // The repeated mark is the one frame dropped by sequence number, and the repeated reading the
    // one dropped by time.
    EXPECT_EQ(staleSkipped, 1);
    EXPECT_EQ(replaysSkipped, 1);
    EXPECT_EQ(unknownTypes, (std::vector<QString>{u"viewer-count"_s}));
    EXPECT_TRUE(resyncAsked);
    EXPECT_EQ(lastError, u"rate_limited"_s);
}

TEST(LiveTranscript, theGreetingCarriesTheWholeSnapshot)
{
    const RealtimeMessage hello = RealtimeMessage::decode(QString::fromUtf8(transcript[0]));
    // Refers into hello, which must stay alive for as long as the snapshot is used. std::get
    // throws if the frame decoded to another payload type.
    const LiveSnapshot &snapshot = std::get<RealtimeHello>(hello.value).snapshot;
    EXPECT_EQ(snapshot.seq, 1040);
    EXPECT_EQ(snapshot.cook->unit, TemperatureUnit::fahrenheit);
    EXPECT_EQ(snapshot.estimate(u"food-1")->slopePerMinute, 0.12);
    EXPECT_EQ(snapshot.foodItems->front().target->temperature, 203.0);
    EXPECT_EQ(snapshot.foodItems->front().targetEnforcement, ProbeTargetEnforcement::cinderly);
    // A disconnected probe is still listed and can be found, although it has no temperature.
    EXPECT_EQ(snapshot.latest->probe(u"food-2")->connected, false);
    EXPECT_EQ(snapshot.viewers, 2);
}

} // namespace
