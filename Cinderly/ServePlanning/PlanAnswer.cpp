/*
 * Builds the texts and lane fractions of a plan card from a list of phases and one anchored time.
 * The phases go through a SmokeSchedule once, and every text and lane is read from that one
 * result, so they agree with each other. Clock times are written for the plan's zone, with a zone
 * label when the schedule needs one, while the short line names the day as the viewer sees it. The
 * result is a plain value that is flattened into a map for QML.
 */
#include "Cinderly/ServePlanning/PlanAnswer.h"

#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeTimeText.h"

#include <algorithm>
#include <cmath>

namespace cinderly {

// 10,800 seconds is three hours. 12,700 is 3.53 hours and becomes 14,400, four hours; 9,400 is
// 10.4 quarters and becomes 9,000, two and a half hours.
double roundedTotal(double seconds)
{
    const double step = seconds >= 10'800 ? 3600 : 900;
    return std::round(seconds / step) * step;
}

PlanAnswer PlanAnswer::make(const QList<SmokePhase> &phases, ScheduleAnchor anchor, Date anchorAt,
                            const QTimeZone &zone, bool startsNow, Date now, const QTimeZone &viewerZone,
                            const QLocale &locale)
{
    PlanAnswer answer;
    if (phases.isEmpty()) {
        // The other fields keep their defaults, with empty still true and no lanes.
        answer.spokenSummary = QStringLiteral("Add a phase to see when to start.");
        return answer;
    }
    const SmokeSchedule schedule = SmokeSchedule::fromPhases(phases, anchor, anchorAt, std::nullopt, now);
    const SmokeTimeText times{models::PhaseTimeFormatter(zone, viewerZone, locale)};
    const models::PhaseTimeFormatter viewerDays(viewerZone, viewerZone, locale);
    const bool named = times.needsZoneLabel(schedule);
    const PhaseTiming &first = schedule.phases.front();
    const std::int64_t start = millisecondsSince1970(first.plannedStart);
    const std::int64_t end = millisecondsSince1970(schedule.plannedEnd);

    answer.empty = false;
    answer.startMs = start;
    // A kind this program doesn't recognize is labelled as a custom phase, by its name.
    const std::optional<models::PhaseKind> kind = wirePhaseKindFromRaw(platform::json::rawValue(first.phase.kind));
    const QString startLabel = models::PhaseTimeFormatter::phaseStartLabel(kind.value_or(models::PhaseKind::custom),
                                                                           first.phase.name);
    // startsNow changes only the wording. The start instant, the serve time and the lanes still
    // come from the anchor.
    answer.capText = startsNow ? first.phase.name + QStringLiteral(" starts now") : startLabel;
    answer.bigTime = startsNow ? QStringLiteral("Now") : times.clockTime(first.plannedStart, named);
    // The shown total is rounded, hence the "about"; the spoken summary uses the exact one. The
    // factor 1000 turns seconds into milliseconds.
    answer.smallLine = viewerDays.dayText(start) + QStringLiteral(" · about ")
        + models::PhaseTimeFormatter::phaseDurationText(std::int64_t(roundedTotal(schedule.plannedDuration) * 1000));
    answer.serveLabel = QStringLiteral("Serve ") + times.clockTime(schedule.plannedEnd, named);
    answer.laneStart = times.formatter.clockTime(start);
    const QString head = startsNow ? first.phase.name + QStringLiteral(" starts now")
                                   : times.phaseStartLine(first.phase, first.plannedStart, false);
    answer.spokenSummary = head + QStringLiteral(". Serve at ") + times.formatter.clockTime(end) + QStringLiteral(", ")
        + times.formatter.dayText(end) + QStringLiteral(". ") + spokenDuration(schedule.plannedDuration)
        + QStringLiteral(" in all.");

    const Date laneStart = first.plannedStart;
    const Date laneEnd = schedule.phases.back().plannedEnd;
    // At least one minute, so a plan whose phases all last zero seconds divides by 60,000 instead
    // of zero. One hour followed by three gives a span of 14,400,000 ms, with lanes from 0 to 0.25
    // and from 0.25 to 1.
    const double span = std::max(60'000.0, double((laneEnd - laneStart).count()));
    for (const PhaseTiming &timing : schedule.phases) {
        answer.lanes.append({timing.phase.name, double((timing.plannedStart - laneStart).count()) / span,
                             double((timing.plannedEnd - laneStart).count()) / span});
    }
    return answer;
}

// QML reads these keys by name, so renaming a field means changing its key and the card together.
// startMs goes over as a double, which holds present-day milliseconds exactly.
QVariantMap PlanAnswer::toVariant() const
{
    QVariantList laneList;
    for (const Lane &lane : lanes)
        laneList.append(QVariantMap{{QStringLiteral("name"), lane.name}, {QStringLiteral("from"), lane.from},
                                    {QStringLiteral("to"), lane.to}});
    return {{QStringLiteral("empty"), empty},
            {QStringLiteral("capText"), capText},
            {QStringLiteral("bigTime"), bigTime},
            {QStringLiteral("smallLine"), smallLine},
            {QStringLiteral("serveLabel"), serveLabel},
            {QStringLiteral("laneStart"), laneStart},
            {QStringLiteral("spokenSummary"), spokenSummary},
            {QStringLiteral("startMs"), double(startMs)},
            {QStringLiteral("lanes"), laneList}};
}

} // namespace cinderly
