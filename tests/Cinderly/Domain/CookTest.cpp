/*
 * Checks the lookups and derived values of cooks and readings on small objects built by hand,
 * without files or a network. Times are offsets from one fixed instant, so no result depends on
 * the clock. Most tests walk a table whose row names are printed when an expectation fails. The
 * others change one cook step by step, so their statements depend on the order they stand in.
 */
#include "Cinderly/Domain/Cook.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// 10:00:00 on some day, and offsets from it.
const Date ten = Date(1'700'000'000'000ms);

// Sets only the time. The other fields keep their defaults, which a later test relies on when it
// needs a reading that says nothing about power.
Reading readingAt(Date time)
{
    Reading reading;
    reading.time = time;
    return reading;
}

// Appends in the order given and does not sort, so callers list the times oldest first.
Cook cookWithReadingsAt(std::initializer_list<Date> times)
{
    Cook cook;
    for (const Date time : times)
        cook.readings.append(readingAt(time));
    return cook;
}

TEST(Cook, readingNearestPrefersTheLaterOnATie)
{
    const Cook cook = cookWithReadingsAt({ten, ten + 10s});
    struct Row
    {
        const char *name;
        Date at;
        Date expected;
    };
    // The two readings are 10 s apart. At 5 s both are equally far and the later one is expected,
    // while at 4 s the distances are 4 s and 6 s and the earlier one wins.
    const Row rows[] = {
        {"halfway goes to the later", ten + 5s, ten + 10s},
        {"closer to the earlier", ten + 4s, ten},
        {"before all", ten - 1h, ten},
        {"after all", ten + 1h, ten + 10s},
        {"exactly on one", ten + 10s, ten + 10s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Reading *nearest = cook.reading(row.at);
        // Stops the test here on null, as the next line dereferences the pointer.
        ASSERT_NE(nearest, nullptr);
        EXPECT_EQ(nearest->time, row.expected);
    }
    EXPECT_EQ(Cook().reading(ten), nullptr);
    // A single reading is nearest even from a day away, so the lookup has no greatest distance.
    // The temporary cook lives until the end of this statement, so its reading may be used here
    // but not kept for a later line.
    EXPECT_EQ(cookWithReadingsAt({ten}).reading(ten + 24h)->time, ten);
}

TEST(Cook, readingsFirstIndexCutsAtTheFirstReadingNotBefore)
{
    const Cook cook = cookWithReadingsAt({ten, ten + 1min, ten + 2min});
    struct Row
    {
        const char *name;
        Date notBefore;
        qsizetype expected;
    };
    // The expected index equals the number of readings before the cut: 30 s after the first, one
    // lies before, so 1. After all of them it is 3, the size of the list, so a caller must not use
    // the result as an index unchecked.
    const Row rows[] = {
        {"between the first two", ten + 30s, 1},
        {"before all", ten - 1min, 0},
        {"exactly on the second", ten + 1min, 1},
        {"after all", ten + 3min, 3},
    };
    for (const Row &row : rows)
        EXPECT_EQ(readingsFirstIndex(cook.readings, row.notBefore), row.expected) << row.name;
    EXPECT_EQ(readingsFirstIndex(ReadingList(), ten), 0);
}

TEST(Cook, lookupsOnProbesFindTheOpenStallAndTheFood)
{
    Cook cook;
    // Probe 0 has an ended stall ahead of one without an end, so returning the first match on the
    // index would give the wrong one. Probe 1 has only an ended stall and must give null.
    cook.stalls = {Stall{0, ten, 160.0, ten + 1h}, Stall{0, ten + 2h, std::nullopt, std::nullopt},
                   Stall{1, ten, 150.0, ten + 1h}};
    ASSERT_NE(cook.stall(0), nullptr);
    EXPECT_EQ(cook.stall(0)->startedAt, ten + 2h);
    EXPECT_EQ(cook.stall(1), nullptr);

    cook.probeLabels = {u"Left"_s};
    EXPECT_EQ(cook.probeLabel(0), u"Left"_s);
    EXPECT_EQ(cook.probeLabel(1), u"Probe 2"_s);
    // The name shows the index plus one. For the largest signed 64-bit index that sum is
    // 9223372036854775808, which no longer fits the type, so adding in the signed type would
    // overflow.
    EXPECT_EQ(cook.probeLabel(std::numeric_limits<std::int64_t>::max()), u"Probe 9223372036854775808"_s);

    FoodItem brisket;
    brisket.label = u"Brisket"_s;
    brisket.probeIndex = 0;
    FoodItem unlabelled;
    unlabelled.probeIndex = 1;
    cook.foodItems = {brisket, unlabelled};
    // The food's label wins over the probe label "Left", which is still set.
    EXPECT_EQ(cook.probeLabel(0), u"Brisket"_s);
    // A food with neither label nor type falls back to the probe's own name.
    EXPECT_EQ(cook.probeLabel(1), u"Probe 2"_s);
    EXPECT_EQ(cook.foodItem(2), nullptr);
}

TEST(Cook, derivedFactsOfStateMarksAndReadings)
{
    Cook cook;
    cook.startedAt = ten;
    EXPECT_EQ(cook.lastActivityTime(), ten);
    EXPECT_EQ(cook.latestReading(), nullptr);

    // Power is explicitly off here, which differs from a reading that leaves the field unset.
    Reading off = readingAt(ten + 1h);
    off.power = false;
    cook.readings.append(off);
    EXPECT_EQ(cook.lastActivityTime(), ten + 1h);

    cook.state = CookState::live;
    // The same reading counts as a power-off report while the cook is live, but not once it is
    // stopped.
    EXPECT_TRUE(cook.grillReportsPowerOff());
    cook.state = CookState::stopped;
    EXPECT_FALSE(cook.grillReportsPowerOff());
    cook.state = CookState::live;
    // The new reading has no power value. The earlier "off" is not carried forward, since only the
    // latest reading is asked.
    cook.readings.append(readingAt(ten + 2h));
    EXPECT_FALSE(cook.grillReportsPowerOff()) << "the latest reading does not say";

    cook.stoppedAt = ten + 3h;
    EXPECT_EQ(cook.lastActivityTime(), ten + 3h);

    const auto food = [](const char16_t *type) {
        FoodItem item;
        item.foodType = QString::fromUtf16(type);
        return item;
    };
    cook.foodItems = {food(u"brisket"), food(u""), food(u"brisket")};
    // The empty type is dropped, but repeated types stay, so three foods give two ids and not one.
    EXPECT_EQ(cook.foodTypeIDs(), (QList<QString>{u"brisket"_s, u"brisket"_s}));

    EXPECT_FALSE(cook.hasOnSmokerMark());
    Mark mark;
    mark.kind = u"on-smoker"_s;
    cook.marks.append(mark);
    EXPECT_TRUE(cook.hasOnSmokerMark());
}

TEST(Reading, probeIsConnectedByItsFlagElseByItsTemperature)
{
    struct Row
    {
        const char *name;
        QList<std::optional<bool>> connected;
        QList<std::optional<double>> probes;
        std::int64_t index;
        bool expected;
    };
    // A flag decides when there is one, even against a temperature of 225. Without a flag, the
    // presence of a temperature decides. The lists may differ in length: index 1 is past the
    // single flag, so the second temperature makes the probe connected.
    const Row rows[] = {
        {"flag says no despite a temperature", {false}, {225.0}, 0, false},
        {"no flag, a temperature", {std::nullopt}, {225.0}, 0, true},
        {"no flag, no temperature", {std::nullopt}, {std::nullopt}, 0, false},
        {"both lists empty", {}, {}, 0, false},
        {"past the flags, within the temperatures", {true}, {1.0, 2.0}, 1, true},
        {"negative index", {true}, {1.0}, -1, false},
    };
    for (const Row &row : rows) {
        Reading reading;
        reading.probeConnected = row.connected;
        reading.probes = row.probes;
        EXPECT_EQ(reading.isProbeConnected(row.index), row.expected) << row.name;
    }
}

// A history thinned to ten minutes that ends at `ten`, with live readings after it.
TEST(Cook, aSilenceIsLongerAmongThinnedPointsThanAmongLiveReadings)
{
    struct Row
    {
        const char *name;
        std::int64_t resolutionMs;
        std::optional<Date> historyEnd;
        Date from;
        Date to;
        std::int64_t stride;
        bool silence;
    };
    const std::optional<Date> end = ten;
    const std::optional<Date> none;
    const std::int64_t tenMinutes = 600'000;
    // The limit is 30 s and itself still passes; 31 s is a silence. Among thinned points two and a
    // half intervals are allowed: 25 minutes for ten-minute points, 75 minutes at stride 3. For 5
    // s points that would be 12.5 s, so the 30 s limit stays. A span across the history's end is
    // judged in two parts, and either part alone can make it a silence. The last row needs
    // arithmetic that does not overflow on the largest interval.
    const QList<Row> rows{
        {"no history: the limit", 0, none, ten - 1h, ten - 1h + 30s, 1, false},
        {"no history: past the limit", 0, none, ten - 1h, ten - 1h + 31s, 1, true},
        {"an end without a resolution: the limit", 0, end, ten - 1h, ten - 1h + 31s, 1, true},
        {"a resolution without an end: the limit", tenMinutes, none, ten - 1h, ten - 1h + 31s, 1, true},
        {"in the history: two and a half intervals", tenMinutes, end, ten - 1h, ten - 1h + 25min, 1, false},
        {"in the history: past them", tenMinutes, end, ten - 1h, ten - 1h + 25min + 1ms, 1, true},
        {"ending at the history's end", tenMinutes, end, ten - 25min, ten, 1, false},
        {"a fine history keeps the limit", 5'000, end, ten - 1h, ten - 1h + 31s, 1, true},
        {"every third point: three times as far", tenMinutes, end, ten - 2h, ten - 2h + 75min, 3, false},
        {"every third point: past that", tenMinutes, end, ten - 2h, ten - 2h + 75min + 1ms, 3, true},
        {"live readings: the limit", tenMinutes, end, ten + 1min, ten + 1min + 30s, 1, false},
        {"live readings: a gap", tenMinutes, end, ten + 1min, ten + 1min + 31s, 1, true},
        {"from the last point into the live readings", tenMinutes, end, ten - 10min, ten + 30s, 1, false},
        {"the live part too long", tenMinutes, end, ten - 10min, ten + 31s, 1, true},
        {"the history's part too long", tenMinutes, end, ten - 26min, ten + 1s, 1, true},
        {"an interval beyond any number", std::numeric_limits<std::int64_t>::max(), end, ten - 1000h, ten, 1, false},
    };
    for (const Row &row : rows) {
        Cook cook;
        cook.historyResolutionMs = row.resolutionMs;
        cook.historyEnd = row.historyEnd;
        EXPECT_EQ(cook.spansSilence(row.from, row.to, 30s, row.stride), row.silence) << row.name;
    }
}

TEST(Cook, hashesAndComparesByEveryField)
{
    Cook a = cookWithReadingsAt({ten, ten + 1s});
    Cook b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.readings.append(readingAt(ten + 2s));
    EXPECT_NE(a, b);
    Cook thinned = a;
    thinned.historyResolutionMs = 600'000;
    EXPECT_NE(a, thinned);
    // Equal cooks must hash alike, as checked above. This line also asks that the history
    // resolution takes part in the hash, which equality alone would not require.
    EXPECT_NE(qHash(a), qHash(thinned));
    Mark pending;
    pending.isPending = true;
    Mark sent = pending;
    sent.isPending = false;
    EXPECT_NE(pending, sent);
}

} // namespace

} // namespace cinderly
