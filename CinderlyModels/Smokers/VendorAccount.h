#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "CinderlyModels/Foundation/Timestamp.h"
#include "Platform/Json/Json.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace cinderly::models {

// One way in which the service signs in to a vendor account.
struct VendorSignInMethod
{
    enum class Method { pitbossPassword, pitbossAuth0, unrecognized };
    enum class Status { healthy, failing, rejected, unavailable, unrecognized };

    QString id;
    Method method = Method::unrecognized;
    Status status = Status::unrecognized;
    std::optional<Timestamp> lastSuccessAt;
    std::optional<Timestamp> lastFailureAt;
    std::optional<QString> lastFailureCode;

    bool operator==(const VendorSignInMethod &) const = default;
};

constexpr auto jsonRawValues(VendorSignInMethod::Method)
{
    using enum VendorSignInMethod::Method;
    return platform::json::lenientRawValues<VendorSignInMethod::Method>(unrecognized, {
        {pitbossPassword, "pitboss-password"}, {pitbossAuth0, "pitboss-auth0"}, {unrecognized, "unrecognized"}});
}

constexpr auto jsonRawValues(VendorSignInMethod::Status)
{
    using enum VendorSignInMethod::Status;
    return platform::json::lenientRawValues<VendorSignInMethod::Status>(unrecognized, {
        {healthy, "healthy"}, {failing, "failing"}, {rejected, "rejected"}, {unavailable, "unavailable"},
        {unrecognized, "unrecognized"}});
}

// A grill maker's account linked to the signed-in account.
struct VendorAccount
{
    enum class Status { linking, ok, needsAttention, failing, unrecognized };

    // How the account's state is shown; the symbol is a name in the icon catalogue.
    struct StatusBadge
    {
        QString label;
        QString symbol;
        bool attention = false;

        bool operator==(const StatusBadge &) const = default;
    };

    QString id;
    QString adapter;
    QString emailHint;
    Status status = Status::unrecognized;
    std::optional<QString> statusReason;
    std::vector<VendorSignInMethod> methods;
    std::optional<bool> canAddAuth0;
    std::int64_t grillCount = 0;
    std::optional<Timestamp> lastSyncAt;
    Timestamp createdAt;

    // The first method of each kind, in the service's order.
    std::optional<VendorSignInMethod> auth0Method() const;
    std::optional<VendorSignInMethod> passwordMethod() const;

    // The texts of the account's state live with the presentation logic.
    bool needsNewPassword() const;
    bool isNotAnswering() const;
    StatusBadge statusBadge() const;
    std::optional<QString> statusDetail() const;
    QString passwordMethodText() const;

    bool operator==(const VendorAccount &) const = default;
};

constexpr auto jsonRawValues(VendorAccount::Status)
{
    using enum VendorAccount::Status;
    return platform::json::lenientRawValues<VendorAccount::Status>(unrecognized, {
        {linking, "linking"}, {ok, "ok"}, {needsAttention, "needs-attention"}, {failing, "failing"},
        {unrecognized, "unrecognized"}});
}

BOOST_DESCRIBE_STRUCT(VendorSignInMethod, (), (id, method, status, lastSuccessAt, lastFailureAt, lastFailureCode))
BOOST_DESCRIBE_STRUCT(VendorAccount, (), (id, adapter, emailHint, status, statusReason, methods, canAddAuth0, grillCount,
                                          lastSyncAt, createdAt))

} // namespace cinderly::models

// Compiled once, in VendorAccount.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::VendorSignInMethod);
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::VendorAccount);
