#pragma once

// The plan of a smoke: its phases as stored and as sent, and the schedule the service computes
// from them. Durations are whole milliseconds.

#include "CinderlyModels/Foundation/Nullable.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokes/SmokeEnums.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace cinderly::models {

struct SmokePhase
{
    QString id;
    std::int64_t position = 0;
    PhaseKind kind = PhaseKind::unrecognized;
    QString name;
    std::int64_t plannedMs = 0;
    std::optional<Timestamp> startedAt;

    bool operator==(const SmokePhase &) const = default;
};

// A phase as the application sends it, or as the service proposes it for a copy. An entry with
// an id keeps that phase; one without is new.
struct PhaseInput
{
    std::optional<QString> id;
    PhaseKind kind = PhaseKind::unrecognized;
    std::optional<QString> name;
    std::int64_t plannedMs = 0;
    // Absent: no start given; null: not started.
    std::optional<Nullable<Timestamp>> startedAt;

    // The start time, whether absent or null.
    std::optional<Timestamp> startedAtValue() const;

    bool operator==(const PhaseInput &) const = default;
};

struct PhaseSchedule
{
    QString phaseId;
    PhaseStatus status = PhaseStatus::unrecognized;
    Timestamp plannedStartAt;
    Timestamp plannedEndAt;
    std::optional<Timestamp> actualStartAt;
    std::optional<Timestamp> actualEndAt;
    std::optional<std::int64_t> actualMs;
    std::optional<Timestamp> projectedStartAt;
    std::optional<Timestamp> projectedEndAt;
    std::int64_t copyMs = 0;   // what a copy of the smoke plans for this phase

    bool operator==(const PhaseSchedule &) const = default;
};

struct SmokeSchedule
{
    Timestamp computedAt;
    Timestamp plannedStartAt;
    Timestamp plannedEndAt;
    std::int64_t plannedMs = 0;
    std::optional<Timestamp> actualStartAt;
    std::optional<Timestamp> actualEndAt;
    Timestamp projectedEndAt;
    std::optional<std::int64_t> latenessMs;
    std::optional<QString> activePhaseId;
    std::optional<QString> nextPhaseId;
    std::vector<PhaseSchedule> phases;

    // The first entry for the phase, matched exactly; null when there is none. Valid while the
    // schedule lives.
    const PhaseSchedule *phase(QStringView id) const;

    bool operator==(const SmokeSchedule &) const = default;
};

BOOST_DESCRIBE_STRUCT(SmokePhase, (), (id, position, kind, name, plannedMs, startedAt))
BOOST_DESCRIBE_STRUCT(PhaseInput, (), (id, kind, name, plannedMs, startedAt))
BOOST_DESCRIBE_STRUCT(PhaseSchedule, (), (phaseId, status, plannedStartAt, plannedEndAt, actualStartAt, actualEndAt, actualMs,
                                          projectedStartAt, projectedEndAt, copyMs))
BOOST_DESCRIBE_STRUCT(SmokeSchedule, (), (computedAt, plannedStartAt, plannedEndAt, plannedMs, actualStartAt, actualEndAt,
                                          projectedEndAt, latenessMs, activePhaseId, nextPhaseId, phases))

} // namespace cinderly::models

// Compiled once, in SmokePhase.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokePhase);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::PhaseInput);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::PhaseSchedule);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokeSchedule);
