#pragma once

// The chart legend as QML shows it: one row per device group (its header shown only when there is
// more than one group), each with a list of line buttons whose texts, hidden state and spoken
// labels are made here. Toggling a line changes the source's hidden set. A new reading changes
// the value of the entries it touches; only a different set of lines rebuilds the rows.

#include "Cinderly/Analysis/ChartLegend.h"
#include "Cinderly/Analysis/TemperatureUnit.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

class SmokeChartSource;

// One line button's texts.
struct LegendEntryLook
{
    QString name;
    // "225°", "—" without a value.
    QString valueText;
    bool hidden = false;
    // "Pro Series, Brisket, 203 degrees Fahrenheit".
    QString accessibleLabel;
    // "Hidden" or "Shown".
    QString accessibleValue;
    QString accessibleHint;

    static LegendEntryLook of(const ChartLegend::Group &group, const ChartLegend::Entry &entry, TemperatureUnit unit, bool hidden);
    bool operator==(const LegendEntryLook &) const = default;
};

class ChartLegendEntries : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        ValueTextRole,
        HiddenRole,
        DeviceRole,
        GrillRole,
        ProbeRole,
        // Device 0 shows a swatch, others their device key.
        SwatchRole,
        AccessibleLabelRole,
        AccessibleValueRole,
        AccessibleHintRole,
    };

    explicit ChartLegendEntries(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Changes only the rows whose looks differ; the keys are the same as before.
    void update(const ChartLegend::Group &group, const QList<LegendEntryLook> &looks);
    void reset(const ChartLegend::Group &group, const QList<LegendEntryLook> &looks);

private:
    ChartLegend::Group m_group;
    QList<LegendEntryLook> m_looks;
};

class ChartLegendModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(cinderly::SmokeChartSource *source READ source WRITE setSource NOTIFY sourceChanged)
    // More than one group, counting those without entries: the groups show their headers.
    Q_PROPERTY(bool showsHeaders READ showsHeaders NOTIFY structureChanged)

public:
    enum Role {
        DeviceRole = Qt::UserRole + 1,
        NameRole,
        NoteRole,
        HasEntriesRole,
        EntriesRole,
    };

    explicit ChartLegendModel(QObject *parent = nullptr);

    SmokeChartSource *source() const { return m_source; }
    void setSource(SmokeChartSource *source);
    bool showsHeaders() const { return m_groups.size() > 1; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void sourceChanged();
    void structureChanged();

private:
    void refresh();

    QPointer<SmokeChartSource> m_source;
    QList<ChartLegend::Group> m_groups;
    // Children of this model, one per group.
    QList<ChartLegendEntries *> m_entries;
};

} // namespace cinderly
