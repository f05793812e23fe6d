#pragma once

// Instants and formatters pinned to a locale and named zones, so that texts do not depend on the
// machine running the tests.

#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Presentation/CinderlyFormatter.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>
#include <QtCore/qtimezone.h>

#include <cstdint>

namespace presentation_test {

inline QTimeZone zone(const char *id)
{
    return QTimeZone(QByteArray(id));
}

// Milliseconds of a wall time in a zone, read by Qt (independent of the code under test).
inline std::int64_t wallMs(const char *zoneId, int year, int month, int day, int hour, int minute, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), zone(zoneId)).toMSecsSinceEpoch();
}

inline cinderly::models::Timestamp wall(const char *zoneId, int year, int month, int day, int hour, int minute, int second = 0, int ms = 0)
{
    return cinderly::models::Timestamp{wallMs(zoneId, year, month, day, hour, minute, second, ms)};
}

inline cinderly::models::CinderlyFormatter usFormatter(const char *zoneId = "America/Los_Angeles")
{
    return cinderly::models::CinderlyFormatter(QLocale(QStringLiteral("en_US")), zone(zoneId));
}

} // namespace presentation_test
