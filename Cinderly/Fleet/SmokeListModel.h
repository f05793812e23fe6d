#pragma once

#include "Cinderly/Fleet/StoreListModel.h"

#include <QtCore/qhash.h>
#include <QtCore/qset.h>

namespace cinderly {

// The store's smokes by their status, in the order of its lists: `which: "upcoming"` the planned
// ones, soonest start first; "active" those under way and "past" the finished ones, latest start
// first. A smoke that changes is moved, inserted or removed at its sorted row. `limit` keeps only
// the first rows (0: all), as the dashboard's "Up next" and "From your logbook" show them.
//
// Roles: the properties of the `smoke` value type (id, title, status, startDate, headline,
// foodTypes, timeZoneID, deviceCount, recordingDeviceCount, coverPhotoID, photoCount, noteCount,
// rating, finishedAt, activePhaseName, nextPhaseName, ...), each under its own name, then `smoke`,
// the whole value.
class SmokeListModel : public StoreListModel
{
    Q_OBJECT
    QML_ELEMENT
    // "upcoming", "active" or "past".
    Q_PROPERTY(QString which READ which WRITE setWhich NOTIFY whichChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    // Every smoke of the status, whatever the limit: the dashboard's counts.
    Q_PROPERTY(int total READ total NOTIFY totalChanged)

public:
    explicit SmokeListModel(QObject *parent = nullptr);

    const QString &which() const { return m_which; }
    void setWhich(const QString &which);
    int limit() const { return m_limit; }
    void setLimit(int limit);
    int total() const { return int(m_starts.size()); }

Q_SIGNALS:
    void whichChanged();
    void limitChanged();
    void totalChanged();

protected:
    void follow(FleetStore &store, QObject *context) override;
    QStringList currentKeys() const override;
    void forget() override;
    QVariantList rowValues(const QString &key) const override;

private:
    // Reads the smoke again: whether it belongs and where it starts.
    void place(const QString &id);
    QStringList ordered() const;
    void smokesChanged();

    QString m_which = QStringLiteral("past");
    int m_limit = 0;
    // The start of every smoke of the status, by id: the sort key with the id.
    QHash<QString, qint64> m_starts;
    QSet<QString> m_changedSmokes;
};

} // namespace cinderly
