#pragma once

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

BOOST_DESCRIBE_STRUCT(Mark, (), (id, cookId, at, kind, text, foodItemId, source, authorAccountId, clientCreatedAt,
                                 createdAt, updatedAt))

} // namespace cinderly::models
