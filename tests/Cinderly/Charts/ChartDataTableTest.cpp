/*
 * Checks the table that gives a chart's lines as text. TableScene holds a smoke with two recorded
 * smokers and a chart model whose legend decides which lines become columns. The columns are
 * turned into rows on quarter hours, and the notes are picked by the same time window. The last
 * test puts a source in front of ChartDataTable and checks that it fills when expanded and follows
 * a change of unit.
 */
#include "ChartTestModels.h"

#include "Cinderly/Charts/ChartDataTable.h"
#include "Cinderly/Charts/SmokeChartSource.h"

#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace cinderly {

namespace {

using analysis_test::reading;
using analysis_test::utc;

Date at(int hour, int minute, int second = 0)
{
    return utc(2025, 6, 15, hour, minute, second);
}

ChartLegend::Entry entry(std::int64_t device, std::optional<std::int64_t> probe, const QString &name)
{
    // An entry without a probe stands for the grill. Probe numbers count from 0, so the line named
    // "Probe 1" is probe 0.
    return ChartLegend::Entry{ChartSeriesKey{device, probe ? ChartSeriesKey::Channel::probe(*probe) : ChartSeriesKey::Channel::grill()},
                              name, std::nullopt};
}

// Smoker A at position 0 (grill and probe 1) and smoker B at 1, with readings of their own.
struct TableScene
{
    analysis_test::Fleet fleet;
    Smoke smoke;
    SmokeChartModel model;

    // Smoker B is part of the smoke even without readings. It has no column until a test adds a
    // legend group for it.
    TableScene(QList<Reading> readingsA, QList<Reading> readingsB = {})
    {
        fleet.add(analysis_test::cook(QStringLiteral("a"), at(9, 0), readingsA));
        fleet.add(analysis_test::cook(QStringLiteral("b"), at(9, 0), readingsB));
        smoke = analysis_test::smoke(QStringLiteral("s"), at(9, 0), {},
                                     {analysis_test::device(QStringLiteral("A"), 0, QStringLiteral("a")),
                                      analysis_test::device(QStringLiteral("B"), 1, QStringLiteral("b"))});
        // The window is 9:00 to 11:00, and both ends belong to it.
        model.t0 = at(9, 0);
        model.t1 = at(11, 0);
        model.zone = QTimeZone::utc();
        model.legend = {ChartLegend::Group{0, QStringLiteral("Smoker A"), {entry(0, std::nullopt, QStringLiteral("Grill")), entry(0, 0, QStringLiteral("Probe 1"))}, std::nullopt}};
    }

