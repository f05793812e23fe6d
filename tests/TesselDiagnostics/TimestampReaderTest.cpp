/*
 * Checks reading the time stamp from the front of a stored log line. Fixed cases cover the
 * accepted form and ways to break it, one test counts how often the reader really parses, and a
 * last one feeds it randomly damaged lines. The reader keeps state between calls, so its results
 * are compared both on a new reader and on one that has already read other lines.
 */
#include "TesselDiagnostics/TimestampReader.h"

#include "LogLines.h"

#include <gtest/gtest.h>

#include <random>

using namespace std::chrono;

namespace {

using tessel::TimestampReader;

struct TimestampCase
{
    const char *name;
    QByteArray line;
    // No value means that the line must be refused.
    std::optional<system_clock::time_point> expected;
};

const system_clock::time_point example = sys_days(year(2026) / 3 / 14) + hours(9) + minutes(26) + seconds(53)
                                         + microseconds(589793);

class TimestampReading : public ::testing::TestWithParam<TimestampCase>
{
};

TEST_P(TimestampReading, ReadsOnlyWellFormedLines)
{
    // A new reader for each case, so nothing remembered from another line can help or hurt.
    TimestampReader reader;
    EXPECT_EQ(reader.read(GetParam().line), GetParam().expected);
}

// The offset case reads 11:26:53 at +0200, which is 09:26:53 in UTC and so equals the example. The
// short stamp lacks just the last digit of its offset. The bytes in the garbage year lie outside
// ASCII and must not pass as digits.
INSTANTIATE_TEST_SUITE_P(
    Lines, TimestampReading,
    ::testing::Values(
        TimestampCase{"Plain", "[INFO] [sync] 2026-03-14 09:26:53.589793+0000 started", example},
        TimestampCase{"EmptyCategory", "[INFO] [] 2026-03-14 09:26:53.589793+0000 started", example},
        TimestampCase{"NothingAfterStamp", "[INFO] [sync] 2026-03-14 09:26:53.589793+0000", example},
        TimestampCase{"OffsetIsApplied", "[INFO] [sync] 2026-03-14 11:26:53.589793+0200 x", example},
        TimestampCase{"LowerCaseLevel", "[info] [sync] 2026-03-14 09:26:53.589793+0000 x", std::nullopt},
        TimestampCase{"EmptyLevel", "[] [sync] 2026-03-14 09:26:53.589793+0000 x", std::nullopt},
        TimestampCase{"NoSpaceBetweenBrackets", "[INFO][sync] 2026-03-14 09:26:53.589793+0000 x", std::nullopt},
        TimestampCase{"NoSpaceAfterCategory", "[INFO] [sync]2026-03-14 09:26:53.589793+0000 x", std::nullopt},
        TimestampCase{"UnclosedCategory", "[INFO] [sync 2026-03-14 09:26:53.589793+0000 x", std::nullopt},
        TimestampCase{"ShortStamp", "[INFO] [sync] 2026-03-14 09:26:53.589793+000", std::nullopt},
        TimestampCase{"ImpossibleDate", "[INFO] [sync] 2026-02-30 09:26:53.589793+0000 x", std::nullopt},
        TimestampCase{"LetterInFraction", "[INFO] [sync] 2026-03-14 09:26:53.58979x+0000 x", std::nullopt},
        TimestampCase{"GarbageYear", "[INFO] [sync] 20\xff\xfe-03-14 09:26:53.589793+0000 x", std::nullopt},
        TimestampCase{"Empty", "", std::nullopt}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TimestampReader, ParsesEachSecondOnceAndKeepsItsCacheOverFailures)
{
    TimestampReader reader;
    const auto base = loglines::at(year(2026) / 3 / 14, hours(9));
    // The built line ends in a line feed, and chopped(1) removes it because the reader is given
    // lines without one.
    EXPECT_EQ(reader.read(loglines::line(base + microseconds(1), "a").chopped(1)), base + microseconds(1));
    EXPECT_EQ(reader.read(loglines::line(base + microseconds(999999), "b").chopped(1)), base + microseconds(999999));
    EXPECT_EQ(reader.read("[INFO] [s] 2026-13-14 09:00:00.000000+0000 bad month"), std::nullopt);
    EXPECT_EQ(reader.read(loglines::line(base + microseconds(5), "c").chopped(1)), base + microseconds(5));
    EXPECT_EQ(reader.read(loglines::line(base + seconds(1), "d").chopped(1)), base + seconds(1));
    // The three parses are 09:00:00, the failed month 13 and 09:00:01. Lines "b" and "c" fall in
    // the first second and reuse it; had the failure emptied the cache, "c" would have needed a
    // fourth.
    EXPECT_EQ(reader.parses(), 3);
}

// Random damage to well-formed lines: the reader must never read outside the line or crash, and
// whatever it accepts must agree with a fresh reader (the cache never leaks into a result).
TEST(TimestampReader, SurvivesDamagedLines)
{
    // The first and third seed share a second and the other differs in date and offset, so the
    // shared reader meets both repeated and changed seconds.
    const QByteArray seeds[] = {
        "[INFO] [sync] 2026-03-14 09:26:53.589793+0000 started",
        "[ERROR] [] 1999-12-31 23:59:59.999999-2359 x",
        "[A] [b] 2026-03-14 09:26:53.589793+0000",
    };
    // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(20261215);
    TimestampReader shared;
    for (int round = 0; round < 200000; ++round) {
        QByteArray line = seeds[random() % std::size(seeds)];
        const int edits = 1 + int(random() % 4);
        // An earlier edit may have emptied the line, and the modulo below would then divide by
        // zero.
        for (int edit = 0; edit < edits && !line.isEmpty(); ++edit) {
            const auto position = qsizetype(random() % line.size());
            switch (random() % 4) {
            case 0:
                line[position] = char(random() % 256);
                break;
            case 1:
                line.remove(position, 1);
                break;
            case 2:
                line.insert(position, char(random() % 256));
                break;
            default:
                line.truncate(position);
                break;
            }
        }
        // A copy of exactly the line's size, so a read past it would be a read past the allocation.
        const std::unique_ptr<char[]> exact(new char[std::size_t(line.size())]);
        // QByteArray keeps a zero byte after its data, which could hide a read one past the end;
        // this copy has no such byte.
        std::memcpy(exact.get(), line.constData(), std::size_t(line.size()));
        const auto result = shared.read(QByteArrayView(exact.get(), line.size()));
        TimestampReader fresh;
        // Printed as hex, since a damaged line may hold bytes that do not print.
        ASSERT_EQ(result, fresh.read(line)) << line.toHex().constData();
    }
}

} // namespace
