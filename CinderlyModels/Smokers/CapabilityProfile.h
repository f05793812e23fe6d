#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Smokers/ProbeTargetEnforcement.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace cinderly::models {

// One temperature channel of a grill model and its range.
struct ChannelProfile
{
    enum class Kind { pit, food, ambient, unrecognized };

    QString id;
    Kind kind = Kind::unrecognized;
    QString label;
    double min = 0;
    double max = 0;
    TemperatureUnit unit = TemperatureUnit::fahrenheit;
    std::optional<ProbeTargetEnforcement> targetEnforcement;

    bool operator==(const ChannelProfile &) const = default;
};

constexpr auto jsonRawValues(ChannelProfile::Kind)
{
    using enum ChannelProfile::Kind;
    return platform::json::lenientRawValues<ChannelProfile::Kind>(unrecognized, {
        {pit, "pit"}, {food, "food"}, {ambient, "ambient"}, {unrecognized, "unrecognized"}});
}

// The setpoints a grill model accepts in one mode and unit.
struct SetpointRange
{
    // The service chooses the step, so the derived list is cut off here rather than letting a
    // tiny step stall the window or exhaust memory.
    static constexpr std::size_t maximumDerivedSetpoints = 10'000;

    QString mode;
    TemperatureUnit unit = TemperatureUnit::fahrenheit;
    double min = 0;
    double max = 0;
    double step = 0;
    std::optional<std::vector<double>> values;

    // Ascending: the explicit values sorted, else min, min + step, ... up to max.
    std::vector<double> allowedSetpoints() const;
    // The allowed setpoint nearest to the temperature, the lower one on a tie; the temperature
    // itself when nothing is allowed.
    double nearestSetpoint(double temperature) const;
    // The allowed setpoint that many places above (or below) the nearest, held at the ends.
    double setpoint(double from, std::int64_t steps) const;

    bool operator==(const SetpointRange &) const = default;
};

// What one grill model can do.
struct CapabilityProfile
{
    struct Features
    {
        bool light = false;
        bool primer = false;
        bool smokeSetting = false;
        bool pelletSensing = false;
        bool operator==(const Features &) const = default;
    };
    struct Ignition
    {
        bool supportedByDevice = false;
        bool offered = false;
        bool operator==(const Ignition &) const = default;
    };

    QString adapter;
    QString modelCode;
    QString displayName;
    // The service's order matters: the i-th food probe is the i-th food channel, and the first
    // range is the grill's setpoint range.
    std::vector<ChannelProfile> channels;
    std::vector<SetpointRange> setpoints;
    ProbeTargetEnforcement probeTargets = ProbeTargetEnforcement::unrecognized;
    Features features;
    bool powerOff = false;
    Ignition ignition;

    std::vector<ChannelProfile> foodChannels() const;
    std::optional<ChannelProfile> pitChannel() const;
    std::optional<ChannelProfile> channel(QStringView id) const;
    std::optional<SetpointRange> setpointRange(TemperatureUnit unit) const;

    bool operator==(const CapabilityProfile &) const = default;
};

BOOST_DESCRIBE_STRUCT(ChannelProfile, (), (id, kind, label, min, max, unit, targetEnforcement))
BOOST_DESCRIBE_STRUCT(SetpointRange, (), (mode, unit, min, max, step, values))
BOOST_DESCRIBE_STRUCT(CapabilityProfile::Features, (), (light, primer, smokeSetting, pelletSensing))
BOOST_DESCRIBE_STRUCT(CapabilityProfile::Ignition, (), (supportedByDevice, offered))
BOOST_DESCRIBE_STRUCT(CapabilityProfile, (), (adapter, modelCode, displayName, channels, setpoints, probeTargets, features,
                                              powerOff, ignition))

} // namespace cinderly::models

// Compiled once, in CapabilityProfile.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::ChannelProfile);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::SetpointRange);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CapabilityProfile::Features);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CapabilityProfile::Ignition);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CapabilityProfile);
