/*
 * Declares the alert records: the rules that can be set, partial changes to them, and the alerts
 * that fired. Each is a plain value compared member by member, and its Boost.Describe list names
 * the members for code that walks them by reflection.
 */
#pragma once

#include "CinderlyModels/Foundation/JSONValue.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/StringValues.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <array>
#include <optional>

namespace cinderly::models {

// What an alert is about; kinds this build does not know are kept as they came.
struct AlertKind : OpenStringValue<AlertKind>
{
    using OpenStringValue::OpenStringValue;

    // Only declared here, because AlertKind is still incomplete inside its own body; the
    // definitions are in Alerts.cpp.
    static const AlertKind probeTargetReached, probeApproaching, grillOutOfRange, grillError, connectionLost,
        connectionRestored, streamTaken, grillOff, stallStarted, autoStopSoon, cookStopped, commandUnconfirmed,
        grillPasswordRejected, newGrillFound, vendorAccountAttention, smokerTransferred, smokePhaseDue;
    // The seventeen built-in kinds, in the order above.
    static const std::array<AlertKind, 17> known;
};

// Every field may be absent, and absent is not zero: empty params and params with degrees 0
// compare unequal.
struct AlertRuleParams
{
    std::optional<double> degrees;
    std::optional<TemperatureUnit> unit;
    std::optional<std::int64_t> durationMs;

    bool operator==(const AlertRuleParams &) const = default;
};

struct AlertRule
{
    std::optional<QString> id;
    QString smokerId;
    AlertKind kind;
    bool enabled = false;
    AlertRuleParams params;
    std::optional<Timestamp> updatedAt;

    bool operator==(const AlertRule &) const = default;
};

// The optional around enabled keeps "not mentioned" apart from false, which a plain bool could
// not.
struct AlertRuleUpdate
{
    std::optional<bool> enabled;
    std::optional<AlertRuleParams> params;

    bool operator==(const AlertRuleUpdate &) const = default;
};

struct Alert
{
    QString id;
    AlertKind kind;
    QString ruleKey;
    std::optional<QString> cookId;
    std::optional<QString> smokerId;
    Timestamp firedAt;
    std::optional<Timestamp> clearedAt;
    std::optional<QString> foodItemId;
    // Named values that depend on the kind; read by whatever presents the alert.
    JSONValue::Object values;

    // Depends on the presence of clearedAt alone; its time is not compared with the clock.
    bool isActive() const { return !clearedAt.has_value(); }

    // Compares the whole record, not the id: the same alert before and after clearedAt is set is
    // unequal.
    bool operator==(const Alert &) const = default;
};

// A new field has to be added here as well: the defaulted comparisons pick it up by themselves,
// these lists do not.
BOOST_DESCRIBE_STRUCT(AlertRuleParams, (), (degrees, unit, durationMs))
BOOST_DESCRIBE_STRUCT(AlertRule, (), (id, smokerId, kind, enabled, params, updatedAt))
BOOST_DESCRIBE_STRUCT(AlertRuleUpdate, (), (enabled, params))
BOOST_DESCRIBE_STRUCT(Alert, (), (id, kind, ruleKey, cookId, smokerId, firedAt, clearedAt, foodItemId, values))

} // namespace cinderly::models

// Compiled once, in Alerts.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::AlertRuleParams);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::AlertRule);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::AlertRuleUpdate);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Alert);
