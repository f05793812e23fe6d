#include "Cinderly/Analysis/DoneFacts.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Domain/Cook.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

const PhaseTiming *firstTimingOfKind(const SmokeSchedule &schedule, PhaseKind kind)
{
    for (const PhaseTiming &timing : schedule.phases) {
        if (timing.phase.kind == kind)
            return &timing;
    }
    return nullptr;
}

// The first mark of the kind, else the start of the first phase of the kind.
std::optional<Date> doneMoment(const Cook &cook, const SmokeSchedule &schedule, QStringView markKind, PhaseKind phaseKind)
{
    for (const Mark &mark : cook.marks) {
        if (mark.kind == markKind)
            return mark.time;
    }
    if (const PhaseTiming *timing = firstTimingOfKind(schedule, phaseKind))
        return timing->actualStart;
    return std::nullopt;
}

// The reading nearest the moment, when it lies less than ten minutes from it (or two and a half
// intervals of a thinned history).
const Reading *readingNear(const Cook &cook, Date moment)
{
    // Less than ten minutes: one millisecond under them is the longest span allowed.
    constexpr std::chrono::milliseconds nearEnough{599'999};
    const Reading *reading = cook.reading(moment);
    if (!reading)
        return nullptr;
    return cook.spansSilence(std::min(reading->time, moment), std::max(reading->time, moment), nearEnough) ? nullptr : reading;
}

std::optional<double> firstProbeValue(const Reading &reading)
{
    return countedTemperature(reading.probes.isEmpty() ? std::nullopt : reading.probes.front());
}

double doneSeconds(Date from, Date to)
{
    return double((to - from).count()) / 1000.0;
}

} // namespace

DoneFacts DoneFacts::fromSmoke(const Smoke &, const SmokeSchedule &schedule, const Cook *cook)
{
    DoneFacts facts;
    if (cook) {
        const auto stall = std::find_if(cook->stalls.cbegin(), cook->stalls.cend(), [](const Stall &s) { return s.probeIndex == 0; });
        if (stall != cook->stalls.cend() && stall->endedAt)
            facts.stall = doneSeconds(stall->startedAt, *stall->endedAt);

        if (const std::optional<Date> wrap = doneMoment(*cook, schedule, u"wrapped", PhaseKind::tenderize)) {
            if (const Reading *reading = readingNear(*cook, *wrap)) {
                facts.wrappedAt = firstProbeValue(*reading);
                facts.wrapTime = wrap;
            }
        }
        if (const std::optional<Date> pull = doneMoment(*cook, schedule, u"pulled", PhaseKind::rest)) {
            if (const Reading *reading = readingNear(*cook, *pull))
                facts.pulledAt = firstProbeValue(*reading);
        }

        const Date start = cook->readings.isEmpty() ? cook->startedAt : cook->readings.front().time;
        facts.recorded = DateInterval{start, std::max(start, cook->lastActivityTime())};
    }
    if (const PhaseTiming *rest = firstTimingOfKind(schedule, PhaseKind::rest); rest && rest->actualStart && rest->actualEnd)
        facts.rested = doneSeconds(*rest->actualStart, *rest->actualEnd);
    return facts;
}

} // namespace cinderly
