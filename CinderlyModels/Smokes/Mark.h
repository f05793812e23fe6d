#pragma once

#include "CinderlyModels/Foundation/Nullable.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/StringValues.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Live/MarkSource.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::models {

// What a mark says happened; any string is kept.
struct MarkKind : OpenStringValue<MarkKind>
{
    using OpenStringValue::OpenStringValue;

    static const MarkKind onSmoker, spritzed, wrapped, sauced, flipped, addedPellets, pulled, resting, served, note,
        cookStarted, setpointChanged, probeTargetSet, stallStarted, stallEnded, gap, streamTaken, alert, grillOff,
        grillError, autoStopChanged, unitChanged, cookStopped;
};

// A mark on a cook's time line as the service keeps it.
struct Mark
{
    QString id;
    QString cookId;
    Timestamp at;
    MarkKind kind;
    QString text;
    std::optional<QString> foodItemId;
    MarkSource source;
    std::optional<QString> authorAccountId;
    std::optional<Timestamp> clientCreatedAt;
    Timestamp createdAt;
    Timestamp updatedAt;

    bool isAutomatic() const { return source == MarkSource::automatic; }

    bool operator==(const Mark &) const = default;
};

// The body that creates a mark; the offline mark queue keeps pending marks in this form too.
struct CreateMarkRequest
{
    MarkKind kind;
    std::optional<QString> text;
    std::optional<Timestamp> at;
    std::optional<QString> foodItemId;
    std::optional<Timestamp> clientCreatedAt;

    // A mark made on this device refers to the moment it was made; sending that moment as the
    // creation time as well lets the service order marks that arrive late from a queue.
    static CreateMarkRequest madeOnDevice(MarkKind kind, std::optional<QString> text, std::optional<QString> foodItemId,
                                          Timestamp at);

    bool operator==(const CreateMarkRequest &) const = default;
};

// A change to a mark. Fields left empty stay as they are; null detaches the mark from its food.
struct UpdateMarkRequest
{
    std::optional<MarkKind> kind;
    std::optional<QString> text;
    std::optional<Timestamp> at;
    std::optional<Nullable<QString>> foodItemId;

    bool operator==(const UpdateMarkRequest &) const = default;
};

BOOST_DESCRIBE_STRUCT(Mark, (), (id, cookId, at, kind, text, foodItemId, source, authorAccountId, clientCreatedAt,
                                 createdAt, updatedAt))
BOOST_DESCRIBE_STRUCT(CreateMarkRequest, (), (kind, text, at, foodItemId, clientCreatedAt))
BOOST_DESCRIBE_STRUCT(UpdateMarkRequest, (), (kind, text, at, foodItemId))

} // namespace cinderly::models

// Compiled once, in Mark.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Mark);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CreateMarkRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::UpdateMarkRequest);
