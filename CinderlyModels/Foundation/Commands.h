#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/StringValues.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/ClientKind.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <optional>
#include <variant>

namespace cinderly::models {

// What a command asks the grill to change: one object, the case under "kind" and its payload
// beside it. The alternatives have no member initialisers: the variant needs them
// default-constructible while CommandRequest is still being defined.
struct CommandRequest
{
    struct SetSetpoint
    {
        static constexpr const char *jsonTag = "set-setpoint";
        double temperature;
        TemperatureUnit unit;
        bool operator==(const SetSetpoint &) const = default;
    };
    struct SetProbeTarget
    {
        static constexpr const char *jsonTag = "set-probe-target";
        QString channel;
        std::optional<double> temperature;   // written as null when absent
        TemperatureUnit unit;
        bool operator==(const SetProbeTarget &) const = default;
    };
    struct PowerOff
    {
        static constexpr const char *jsonTag = "power-off";
        bool operator==(const PowerOff &) const = default;
    };
    struct SetUnit
    {
        static constexpr const char *jsonTag = "set-unit";
        TemperatureUnit unit;
        bool operator==(const SetUnit &) const = default;
    };
    struct SetLight
    {
        static constexpr const char *jsonTag = "set-light";
        bool on;
        bool operator==(const SetLight &) const = default;
    };
    // A kind this build does not know. It is written back with its kind alone, so it must never
    // be sent again: the grill would get a command without its payload.
    struct Unrecognized
    {
        QString kind;
        bool operator==(const Unrecognized &) const = default;
    };

    std::variant<SetSetpoint, SetProbeTarget, PowerOff, SetUnit, SetLight, Unrecognized> value;

    bool isUnrecognized() const { return std::holds_alternative<Unrecognized>(value); }

    bool operator==(const CommandRequest &) const = default;
};

constexpr auto jsonOptions(const CommandRequest *)
{
    return platform::json::Options{}.taggedUnion("value", "kind");
}

constexpr auto jsonOptions(const CommandRequest::SetProbeTarget *)
{
    return platform::json::Options{}.writeNull({"temperature"});
}

struct CreateCommandRequest
{
    CommandRequest request;
    std::optional<bool> confirm;

    // Without an explicit confirm, powering off confirms and nothing else does. Throws
    // std::invalid_argument for an unrecognized request, which must never be sent again.
    static CreateCommandRequest make(CommandRequest request, std::optional<bool> confirm = std::nullopt);

    bool operator==(const CreateCommandRequest &) const = default;
};

enum class CommandState { pending, acknowledged, confirmed, rejected, timedOut, unrecognized };

constexpr auto jsonRawValues(CommandState)
{
    using enum CommandState;
    return platform::json::lenientRawValues<CommandState>(unrecognized, {
        {pending, "pending"}, {acknowledged, "acknowledged"}, {confirmed, "confirmed"}, {rejected, "rejected"},
        {timedOut, "timed-out"}, {unrecognized, "unrecognized"}});
}

// Why a command ended as it did; codes this build does not know are kept.
struct CommandDetailCode : OpenStringValue<CommandDetailCode>
{
    using OpenStringValue::OpenStringValue;

    static const CommandDetailCode grillOff, noPassword, passwordRejected, noConnection, vendorError, superseded,
        cookStopped, adapterDisabled, rateLimited;
};

struct Command
{
    QString id;
    QString smokerId;
    std::optional<QString> cookId;
    CommandRequest request;
    CommandState state = CommandState::unrecognized;
    std::optional<QString> requestedBy;
    std::optional<ClientKind> client;
    Timestamp createdAt;
    std::optional<Timestamp> acknowledgedAt;
    std::optional<Timestamp> settledAt;
    std::optional<Timestamp> confirmBy;
    std::optional<CommandDetailCode> detailCode;
    std::optional<QString> detail;

    bool isSettled() const
    {
        return state == CommandState::confirmed || state == CommandState::rejected || state == CommandState::timedOut;
    }

    bool operator==(const Command &) const = default;
};

BOOST_DESCRIBE_STRUCT(CommandRequest::SetSetpoint, (), (temperature, unit))
BOOST_DESCRIBE_STRUCT(CommandRequest::SetProbeTarget, (), (channel, temperature, unit))
BOOST_DESCRIBE_STRUCT(CommandRequest::PowerOff, (), ())
BOOST_DESCRIBE_STRUCT(CommandRequest::SetUnit, (), (unit))
BOOST_DESCRIBE_STRUCT(CommandRequest::SetLight, (), (on))
BOOST_DESCRIBE_STRUCT(CommandRequest::Unrecognized, (), (kind))
BOOST_DESCRIBE_STRUCT(CommandRequest, (), (value))
BOOST_DESCRIBE_STRUCT(CreateCommandRequest, (), (request, confirm))
BOOST_DESCRIBE_STRUCT(Command, (), (id, smokerId, cookId, request, state, requestedBy, client, createdAt, acknowledgedAt,
                                    settledAt, confirmBy, detailCode, detail))

} // namespace cinderly::models

// Compiled once, in Commands.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CommandRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CreateCommandRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Command);
