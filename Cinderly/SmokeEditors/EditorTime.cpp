#include "Cinderly/SmokeEditors/EditorTime.h"

#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/ServePlanning/ZonedTime.h"

#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"

#include <QtCore/qtimezone.h>

#include <algorithm>
#include <cmath>

namespace cinderly {

namespace {

Date dateFrom(double instant)
{
    return Date(std::chrono::milliseconds(std::isfinite(instant) ? std::llround(instant) : 0));
}

} // namespace

QString zoneSummary(const QString &zoneID, Date at)
{
    const QTimeZone zone = smokeTimeZone(zoneID);
    QString abbreviation = zone.abbreviation(QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(at), QTimeZone::utc()));
    if (abbreviation.isEmpty())
        abbreviation = zoneID;
    return abbreviation + QStringLiteral(" · ") + QString(zoneID).replace(u'_', u' ');
}

QStringList matchingZoneIDs(const QString &query)
{
    static const QList<QByteArray> known = QTimeZone::availableTimeZoneIds();
    const QString wanted = QString(query).replace(u' ', u'_');
    QStringList found;
    for (const QByteArray &id : known) {
        const QString text = QString::fromUtf8(id);
        if (wanted.isEmpty() || text.contains(wanted, Qt::CaseInsensitive))
            found.append(text);
    }
    return found;
}

QVariantMap EditorTime::parts(double instant, const QString &zoneID) const
{
    const Date at = dateFrom(instant);
    const models::PhaseTimeFormatter formatter(smokeTimeZone(zoneID), QTimeZone::systemTimeZone(), QLocale());
    const WallTime wall = wallTime(at, smokeTimeZone(zoneID));
    return {{QStringLiteral("dateText"), formatter.dayText(millisecondsSince1970(at))},
            {QStringLiteral("timeText"), formatter.clockTime(millisecondsSince1970(at))},
            {QStringLiteral("hour"), wall.time.hour()},
            {QStringLiteral("minute"), wall.time.minute()}};
}

double EditorTime::addingDays(double instant, int days, const QString &zoneID) const
{
    const QTimeZone zone = smokeTimeZone(zoneID);
    const WallTime wall = wallTime(dateFrom(instant), zone);
    return double(millisecondsSince1970(zonedInstant(wall.date.addDays(days), wall.time, zone)));
}

double EditorTime::withTime(double instant, int hour, int minute, const QString &zoneID) const
{
    const QTimeZone zone = smokeTimeZone(zoneID);
    const WallTime wall = wallTime(dateFrom(instant), zone);
    return double(millisecondsSince1970(zonedInstant(wall.date, QTime(std::clamp(hour, 0, 23), std::clamp(minute, 0, 59)), zone)));
}

double EditorTime::clamped(double instant, double from, double to) const
{
    return from <= to ? std::clamp(instant, from, to) : from;
}

double EditorTime::now() const
{
    return double(millisecondsSince1970(currentDate()));
}

QString EditorTime::zoneSummary(const QString &zoneID, double at) const
{
    return cinderly::zoneSummary(zoneID, dateFrom(at));
}

QString EditorTime::deviceZoneID() const
{
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

QString EditorTime::displayZone(const QString &zoneID) const
{
    return QString(zoneID).replace(u'_', u' ');
}

} // namespace cinderly

#include "moc_EditorTime.cpp"
