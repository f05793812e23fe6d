#pragma once

// A smoke's timeline, never stored: computed on demand from its phases, its anchor, its finish and
// the current time, for the smoke as a whole and for each phase. The phase arithmetic is the shared
// smoke planner's; this turns the application's records into its input and its output back into
// instants. Also the two facts nearly every screen asks of a smoke: its status and its start.

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/SmokeEnums.h"
#include "Cinderly/Domain/SmokePhase.h"

#include "CinderlyModels/Presentation/SmokePlanner.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>
#include <vector>

namespace cinderly {

struct Cook;

// The computed timing of one phase.
struct PhaseTiming
{
    SmokePhase phase;
    PhaseStatus status = PhaseStatus::upcoming;
    Date plannedStart;
    Date plannedEnd;
    std::optional<Date> actualStart;
    // Set for done phases only.
    std::optional<Date> actualEnd;
    // The actual start once started; the planner's projection while upcoming; none when skipped.
    std::optional<Date> projectedStart;
    std::optional<Date> projectedEnd;
    // Seconds to give this phase when the smoke is smoked again.
    double copyDuration = 0;

    // The planner's "unrecognized" status reads as upcoming.
    static PhaseTiming fromPhaseSchedule(const SmokePhase &phase, const models::PhaseSchedule &schedule);

    bool operator==(const PhaseTiming &) const = default;
};

size_t qHash(const PhaseTiming &timing, size_t seed = 0);

// The computed schedule of a smoke.
struct SmokeSchedule
{
    SmokeStatus status = SmokeStatus::planned;
    // The anchor time when there are no phases.
    Date plannedStart;
    Date plannedEnd;
    // Seconds.
    double plannedDuration = 0;
    std::optional<Date> actualStart;
    std::optional<Date> actualEnd;
    Date projectedEnd;
    // Seconds behind the plan (negative: ahead); none without phases, and none while nothing has
    // started and the smoke is not finished.
    std::optional<double> lateness;
    std::optional<QString> activePhaseID;
    std::optional<QString> nextPhaseID;
    // One per phase of the smoke, in phase order.
    QList<PhaseTiming> phases;

    // The schedule at `now`. The cook stands in for a smoke without phases, whose timing then comes
    // from its first device with a cook; null where the caller has none.
    static SmokeSchedule forSmoke(const Smoke &smoke, Date now, const Cook *cook = nullptr);
    // A plan of phases, as the editors and the serve-time planner preview it.
    static SmokeSchedule fromPhases(const QList<SmokePhase> &phases, ScheduleAnchor anchor, Date anchorAt,
                                    std::optional<Date> finishedAt, Date now);

    // The first entry with the id; null when there is none. Valid while the schedule lives.
    const PhaseTiming *activePhaseTiming() const;
    const PhaseTiming *nextPhaseTiming() const;
    const PhaseTiming *timingForPhase(QStringView phaseID) const;

    // From the actual (else planned) start to the actual (else projected) end; the start alone when
    // that end lies before it.
    DateInterval spanRange() const;

    // When a running smoke that the user can edit should long have finished: more than six hours
    // past the end of its active phase and the upcoming ones after it. None otherwise.
    std::optional<Date> overdueFinish(Date now, const Smoke &smoke) const;

    bool operator==(const SmokeSchedule &) const = default;
};

size_t qHash(const SmokeSchedule &schedule, size_t seed = 0);

// The phases as the planner reads them: durations and starts in whole milliseconds, a kind the wire
// model does not know as custom.
std::vector<models::PlannerPhase> plannerPhases(const QList<SmokePhase> &phases);

// The wire model's phase kind with exactly this raw text, or none.
std::optional<models::PhaseKind> wirePhaseKindFromRaw(QStringView text);

// The status a smoke shows: from its phases and finish once its detail is loaded and it has
// phases, else the service's. Devices do not count.
SmokeStatus smokeStatus(const Smoke &smoke);

// When a smoke starts or started: the first phase that really started, else the plan's start, for
// a loaded smoke with phases; else the start in its summary, else its anchor time.
Date smokeStartDate(const Smoke &smoke);

} // namespace cinderly
