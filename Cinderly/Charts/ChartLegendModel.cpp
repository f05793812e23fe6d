/*
 * Turns the chart source's legend into two levels of list models: the outer rows are device
 * groups, and each row hands QML a child list of line buttons. Changes of the source, its model or
 * its hidden lines end in refresh(), which compares the new groups with the stored ones. If the
 * lines are the same, rows are updated in place and the child lists stay; otherwise the outer
 * model resets and gets new child lists. m_groups and m_entries run parallel, so one row number
 * must be valid for both.
 */
#include "Cinderly/Charts/ChartLegendModel.h"

#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Charts/SmokeChartSource.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// True when both lists hold the same devices in the same order, each with the same keys in the
// same order. Names, notes and values are left out on purpose, since those can change without new
// rows. A true result also means equal sizes, which lets refresh() index old and new groups with
// one row number.
bool sameLines(const QList<ChartLegend::Group> &a, const QList<ChartLegend::Group> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const ChartLegend::Group &x, const ChartLegend::Group &y) {
        return x.device == y.device
            && std::equal(x.entries.cbegin(), x.entries.cend(), y.entries.cbegin(), y.entries.cend(),
                          [](const ChartLegend::Entry &p, const ChartLegend::Entry &q) { return p.key == q.key; });
    });
}

// Keeps the order of the group's entries, so look i describes entry i.
QList<LegendEntryLook> entryLooks(const ChartLegend::Group &group, TemperatureUnit unit, const QSet<ChartSeriesKey> &hidden)
{
    QList<LegendEntryLook> looks;
    for (const ChartLegend::Entry &entry : group.entries)
        looks.append(LegendEntryLook::of(group, entry, unit, hidden.contains(entry.key)));
    return looks;
}

} // namespace

LegendEntryLook LegendEntryLook::of(const ChartLegend::Group &group, const ChartLegend::Entry &entry, TemperatureUnit unit,
                                    bool hidden)
{
    LegendEntryLook look;
    look.name = entry.name;
    look.valueText = degreesText(entry.value, unit);
    look.hidden = hidden;
    look.accessibleLabel = group.name + u", "_s + entry.name + u", "_s + spokenTemperature(entry.value, unit);
    look.accessibleValue = hidden ? u"Hidden"_s : u"Shown"_s;
    // The hint tells what a press would do, so it is the opposite of the state in accessibleValue.
    look.accessibleHint = hidden ? u"Shows this line on the chart."_s : u"Hides this line on the chart."_s;
    return look;
}

ChartLegendEntries::ChartLegendEntries(QObject *parent)
    : QAbstractListModel(parent)
{
}

int ChartLegendEntries::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is one of the rows, and rows have no children.
    return parent.isValid() ? 0 : int(m_looks.size());
}

