#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <optional>
#include <vector>

namespace cinderly::models {

// The values of one probe channel in a reading, in the reading's unit.
struct ProbeReading
{
    QString channel;
    std::optional<bool> connected;
    std::optional<double> temperature;
    std::optional<double> target;

    bool operator==(const ProbeReading &) const = default;
};

// On/off states of the grill's parts and the error codes it reports; an empty object is valid.
struct ReadingState
{
    std::optional<bool> power;
    std::optional<bool> fan;
    std::optional<bool> auger;
    std::optional<bool> igniter;
    std::optional<bool> light;
    std::optional<std::vector<QString>> errors;

    bool operator==(const ReadingState &) const = default;
};

// What the service received from one smoker at one moment.
struct Reading
{
    Timestamp receivedAt;
    std::optional<TemperatureUnit> unit;
    std::optional<double> grill;
    std::optional<double> setpoint;
    std::vector<ProbeReading> probes;
    ReadingState state;
    bool partial = false;

    // The first probe entry of the channel; later duplicates are never looked at.
    std::optional<ProbeReading> probe(QStringView channel) const;

    bool operator==(const Reading &) const = default;
};

BOOST_DESCRIBE_STRUCT(ProbeReading, (), (channel, connected, temperature, target))
BOOST_DESCRIBE_STRUCT(ReadingState, (), (power, fan, auger, igniter, light, errors))
BOOST_DESCRIBE_STRUCT(Reading, (), (receivedAt, unit, grill, setpoint, probes, state, partial))

} // namespace cinderly::models

// Compiled once, in Reading.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::ProbeReading);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::ReadingState);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Reading);
