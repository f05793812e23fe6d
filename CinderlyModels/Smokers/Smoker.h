#pragma once

#include "CinderlyModels/Foundation/Cooks.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "CinderlyModels/Smokers/CapabilityProfile.h"
#include "CinderlyModels/Smokers/CommandKind.h"
#include "CinderlyModels/Smokers/TemperatureUnit.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <optional>
#include <variant>
#include <vector>

namespace cinderly::models {

// The short live state carried in a smoker record.
struct LiveBrief
{
    struct Probe
    {
        QString channel;
        std::optional<double> temperature;
        std::optional<double> target;
        std::optional<Timestamp> etaAt;
        bool operator==(const Probe &) const = default;
    };

    CookState cookState = CookState::unrecognized;
    StreamState streamState = StreamState::unrecognized;
    std::optional<Timestamp> lastReadingAt;
    // The unit of the grill, setpoint and every probe temperature and target.
    std::optional<TemperatureUnit> unit;
    std::optional<double> grill;
    std::optional<double> setpoint;
    std::vector<Probe> probes;

    bool operator==(const LiveBrief &) const = default;
};

// One grill the account can watch and control. A smoker whose adapter is "simulator" is a
// simulated one.
struct Smoker
{
    enum class Status { pending, active, released, removed, unrecognized };
    // Also the role of a member of a shared smoker.
    enum class Role { owner, member, unrecognized };
    enum class VerifiedBy { vendorAccount, bluetoothNonce, unrecognized };
    enum class GrillPasswordState { unknown, ok, rejected, none, unrecognized };

    QString id;
    QString name;
    QString adapter;
    QString modelCode;
    std::optional<QString> board;
    std::optional<QString> firmware;
    QString controllerHint;
    Status status = Status::unrecognized;
    Role role = Role::unrecognized;
    QString ownerAccountId;
    std::optional<QString> vendorAccountId;
    std::optional<VerifiedBy> verifiedBy;
    std::optional<Timestamp> verifiedAt;
    bool hasGrillPassword = false;
    GrillPasswordState grillPasswordState = GrillPasswordState::unrecognized;
    CapabilityProfile profile;
    std::vector<CommandKind> offeredCommands;
    std::optional<QString> activeCookId;
    std::optional<LiveBrief> live;
    Timestamp createdAt;

    bool isOwner() const { return role == Role::owner; }
    bool offers(CommandKind kind) const;

    bool operator==(const Smoker &) const = default;
};

constexpr auto jsonRawValues(Smoker::Status)
{
    using enum Smoker::Status;
    return platform::json::lenientRawValues<Smoker::Status>(unrecognized, {
        {pending, "pending"}, {active, "active"}, {released, "released"}, {removed, "removed"}, {unrecognized, "unrecognized"}});
}

constexpr auto jsonRawValues(Smoker::Role)
{
    using enum Smoker::Role;
    return platform::json::lenientRawValues<Smoker::Role>(unrecognized, {
        {owner, "owner"}, {member, "member"}, {unrecognized, "unrecognized"}});
}

constexpr auto jsonRawValues(Smoker::VerifiedBy)
{
    using enum Smoker::VerifiedBy;
    return platform::json::lenientRawValues<Smoker::VerifiedBy>(unrecognized, {
        {vendorAccount, "vendor-account"}, {bluetoothNonce, "bluetooth-nonce"}, {unrecognized, "unrecognized"}});
}

constexpr auto jsonRawValues(Smoker::GrillPasswordState)
{
    using enum Smoker::GrillPasswordState;
    return platform::json::lenientRawValues<Smoker::GrillPasswordState>(unrecognized, {
        {unknown, "unknown"}, {ok, "ok"}, {rejected, "rejected"}, {none, "none"}, {unrecognized, "unrecognized"}});
}

// The body that asks the service to add a smoker.
struct CreateSmokerRequest
{
    // Where the grill comes from: its own object under "source", tagged by "kind".
    struct Source
    {
        // A grill found through a linked vendor account.
        struct VendorAccount
        {
            static constexpr const char *jsonTag = "vendor-account";
            QString vendorAccountId;
            QString discoveryId;
            bool operator==(const VendorAccount &) const = default;
        };
        // A grill whose ownership was proved over Bluetooth.
        struct Bluetooth
        {
            static constexpr const char *jsonTag = "bluetooth";
            QString challengeId;
            bool operator==(const Bluetooth &) const = default;
        };

        std::variant<VendorAccount, Bluetooth> value;

        bool operator==(const Source &) const = default;
    };

    QString name;
    Source source;

    bool operator==(const CreateSmokerRequest &) const = default;
};

constexpr auto jsonOptions(const CreateSmokerRequest::Source *)
{
    return platform::json::Options{}.taggedUnion("value", "kind");
}

// Reads the kind first so that an unknown one is named in the error: "Unknown source kind x.".
void jsonDecode(const platform::json::Element &element, CreateSmokerRequest::Source &source);

BOOST_DESCRIBE_STRUCT(LiveBrief::Probe, (), (channel, temperature, target, etaAt))
BOOST_DESCRIBE_STRUCT(LiveBrief, (), (cookState, streamState, lastReadingAt, unit, grill, setpoint, probes))
BOOST_DESCRIBE_STRUCT(Smoker, (), (id, name, adapter, modelCode, board, firmware, controllerHint, status, role, ownerAccountId,
                                   vendorAccountId, verifiedBy, verifiedAt, hasGrillPassword, grillPasswordState, profile,
                                   offeredCommands, activeCookId, live, createdAt))
BOOST_DESCRIBE_STRUCT(CreateSmokerRequest::Source::VendorAccount, (), (vendorAccountId, discoveryId))
BOOST_DESCRIBE_STRUCT(CreateSmokerRequest::Source::Bluetooth, (), (challengeId))
BOOST_DESCRIBE_STRUCT(CreateSmokerRequest::Source, (), (value))
BOOST_DESCRIBE_STRUCT(CreateSmokerRequest, (), (name, source))

} // namespace cinderly::models

// Compiled once, in Smoker.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::LiveBrief::Probe);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::LiveBrief);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::Smoker);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CreateSmokerRequest::Source);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CreateSmokerRequest);
