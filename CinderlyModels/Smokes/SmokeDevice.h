#pragma once

#include "CinderlyModels/Foundation/Nullable.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokes/SmokeEnums.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly::models {

// One thing that records for a smoke, as a rule a smoker whose cook becomes part of it.
struct SmokeDevice
{
    QString id;
    std::int64_t position = 0;
    DeviceKind kind;
    QString name;
    QString kindLabel;
    std::optional<QString> smokerId;
    std::optional<QString> cookId;
    std::optional<QString> startPhaseId;   // none: starts with the smoke
    std::optional<QString> stopPhaseId;    // none: no stop phase
    DeviceState state = DeviceState::unrecognized;
    std::optional<DeviceIssue> issue;
    std::optional<Timestamp> startedAt;
    std::optional<Timestamp> stoppedAt;

    // Only the state counts: a stop time beside the state "recording" does not end the recording.
    bool isRecording() const { return state == DeviceState::recording; }

    bool operator==(const SmokeDevice &) const = default;
};

// A device of a new smoke. Its phases are indexes into the phases of the same request, which
// have no ids yet.
struct SmokeDeviceInput
{
    DeviceKind kind;
    std::optional<QString> smokerId;
    std::optional<std::int64_t> startPhaseIndex;
    std::optional<std::int64_t> stopPhaseIndex;

    bool operator==(const SmokeDeviceInput &) const = default;
};

struct AddSmokeDeviceRequest
{
    DeviceKind kind;
    std::optional<QString> smokerId;
    std::optional<QString> startPhaseId;
    std::optional<QString> stopPhaseId;

    bool operator==(const AddSmokeDeviceRequest &) const = default;
};

// Moves a device's start or stop phase. Null starts it with the smoke, or clears its stop.
struct UpdateSmokeDeviceRequest
{
    std::optional<Nullable<QString>> startPhaseId;
    std::optional<Nullable<QString>> stopPhaseId;

    bool operator==(const UpdateSmokeDeviceRequest &) const = default;
};

BOOST_DESCRIBE_STRUCT(SmokeDevice, (), (id, position, kind, name, kindLabel, smokerId, cookId, startPhaseId, stopPhaseId,
                                        state, issue, startedAt, stoppedAt))
BOOST_DESCRIBE_STRUCT(SmokeDeviceInput, (), (kind, smokerId, startPhaseIndex, stopPhaseIndex))
BOOST_DESCRIBE_STRUCT(AddSmokeDeviceRequest, (), (kind, smokerId, startPhaseId, stopPhaseId))
BOOST_DESCRIBE_STRUCT(UpdateSmokeDeviceRequest, (), (startPhaseId, stopPhaseId))

} // namespace cinderly::models

// Compiled once, in SmokeDevice.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokeDevice);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokeDeviceInput);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::AddSmokeDeviceRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::UpdateSmokeDeviceRequest);
