#pragma once

// Wall-clock times of a smoke's own zone, apart from the zone this process runs in: the date and
// time a zone's clock shows at an instant, and back.

#include "Cinderly/Domain/Date.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qtimezone.h>

namespace cinderly {

struct WallTime
{
    QDate date;
    QTime time;

    bool operator==(const WallTime &) const = default;
};

// What the zone's clock shows at the instant, to the minute.
WallTime wallTime(Date instant, const QTimeZone &zone);

// The instant the zone's clock shows the date at the hour and minute (second 0). The wall time is
// read as UTC less the zone's offset of the day before and of the day after; of those that the
// clock really shows, the earlier (the first of a repeated hour). A time the clocks skip takes the
// offset of the day before, so it lands as far past the change as it was meant to be.
Date zonedInstant(QDate date, QTime time, const QTimeZone &zone);

} // namespace cinderly
