/*
 * Checks how the resume cursor, a last sequence number and a last reading time, is sent, stored
 * and moved. ResumeState decides whether a message is applied or is a duplicate and moves its
 * cursor in the same call, so a table row checks both. Polled snapshots go in by another call,
 * noteSnapshot, with a narrower rule. Either half of the cursor can be absent, and absent is not
 * the same as zero.
 */
#include "LiveFixtures.h"

#include "CinderlyLive/ResumeState.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

namespace live = cinderly::live;
namespace models = cinderly::models;
using Disposition = live::ResumeState::Disposition;

live::ResumeCursor cursorOf(std::optional<std::int64_t> seq, std::optional<std::int64_t> readingAt)
{
    live::ResumeCursor cursor;
    cursor.lastSeq = seq;
    if (readingAt)
        cursor.lastReadingAt = models::Timestamp{*readingAt};
    return cursor;
}

TEST(ResumeCursor, QueryItemsOnlyForWhatIsKnown)
{
    EXPECT_TRUE(live::ResumeCursor{}.queryItems().isEmpty());
    const auto onlyReading = cursorOf(std::nullopt, 1700).queryItems();
    ASSERT_EQ(onlyReading.size(), 1);
    EXPECT_EQ(onlyReading[0], (cinderly::api::QueryItem{u"readingsSince"_s, u"1700"_s}));
    const auto both = cursorOf(42, 1700).queryItems();
    ASSERT_EQ(both.size(), 2);
    // Items are checked by position: the sequence number comes before the reading time.
    EXPECT_EQ(both[0], (cinderly::api::QueryItem{u"since"_s, u"42"_s}));
    EXPECT_EQ(both[1], (cinderly::api::QueryItem{u"readingsSince"_s, u"1700"_s}));
}

TEST(ResumeCursor, CodesItsTwoKeysLeavingOutWhatIsAbsent)
{
    // Compared byte for byte, so the order of the keys counts along with their names. An absent
    // value leaves its key out instead of writing null, and decoding takes a missing key as
    // absent.
    EXPECT_EQ(models::CinderlyJSON::encode(cursorOf(42, 1700)), QByteArray(R"({"lastReadingAt":1700,"lastSeq":42})"));
    EXPECT_EQ(models::CinderlyJSON::encode(live::ResumeCursor{}), QByteArray("{}"));
    EXPECT_EQ(models::CinderlyJSON::decode<live::ResumeCursor>(QByteArray(R"({"lastSeq":7})")), cursorOf(7, std::nullopt));
}

struct DispositionRow
{
    const char *name;
    live::ResumeCursor before;
    models::RealtimeMessage message;
    Disposition expected;
    live::ResumeCursor after;
};

class ResumeDisposition : public ::testing::TestWithParam<DispositionRow>
{
};

TEST_P(ResumeDisposition, DecidesAndAdvances)
{
    const DispositionRow &row = GetParam();
    live::ResumeState state{row.before};
    // Must run before the cursor is checked, since this call is what advances it.
    EXPECT_EQ(state.disposition(row.message), row.expected);
    EXPECT_EQ(state.cursor, row.after);
}

// Without a reading time, latest isn't set here; a new hello with such a snapshot must leave the
// cursor's time as it was.
models::LiveSnapshot snapshotWithReading(std::int64_t seq, std::optional<std::int64_t> readingAt)
{
    models::LiveSnapshot snapshot = livetest::snapshot(u"cook-1"_s, seq);
    if (readingAt)
        snapshot.latest = livetest::reading(*readingAt);
    return snapshot;
}

