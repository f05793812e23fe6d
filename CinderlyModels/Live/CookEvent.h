#pragma once

#include "CinderlyModels/Foundation/JSONValue.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/StringValues.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace cinderly::models {

// What happened to a cook; types this build does not know are kept as they came.
struct CookEventType : OpenStringValue<CookEventType>
{
    using OpenStringValue::OpenStringValue;

    static const CookEventType cookStarted, firstReading, stateChanged, gapStarted, gapEnded, streamReclaimed,
        streamContested, streamRestored, collectorAttached, collectorDetached, powerChanged, setpointChanged, unitChanged,
        errorReported, errorCleared, stallStarted, stallEnded, fastMode, commandCreated, commandUpdated, alertFired,
        alertCleared, autoStopWarning, autoStopExtended, grillPasswordRejected, cookUpdated, markCreated, markUpdated,
        markDeleted, cookStopped;
    // The thirty built-in types, in the order above.
    static const std::array<CookEventType, 30> known;
};

// One entry of a cook's event log. Which members `data` holds depends on the type.
struct CookEvent
{
    std::int64_t seq = 0;
    std::optional<QString> cookId;
    Timestamp at;
    CookEventType type;
    JSONValue::Object data;

    bool operator==(const CookEvent &) const = default;
};

struct CookEventPage
{
    std::vector<CookEvent> items;
    // The "after" of the next page; absent on the last page.
    std::optional<std::int64_t> nextAfter;

    bool operator==(const CookEventPage &) const = default;
};

BOOST_DESCRIBE_STRUCT(CookEvent, (), (seq, cookId, at, type, data))
BOOST_DESCRIBE_STRUCT(CookEventPage, (), (items, nextAfter))

} // namespace cinderly::models

// Compiled once, in CookEvent.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CookEvent);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CookEventPage);
