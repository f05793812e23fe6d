// The service's clock, the age of readings, probe estimates and the smoke headline phrases.

#include "CinderlyModels/Presentation/Freshness.h"
#include "CinderlyModels/Presentation/ProbeEstimate.h"
#include "CinderlyModels/Presentation/ServerClock.h"
#include "CinderlyModels/Presentation/SmokeHeadline.h"
#include "PresentationTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace reading_freshness_test {

using namespace std::chrono_literals;
using namespace cinderly::models;

// These tests pin the boundary values at which readings change class, probe estimates change kind
// and headline texts change wording. Most of them list rows of input and expected result and run
// each row through one call, streaming the row's name or input into the failure message. Times are
// plain millisecond counts built from the two constants below, and the current time is passed in
// as an argument, so no result depends on the real clock. The food line is the exception that
// needs a locale, which it takes from the shared en_US formatter.
constexpr std::int64_t second = 1000;
constexpr std::int64_t minute = 60 * second;

TEST(ServerClock, appliesTheSkewAndNeverCountsBackwards)
{
    // The offset is server time minus local time: 10,000 - 7,000 = 3,000 ms. Local 100 therefore
    // reads as 3,100 on the server, which is 1,100 ms after 2,000. An instant of 9,000 lies ahead
    // of 3,100 and gives 0 instead of a negative age.
    const ServerClock clock(Timestamp{10'000}, Timestamp{7'000});
    EXPECT_EQ(clock.offsetMilliseconds, 3'000);
    EXPECT_EQ(clock.now(Timestamp{100}), Timestamp{3'100});
    EXPECT_EQ(clock.elapsed(Timestamp{2'000}, Timestamp{100}), 1'100ms);
    EXPECT_EQ(clock.elapsed(Timestamp{9'000}, Timestamp{100}), 0ms);
    EXPECT_EQ(ServerClock().now(Timestamp{5}), Timestamp{5});
    // Both the offset (max minus -max) and the later addition of max go past 64 bits. The results
    // must stop at the largest value, since signed overflow is undefined in C++ and could turn the
    // time negative.
    const std::int64_t max = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(ServerClock(Timestamp{max}, Timestamp{-max}).now(Timestamp{max}), Timestamp{max});
    // A clock made from an offset and one made from a pair of instants with the same difference
    // must hash alike.
    EXPECT_EQ(qHash(ServerClock(1)), qHash(ServerClock(Timestamp{1}, Timestamp{0})));
}

TEST(Freshness, classesTheAgeOfTheNewestReading)
{
    const Timestamp now{1'000'000'000};
    // Each limit belongs to the older class: 179,999 ms is still fresh, 180,000 is stale, and
    // 600,000 is offline. A reading 30 s ahead of now counts as fresh, so a small clock difference
    // does not hide it. No reading at all is its own class, not the oldest one.
    const std::pair<std::optional<std::int64_t>, Freshness> cases[] = {
        {std::nullopt, Freshness::none}, {-30 * second, Freshness::fresh}, {0, Freshness::fresh},
        {180 * second - 1, Freshness::fresh}, {180 * second, Freshness::stale}, {600 * second - 1, Freshness::stale},
        {600 * second, Freshness::offline},
    };
    for (const auto &[age, expected] : cases) {
        std::optional<Timestamp> latest;
        if (age)
            latest = Timestamp{now.milliseconds - *age};
        // The -1 in the message stands for a row without any reading; no row has a real age of -1
        // ms.
        EXPECT_EQ(freshness(latest, now), expected) << age.value_or(-1);
    }
    EXPECT_EQ(platform::json::fromRawValue<Freshness>(std::string_view("offline")), Freshness::offline);
    // Raw values match by exact case, so a capitalised spelling gives no value instead of a near
    // match.
    EXPECT_FALSE(platform::json::fromRawValue<Freshness>(std::string_view("Offline")));
}

TEST(ProbeEstimate, decidesInTheOrderOfItsRules)
{
    const Timestamp now{100 * minute};
    // The default cook is 60 minutes old, well past the 20-minute rule, so a row that expects no
    // estimate does so for the reason in its name.
    const Timestamp cookStart{now.milliseconds - 60 * minute};
    const ProbeReading probe{QStringLiteral("food-1"), std::nullopt, 150.0, std::nullopt};
    const auto withConnected = [&](std::optional<bool> connected) { ProbeReading p = probe; p.connected = connected; return p; };
    // Builds an estimate that arrives the given time after now. An empty argument leaves the
    // arrival time out while the estimate itself stays present, which is a different case from
    // passing no estimate.
    const auto eta = [&](std::optional<std::int64_t> in, bool stalled = false) {
        std::optional<Timestamp> at;
        if (in)
            at = Timestamp{now.milliseconds + *in};
        return std::optional<Estimate>(Estimate{QStringLiteral("food-1"), at, 0.5, stalled});
    };
    using K = ProbeEstimate::Kind;
    struct Case
    {
        const char *name;
        std::optional<ProbeReading> probe;
        std::optional<double> target;
        std::optional<Estimate> estimate;
        std::optional<Timestamp> cookStart;
        ProbeEstimate expected;
    };
    // The rows follow the order of the decisions, and several satisfy more than one rule to show
    // which wins. A missing or unplugged probe or a missing target ends it first. Then 150 against
    // a target of 150 is reached even though the estimate is stalled, and stalled in turn beats a
    // cook only 5 minutes old. After that come the cook's age, where 20 minutes exactly is enough,
    // and an arrival that must lie after now.
    const Case cases[] = {
        {"no probe", std::nullopt, 200, eta(25 * minute), cookStart, ProbeEstimate::of(K::none)},
        {"unplugged", withConnected(false), 200, eta(25 * minute), cookStart, ProbeEstimate::of(K::none)},
        {"no target", probe, std::nullopt, eta(25 * minute), cookStart, ProbeEstimate::of(K::none)},
        {"exactly at target, even when stalled", withConnected(true), 150, eta(25 * minute, true), cookStart, ProbeEstimate::of(K::reached)},
        {"stalled wins over a young cook", probe, 200, eta(25 * minute, true), Timestamp{now.milliseconds - 5 * minute}, ProbeEstimate::of(K::stalled)},
        {"cook of 19 min 59 s", probe, 200, eta(25 * minute), Timestamp{now.milliseconds - 20 * minute + second}, ProbeEstimate::of(K::noEstimate)},
        {"cook of 20 min", probe, 200, eta(25 * minute), Timestamp{now.milliseconds - 20 * minute}, ProbeEstimate::estimate(Timestamp{now.milliseconds + 25 * minute}, 25min)},
        {"no cook skips the 20-minute rule", probe, 200, eta(25 * minute), std::nullopt, ProbeEstimate::estimate(Timestamp{now.milliseconds + 25 * minute}, 25min)},
        {"no estimate", probe, 200, std::nullopt, cookStart, ProbeEstimate::of(K::noEstimate)},
        {"no arrival time", probe, 200, eta(std::nullopt), cookStart, ProbeEstimate::of(K::noEstimate)},
        {"arrival now", probe, 200, eta(0), cookStart, ProbeEstimate::of(K::noEstimate)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ProbeEstimate::make(c.probe, c.target, c.estimate, c.cookStart, now), c.expected) << c.name;
}

TEST(ProbeEstimate, readsAsShortTexts)
{
    using K = ProbeEstimate::Kind;
    // The rounding step depends on the length. 23 min becomes 25, where the nearest ten would give
    // 20; 84 min becomes 1 h 20 min, where the nearest five would give 85.
    EXPECT_EQ(ProbeEstimate::estimate(Timestamp{}, 23min).text(), QString::fromUtf16(u"≈ 25 min"));
    EXPECT_EQ(ProbeEstimate::estimate(Timestamp{}, 84min).text(), QString::fromUtf16(u"≈ 1 h 20 min"));
    EXPECT_EQ(ProbeEstimate::of(K::stalled).text(), QStringLiteral("Stalled"));
    EXPECT_EQ(ProbeEstimate::of(K::noEstimate).text(), QStringLiteral("No estimate yet"));
    EXPECT_EQ(ProbeEstimate::of(K::reached).text(), QStringLiteral("Reached"));
    EXPECT_EQ(ProbeEstimate::of(K::none).text(), QString());
    // Payloads count only for an estimate.
    EXPECT_EQ((ProbeEstimate{K::reached, Timestamp{1}, 1ms}), ProbeEstimate::of(K::reached));
    // For an estimate the payload does count: the same arrival with a different remaining time
    // makes the two unequal.
    EXPECT_NE(ProbeEstimate::estimate(Timestamp{1}, 1ms), ProbeEstimate::estimate(Timestamp{1}, 2ms));
}

TEST(SmokeHeadline, saysHowFarTheSmokeRunsFromItsSchedule)
{
    struct Case { std::int64_t deviation; bool served; const char *expected; };
    // Five minutes either way still counts as on schedule, and 1 ms more already reads as 5 min
    // late. Beyond that the deviation goes to the nearest five minutes with halves away from zero,
    // so 450,000 ms (7.5 min) reads as 10. A null text marks the row for which only the ending is
    // checked.
    const Case cases[] = {
        {300'000, false, "On schedule"}, {-300'000, false, "On schedule"}, {300'001, false, "Running 5 min late"},
        {65 * minute, false, "Running 1 h 5 min late"}, {-15 * minute, false, "15 min ahead"}, {0, true, "Served on time"},
        {-10 * minute, true, "Served 10 min early"}, {450'000, true, "Served 10 min late"},
        {std::numeric_limits<std::int64_t>::min(), false, nullptr},
    };
    for (const Case &c : cases) {
        const QString text = SmokeHeadline::scheduleText(c.deviation, c.served);
        if (c.expected)
            EXPECT_EQ(text, QString::fromUtf8(c.expected)) << c.deviation;
        else
            EXPECT_TRUE(text.endsWith(QStringLiteral(" ahead"))) << text.toStdString();
    }
}

TEST(SmokeHeadline, writesTheFoodLine)
{
    const CinderlyFormatter us = presentation_test::usFormatter();
    // The elapsed time is 6 h 40 min 59 s. The expected text says 40 min, so leftover seconds are
    // dropped, not rounded up.
    const std::int64_t elapsed = 6 * 60 * minute + 40 * minute + 59 * second;
    // After a weight the food name starts in lower case; without a unit the weight is left out and
    // the name is capitalised instead. The count includes the named food, so 3 gives "+ 2 more".
    // With an empty name the extra count goes too, and a negative elapsed time shows as 0 min.
    EXPECT_EQ(SmokeHeadline::foodLine(12.5, Weight::Unit::lb, QStringLiteral("Brisket"), 3, elapsed, us), QString::fromUtf16(u"12.5 lb brisket + 2 more · 6 h 40 min"));
    EXPECT_EQ(SmokeHeadline::foodLine(12.5, std::nullopt, QStringLiteral("pork butt"), 1, elapsed, us), QString::fromUtf16(u"Pork butt · 6 h 40 min"));
    EXPECT_EQ(SmokeHeadline::foodLine(0, std::nullopt, QString(), 2, elapsed, us), QStringLiteral("6 h 40 min"));
    EXPECT_EQ(SmokeHeadline::foodLine(0, std::nullopt, std::nullopt, 1, -5, us), QStringLiteral("0 min"));
    // The first character is a whole one, even when it is made of two code units.
    EXPECT_EQ(SmokeHeadline::foodLine(0, std::nullopt, QString::fromUtf16(u"\U00010428x"), 1, 0, us), QString::fromUtf16(u"\U00010400x · 0 min"));
}

} // namespace reading_freshness_test
