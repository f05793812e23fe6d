/*
 * Checks the wording and the small decisions on the live page: when a setpoint change asks first,
 * which probe targets are accepted, what a probe card, a notice, the grill's state line and the
 * badge say, and how a flow layout places its children. The functions get the present moment as an
 * argument, so ages and estimates are counted from textsStart and come out the same on every run.
 * probeCook supplies the cooks, and tests then add the readings, food or stalls their case needs.
 * Expected clock times go through shortClockTime, which keeps them independent of the machine's
 * time zone.
 */
#include "Cinderly/LiveDevice/FlowLayout.h"
#include "Cinderly/LiveDevice/LiveTexts.h"

#include <gtest/gtest.h>

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>
#include <QtCore/qtimezone.h>

#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace livedevicetest {
namespace {

using cinderly::Cook;
using cinderly::CookState;
using cinderly::Date;
using cinderly::ProbeChannel;
using cinderly::Reading;
using cinderly::TemperatureUnit;

const Date textsStart = Date(1'750'000'000'000ms);

// Passing std::nullopt gives a reading that exists but reports no setpoint, which is a different
// case from having no reading at all.
Reading readingWith(std::optional<double> setpoint)
{
    Reading reading;
    reading.time = textsStart;
    reading.setpoint = setpoint;
    return reading;
}

TEST(SetpointConfirmation, AsksOnlyForAChangeOfMoreThanOneHundredDegreesFromTheLatestSetpoint)
{
    struct Case
    {
        const char *name;
        double value;
        std::optional<Reading> latest;
        bool asks;
    };
    const Case cases[] = {
        {"101 up asks", 326, readingWith(225), true},
        {"exactly 100 up does not", 325, readingWith(225), false},
        {"101 down asks", 124, readingWith(225), true},
        {"exactly 100 down does not", 125, readingWith(225), false},
        {"a reading without a setpoint never asks", 500, readingWith(std::nullopt), false},
        {"no reading never asks", 500, std::nullopt, false},
    };
    for (const Case &c : cases) {
        // The function takes a pointer, with null for no reading. The one passed here points into
        // the table itself, which outlives the call.
        EXPECT_EQ(cinderly::setpointChangeNeedsConfirmation(c.value, c.latest ? &*c.latest : nullptr), c.asks) << c.name;
    }
}

// The lower bound must be rounded up and the upper one down after conversion; rounding to the
// nearest would name a number that validation then refuses.
TEST(ProbeTargetRange, TheMessageNamesOnlyNumbersThatValidationAccepts)
{
    struct Case
    {
        const char *name;
        double min;
        double max;
        TemperatureUnit unit;
        std::int64_t from;
        std::int64_t to;
    };
    const Case cases[] = {
        {"whole Fahrenheit bounds", 32, 572, TemperatureUnit::fahrenheit, 32, 572},
        {"Celsius of whole bounds", 32, 572, TemperatureUnit::celsius, 0, 300},
        // 572.9 °F is 300.5 °C: rounding would name 301, which is 573.8 °F and refused.
        {"a maximum between whole Celsius degrees", 32, 572.9, TemperatureUnit::celsius, 0, 300},
        // 33 °F is 0.56 °C: rounding would name 1 and floor 0, which is refused; the ceiling is 1.
        {"a minimum between whole Celsius degrees", 33, 572, TemperatureUnit::celsius, 1, 300},
        {"fractional Fahrenheit bounds", 32.5, 571.5, TemperatureUnit::fahrenheit, 33, 571},
    };
    for (const Case &c : cases) {
        // The channel's bounds are in Fahrenheit in every row, also where the user types Celsius.
        const ProbeChannel channel{0, u"Probe 1"_s, c.min, c.max, false};
        const auto range = cinderly::probeTargetRange(channel, c.unit);
        // Fatal, because the range is an optional and is read right below.
        ASSERT_TRUE(range) << c.name;
        EXPECT_EQ(range->from, c.from) << c.name;
        EXPECT_EQ(range->to, c.to) << c.name;
        EXPECT_TRUE(cinderly::probeTargetIsValid(range->from, c.unit, &channel)) << c.name;
        EXPECT_TRUE(cinderly::probeTargetIsValid(range->to, c.unit, &channel)) << c.name;
        // One step outside must be refused, which shows that the range is not just valid but as
        // wide as it can be. A Celsius number is compared after conversion: with a maximum of 572,
        // 301 °C is 573.8 °F and fails, while 300 °C is 572 °F and passes.
        EXPECT_FALSE(cinderly::probeTargetIsValid(range->from - 1, c.unit, &channel)) << c.name;
        EXPECT_FALSE(cinderly::probeTargetIsValid(range->to + 1, c.unit, &channel)) << c.name;
    }
    const ProbeChannel celsius{0, u"Probe 1"_s, 32, 572, false};
    EXPECT_EQ(cinderly::probeTargetRangeMessage(celsius, TemperatureUnit::celsius), u"Enter a whole number from 0 to 300."_s);
}

TEST(ProbeTargetRange, AProbeWithoutAChannelTakesAnyNumberAndCelsiusIsSentInFahrenheit)
{
    EXPECT_TRUE(cinderly::probeTargetIsValid(-40, TemperatureUnit::fahrenheit, nullptr));
    EXPECT_TRUE(cinderly::probeTargetIsValid(5000, TemperatureUnit::celsius, nullptr));
    // A target is sent unrounded: 91 °C goes out as 195.8 °F.
    EXPECT_DOUBLE_EQ(cinderly::probeTargetFahrenheit(95, TemperatureUnit::celsius), 203);
    EXPECT_DOUBLE_EQ(cinderly::probeTargetFahrenheit(91, TemperatureUnit::celsius), 195.8);
    // Without a target yet, the field starts at 203 °F, which is 95 °C. An existing one is rounded
    // to a whole degree of the shown unit: 195 °F is 90.6 °C and appears as 91, so converting it
    // back gives 195.8 and not 195.
    EXPECT_EQ(cinderly::initialProbeTarget(std::nullopt, TemperatureUnit::celsius), 95);
    EXPECT_EQ(cinderly::initialProbeTarget(std::nullopt, TemperatureUnit::fahrenheit), 203);
    EXPECT_EQ(cinderly::initialProbeTarget(195, TemperatureUnit::celsius), 91);
}

// The cook has two probe labels but no readings, food or stalls. It started three hours before
// textsStart, so a test that measures an age from the start has to set startedAt itself.
Cook probeCook(CookState state)
{
    Cook cook;
    cook.id = u"cook-1"_s;
    cook.smokerName = u"Backyard"_s;
    cook.state = state;
    cook.startedAt = textsStart - 3h;
    cook.probeLabels = {u"Probe 1"_s, u"Probe 2"_s};
    return cook;
}

TEST(ProbeStatus, TheCardsLastLineByTheFirstRuleThatApplies)
{
    Cook cook = probeCook(CookState::live);
    Reading reading;
    reading.time = textsStart;
    // One value for two labels: the second probe has a name but nothing in this reading.
    reading.probes = {150.0};
    cook.readings.append(reading);
    // No target while followed: the chip offers one and the line stays blank.
    EXPECT_EQ(cinderly::probeStatus(cook, 0, textsStart).text, u" "_s);
    // A probe the reading has no value for.
    EXPECT_EQ(cinderly::probeStatus(cook, 1, textsStart).text, u" "_s);

    cinderly::FoodItem brisket;
    brisket.probeIndex = 0;
    brisket.target = 203;
    cook.foodItems = {brisket};
    // The stall belongs to probe 0 and began 25 minutes before the moment passed in, and that
    // difference is the number told. The stall is reported although a target is set as well.
    cook.stalls = {cinderly::Stall{0, textsStart - 25min, 160.0, std::nullopt}};
    EXPECT_EQ(cinderly::probeStatus(cook, 0, textsStart).text, u"Stalled 25 min"_s);

    // Once stopped, a cook no longer offers a target, so the line itself says that there is none
    // and the chip text is empty. With a target the two swap: the chip names it and the line goes
    // blank.
    Cook stopped = probeCook(CookState::stopped);
    stopped.readings.append(reading);
    EXPECT_EQ(cinderly::probeStatus(stopped, 0, textsStart).text, u"No target"_s);
    EXPECT_EQ(cinderly::probeTargetChipText(stopped, 0, TemperatureUnit::fahrenheit), QString());
    stopped.foodItems = {brisket};
    EXPECT_EQ(cinderly::probeStatus(stopped, 0, textsStart).text, u" "_s);
    EXPECT_EQ(cinderly::probeTargetChipText(stopped, 0, TemperatureUnit::fahrenheit), u"Target 203°"_s);
}

TEST(ProbeStatus, ARisingProbeEstimatesItsArrivalToTheRoundedStep)
{
    // One degree a minute for 20 minutes, from 120 °F: 63 minutes to 203 °F, told as 60.
    Cook cook = probeCook(CookState::live);
    for (int minute = 0; minute <= 20; ++minute) {
        Reading reading;
        reading.time = textsStart + std::chrono::minutes(minute);
        reading.probes = {120.0 + minute};
        cook.readings.append(reading);
    }
    cinderly::FoodItem brisket;
    brisket.probeIndex = 0;
    brisket.target = 203;
    cook.foodItems = {brisket};
    // The estimate is asked for at the moment of the newest reading, so no time has passed since
    // the 140 °F it starts from: 203 - 140 = 63 degrees at one a minute.
    const Date latest = cook.readings.last().time;
    const cinderly::ProbeStatus status = cinderly::probeStatus(cook, 0, latest);
    EXPECT_EQ(status.text, u"About "_s + cinderly::shortClockTime(latest + 60min));
    EXPECT_FALSE(status.atTarget);
    // The second probe has a label but no value in any reading, so it is spoken as not connected.
    // Its name is followed by its number, counted from 1 although the index passed is 1.
    EXPECT_EQ(cinderly::probeAccessibleLabel(cook, 1, u"Backyard"_s, TemperatureUnit::fahrenheit),
              u"Backyard, Probe 2, probe 2, not connected"_s);
}

TEST(CookNotice, TellsWaitingSilentPoweredOffAndContestedRecordings)
{
    cinderly::Smoker smoker;
    smoker.name = u"Backyard"_s;
    Cook waiting = probeCook(CookState::waiting);
    // Moved to textsStart, since the three hours probeCook puts behind the cook would be past the
    // ten minute limit from the outset.
    waiting.startedAt = textsStart;
    const auto early = cinderly::cookNotice(waiting, smoker, textsStart + 9min + 59s);
    ASSERT_TRUE(early);
    EXPECT_EQ(early->text, u"Waiting for Backyard's first reading. Turn the grill on, or check that it's connected to Wi-Fi."_s);
    // The limit is inclusive: 9 min 59 s still gets the first text, ten minutes sharp the second.
    // The time named at the end of that text is three hours after the start, not three hours from
    // now.
    const auto late = cinderly::cookNotice(waiting, smoker, textsStart + 10min);
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->text.startsWith(u"No reading after 10 minutes. Check that Backyard is on"_s)) << late->text.toStdString();
    EXPECT_TRUE(late->text.endsWith(cinderly::shortClockTime(textsStart + 3h) + u" if nothing arrives."_s));
    EXPECT_EQ(late->tone, cinderly::StatusTone::Stale);

