#include "Cinderly/Domain/WallClock.h"

#include <QtCore/qlist.h>

#include <limits>

namespace cinderly {

namespace {

// A span of time with one offset from UTC, in milliseconds since 1970.
struct OffsetPeriod
{
    qint64 start;
    qint64 offsetMilliseconds;
};

} // namespace

std::optional<Date> firstInstant(QDate day, QTime time, const QTimeZone &zone)
{
    if (!day.isValid() || !time.isValid() || !zone.isValid())
        return std::nullopt;
    // The wall-clock reading counted as if it were UTC; an instant shows it where instant plus
    // offset equals it.
    const qint64 wall = QDateTime(day, time, QTimeZone::utc()).toMSecsSinceEpoch();
    // Offsets lie within a day of UTC and no change skips more than a day, so every instant that can
    // show this reading, and any change that skips it, lies within three days of it.
    constexpr qint64 window = 3 * 24 * 3600 * qint64(1000);
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(wall - window, QTimeZone::utc());
    const QDateTime to = QDateTime::fromMSecsSinceEpoch(wall + window, QTimeZone::utc());

    QList<OffsetPeriod> periods{{std::numeric_limits<qint64>::min(), qint64(zone.offsetFromUtc(from)) * 1000}};
    if (zone.hasTransitions()) {
        for (const QTimeZone::OffsetData &change : zone.transitions(from, to))
            periods.append({change.atUtc.toMSecsSinceEpoch(), qint64(change.offsetFromUtc) * 1000});
    }

    for (qsizetype i = 0; i < periods.size(); ++i) {
        const qint64 instant = wall - periods[i].offsetMilliseconds;
        const bool afterStart = instant >= periods[i].start;
        const bool beforeEnd = i + 1 == periods.size() || instant < periods[i + 1].start;
        // Periods are in time order, so the first that holds the reading is its first occurrence.
        if (afterStart && beforeEnd)
            return Date(std::chrono::milliseconds(instant));
    }
    // No instant shows the reading: it falls in a change that moves the clocks forward, and the
    // first time after it is the change itself.
    for (qsizetype i = 1; i < periods.size(); ++i) {
        const qint64 change = periods[i].start;
        if (change + periods[i - 1].offsetMilliseconds <= wall && wall < change + periods[i].offsetMilliseconds)
            return Date(std::chrono::milliseconds(change));
    }
    return std::nullopt;
}

} // namespace cinderly
