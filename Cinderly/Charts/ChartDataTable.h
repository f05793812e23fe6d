#pragma once

// The numbers behind the smoke chart, for the "Chart data" disclosure under it: one column per
// legend line with that line's readings inside the chart's window, one row per quarter hour of
// Unix time, and the smoke's notes inside the window. Nothing is computed while the disclosure is
// closed.

#include "Cinderly/Analysis/ChartLegend.h"
#include "Cinderly/Analysis/ChartTable.h"
#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/SmokeNote.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

struct FleetRecords;
struct Smoke;
struct SmokeChartModel;
class SmokeChartSource;

struct ChartDataColumn
{
    QString name;
    // The line's readings in the window, in reading order.
    ChartTable::Series points;
    // The cook's, when its history was thinned.
    ChartTable::Thinning thinning;

    bool operator==(const ChartDataColumn &) const = default;
};

// The columns of every legend group, hidden lines included; a group names its columns only when
// more than one group has entries.
QList<ChartDataColumn> chartDataColumns(const SmokeChartModel &model, const Smoke &smoke, const FleetRecords &fleet);
QList<ChartDataColumn> chartDataColumns(const ChartLegend::Group &group, bool multipleGroups, const SmokeChartModel &model,
                                        const Smoke &smoke, const FleetRecords &fleet);
// The rows at every whole multiple of 900 seconds between the columns' first and last reading.
QList<ChartTable::Row> chartDataRows(const QList<ChartDataColumn> &columns);
// The smoke's notes from the window's start to its end, both included, by time; notes of one
// instant keep the smoke's order.
QList<SmokeNote> chartDataNotes(const SmokeChartModel &model, const Smoke &smoke);

struct ChartDataRowLook
{
    QString time;
    // One per column: "225°" or "—".
    QStringList values;
    // "6:00 PM. Grill, 225 degrees Fahrenheit. Probe 1, unknown".
    QString accessibleLabel;

    bool operator==(const ChartDataRowLook &) const = default;
};

class ChartDataNotes : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { TimeRole = Qt::UserRole + 1, TitleRole };

    explicit ChartDataNotes(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void set(const QList<std::pair<QString, QString>> &notes);

private:
    QList<std::pair<QString, QString>> m_notes;
};

class ChartDataTable : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(cinderly::SmokeChartSource *source READ source WRITE setSource NOTIFY sourceChanged)
    // The disclosure is open; while it is not, the table is empty and nothing is computed.
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    Q_PROPERTY(QStringList columns READ columns NOTIFY columnsChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY tableChanged)
    Q_PROPERTY(cinderly::ChartDataNotes *notes READ notes CONSTANT)
    Q_PROPERTY(bool hasNotes READ hasNotes NOTIFY tableChanged)

public:
    enum Role { TimeRole = Qt::UserRole + 1, ValuesRole, AccessibleLabelRole };

    explicit ChartDataTable(QObject *parent = nullptr);

    SmokeChartSource *source() const { return m_source; }
    void setSource(SmokeChartSource *source);
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QStringList columns() const { return m_columns; }
    bool empty() const { return m_rows.isEmpty(); }
    ChartDataNotes *notes() { return &m_notes; }
    bool hasNotes() const { return m_notes.rowCount() > 0; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sourceChanged();
    void expandedChanged();
    void columnsChanged();
    void tableChanged();

private:
    void refresh();
    // Changes the rows that differ, adds or removes rows at the end.
    void setRows(const QList<ChartDataRowLook> &rows);

    QPointer<SmokeChartSource> m_source;
    bool m_expanded = false;
    QStringList m_columns;
    QList<ChartDataRowLook> m_rows;
    ChartDataNotes m_notes;
};

} // namespace cinderly
