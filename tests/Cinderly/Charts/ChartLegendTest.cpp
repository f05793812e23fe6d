/*
 * Checks how legend entries read, how lines are hidden and shown, and how the legend follows its
 * source. A SmokeChartSource holds the chart model and the set of hidden lines; a ChartLegendModel
 * attached with setSource has a row per group and hands out a nested ChartLegendEntries model for
 * a group's lines. Changes go in through the source and are read back through model roles and
 * signal spies, so a spy must exist before the change it counts.
 */
#include "ChartTestModels.h"

#include "Cinderly/Charts/ChartLegendModel.h"
#include "Cinderly/Charts/SmokeChartSource.h"

#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

namespace cinderly {

namespace {

// These keys must match the ones toggleLine builds: (0, false, 0) flips leadProbe and (0, true,
// -1) flips leadGrill.
const ChartSeriesKey leadProbe{0, ChartSeriesKey::Channel::probe(0)};
const ChartSeriesKey leadGrill{0, ChartSeriesKey::Channel::grill()};

// Two models from here differ at most in the probe's value, since the grill stays at 225. The
// probe is entry row 0, the grill row 1.
SmokeChartModel legendModel(std::optional<double> probeValue)
{
    SmokeChartModel model = charttest::axisModel();
    model.legend = {ChartLegend::Group{0, QStringLiteral("Pit"),
                                       {ChartLegend::Entry{leadProbe, QStringLiteral("Flat"), probeValue},
                                        ChartLegend::Entry{leadGrill, QStringLiteral("Grill"), 225}},
                                       std::nullopt}};
    return model;
}

TEST(ChartLegend, AnEntrySaysItsValueAndWhetherItIsHidden)
{
    const ChartLegend::Group group{0, QStringLiteral("Pit"), {}, std::nullopt};
    const LegendEntryLook shown = LegendEntryLook::of(group, ChartLegend::Entry{leadProbe, QStringLiteral("Flat"), 203}, TemperatureUnit::fahrenheit, false);
    EXPECT_EQ(shown.valueText, QStringLiteral("203°"));
    EXPECT_EQ(shown.accessibleLabel, QStringLiteral("Pit, Flat, 203 degrees Fahrenheit"));
    EXPECT_EQ(shown.accessibleValue, QStringLiteral("Shown"));
    EXPECT_EQ(shown.accessibleHint, QStringLiteral("Hides this line on the chart."));

    // A missing value gives a dash as text and ends the label with "unknown", with no unit after
    // it.
    const LegendEntryLook hidden = LegendEntryLook::of(group, ChartLegend::Entry{leadProbe, QStringLiteral("Flat"), std::nullopt}, TemperatureUnit::celsius, true);
    EXPECT_EQ(hidden.valueText, QStringLiteral("—"));
    EXPECT_TRUE(hidden.accessibleLabel.endsWith(QStringLiteral(", unknown")));
    EXPECT_EQ(hidden.accessibleValue, QStringLiteral("Hidden"));
    EXPECT_EQ(hidden.accessibleHint, QStringLiteral("Shows this line on the chart."));
}

TEST(ChartLegend, TogglingALineTwiceLeavesTheHiddenSetAsItWas)
{
    SmokeChartSource source;
    source.setHiddenLines({leadGrill});
    // The spy starts after leadGrill is hidden, so it counts the two toggles and not the setup.
    QSignalSpy announced(&source, &SmokeChartSource::hiddenLinesChanged);
    source.toggleLine(0, false, 0);
    EXPECT_EQ(source.hiddenLines(), (QSet<ChartSeriesKey>{leadGrill, leadProbe}));
    source.toggleLine(0, false, 0);
    EXPECT_EQ(source.hiddenLines(), QSet<ChartSeriesKey>{leadGrill});
    EXPECT_EQ(announced.count(), 2);
}

TEST(ChartLegend, GroupsShowHeadersOnlyWhenThereAreSeveral)
{
    SmokeChartSource source;
    source.setContent(Smoke{}, {}, legendModel(203));
    ChartLegendModel legend;
    legend.setSource(&source);
    EXPECT_FALSE(legend.showsHeaders());

    SmokeChartModel twoGroups = legendModel(203);
    // A group without entries still takes a row and turns the headers on. It sits at row 1
    // although its number is 2, since rows follow the list's order.
    twoGroups.legend.append(ChartLegend::Group{2, QStringLiteral("Kamado"), {}, QStringLiteral("from 6:00 PM")});
    source.setModel(twoGroups);
    EXPECT_TRUE(legend.showsHeaders());
    ASSERT_EQ(legend.rowCount(), 2);
    EXPECT_FALSE(legend.data(legend.index(1), ChartLegendModel::HasEntriesRole).toBool());
    EXPECT_EQ(legend.data(legend.index(1), ChartLegendModel::NoteRole).toString(), QStringLiteral("from 6:00 PM"));
}

TEST(ChartLegend, ANewValueOrAHiddenLineChangesOnlyItsEntry)
{
    SmokeChartSource source;
    source.setContent(Smoke{}, {}, legendModel(150));
    ChartLegendModel legend;
    legend.setSource(&source);
    // The pointer is used again after the source changes, so the legend must update this entries
    // object in place rather than replace it.
    auto *entries = qobject_cast<ChartLegendEntries *>(legend.data(legend.index(0), ChartLegendModel::EntriesRole).value<QObject *>());
    ASSERT_TRUE(entries);
    QSignalSpy groupsReset(&legend, &QAbstractItemModel::modelReset);
    QSignalSpy entriesReset(entries, &QAbstractItemModel::modelReset);
    QSignalSpy changed(entries, &QAbstractItemModel::dataChanged);

    // Going from 150 to 151 with the grill unchanged must give one dataChanged, whose first
    // argument, the top left index, is row 0.
    source.setModel(legendModel(151));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 0);
    EXPECT_EQ(entries->data(entries->index(0), ChartLegendEntries::ValueTextRole).toString(), QStringLiteral("151°"));

    source.toggleLine(0, true, -1);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toModelIndex().row(), 1);
    EXPECT_TRUE(entries->data(entries->index(1), ChartLegendEntries::HiddenRole).toBool());
    EXPECT_EQ(groupsReset.count(), 0);
    EXPECT_EQ(entriesReset.count(), 0);
}

} // namespace

} // namespace cinderly
