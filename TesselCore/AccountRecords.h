#pragma once

#include "TesselCore/ServiceStatus.h"

#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

#include <chrono>
#include <optional>

namespace tessel {

// This Mac as the service knows it.
struct DeviceDescription
{
    QString id;
    QString model;
    QString osVersion;
    QString locale;

    bool operator==(const DeviceDescription &) const = default;

    // The first 8 characters (not code units) of the id, for log lines and the support section.
    QString shortID() const;
};
BOOST_DESCRIBE_STRUCT(DeviceDescription, (), (id, model, osVersion, locale))

// The account as the service reports it.
struct AccountSummary
{
    QString accountID;
    QString email;
    QString name;

    bool operator==(const AccountSummary &) const = default;
};
BOOST_DESCRIBE_STRUCT(AccountSummary, (), (accountID, email, name))

// The answer of the daily check-in. The status members stand at the top level beside "session"
// and "account"; a session state this version does not know reads as none.
struct CheckInResponse
{
    enum class Session { none, valid, expired, revoked };

    ServiceStatus status;
    Session session = Session::none;
    std::optional<AccountSummary> account;

    bool operator==(const CheckInResponse &) const = default;
};

constexpr auto jsonRawValues(CheckInResponse::Session)
{
    using enum CheckInResponse::Session;
    return platform::json::rawValues<CheckInResponse::Session>(
        {{none, "none"}, {valid, "valid"}, {expired, "expired"}, {revoked, "revoked"}});
}

void jsonDecode(const platform::json::Element &element, CheckInResponse &response);

// The answer of the web sign-in completion.
struct AppleWebSignInResult
{
    AccountSummary account;
    QString appleUserID;

    bool operator==(const AppleWebSignInResult &) const = default;
};
BOOST_DESCRIBE_STRUCT(AppleWebSignInResult, (), (account, appleUserID))

// A short-lived statement signed by the service that proves the account to the Cinderly service.
struct AccountAssertion
{
    QString kid;
    QString payload; // base64url JSON holding "iat" and "exp" in milliseconds
    QString signature;
    qint64 expiresAt = 0; // milliseconds since 1970

    bool operator==(const AccountAssertion &) const = default;

    // "TesselAssertion <kid>.<payload>.<signature>".
    QString authorizationValue() const;
    std::chrono::system_clock::time_point expiryDate() const;
    // exp - iat from the signed payload; none when the payload cannot be read or the span is not
    // positive and representable.
    std::optional<std::chrono::milliseconds> lifetime() const;
};
BOOST_DESCRIBE_STRUCT(AccountAssertion, (), (kid, payload, signature, expiresAt))

// The receipt of a diagnostic upload.
struct DiagnosticReceipt
{
    QString id;
    QString reference;
    QString receivedAt; // as the service wrote it, never parsed

    bool operator==(const DiagnosticReceipt &) const = default;
};
BOOST_DESCRIBE_STRUCT(DiagnosticReceipt, (), (id, reference, receivedAt))

// The signed-in account as this device keeps it (in the keychain, never in a log).
struct StoredAccount
{
    QString accountID;
    QString token;
    QString appleUserID;
    QString email;
    QString name;

    bool operator==(const StoredAccount &) const = default;

    bool hasSessionToken() const { return !token.isEmpty(); }
};
BOOST_DESCRIBE_STRUCT(StoredAccount, (), (accountID, token, appleUserID, email, name))

} // namespace tessel

// Compiled once, in AccountRecords.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::DeviceDescription);
PLATFORM_JSON_EXTERN_CODERS(tessel::AccountSummary);
PLATFORM_JSON_EXTERN_CODERS(tessel::AppleWebSignInResult);
PLATFORM_JSON_EXTERN_CODERS(tessel::AccountAssertion);
PLATFORM_JSON_EXTERN_CODERS(tessel::DiagnosticReceipt);
PLATFORM_JSON_EXTERN_CODERS(tessel::StoredAccount);
