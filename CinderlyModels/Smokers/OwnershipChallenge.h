#pragma once

#include "CinderlyModels/Foundation/Nullable.h"
#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <iosfwd>
#include <optional>

// Proof over Bluetooth that the user stands next to a grill: the service picks a nonce, the
// set-up writes it into the grill, and the service watches for it. The nonce and the grill's
// password are secrets: the printers leave them out.

namespace cinderly::models {

struct CreateOwnershipChallengeRequest
{
    QString adapter;
    QString controllerId;
    std::optional<QString> modelCode;
    std::optional<QString> board;
    std::optional<QString> firmware;

    bool operator==(const CreateOwnershipChallengeRequest &) const = default;
};

struct OwnershipChallenge
{
    enum class State { waiting, verified, expired, failed, unrecognized };

    QString id;
    State state = State::unrecognized;
    QString nonce;
    // The name under which the nonce is written into the grill's data.
    QString virtualDataKey;
    QString controllerHint;
    Timestamp expiresAt;
    // Carried verbatim; the set-up knows "grill-off" and "adapter-disabled".
    std::optional<QString> failureCode;
    QString smokerId;

    bool operator==(const OwnershipChallenge &) const = default;
};

constexpr auto jsonRawValues(OwnershipChallenge::State)
{
    using enum OwnershipChallenge::State;
    return platform::json::lenientRawValues<OwnershipChallenge::State>(unrecognized, {
        {waiting, "waiting"}, {verified, "verified"}, {expired, "expired"}, {failed, "failed"}, {unrecognized, "unrecognized"}});
}

struct ConfirmOwnershipChallengeRequest
{
    // Not given, null or a password; the constructor never makes null.
    std::optional<Nullable<QString>> grillPassword;

    ConfirmOwnershipChallengeRequest() = default;
    // No password leaves the key out; a password, even an empty one, is sent.
    explicit ConfirmOwnershipChallengeRequest(std::optional<QString> grillPassword);

    bool operator==(const ConfirmOwnershipChallengeRequest &) const = default;
};

// Test printers without the nonce and the password.
void PrintTo(const OwnershipChallenge &challenge, std::ostream *out);
void PrintTo(const ConfirmOwnershipChallengeRequest &request, std::ostream *out);

BOOST_DESCRIBE_STRUCT(CreateOwnershipChallengeRequest, (), (adapter, controllerId, modelCode, board, firmware))
BOOST_DESCRIBE_STRUCT(OwnershipChallenge, (), (id, state, nonce, virtualDataKey, controllerHint, expiresAt, failureCode,
                                               smokerId))
BOOST_DESCRIBE_STRUCT(ConfirmOwnershipChallengeRequest, (), (grillPassword))

} // namespace cinderly::models

// Compiled once, in OwnershipChallenge.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::CreateOwnershipChallengeRequest);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::OwnershipChallenge);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::ConfirmOwnershipChallengeRequest);
