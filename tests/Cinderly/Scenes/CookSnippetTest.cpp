/*
 * Checks how a SmokerSnapshot becomes the texts of a CookSnippet. Each test builds a snapshot from
 * the widget fixtures, passes it with a temperature unit to CookSnippet::of and compares the
 * resulting strings, so no window or server takes part. The readings go in as Fahrenheit, and
 * conversion and rounding happen inside CookSnippet::of.
 */
#include "Cinderly/Scenes/CookSnippet.h"

#include "CinderlyWidgets/WidgetFixtures.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

using widgettest::probeSnapshot;
using widgettest::recordingSmoker;

TEST(CookSnippet, TheStateLabelAndTheGrillsStyleFollowTheState)
{
    struct Row
    {
        CookState state;
        QString title;
        QString symbol;
        StatusTone tone;
        bool dimmed;
    };
    const Row rows[] = {
        {CookState::waiting, u"Waiting"_s, u"hourglass"_s, StatusTone::Neutral, false},
        {CookState::live, u"Live"_s, u"dot.radiowaves.left.and.right"_s, StatusTone::Live, false},
        {CookState::stale, u"Stale"_s, u"clock.badge.exclamationmark"_s, StatusTone::Stale, true},
        {CookState::offline, u"Offline"_s, u"wifi.slash"_s, StatusTone::Neutral, true},
        {CookState::stopped, u"Stopped"_s, u"stop.circle"_s, StatusTone::Neutral, true},
        {CookState::notMonitoring, u"Not recording"_s, u"moon.zzz"_s, StatusTone::Quiet, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.title.toStdString());
        const CookSnippet snippet = CookSnippet::of(recordingSmoker(u"s1"_s, row.state), TemperatureUnit::fahrenheit);
        EXPECT_EQ(snippet.state, (StatusBadgeLook{row.title, row.symbol, row.tone}));
        EXPECT_EQ(snippet.dimmed, row.dimmed);
        // The readings are the same in every row: a stale or stopped smoker keeps its numbers and
        // is marked by its badge and dimming alone.
        EXPECT_EQ(snippet.grillText, u"226°"_s);
        EXPECT_EQ(snippet.setpointText, u"Set 225°"_s);
    }
}

TEST(CookSnippet, NumbersAreDegreesInTheUnitAndAMissingOneIsADash)
{
    SmokerSnapshot smoker = recordingSmoker(u"s1"_s, CookState::live);
    smoker.probes = {probeSnapshot(0, u"Brisket"_s, 165, 203)};
    const CookSnippet celsius = CookSnippet::of(smoker, TemperatureUnit::celsius);
    // 226 °F is 107.8 °C and the setpoint of 225 °F is 107.2 °C, so rounding to whole degrees
    // gives 108 and 107.
    EXPECT_EQ(celsius.grillText, u"108°"_s);
    EXPECT_EQ(celsius.setpointText, u"Set 107°"_s);
    ASSERT_EQ(celsius.probes.size(), 1);
    EXPECT_EQ(celsius.probes[0].valueText, u"74°"_s);
    EXPECT_EQ(celsius.probes[0].targetText, u"→ 95°"_s);

    // With the readings gone, the setpoint still keeps its word Set before the dash.
    smoker.grill.reset();
    smoker.setpoint.reset();
    smoker.probes = {probeSnapshot(0, u"Brisket"_s, std::nullopt)};
    const CookSnippet missing = CookSnippet::of(smoker, TemperatureUnit::fahrenheit);
    EXPECT_EQ(missing.grillText, u"—"_s);
    EXPECT_EQ(missing.setpointText, u"Set —"_s);
    ASSERT_EQ(missing.probes.size(), 1);
    EXPECT_EQ(missing.probes[0].valueText, u"—"_s);
    EXPECT_TRUE(missing.probes[0].targetText.isEmpty()) << "no target, no arrow";
}

TEST(CookSnippet, AtMostTwoProbesThoseWithATargetFirst)
{
    SmokerSnapshot smoker = recordingSmoker(u"s1"_s, CookState::live);
    // Ambient is dropped although it stands before Flat: Flat moves up for its target of 203, and
    // the one place left goes to Point, the first of those without a target.
    smoker.probes = {probeSnapshot(0, u"Point"_s, 158), probeSnapshot(1, u"Ambient"_s, 231),
                     probeSnapshot(2, u"Flat"_s, 165, 203)};
    const CookSnippet snippet = CookSnippet::of(smoker, TemperatureUnit::fahrenheit);
    ASSERT_EQ(snippet.probes.size(), 2);
    // The first member is the probe's own number from the snapshot, 2 here, not its place in the
    // list.
    EXPECT_EQ(snippet.probes[0], (CookSnippetProbe{2, u"Flat"_s, u"165°"_s, u"→ 203°"_s}));
    EXPECT_EQ(snippet.probes[1], (CookSnippetProbe{0, u"Point"_s, u"158°"_s, QString()}));

    smoker.probes.clear();
    EXPECT_TRUE(CookSnippet::of(smoker, TemperatureUnit::fahrenheit).probes.isEmpty());
}

} // namespace

} // namespace cinderly
