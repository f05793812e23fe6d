/*
 * Turns a chart model into rows of ready-made text for a list view. Readings are picked per legend
 * line, gathered into rows at a fixed step by ChartTable::rows, and formatted once, so data() only
 * hands out stored strings. A new source, the source's changed signal and the expanded flag all
 * lead to refresh(), which builds names, rows and notes in locals before it touches the models.
 * The free functions keep no state and work without a ChartDataTable.
 */
#include "Cinderly/Charts/ChartDataTable.h"

#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/SmokeChartModel.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Charts/SmokeChartSource.h"
#include "Cinderly/Domain/Smoke.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// The literal is in seconds and converts without loss to 900000 ms.
constexpr std::chrono::milliseconds tableStep = 900s;

// An index outside the reading's probe list gives no value instead of an out-of-range access, so
// readings with differing probe counts can feed one column: with two probes, index 2 yields
// nothing.
std::optional<double> channelValue(const Reading &reading, const ChartSeriesKey::Channel &channel)
{
    if (channel.isGrill())
        return reading.grill;
    // The dereference relies on a channel that is not the grill having a probe index.
    const std::int64_t probe = *channel.probeIndex();
    return probe >= 0 && probe < reading.probes.size() ? reading.probes[probe] : std::nullopt;
}

QList<ChartDataRowLook> rowLooks(const QList<ChartDataColumn> &columns, const QList<ChartTable::Row> &rows,
                                 const SmokeTimeText &clock, std::optional<Date> dayReference, TemperatureUnit unit)
{
    QList<ChartDataRowLook> looks;
    looks.reserve(rows.size());
    for (const ChartTable::Row &row : rows) {
        ChartDataRowLook look;
        look.time = clock.recordingTime(row.time, dayReference);
        QStringList spoken{look.time};
        for (qsizetype c = 0; c < columns.size(); ++c) {
            // Past the end of the row's values, value() returns an empty optional, so a short row
            // still gets one text per column.
            const std::optional<double> value = row.values.value(c);
            look.values.append(degreesText(value, unit));
            spoken.append(columns[c].name + u", "_s + spokenTemperature(value, unit));
        }
        look.accessibleLabel = spoken.join(u". "_s);
        looks.append(look);
    }
    return looks;
}

} // namespace

QList<ChartDataColumn> chartDataColumns(const ChartLegend::Group &group, bool multipleGroups, const SmokeChartModel &model,
                                        const Smoke &smoke, const FleetRecords &fleet)
{
    const auto device = std::find_if(smoke.devices.cbegin(), smoke.devices.cend(),
                                     [&](const SmokeDevice &candidate) { return candidate.position == group.device; });
    // A device missing from the smoke leaves the cook null. The columns are then still made, with
    // their names but without points or cook thinning, so the table keeps one column per legend
    // entry.
    const Cook *cook = device == smoke.devices.cend() ? nullptr : fleet.cook(*device);
    qsizetype first = 0;
    qsizetype end = 0;
    if (cook) {
        // The two indices bound a half-open range that the loop for each entry scans. Without a
        // cook both stay 0 and the scan is empty.
        first = readingsFirstIndex(cook->readings, model.t0);
        // The window's end is included.
        end = readingsFirstIndex(cook->readings, model.t1 + 1ms);
    }
    QList<ChartDataColumn> columns;
    for (const ChartLegend::Entry &entry : group.entries) {
        ChartDataColumn column;
        column.name = multipleGroups ? group.name + u" · "_s + entry.name : entry.name;
        if (cook)
            column.thinning = ChartTable::Thinning{cook->historyResolutionMs, cook->historyEnd};
        for (qsizetype i = first; i < end; ++i) {
            const Reading &reading = cook->readings[i];
            // Readings without a value for this channel are left out, not stored as gaps, so the
            // columns of one group can differ in length.
            if (const std::optional<double> value = channelValue(reading, entry.key.channel))
                column.points.append({reading.time, *value});
        }
        columns.append(column);
    }
    return columns;
}

QList<ChartDataColumn> chartDataColumns(const SmokeChartModel &model, const Smoke &smoke, const FleetRecords &fleet)
{
    const auto withEntries = std::count_if(model.legend.cbegin(), model.legend.cend(),
                                           [](const ChartLegend::Group &group) { return !group.entries.isEmpty(); });
    QList<ChartDataColumn> columns;
    for (const ChartLegend::Group &group : model.legend)
        columns.append(chartDataColumns(group, withEntries > 1, model, smoke, fleet));
    return columns;
}

QList<ChartTable::Row> chartDataRows(const QList<ChartDataColumn> &columns)
{
    QList<ChartTable::Series> series;
    QList<ChartTable::Thinning> thinning;
    for (const ChartDataColumn &column : columns) {
        // The two lists run in parallel: position i of both belongs to column i, so each pass must
        // append to both.
        series.append(column.points);
        thinning.append(column.thinning);
    }
    return ChartTable::rows(series, tableStep, thinning);
}

