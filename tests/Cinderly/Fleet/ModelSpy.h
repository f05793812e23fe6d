/*
 * Turns the signals of a KeyedListModel into plain lists and hashes that a test can compare as a
 * whole. Structural signals go into one ordered log, while dataChanged is counted by the row's
 * key, so the counts stay readable when rows move. A QAbstractItemModelTester runs beside it and
 * aborts the test program when the model breaks the rules of Qt's model interface.
 */
#pragma once

// What a list model told its views: every change by kind, and the dataChanged roles per row.

#include "Cinderly/Fleet/KeyedList.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qset.h>
#include <QtCore/qstringlist.h>
#include <QtTest/qabstractitemmodeltester.h>

#include <memory>

namespace fleettest {

class ModelSpy
{
public:
    explicit ModelSpy(cinderly::KeyedListModel &model)
        : m_model(model)
        , m_tester(std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal))
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &m_context, [this](const QModelIndex &, int first, int last) {
            events.append(QStringLiteral("insert %1-%2").arg(first).arg(last));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &m_context, [this](const QModelIndex &, int first, int last) {
            events.append(QStringLiteral("remove %1-%2").arg(first).arg(last));
        });
        // The target row is counted as before the move, as Qt reports it: row 0 going below row 1
        // reads "move 0>2". The last moved row is left out, so a run of several rows reads like
        // its first row alone.
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &m_context,
                         [this](const QModelIndex &, int first, int, const QModelIndex &, int row) {
                             events.append(QStringLiteral("move %1>%2").arg(first).arg(row));
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &m_context, [this] { events.append(QStringLiteral("reset")); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context,
                         [this](const QModelIndex &top, const QModelIndex &bottom, const QList<int> &roles) {
                             const QHash<int, QByteArray> names = m_model.roleNames();
                             for (int row = top.row(); row <= bottom.row(); ++row) {
                                 const QString key = m_model.keyAt(row);
                                 // One signal over rows 0 to 2 counts once for each of the three
                                 // keys. A signal with an empty role list, Qt's way to say that
                                 // every role changed, counts here but adds nothing to rolesOf.
                                 ++changesOf[key];
                                 for (int role : roles)
                                     rolesOf[key].insert(QString::fromUtf8(names.value(role)));
                             }
                         });
    }

    void clear()
    {
        events.clear();
        changesOf.clear();
        rolesOf.clear();
    }

    // Structural changes in order: "insert 3-3", "remove 0-1", "move 4>0", "reset".
    QStringList events;
    // dataChanged signals and the roles they named, by the row's key.
    QHash<QString, int> changesOf;
    QHash<QString, QSet<QString>> rolesOf;

private:
    cinderly::KeyedListModel &m_model;
    // Receiver of the connections. It is destroyed before the logs declared above it, which ends
    // the connections while the lambdas' targets still exist.
    QObject m_context;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

} // namespace fleettest
