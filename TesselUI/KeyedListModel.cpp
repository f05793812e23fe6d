/*
 * Keeps two parallel lists, the keys and each row's cached role values, and tells views of each
 * change to them. A subclass supplies rowValues(), which is called when a row is inserted,
 * refreshed or reset, while data() and valueAt() read the cache. setKeys() changes which rows
 * there are and their order, refresh() changes values in place, and resetKeys() replaces both.
 * Both key setters drop duplicates, so a key stands for one row, and both end in setCount(), which
 * makes the next lookup by key rebuild its hash.
 */
#include "TesselUI/KeyedListModel.h"

#include <QtCore/qset.h>

namespace tessel {

QList<QByteArray> gadgetPropertyNames(const QMetaObject &type)
{
    QList<QByteArray> names;
    // Starting at propertyOffset() leaves out inherited properties. appendGadgetProperties() walks
    // the same range, so a name and its value share an index.
    for (int index = type.propertyOffset(); index < type.propertyCount(); ++index)
        names.append(type.property(index).name());
    return names;
}

void appendGadgetProperties(QVariantList &values, const QMetaObject &type, const void *gadget)
{
    for (int index = type.propertyOffset(); index < type.propertyCount(); ++index)
        values.append(type.property(index).readOnGadget(gadget));
}

KeyedListModel::KeyedListModel(QList<QByteArray> roles, QObject *parent)
    : QAbstractListModel(parent)
    , m_roles(std::move(roles))
{
    for (int index = 0; index < m_roles.size(); ++index)
        m_roleIndex.insert(m_roles[index], index);
}

int KeyedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_keys.size());
}

QVariant KeyedListModel::data(const QModelIndex &index, int role) const
{
    // Role numbers start at Qt::UserRole, so the third role, UserRole + 2, reads column 2.
    // Built-in roles such as Qt::DisplayRole give a negative column and an invalid value.
    const int column = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= m_values.size() || column < 0 || column >= m_roles.size())
        return {};
    return m_values[index.row()].value(column);
}

QHash<int, QByteArray> KeyedListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int index = 0; index < m_roles.size(); ++index)
        names.insert(Qt::UserRole + index, m_roles[index]);
    return names;
}

int KeyedListModel::indexOf(const QString &key) const
{
    return rowOf(key);
}

QVariant KeyedListModel::valueAt(int row, const QString &role) const
{
    const auto column = m_roleIndex.constFind(role.toUtf8());
    if (row < 0 || row >= m_values.size() || column == m_roleIndex.cend())
        return {};
    return m_values[row].value(*column);
}

int KeyedListModel::rowOf(const QString &key) const
{
    // Built on the first lookup after a change of rows, so a run of changes without lookups costs
    // no rebuilding.
    if (m_rowsStale) {
        m_rows.clear();
        m_rows.reserve(m_keys.size());
        for (int row = 0; row < m_keys.size(); ++row)
            m_rows.insert(m_keys[row], row);
        m_rowsStale = false;
    }
    return m_rows.value(key, -1);
}

void KeyedListModel::setCount(qsizetype before)
{
    // Marked even when the count is unchanged, because a move alone gives rows new numbers.
    m_rowsStale = true;
    if (before != m_keys.size())
        Q_EMIT countChanged();
}

// Works in two passes: removals first, then one walk that moves or inserts. With rows a, b, c, d
// and the order d, a, x, y, rows 1 to 2 go as one run, d moves from row 1 to 0, a already fits,
// and x, y enter as rows 2 to 3. Each change to the keys is made to the values too, between the
// begin and end calls that views rely on.
void KeyedListModel::setKeys(const QStringList &order)
{
    const qsizetype before = m_keys.size();
    // A key shows once, at its first place.
    QSet<QString> wanted;
    QStringList keys;
    keys.reserve(order.size());
    for (const QString &key : order) {
        if (!wanted.contains(key)) {
            wanted.insert(key);
            keys.append(key);
        }
    }

    // From the end, so that the rows before a removed run keep their numbers.
    for (qsizetype last = m_keys.size() - 1; last >= 0;) {
        if (wanted.contains(m_keys[last])) {
            --last;
            continue;
        }
        qsizetype first = last;
        while (first > 0 && !wanted.contains(m_keys[first - 1]))
            --first;
        beginRemoveRows(QModelIndex(), int(first), int(last));
        m_keys.remove(first, last - first + 1);
        m_values.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }

    QSet<QString> present(m_keys.cbegin(), m_keys.cend());
    for (qsizetype place = 0; place < keys.size();) {
        if (place < m_keys.size() && m_keys[place] == keys[place]) {
            ++place;
            continue;
        }
        if (present.contains(keys[place])) {
            // The rows before `place` are already final, so the search starts there. The equality
            // test above has ruled out `place` itself, so a row only ever moves up, and `place` is
            // a valid destination for beginMoveRows().
            const qsizetype from = m_keys.indexOf(keys[place], place);
            beginMoveRows(QModelIndex(), int(from), int(from), QModelIndex(), int(place));
            m_keys.move(from, place);
            m_values.move(from, place);
            endMoveRows();
            ++place;
            continue;
        }
        // A run of new keys goes in with one insertion: a first load is one change, not hundreds.
        qsizetype end = place;
        while (end < keys.size() && !present.contains(keys[end]))
            ++end;
        beginInsertRows(QModelIndex(), int(place), int(end - 1));
        for (qsizetype each = place; each < end; ++each) {
            m_keys.insert(each, keys[each]);
            m_values.insert(each, rowValues(keys[each]));
            present.insert(keys[each]);
        }
        endInsertRows();
        place = end;
    }
    setCount(before);
}

void KeyedListModel::refresh(const QString &key)
{
    const int row = rowOf(key);
    if (row < 0)
        return;
    QVariantList values = rowValues(key);
    QVariantList &cached = m_values[row];
    QList<int> changed;
    // A column the cached row lacks counts as changed, so a row that was cached shorter still
    // announces its new values.
    for (qsizetype column = 0; column < values.size(); ++column) {
        if (column >= cached.size() || !(values[column] == cached[column]))
            changed.append(Qt::UserRole + int(column));
    }
    // Stored before the signal, since views read the cache through data() while they handle
    // dataChanged.
    cached = std::move(values);
    if (!changed.isEmpty())
        Q_EMIT dataChanged(index(row), index(row), changed);
}

void KeyedListModel::refreshAll()
{
    for (const QString &key : std::as_const(m_keys))
        refresh(key);
}

// Unlike setKeys(), this reads the values of kept keys again too, and views drop their per-row
// state such as selection.
void KeyedListModel::resetKeys(const QStringList &order)
{
    const qsizetype before = m_keys.size();
    QStringList keys;
    keys.reserve(order.size());
    QSet<QString> seen;
    for (const QString &key : order) {
        if (!seen.contains(key)) {
            seen.insert(key);
            keys.append(key);
        }
    }
    beginResetModel();
    m_keys = keys;
    m_values.clear();
    m_values.reserve(keys.size());
    for (const QString &key : keys)
        m_values.append(rowValues(key));
    endResetModel();
    setCount(before);
}

} // namespace tessel

#include "moc_KeyedListModel.cpp"
