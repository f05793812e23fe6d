#pragma once

// Times in the editors, in the smoke's own zone whatever the zone of this device: the parts a
// date-and-time field shows and the instant it picks, the zone's summary line and the zones a
// search finds. QML holds instants only as milliseconds since 1970 with the zone's id.

#include "Cinderly/Domain/Date.h"

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmlregistration.h>

namespace cinderly {

// "EDT · America/New York": the zone's abbreviation at the instant (else the id itself), then the
// id with blanks for underscores. An id the database does not know is shown as stored.
QString zoneSummary(const QString &zoneID, Date at);
// The database's ids, in its order, that contain the query with blanks read as underscores,
// ignoring case.
QStringList matchingZoneIDs(const QString &query);

class EditorTime : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {dateText, timeText, hour, minute} of the instant on the zone's clock.
    Q_INVOKABLE QVariantMap parts(double instant, const QString &zoneID) const;
    // The instant moved by whole days on the zone's calendar, or to another hour and minute of its
    // day; a wall time the clocks skip or repeat is read as the planner reads it.
    Q_INVOKABLE double addingDays(double instant, int days, const QString &zoneID) const;
    Q_INVOKABLE double withTime(double instant, int hour, int minute, const QString &zoneID) const;
    Q_INVOKABLE double clamped(double instant, double from, double to) const;
    Q_INVOKABLE double now() const;
    Q_INVOKABLE QString zoneSummary(const QString &zoneID, double at) const;
    Q_INVOKABLE QStringList matchingZones(const QString &query) const { return matchingZoneIDs(query); }
    Q_INVOKABLE QString deviceZoneID() const;
    Q_INVOKABLE QString displayZone(const QString &zoneID) const;
};

} // namespace cinderly
