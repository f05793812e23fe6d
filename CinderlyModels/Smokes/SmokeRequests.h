#pragma once

// The bodies that create and change smokes; each is answered with the smoke's detail.

#include "CinderlyModels/Foundation/Nullable.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokes/SmokeDevice.h"
#include "CinderlyModels/Smokes/SmokeEnums.h"
#include "CinderlyModels/Smokes/SmokeFood.h"
#include "CinderlyModels/Smokes/SmokePhase.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace cinderly::models {

// A new smoke: started now (`when`), planned ahead, or entered after it happened (`finishedAt`).
struct CreateSmokeRequest
{
    // Strict: a smoke that would start at some other moment than the one meant must not pass.
    enum class When { now };

    std::optional<QString> title;
    std::optional<QString> notes;
    std::optional<std::int64_t> rating;
    QString timeZone;
    ScheduleAnchor anchor = ScheduleAnchor::unrecognized;
    Timestamp anchorAt;
    std::optional<SmokeReminders> reminders;
    std::optional<std::vector<SmokeFoodInput>> foods;
    std::optional<std::vector<PhaseInput>> phases;
    std::optional<Timestamp> finishedAt;
    // Their phases are indexes into `phases`.
    std::optional<std::vector<SmokeDeviceInput>> devices;
    std::optional<When> when;
    std::optional<QString> sourceSmokeId;

    bool operator==(const CreateSmokeRequest &) const = default;
};

constexpr auto jsonRawValues(CreateSmokeRequest::When)
{
    using enum CreateSmokeRequest::When;
    return platform::json::rawValues<CreateSmokeRequest::When>({{now, "now"}});
}

// A change to a smoke's own details. Fields left empty stay as they are; null clears the
// rating, the finish time or the cover.
struct UpdateSmokeRequest
{
    std::optional<QString> title;
    std::optional<QString> notes;
    std::optional<Nullable<std::int64_t>> rating;
    std::optional<QString> timeZone;
    std::optional<ScheduleAnchor> anchor;
    std::optional<Timestamp> anchorAt;
    std::optional<SmokeReminders> reminders;
    std::optional<Nullable<Timestamp>> finishedAt;
    std::optional<Nullable<QString>> coverPhotoId;

    bool operator==(const UpdateSmokeRequest &) const = default;
};

// A new smoke planned like an existing one. Hashable: with the id of the smoke copied, it keys
// the retries of one copy.
struct CopySmokeRequest
{
    std::optional<QString> title;
    ScheduleAnchor anchor = ScheduleAnchor::unrecognized;
    Timestamp anchorAt;
    QString timeZone;
    std::optional<SmokeReminders> reminders;

    bool operator==(const CopySmokeRequest &) const = default;
};

// The smoke's whole new phase list, in plan order.
struct ReplaceSmokePhasesRequest
{
    std::vector<PhaseInput> phases;

    bool operator==(const ReplaceSmokePhasesRequest &) const = default;
};

struct StartSmokePhaseRequest
{
    std::optional<Timestamp> at;

    bool operator==(const StartSmokePhaseRequest &) const = default;
};

struct FinishSmokeRequest
{
    std::optional<Timestamp> at;

    bool operator==(const FinishSmokeRequest &) const = default;
};

BOOST_DESCRIBE_STRUCT(CreateSmokeRequest, (), (title, notes, rating, timeZone, anchor, anchorAt, reminders, foods, phases,
                                               finishedAt, devices, when, sourceSmokeId))
BOOST_DESCRIBE_STRUCT(UpdateSmokeRequest, (), (title, notes, rating, timeZone, anchor, anchorAt, reminders, finishedAt,
                                               coverPhotoId))
BOOST_DESCRIBE_STRUCT(CopySmokeRequest, (), (title, anchor, anchorAt, timeZone, reminders))
BOOST_DESCRIBE_STRUCT(ReplaceSmokePhasesRequest, (), (phases))
BOOST_DESCRIBE_STRUCT(StartSmokePhaseRequest, (), (at))
BOOST_DESCRIBE_STRUCT(FinishSmokeRequest, (), (at))

// By value over every member, as they compare: they key the retries of one creation or copy.
size_t qHash(const CreateSmokeRequest &request, size_t seed = 0);
size_t qHash(const CopySmokeRequest &request, size_t seed = 0);

} // namespace cinderly::models

// Compiled once, in SmokeRequests.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CreateSmokeRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::UpdateSmokeRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CopySmokeRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::ReplaceSmokePhasesRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::StartSmokePhaseRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::FinishSmokeRequest);
