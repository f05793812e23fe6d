#pragma once

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

namespace tessel {

// A list of records by key, in the order its subclass gives, with every role's value cached per
// row: views read the cache, and a change of one record sends dataChanged for the roles whose
// values changed, in that row alone. Rows are inserted, removed and moved by row; replacing the
// whole source is one reset. Role names are the names QML reads (`model.title`).
class KeyedListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    int count() const { return int(m_keys.size()); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The row of a record by its key, or -1.
    Q_INVOKABLE int indexOf(const QString &key) const;
    Q_INVOKABLE QString keyAt(int row) const { return m_keys.value(row); }
    // A role's value in a row by the role's name; undefined outside the list.
    Q_INVOKABLE QVariant valueAt(int row, const QString &role) const;
    const QStringList &keys() const { return m_keys; }

Q_SIGNALS:
    void countChanged();

protected:
    // The role names, in the order of the values rowValues() gives.
    KeyedListModel(QList<QByteArray> roles, QObject *parent);

    // The value of every role for the record of the key, in the order of the role names.
    virtual QVariantList rowValues(const QString &key) const = 0;

    // Puts the rows in this order of unique keys: rows of keys not in it are removed, runs of new
    // keys inserted and kept rows moved into place. Kept rows keep their values; refresh them
    // where the records changed.
    void setKeys(const QStringList &keys);
    // Reads the record of the key again: dataChanged for the roles whose values differ, if it is
    // shown at all.
    void refresh(const QString &key);
    void refreshAll();
    // Everything anew, in one reset.
    void resetKeys(const QStringList &keys);

private:
    int rowOf(const QString &key) const;
    void setCount(qsizetype before);

    QList<QByteArray> m_roles;
    QHash<QByteArray, int> m_roleIndex;
    QStringList m_keys;
    QList<QVariantList> m_values;
    // By key; rebuilt when rows moved since it was made.
    mutable QHash<QString, int> m_rows;
    mutable bool m_rowsStale = true;
};

// The first record with the id in a list, or null; valid while the list lives.
template<class Record>
const Record *recordWithID(const QList<Record> &records, const QString &id)
{
    for (const Record &record : records) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

// The ids of a list's records in order: the keys of a list model that shows it.
template<class Record>
QStringList recordIDs(const QList<Record> &records)
{
    QStringList ids;
    ids.reserve(records.size());
    for (const Record &record : records)
        ids.append(record.id);
    return ids;
}

// The names of a value type's properties in declaration order, and their values in that order.
QList<QByteArray> gadgetPropertyNames(const QMetaObject &type);
void appendGadgetProperties(QVariantList &values, const QMetaObject &type, const void *gadget);

// The roles of a record's row: the value type's properties, then the whole value as `recordRole`.
template<class Value>
QList<QByteArray> valueRoles(const QByteArray &recordRole)
{
    QList<QByteArray> roles = gadgetPropertyNames(Value::staticMetaObject);
    roles.append(recordRole);
    return roles;
}

template<class Value>
void appendValue(QVariantList &values, const Value &value)
{
    appendGadgetProperties(values, Value::staticMetaObject, &value);
    values.append(QVariant::fromValue(value));
}

} // namespace tessel
