#pragma once

// The calculation behind every smoke screen: planned phases laid out on the clock, merged with
// the times phases really started into a schedule, entered times checked before saving, a
// recorded cook turned into a plan, and the plan of a copy. Pure functions of their arguments,
// in milliseconds since 1970; no time zone is involved.

#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokes/JournalCatalog.h"
#include "CinderlyModels/Smokes/Mark.h"
#include "CinderlyModels/Smokes/SmokeEnums.h"
#include "CinderlyModels/Smokes/SmokePhase.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace cinderly::models {

// One phase as the planner reads it.
struct PlannerPhase
{
    QString id;
    PhaseKind kind = PhaseKind::unrecognized;
    QString name;
    std::int64_t plannedMs = 0;
    std::optional<Timestamp> startedAt;   // when the phase really started

    static PlannerPhase from(const SmokePhase &phase);

    // The planned end of a started phase.
    std::optional<Timestamp> plannedEnd() const;

    bool operator==(const PlannerPhase &) const = default;
};

size_t qHash(const PlannerPhase &phase, size_t seed = 0);

namespace SmokePlanner {

inline constexpr std::int64_t minPhaseMs = 60'000;
inline constexpr std::int64_t maxPhaseMs = 259'200'000;   // 72 hours
inline constexpr int maxPhases = 12;
inline constexpr std::int64_t toleranceMs = 300'000;      // entered times may run this far ahead
inline constexpr std::int64_t maxSmokeSpanMs = 604'800'000;   // 7 days

struct Span
{
    Timestamp start;
    Timestamp end;

    bool operator==(const Span &) const = default;
};

struct CookMark
{
    MarkKind kind;
    Timestamp at;

    bool operator==(const CookMark &) const = default;
};

// Why entered actual times cannot be saved; the application words each case.
struct ActualTimeProblem
{
    enum class Kind { outOfOrder, finishBeforeLastStart, inFuture, spanTooLong };

    Kind kind = Kind::outOfOrder;
    // The phase's position in the whole list; for inFuture, none means the smoke's finish.
    std::optional<int> phaseIndex;

    static ActualTimeProblem outOfOrder(int phaseIndex) { return {Kind::outOfOrder, phaseIndex}; }
    static ActualTimeProblem finishBeforeLastStart() { return {Kind::finishBeforeLastStart, std::nullopt}; }
    static ActualTimeProblem inFuture(std::optional<int> phaseIndex) { return {Kind::inFuture, phaseIndex}; }
    static ActualTimeProblem spanTooLong() { return {Kind::spanTooLong, std::nullopt}; }

    bool operator==(const ActualTimeProblem &) const = default;
};

SmokeSchedule schedule(const std::vector<PlannerPhase> &phases, ScheduleAnchor anchor, Timestamp anchorAt,
                       std::optional<Timestamp> finishedAt, Timestamp now);
// Planned spans only: actual times never move them. Anchored at the end (or an unrecognised
// anchor), the last phase ends at anchorAt.
std::vector<Span> spans(const std::vector<std::int64_t> &durations, ScheduleAnchor anchor, Timestamp anchorAt);
SmokeStatus status(const std::vector<PlannerPhase> &phases, std::optional<Timestamp> finishedAt);
std::optional<ActualTimeProblem> actualTimeProblem(const std::vector<PlannerPhase> &phases,
                                                   std::optional<Timestamp> finishedAt, Timestamp now);

// The phases of a smoke made from a recorded cook, measured between its marks.
std::vector<PhaseInput> phasesFromCook(Timestamp start, std::optional<Timestamp> end, const std::vector<CookMark> &marks,
                                       const JournalCatalog &catalog);
// The phases of a copy of a smoke, each planned as long as it really took.
std::vector<PhaseInput> copyInputs(const std::vector<PlannerPhase> &phases, const SmokeSchedule &schedule);
std::vector<std::int64_t> copyDurations(const SmokeSchedule &schedule);

// The inputs with one duration replaced, clamped; an index outside the list changes nothing.
std::vector<PhaseInput> settingDuration(std::int64_t duration, qsizetype index, std::vector<PhaseInput> inputs);
std::int64_t clampedDuration(std::int64_t duration);
// 0 under a minute; otherwise whole minutes, at most 72 hours.
std::int64_t roundedDuration(std::int64_t duration);
// A deviation in minutes, in steps of five: 0 within five minutes either way.
std::int64_t roundedDeviationMinutes(std::int64_t deviationMs);

} // namespace SmokePlanner

} // namespace cinderly::models
