/*
 * Builds the short sentences about a smoke. SmokeText's methods read a schedule that the caller
 * has already computed and never refresh it, so `schedule` and `now` have to belong together, or
 * countdowns and lateness drift apart. An empty optional means there is nothing to say, and the
 * caller leaves the line out. The free functions work from the smoke or its phases directly;
 * phaseTimesProblem leaves the judgement to the planner and only words it.
 */
#include "Cinderly/Analysis/SmokeText.h"

#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/WeightText.h"
#include "Cinderly/Domain/TextRules.h"

#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Presentation/CinderlyFormatter.h"
#include "CinderlyModels/Presentation/Rounding.h"

#include <QtCore/qstringlist.h>

#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace cinderly {

std::optional<double> SmokeText::activePhaseRemaining() const
{
    const PhaseTiming *active = schedule.activePhaseTiming();
    if (!active || !active->projectedEnd)
        return std::nullopt;
    return std::max(0.0, double((*active->projectedEnd - now).count()) / 1000.0);
}

std::optional<QString> SmokeText::phaseLine(bool withCountdown) const
{
    if (schedule.status == SmokeStatus::active) {
        // The next phase has priority while the smoke is active. If there is none, as during the
        // last phase, control falls through to the active phase below.
        if (const PhaseTiming *next = schedule.nextPhaseTiming()) {
            const Date start = next->projectedStart.value_or(next->plannedStart);
            QString line = next->phase.name + u" at "_s + text.dayAndTime(start, now);
            // A start already past counts down as 0 rather than a negative time. At 1:25 PM a
            // start at 2:30 PM is 65 minutes off: "in 1 h 5 min".
            if (withCountdown)
                line += u", in "_s + models::PhaseTimeFormatter::phaseDurationText(std::max<std::int64_t>(0, (start - now).count()));
            return line;
        }
    }
    if (const PhaseTiming *active = schedule.activePhaseTiming(); active && active->projectedEnd)
        return active->phase.name + u" until "_s + text.dayAndTime(*active->projectedEnd, now);
    return std::nullopt;
}

std::optional<QString> SmokeText::behindAheadText() const
{
    if (!schedule.lateness)
        return std::nullopt;
    // The lateness is a whole number of milliseconds divided by 1000: rounding gets it back, where
    // cutting 300.001 s times 1000 would give 300000 ms.
    const std::int64_t latenessMs = models::saturatingRounded(*schedule.lateness * 1000);
    const std::int64_t minutes = models::SmokePlanner::roundedDeviationMinutes(latenessMs);
    // Tested after rounding, so a small delay or lead also reads as on schedule.
    if (minutes == 0)
        return u"on schedule"_s;
    // The minutes lose their sign here, so the direction is taken from the unrounded lateness,
    // which cannot be 0 at this point.
    return models::CinderlyFormatter::minutesText(std::llabs(minutes)) + (latenessMs > 0 ? u" behind"_s : u" ahead"_s);
}

std::optional<QString> SmokeText::serveText() const
{
    // Both tests are needed: SmokeSchedule::forSmoke can report an active smoke from its recording
    // alone, without phases.
    if (schedule.status != SmokeStatus::active || smoke.phases.isEmpty())
        return std::nullopt;
    // The food is ready when the last phase ends. That phase has no projected end if it was
    // skipped, and then the end of the whole schedule is used.
    const Date serve = !schedule.phases.isEmpty() && schedule.phases.back().projectedEnd ? *schedule.phases.back().projectedEnd
                                                                                          : schedule.projectedEnd;
    QString line = u"Serve about "_s + text.dayAndTime(serve, now);
    if (const std::optional<QString> lateness = behindAheadText())
        line += u", "_s + *lateness;
    return line;
}

std::optional<QString> smokeFoodLine(const Smoke &smoke)
{
    if (smoke.foods.isEmpty())
        return std::nullopt;
    const FoodItem &food = smoke.foods.front();
    const QString name = food.typeName();
    // Standing alone, the name keeps its capitals ("Brisket"); after a weight it is lowered ("12.5
    // lb brisket").
    if (!food.weight)
        return name;
    return weightText(platform::json::rawValue(food.weightUnit), *food.weight) + u' ' + name.toLower();
}

std::optional<QString> smokeNotesSnippet(const Smoke &smoke)
{
    constexpr qsizetype longestSnippet = 48;
    const auto endsPiece = [](QChar c) {
        return c == u'.' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u0085' || c == u'\u2028'
            || c == u'\u2029';
    };
    const QString &notes = smoke.notes;
    QStringView first;
    // Skips empty pieces: in "\n\nWrapped early. Juicy" the two line breaks give nothing and the
    // third piece, "Wrapped early", is taken. A piece of spaces is not empty, so it ends the loop
    // and the trimmed result below gives none.
    for (qsizetype start = 0; start < notes.size() && first.isEmpty();) {
        qsizetype end = start;
        while (end < notes.size() && !endsPiece(notes.at(end)))
            ++end;
        first = QStringView(notes).mid(start, end - start);
        start = end + 1;
    }
    const QString trimmed = trimmingSpacesAndTabs(first);
    if (trimmed.isEmpty() || characterCount(trimmed) > longestSnippet)
        return std::nullopt;
    // The first character can take more than one QChar, and lowering it can change its length, so
    // the rest is cut at the size of the original.
    const QString initial = firstCharacters(trimmed, 1);
    return initial.toLower() + trimmed.mid(initial.size());
}

std::optional<QString> phaseTimesProblem(const QList<SmokePhase> &phases, std::optional<Date> finishedAt, Date now)
{
    using Kind = models::SmokePlanner::ActualTimeProblem::Kind;
    std::optional<models::Timestamp> finish;
    if (finishedAt)
        finish = models::Timestamp{millisecondsSince1970(*finishedAt)};
    const auto problem = models::SmokePlanner::actualTimeProblem(plannerPhases(phases), finish,
                                                                  models::Timestamp{millisecondsSince1970(now)});
    if (!problem)
        return std::nullopt;
    // The index is checked against the list before use; without a usable one the name is empty.
    const auto phaseName = [&] {
        return problem->phaseIndex && *problem->phaseIndex >= 0 && *problem->phaseIndex < phases.size()
            ? phases[*problem->phaseIndex].name
            : QString();
    };
    switch (problem->kind) {
    case Kind::inFuture:
        // Without a phase index the time in the future is the finish.
        if (problem->phaseIndex)
            return phaseName() + u" starts in the future."_s;
        return u"The finish is in the future."_s;
    case Kind::outOfOrder:
        return phaseName() + u" starts before the phase ahead of it. Phase times must follow the phases in order."_s;
    case Kind::finishBeforeLastStart:
        return u"The finish is before the last phase starts."_s;
    case Kind::spanTooLong:
        return u"A smoke can span at most 7 days."_s;
    }
    return std::nullopt;
}

QString spokenSchedule(const Smoke &, const SmokeSchedule &schedule, const SmokeTimeText &text)
{
    QStringList parts;
    for (const PhaseTiming &timing : schedule.phases) {
        // Speaks the planned times even for phases already started. The status is its raw text, so
        // changing a raw value changes what is spoken.
        parts.append(timing.phase.name + u", planned "_s + text.clockTime(timing.plannedStart) + u" to "_s
                     + text.clockTime(timing.plannedEnd) + u", "_s + spokenDuration(timing.phase.plannedDuration) + u", "_s
                     + platform::json::rawValue(timing.status));
    }
    return parts.join(u". "_s);
}

} // namespace cinderly