    // Worked out anew at each call, so a test can change the model or its legend between two
    // calls.
    QList<ChartDataColumn> columns() const { return chartDataColumns(model, smoke, fleet.records(at(12, 0))); }
};

QStringList names(const QList<ChartDataColumn> &columns)
{
    QStringList names;
    for (const ChartDataColumn &column : columns)
        names.append(column.name);
    return names;
}

TEST(ChartData, ColumnsNameTheirGroupOnlyWhenTwoGroupsHaveLines)
{
    TableScene scene({});
    EXPECT_EQ(names(scene.columns()), (QStringList{QStringLiteral("Grill"), QStringLiteral("Probe 1")}));
    // A group without entries has no lines, so the names stay short. Filling it below puts the
    // group's name before the columns of both groups.
    scene.model.legend.append(ChartLegend::Group{1, QStringLiteral("Smoker B"), {}, QStringLiteral("from 10:00 AM")});
    EXPECT_EQ(names(scene.columns()), (QStringList{QStringLiteral("Grill"), QStringLiteral("Probe 1")}));
    scene.model.legend[1].entries = {entry(1, std::nullopt, QStringLiteral("Grill"))};
    EXPECT_EQ(names(scene.columns()), (QStringList{QStringLiteral("Smoker A · Grill"), QStringLiteral("Smoker A · Probe 1"),
                                                   QStringLiteral("Smoker B · Grill")}));
}

TEST(ChartData, RowsStandOnQuarterHoursWithTheReadingWithinHalfOfOne)
{
    const auto values = [](const QList<Reading> &readings) {
        TableScene scene(readings);
        // Drops the "Probe 1" entry. Only the grill column is left, so the front value of a row is
        // the grill's, the second argument of reading().
        scene.model.legend.front().entries.removeLast();
        QList<std::pair<Date, std::optional<double>>> table;
        for (const ChartTable::Row &row : chartDataRows(scene.columns()))
            table.append({row.time, row.values.front()});
        return table;
    };
    using Table = QList<std::pair<Date, std::optional<double>>>;
    // Rows run over the quarter hours between the first and last reading, 9:45 to 10:30. The
    // reading at 10:07:30 is exactly 7.5 minutes from both 10:00 and 10:15 and serves both. 10:30
    // is 10 minutes from the nearest reading, so its row stays but has no value.
    EXPECT_EQ(values({reading(at(9, 40), 1), reading(at(10, 7, 30), 2), reading(at(10, 40), 3)}),
              (Table{{at(9, 45), 1}, {at(10, 0), 2}, {at(10, 15), 2}, {at(10, 30), std::nullopt}}));
    // One second later the same reading is 7:31 from 10:00, too far, but 7:29 from 10:15.
    EXPECT_EQ(values({reading(at(9, 40), 1), reading(at(10, 7, 31), 2), reading(at(10, 40), 3)}),
              (Table{{at(9, 45), 1}, {at(10, 0), std::nullopt}, {at(10, 15), 2}, {at(10, 30), std::nullopt}}));
    // Of two equally near readings the later one.
    EXPECT_EQ(values({reading(at(9, 55), 1), reading(at(10, 5), 2)}), (Table{{at(10, 0), 2}}));
    // Readings, but no quarter hour between them.
    EXPECT_EQ(values({reading(at(10, 1), 1), reading(at(10, 9), 2)}), Table{});
    // Readings at the window's two ends count; one outside it does not.
    EXPECT_EQ(values({reading(at(8, 59), 0), reading(at(9, 0), 1), reading(at(11, 0), 2), reading(at(11, 1), 3)}).size(), 9);
}

TEST(ChartData, NotesInTheWindowKeepTheirOrderAtOneInstant)
{
    TableScene scene({});
    const auto note = [](const QString &id, Date time) { return SmokeNote{.id = id, .time = time, .text = id}; };
    // The notes are sorted by time, and "first" stays before "second" because it is listed first
    // at the same instant. The end of the window is inclusive: 11:00 is kept, one second later is
    // not.
    scene.smoke.smokeNotes = {note(QStringLiteral("late"), at(10, 0)), note(QStringLiteral("first"), at(9, 0)),
                              note(QStringLiteral("second"), at(9, 0)), note(QStringLiteral("outside"), at(11, 0, 1)),
                              note(QStringLiteral("end"), at(11, 0))};
    QStringList ids;
    for (const SmokeNote &listed : chartDataNotes(scene.model, scene.smoke))
        ids.append(listed.id);
    EXPECT_EQ(ids, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("late"), QStringLiteral("end")}));
}

TEST(ChartData, TheTableIsBuiltOnlyWhileOpenAndFollowsTheUnit)
{
    // A probe 3 line while the readings carry one probe value.
    TableScene scene({reading(at(10, 0), 225, {150.0}), reading(at(10, 15), 226, {151.0})});
    scene.model.legend.front().entries.append(entry(0, 2, QStringLiteral("Probe 3")));
    // Declared before the table that points to it, so it is destroyed after the table.
    SmokeChartSource source;
    source.setContent(scene.smoke, scene.fleet.cooks, scene.model);
    ChartDataTable table;
    table.setSource(&source);

    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_TRUE(table.columns().isEmpty());

    table.setExpanded(true);
    EXPECT_EQ(table.columns(), (QStringList{QStringLiteral("Grill"), QStringLiteral("Probe 1"), QStringLiteral("Probe 3")}));
    // Rows for 10:00 and 10:15. The index taken next is only of use if they exist.
    ASSERT_EQ(table.rowCount(), 2);
    const QModelIndex first = table.index(0);
    // The line for probe 3 has a column but no value in the readings: a dash in the cell, and
    // "unknown" in the spoken label.
    EXPECT_EQ(table.data(first, ChartDataTable::ValuesRole).toStringList(),
              (QStringList{QStringLiteral("225°"), QStringLiteral("150°"), QStringLiteral("—")}));
    EXPECT_EQ(table.data(first, ChartDataTable::AccessibleLabelRole).toString(),
              QStringLiteral("%1. Grill, 225 degrees Fahrenheit. Probe 1, 150 degrees Fahrenheit. Probe 3, unknown")
                  .arg(table.data(first, ChartDataTable::TimeRole).toString()));

    // The unit changes the cells in place.
    QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
    source.setUnit(TemperatureUnit::celsius);
    EXPECT_EQ(reset.count(), 0);
    // The index from before the change is used again, which is valid only because the model was
    // not reset.
    EXPECT_EQ(table.data(first, ChartDataTable::ValuesRole).toStringList().front(), QStringLiteral("107°"));
}

} // namespace

} // namespace cinderly
