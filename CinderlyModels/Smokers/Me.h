#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"
#include "CinderlyModels/Smokes/PhotoLimits.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace cinderly::models {

struct Limits
{
    std::int64_t concurrentCooks = 0;
    std::int64_t activeCooks = 0;
    std::int64_t registeredSmokers = 0;
    std::int64_t smokers = 0;
    // The auto-stop choices in the service's order.
    std::vector<std::int64_t> autoStopHours;
    std::optional<PhotoLimits> photos;

    bool operator==(const Limits &) const = default;
};

struct Settings
{
    TemperatureUnit unit = TemperatureUnit::fahrenheit;
    std::int64_t defaultAutoStopHours = 0;
    // A time zone database name.
    QString timeZone;

    bool operator==(const Settings &) const = default;
};

// Only what is given changes; nothing given is an empty object.
struct SettingsUpdate
{
    std::optional<TemperatureUnit> unit;
    std::optional<std::int64_t> defaultAutoStopHours;
    std::optional<QString> timeZone;

    bool operator==(const SettingsUpdate &) const = default;
};

// One grill maker integration of the service.
struct AdapterStatus
{
    QString id;
    QString displayName;
    bool enabled = false;

    bool operator==(const AdapterStatus &) const = default;
};

struct NeedsAttention
{
    enum class Kind { vendorAccount, smokerTransferred, grillPassword, unrecognized };

    Kind kind = Kind::unrecognized;
    QString id;

    bool operator==(const NeedsAttention &) const = default;
};

constexpr auto jsonRawValues(NeedsAttention::Kind)
{
    using enum NeedsAttention::Kind;
    return platform::json::lenientRawValues<NeedsAttention::Kind>(unrecognized, {
        {vendorAccount, "vendor-account"}, {smokerTransferred, "smoker-transferred"}, {grillPassword, "grill-password"},
        {unrecognized, "unrecognized"}});
}

// The signed-in account's overview.
struct Me
{
    QString accountId;
    Limits limits;
    Settings settings;
    std::vector<AdapterStatus> adapters;
    // Absent and empty are different answers.
    std::optional<std::vector<NeedsAttention>> needsAttention;
    Timestamp serverTime;

    // True only for a listed adapter that is switched off; the first entry of an id decides.
    bool isAdapterDisabled(QStringView id) const;

    bool operator==(const Me &) const = default;
};

BOOST_DESCRIBE_STRUCT(Limits, (), (concurrentCooks, activeCooks, registeredSmokers, smokers, autoStopHours, photos))
BOOST_DESCRIBE_STRUCT(Settings, (), (unit, defaultAutoStopHours, timeZone))
BOOST_DESCRIBE_STRUCT(SettingsUpdate, (), (unit, defaultAutoStopHours, timeZone))
BOOST_DESCRIBE_STRUCT(AdapterStatus, (), (id, displayName, enabled))
BOOST_DESCRIBE_STRUCT(NeedsAttention, (), (kind, id))
BOOST_DESCRIBE_STRUCT(Me, (), (accountId, limits, settings, adapters, needsAttention, serverTime))

} // namespace cinderly::models

// Compiled once, in Me.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Limits);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Settings);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SettingsUpdate);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::AdapterStatus);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::NeedsAttention);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Me);