// Readings are judged by time and state messages by sequence number, and an equal value is a
// duplicate: after 5, both 5 and 4 are dropped and 6 is applied. A new hello sets the cursor even
// backwards, 50 to 10, but keeps the reading time if its snapshot has none. A resumed hello only
// fills an absent number: were 50 raised to 90, a message numbered 60 arriving later would count
// as a duplicate and be lost.
INSTANTIATE_TEST_SUITE_P(
    Rows, ResumeDisposition,
    ::testing::Values(
        DispositionRow{"FirstReading", {}, livetest::readingMessage(100), Disposition::apply, cursorOf(std::nullopt, 100)},
        DispositionRow{"NewerReading", cursorOf(5, 100), livetest::readingMessage(101), Disposition::apply, cursorOf(5, 101)},
        DispositionRow{"ReadingAtTheSameTime", cursorOf(5, 100), livetest::readingMessage(100), Disposition::duplicate, cursorOf(5, 100)},
        DispositionRow{"OlderReading", cursorOf(5, 100), livetest::readingMessage(99), Disposition::duplicate, cursorOf(5, 100)},
        DispositionRow{"FirstSequenced", {}, livetest::stateMessage(3), Disposition::apply, cursorOf(3, std::nullopt)},
        DispositionRow{"HigherSeq", cursorOf(5, 100), livetest::stateMessage(6), Disposition::apply, cursorOf(6, 100)},
        DispositionRow{"SameSeq", cursorOf(5, 100), livetest::stateMessage(5), Disposition::duplicate, cursorOf(5, 100)},
        DispositionRow{"LowerSeq", cursorOf(5, 100), livetest::stateMessage(4), Disposition::duplicate, cursorOf(5, 100)},
        DispositionRow{"NewHelloReplacesEvenLower", cursorOf(50, 100), livetest::helloMessage(false, snapshotWithReading(10, 90)),
                       Disposition::apply, cursorOf(10, 90)},
        DispositionRow{"NewHelloWithoutReadingKeepsReadingTime", cursorOf(50, 100),
                       livetest::helloMessage(false, snapshotWithReading(60, std::nullopt)), Disposition::apply, cursorOf(60, 100)},
        DispositionRow{"ResumedHelloKeepsLowerSeq", cursorOf(50, 100), livetest::helloMessage(true, snapshotWithReading(10, 200)),
                       Disposition::apply, cursorOf(50, 100)},
        DispositionRow{"ResumedHelloKeepsHigherSeq", cursorOf(50, 100), livetest::helloMessage(true, snapshotWithReading(90, 200)),
                       Disposition::apply, cursorOf(50, 100)},
        DispositionRow{"ResumedHelloFillsAnAbsentSeq", cursorOf(std::nullopt, 100),
                       livetest::helloMessage(true, snapshotWithReading(90, 200)), Disposition::apply, cursorOf(90, 100)},
        DispositionRow{"ResyncChangesNothing", cursorOf(5, 100), models::RealtimeMessage{models::RealtimeResync{}},
                       Disposition::apply, cursorOf(5, 100)},
        DispositionRow{"UnknownChangesNothing", cursorOf(5, 100),
                       models::RealtimeMessage{models::RealtimeMessage::Unknown{u"gossip"_s}}, Disposition::apply,
                       cursorOf(5, 100)}),
    [](const ::testing::TestParamInfo<DispositionRow> &info) { return std::string(info.param.name); });

TEST(ResumeState, PolledSnapshotOnlyRaisesTheSequence)
{
    live::ResumeState state{cursorOf(20, 100)};
    // 10 is below 20 and changes nothing, while 30 raises it. The reading at 500 is left out both
    // times: with 500 in the cursor, streamed readings from 101 to 500 would be dropped as
    // duplicates.
    state.noteSnapshot(snapshotWithReading(10, 500));
    EXPECT_EQ(state.cursor, cursorOf(20, 100));
    state.noteSnapshot(snapshotWithReading(30, 500));
    EXPECT_EQ(state.cursor, cursorOf(30, 100));
    live::ResumeState empty;
    // With no number held, 4 is taken as it is, and the reading time still stays absent.
    empty.noteSnapshot(snapshotWithReading(4, 500));
    EXPECT_EQ(empty.cursor, cursorOf(4, std::nullopt));
}

} // namespace