QVariant ChartLegendEntries::data(const QModelIndex &index, int role) const
{
    // Rejects invalid, out-of-range and foreign indexes, so the two lists below can be indexed by
    // row without a further test.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LegendEntryLook &look = m_looks[index.row()];
    const ChartSeriesKey &key = m_group.entries[index.row()].key;
    switch (role) {
    case NameRole:
        return look.name;
    case ValueTextRole:
        return look.valueText;
    case HiddenRole:
        return look.hidden;
    case DeviceRole:
        return qlonglong(key.device);
    case GrillRole:
        return key.channel.isGrill();
    case ProbeRole:
        // A channel without a probe index reads as -1, so the role is a number in either case.
        return qlonglong(key.channel.probeIndex().value_or(-1));
    case SwatchRole:
        return key.device == 0;
    case AccessibleLabelRole:
        return look.accessibleLabel;
    case AccessibleValueRole:
        return look.accessibleValue;
    case AccessibleHintRole:
        return look.accessibleHint;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChartLegendEntries::roleNames() const
{
    return {{NameRole, "name"},
            {ValueTextRole, "valueText"},
            {HiddenRole, "hidden"},
            {DeviceRole, "device"},
            {GrillRole, "grill"},
            {ProbeRole, "probe"},
            {SwatchRole, "swatch"},
            {AccessibleLabelRole, "accessibleLabel"},
            {AccessibleValueRole, "accessibleValue"},
            {AccessibleHintRole, "accessibleHint"}};
}

// Needs as many looks as there are rows, in the same order, because it indexes m_looks by the new
// list's rows. refresh() calls it only after sameLines() has confirmed that.
void ChartLegendEntries::update(const ChartLegend::Group &group, const QList<LegendEntryLook> &looks)
{
    m_group = group;
    for (qsizetype row = 0; row < looks.size(); ++row) {
        // The looks hold finished texts, so a reading that changes the value but not its wording
        // emits nothing.
        if (looks[row] == m_looks[row])
            continue;
        m_looks[row] = looks[row];
        Q_EMIT dataChanged(index(int(row)), index(int(row)));
    }
}

void ChartLegendEntries::reset(const ChartLegend::Group &group, const QList<LegendEntryLook> &looks)
{
    beginResetModel();
    m_group = group;
    m_looks = looks;
    endResetModel();
}

ChartLegendModel::ChartLegendModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

void ChartLegendModel::setSource(SmokeChartSource *source)
{
    if (source == m_source)
        return;
    // Without this the former source would go on triggering refresh() on a model that no longer
    // shows it.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &SmokeChartSource::changed, this, &ChartLegendModel::refresh);
        connect(m_source, &SmokeChartSource::hiddenLinesChanged, this, &ChartLegendModel::refresh);
    }
    Q_EMIT sourceChanged();
    refresh();
}

void ChartLegendModel::refresh()
{
    // Without a source the legend is empty, and the unit is then a mere placeholder: there is no
    // entry to format.
    const QList<ChartLegend::Group> groups = m_source ? m_source->model().legend : QList<ChartLegend::Group>();
    const TemperatureUnit unit = m_source ? m_source->unit() : TemperatureUnit::fahrenheit;
    const QSet<ChartSeriesKey> hidden = m_source ? m_source->hiddenLines() : QSet<ChartSeriesKey>();
    if (sameLines(groups, m_groups)) {
        for (qsizetype row = 0; row < groups.size(); ++row) {
            // Has to be worked out before the next line overwrites the stored group.
            const bool groupChanged = groups[row].name != m_groups[row].name || groups[row].note != m_groups[row].note;
            m_groups[row] = groups[row];
            // The child list announces its own changed rows. The outer row needs a signal just for
            // name and note, as equal keys leave hasEntries and the list pointer unchanged.
            m_entries[row]->update(groups[row], entryLooks(groups[row], unit, hidden));
            if (groupChanged)
                Q_EMIT dataChanged(index(int(row)), index(int(row)), {NameRole, NoteRole});
        }
        return;
    }
    beginResetModel();
    m_groups = groups;
    // The old lists are set aside, not deleted, because views may still use them until the reset
    // is through.
    const QList<ChartLegendEntries *> previous = std::exchange(m_entries, {});
    for (const ChartLegend::Group &group : std::as_const(m_groups)) {
        auto *entries = new ChartLegendEntries(this);
        entries->reset(group, entryLooks(group, unit, hidden));
        m_entries.append(entries);
    }
    endResetModel();
    // The views let go of the old lists with the reset.
    for (ChartLegendEntries *entries : previous)
        entries->deleteLater();
    // Sent after the reset, so showsHeaders() already counts the new groups. The in-place path
    // skips it because the number of groups cannot change there.
    Q_EMIT structureChanged();
}

int ChartLegendModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_groups.size());
}

QVariant ChartLegendModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ChartLegend::Group &group = m_groups[index.row()];
    switch (role) {
    case DeviceRole:
        return qlonglong(group.device);
    case NameRole:
        return group.name;
    case NoteRole:
        return group.note.value_or(QString());
    case HasEntriesRole:
        return !group.entries.isEmpty();
    case EntriesRole:
        // The list belongs to this model and is replaced on a reset, so a pointer from here must
        // not be kept beyond one.
        return QVariant::fromValue(static_cast<QObject *>(m_entries[index.row()]));
    default:
        return {};
    }
}

QHash<int, QByteArray> ChartLegendModel::roleNames() const
{
    return {{DeviceRole, "device"}, {NameRole, "name"}, {NoteRole, "note"}, {HasEntriesRole, "hasEntries"}, {EntriesRole, "entries"}};
}

} // namespace cinderly

#include "moc_ChartLegendModel.cpp"