QList<SmokeNote> chartDataNotes(const SmokeChartModel &model, const Smoke &smoke)
{
    QList<SmokeNote> notes;
    for (const SmokeNote &note : smoke.smokeNotes) {
        if (note.time >= model.t0 && note.time <= model.t1)
            notes.append(note);
    }
    std::stable_sort(notes.begin(), notes.end(), [](const SmokeNote &a, const SmokeNote &b) { return a.time < b.time; });
    return notes;
}

ChartDataNotes::ChartDataNotes(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ChartDataNotes::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_notes.size());
}

QVariant ChartDataNotes::data(const QModelIndex &index, int role) const
{
    // Past this check the row lies inside m_notes, which is why the lookups below need no bounds
    // test of their own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case TimeRole:
        return m_notes[index.row()].first;
    case TitleRole:
        return m_notes[index.row()].second;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChartDataNotes::roleNames() const
{
    return {{TimeRole, "time"}, {TitleRole, "title"}};
}

void ChartDataNotes::set(const QList<std::pair<QString, QString>> &notes)
{
    // Equal content returns before the reset, so a refresh that leaves the notes alone does not
    // make views rebuild. Any difference replaces the whole list.
    if (notes == m_notes)
        return;
    beginResetModel();
    m_notes = notes;
    endResetModel();
}

ChartDataTable::ChartDataTable(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ChartDataTable::setSource(SmokeChartSource *source)
{
    if (source == m_source)
        return;
    // Without this disconnect the old source would go on triggering refreshes. The QPointer reads
    // as null once its object is destroyed, so a deleted source skips the step.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source)
        connect(m_source, &SmokeChartSource::changed, this, &ChartDataTable::refresh);
    // Directly connected handlers run before the refresh and still read the previous columns, rows
    // and notes.
    Q_EMIT sourceChanged();
    refresh();
}

void ChartDataTable::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    Q_EMIT expandedChanged();
    refresh();
}

// While collapsed or without a source the three locals stay empty, and the same code that fills
// the table then clears it.
void ChartDataTable::refresh()
{
    QStringList names;
    QList<ChartDataRowLook> rows;
    QList<std::pair<QString, QString>> notes;
    if (m_expanded && m_source) {
        const SmokeChartModel &model = m_source->model();
        const Smoke &smoke = m_source->smoke();
        const SmokeTimeText clock = SmokeTimeText::forSmoke(smoke);
        const QList<ChartDataColumn> columns = chartDataColumns(model, smoke, m_source->records());
        for (const ChartDataColumn &column : columns)
            names.append(column.name);
        rows = rowLooks(columns, chartDataRows(columns), clock, model.dayReference, m_source->unit());
        for (const SmokeNote &note : chartDataNotes(model, smoke))
            notes.append({clock.recordingTime(note.time, model.dayReference), note.title()});
    }
    // Each row holds one value per column, so rows can only be patched in place while the column
    // names and their order are unchanged. Going from "Grill", "Probe 1" to "Grill" alone resets
    // the model, as does closing a table that had columns.
    if (names != m_columns) {
        beginResetModel();
        // Names and rows change inside one reset, so a view reacting to it finds values that match
        // the columns.
        m_columns = names;
        m_rows = rows;
        endResetModel();
        Q_EMIT columnsChanged();
    } else {
        setRows(rows);
    }
    m_notes.set(notes);
    // Sent last and on every refresh, changed or not: empty and hasNotes both notify through it,
    // and the rows and notes they read are final by now.
    Q_EMIT tableChanged();
}

// Rows are matched by position, not by time. A row that appears at the front therefore shows as
// changes in the rows after it plus one insertion at the end.
void ChartDataTable::setRows(const QList<ChartDataRowLook> &rows)
{
    const qsizetype common = std::min(rows.size(), m_rows.size());
    for (qsizetype row = 0; row < common; ++row) {
        if (rows[row] == m_rows[row])
            continue;
        m_rows[row] = rows[row];
        Q_EMIT dataChanged(index(int(row)), index(int(row)));
    }
    if (rows.size() > m_rows.size()) {
        // Qt takes the first and last new row, both inclusive, before the list grows. Going from 5
        // rows to 7 announces 5 to 6 and then appends the new rows from index 5 on; shrinking from
        // 7 to 5 announces the same range for removal.
        beginInsertRows({}, int(m_rows.size()), int(rows.size() - 1));
        m_rows.append(rows.mid(m_rows.size()));
        endInsertRows();
    } else if (rows.size() < m_rows.size()) {
        beginRemoveRows({}, int(rows.size()), int(m_rows.size() - 1));
        m_rows.resize(rows.size());
        endRemoveRows();
    }
}

int ChartDataTable::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ChartDataTable::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChartDataRowLook &row = m_rows[index.row()];
    switch (role) {
    case TimeRole:
        return row.time;
    case ValuesRole:
        return row.values;
    case AccessibleLabelRole:
        return row.accessibleLabel;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChartDataTable::roleNames() const
{
    return {{TimeRole, "time"}, {ValuesRole, "values"}, {AccessibleLabelRole, "accessibleLabel"}};
}

} // namespace cinderly

#include "moc_ChartDataTable.cpp"
