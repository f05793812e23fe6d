#pragma once

#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Foundation/JSONValue.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Live/CookEvent.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <vector>

namespace cinderly::models {

// The service's view of its connection to one smoker's grill.
struct SmokerDiagnostics
{
    // Free-form facts; any JSON value, a null member included.
    std::optional<JSONValue::Object> capture;
    std::optional<JSONValue::Object> connection;
    std::optional<QString> cookId;
    std::optional<std::int64_t> storedReadings;
    QString smokerId;
    Timestamp generatedAt;
    QString adapter;
    QString parserVersion;
    bool attached = false;
    std::optional<Timestamp> lastFrameAt;
    std::int64_t reconnectsLastHour = 0;
    std::optional<StreamState> streamState;
    // Kept verbatim: the diagnostics may name states the smoker record does not know.
    QString grillPasswordState;
    std::vector<CookEvent> recentEvents;

    bool operator==(const SmokerDiagnostics &) const = default;
};

// The grill password stored for a smoker, in clear: its printer leaves it out.
struct GrillPasswordResponse
{
    std::optional<QString> grillPassword;

    bool operator==(const GrillPasswordResponse &) const = default;
};

void PrintTo(const GrillPasswordResponse &response, std::ostream *out);

BOOST_DESCRIBE_STRUCT(SmokerDiagnostics, (), (capture, connection, cookId, storedReadings, smokerId, generatedAt, adapter,
                                              parserVersion, attached, lastFrameAt, reconnectsLastHour, streamState,
                                              grillPasswordState, recentEvents))
BOOST_DESCRIBE_STRUCT(GrillPasswordResponse, (), (grillPassword))

} // namespace cinderly::models

// Compiled once, in SmokerDiagnostics.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SmokerDiagnostics);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::GrillPasswordResponse);
