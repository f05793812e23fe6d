#include "Cinderly/Domain/SmokeDraft.h"

#include "Cinderly/Domain/WallClock.h"

namespace cinderly {

SmokeDraft::SmokeDraft()
    : anchorAt(currentDate())
    , timeZoneID(QString::fromUtf8(QTimeZone::systemTimeZoneId()))
    , phases{SmokePhase::newPhase(PhaseKind::preheat), SmokePhase::newPhase(PhaseKind::smoke),
             SmokePhase::newPhase(PhaseKind::tenderize), SmokePhase::newPhase(PhaseKind::rest)}
{
}

Date SmokeDraft::defaultAnchorAt(Date after, const QTimeZone &zone)
{
    const QDateTime given = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(after), zone);
    // A calendar day, not 24 hours: the date of tomorrow, whatever the clocks do tonight.
    const QDate today = given.date();
    const QDate tomorrow = today.addDays(1);
    const QDate day = tomorrow.isValid() ? tomorrow : today;
    if (const std::optional<Date> serveTime = firstInstant(day, QTime(17, 0), zone))
        return *serveTime;
    // The calendar cannot form that time: the day-shifted time itself.
    const QDateTime shifted = given.addDays(1);
    return shifted.isValid() ? Date(std::chrono::milliseconds(shifted.toMSecsSinceEpoch())) : after;
}

} // namespace cinderly