    Cook live = probeCook(CookState::live);
    EXPECT_FALSE(cinderly::cookNotice(live, smoker, textsStart));
    // The notices have an order. A contested stream alone shows its own symbol; the reading added
    // below reports the power off while the stream is still contested, and the power notice wins.
    live.streamContested = true;
    ASSERT_TRUE(cinderly::cookNotice(live, smoker, textsStart));
    EXPECT_EQ(cinderly::cookNotice(live, smoker, textsStart)->symbol, u"app.connected.to.app.below.fill"_s);
    Reading off;
    off.time = textsStart;
    off.power = false;
    live.readings.append(off);
    EXPECT_EQ(cinderly::cookNotice(live, smoker, textsStart)->symbol, u"power"_s);

    // An offline cook gets no notice here even when its stream is contested.
    Cook offline = probeCook(CookState::offline);
    offline.streamContested = true;
    EXPECT_FALSE(cinderly::cookNotice(offline, smoker, textsStart));
}

TEST(GrillStateLine, LabelsUnknownStatesWithADashAndTheLightOnlyWhenReported)
{
    // No reading at all still gives four labels, so the line keeps its shape with dashes. The
    // light is the fifth and is added when a reading reports it, which is why the count differs
    // between the two halves of this test.
    const QList<cinderly::GrillStateLabel> none = cinderly::grillStateLabels(nullptr);
    ASSERT_EQ(none.size(), 4);
    EXPECT_EQ(none[0].text, u"Power \u2014"_s);
    EXPECT_EQ(cinderly::grillErrorLine(nullptr), u"The grill doesn't report errors."_s);

    Reading reading;
    reading.power = true;
    reading.fan = false;
    reading.light = true;
    // The codes are translated for display and keep their order; "motor" is told as the auger.
    reading.errors = QList<QString>{u"fan"_s, u"motor"_s};
    const QList<cinderly::GrillStateLabel> labels = cinderly::grillStateLabels(&reading);
    ASSERT_EQ(labels.size(), 5);
    EXPECT_EQ(labels[0], (cinderly::GrillStateLabel{u"Power On"_s, u"power"_s, true}));
    EXPECT_EQ(labels[1], (cinderly::GrillStateLabel{u"Fan Off"_s, u"fan"_s, false}));
    EXPECT_EQ(labels[4].text, u"Light On"_s);
    EXPECT_EQ(cinderly::grillErrorLine(&reading), u"Fan error, Auger error"_s);
    // An empty list means that the grill reports errors and has none. That must read differently
    // from the null case above, where nothing is known.
    reading.errors = QList<QString>{};
    EXPECT_EQ(cinderly::grillErrorLine(&reading), u"No errors reported"_s);
}

