/*
 * Words a smoke's times in the smoke's own zone through models::PhaseTimeFormatter.
 * recordingDayReference decides whether a recording is long enough for its times to need a day;
 * its result goes into recordingTime, which picks between a bare clock time and one with a day.
 * Using one reference for all times of a recording keeps their wording consistent.
 */
#include "Cinderly/Analysis/SmokeTimeText.h"

#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Domain/Smoke.h"

namespace cinderly {

std::optional<Date> recordingDayReference(Date start, Date end)
{
    // Strictly longer: a span of exactly 24 hours still gets bare clock times.
    return end - start > std::chrono::hours(24) ? std::optional<Date>(start) : std::nullopt;
}

std::optional<Date> recordingDayReference(const Smoke &smoke, const FleetRecords &fleet)
{
    std::optional<DateInterval> recorded;
    for (const SmokeDevice &device : smoke.devicesWithCooks()) {
        const Cook *cook = fleet.cook(device);
        // A device whose cook the fleet does not hold is left out, even if it has times of its
        // own.
        if (!cook)
            continue;
        const Date start = device.startedAt.value_or(cook->startedAt);
        const Date end = device.stoppedAt.value_or(cook->lastActivityTime());
        // Widens the span to cover each device: 6:00 to 14:00 and 5:00 to 12:00 give 5:00 to
        // 14:00.
        recorded = recorded ? DateInterval{std::min(recorded->start, start), std::max(recorded->end, end)}
                            : DateInterval{start, end};
    }
    return recorded ? recordingDayReference(recorded->start, recorded->end) : std::nullopt;
}

QTimeZone smokeTimeZone(const QString &timeZoneID)
{
    if (timeZoneID.isEmpty())
        return QTimeZone::systemTimeZone();
    QTimeZone zone(timeZoneID.toUtf8());
    // An id that names no known zone falls back to the system's zone, as an empty one does.
    return zone.isValid() ? zone : QTimeZone::systemTimeZone();
}

SmokeTimeText SmokeTimeText::forSmoke(const Smoke &smoke, const QTimeZone &viewerZone, const QLocale &locale)
{
    return SmokeTimeText(models::PhaseTimeFormatter(smokeTimeZone(smoke.timeZoneID), viewerZone, locale));
}

QString SmokeTimeText::clockTime(Date instant, bool withZone) const
{
    const std::int64_t at = millisecondsSince1970(instant);
    QString text = formatter.clockTime(at);
    // The name is asked for this instant because it can change with daylight saving time.
    if (withZone)
        text += u' ' + formatter.zoneName(at);
    return text;
}

QString SmokeTimeText::dayAndTime(Date instant, Date reference, bool withZone) const
{
    return formatter.dayAndTime(millisecondsSince1970(instant), millisecondsSince1970(reference), withZone);
}

QString SmokeTimeText::recordingTime(Date instant, std::optional<Date> dayReference, bool withZone) const
{
    return dayReference ? dayAndTime(instant, *dayReference, withZone) : clockTime(instant, withZone);
}

QString SmokeTimeText::recordedSpan(Date start, Date end) const
{
    // Past a day the clock times repeat: the later ones carry their weekday.
    const std::optional<Date> day = recordingDayReference(start, end);
    return recordingTime(start, day) + QStringLiteral(" to ") + recordingTime(end, day);
}

QString SmokeTimeText::phaseStartLine(const SmokePhase &phase, Date at, bool withZone) const
{
    // Same fallback as in plannerPhases, so a phase is worded as the kind it was planned as.
    const models::PhaseKind kind = wirePhaseKindFromRaw(platform::json::rawValue(phase.kind)).value_or(models::PhaseKind::custom);
    return formatter.startLine(kind, phase.name, millisecondsSince1970(at), withZone);
}

bool SmokeTimeText::needsZoneLabel(const SmokeSchedule &schedule) const
{
    const DateInterval span = schedule.spanRange();
    return formatter.showsZone(millisecondsSince1970(span.start), millisecondsSince1970(span.end));
}

QString SmokeTimeText::durationText(double seconds)
{
    return models::PhaseTimeFormatter::phaseDurationText(models::wholeMilliseconds(std::chrono::duration<double>(seconds)));
}

} // namespace cinderly