TEST(LiveBadge, SaysHowOldTheLastActivityIs)
{
    // The start is set to textsStart so that the age is 12 s and not three hours more. A stopped
    // cook's badge carries no age.
    Cook live = probeCook(CookState::live);
    live.startedAt = textsStart;
    // Without readings the age counts from the start.
    EXPECT_EQ(cinderly::liveBadgeLabel(live, textsStart + 12s), u"Live \u00B7 12 s"_s);
    Cook stopped = probeCook(CookState::stopped);
    EXPECT_EQ(cinderly::liveBadgeLabel(stopped, textsStart), u"Stopped"_s);
}

TEST(FlowLayout, PlacesChildrenInRowsThatBreakOnlyPastTheEdge)
{
    const QList<QSizeF> sizes{{40, 10}, {30, 20}, {30, 10}, {120, 15}};
    // Stands in for a child that wraps: wider than the limit, it takes the limit as its width and
    // doubles its height, so a child measured without the limit would show in the result.
    const auto measure = [&](qsizetype index, qreal limit) {
        const QSizeF size = sizes[index];
        return size.width() > limit ? QSizeF(limit, size.height() * 2) : size;
    };
    // An infinite width never breaks the row: everything is laid side by side, 220 wide plus three
    // gaps, and as high as the tallest child.
    const qreal infinite = std::numeric_limits<qreal>::infinity();
    const cinderly::FlowPlacement single = cinderly::flowPlacement(sizes.size(), measure, 5, infinite);
    EXPECT_EQ(single.size, QSizeF(40 + 30 + 30 + 120 + 3 * 5, 20));

    // 40 + 5 + 30 + 5 + 30 = 110 exactly reaches the edge and stays; the wide child is measured
    // again at the limit and starts its own row.
    const cinderly::FlowPlacement placed = cinderly::flowPlacement(sizes.size(), measure, 5, 110);
    // The third child starts at 40 + 5 + 30 + 5 = 80. The row is as high as its tallest child, 20,
    // so the next one starts at 20 + 5 = 25; there the wide child becomes 110 by 30, and the whole
    // is 25 + 30 = 55 high.
    EXPECT_EQ(placed.frames[2], QRectF(80, 0, 30, 10));
    EXPECT_EQ(placed.frames[3], QRectF(0, 25, 110, 30));
    EXPECT_EQ(placed.size, QSizeF(110, 55));

    // With no children there is no gap to count either, so the size is zero and not a negative
    // spacing.
    const cinderly::FlowPlacement none = cinderly::flowPlacement(0, measure, 5, 110);
    EXPECT_EQ(none.size, QSizeF(0, 0));
}

} // namespace
} // namespace livedevicetest
