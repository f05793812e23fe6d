/*
 * Gives the service's error codes a type of their own that wraps their text, with a named constant
 * for those the client refers to. A code arrives as the "code" member of an ErrorBody and is then
 * compared with these constants. Because the type is open, a text without a constant is still a
 * usable value, so code that branches on a code needs a fallback for the ones it does not name.
 * Each constant is declared inside the struct and defined after it, and the two lists keep the
 * same order.
 */
#pragma once

#include "CinderlyModels/Foundation/StringValues.h"

#include <QtCore/qstring.h>

namespace cinderly::api {

// A snake_case error code of the service: any text is a code and is kept as it came; the ones the
// client names are constants. Compared exactly, letter case included.
struct ErrorCode : models::OpenStringValue<ErrorCode>
{
    using OpenStringValue::OpenStringValue;

    // These are only declarations: ErrorCode is still incomplete inside its own braces, so a
    // static member of that type cannot be initialised here. A new code needs a line here and a
    // definition below. With the declaration alone the code compiles but fails to link once the
    // constant is used; a definition alone does not compile.
    static const ErrorCode badRequest;
    static const ErrorCode unauthenticated;
    static const ErrorCode credentialExpired;
    static const ErrorCode forbidden;
    static const ErrorCode csrfFailed;
    static const ErrorCode ownerOnly;
    static const ErrorCode nativeOnly;
    // Codes match as whole texts, not by family: a branch on notFound ("not_found") does not catch
    // smokerNotFound ("smoker_not_found"), so handle both where both can come.
    static const ErrorCode notFound;
    static const ErrorCode smokerNotFound;
    static const ErrorCode methodNotAllowed;
    // Three near-identical names with different texts: "cook_already_active", "cook_not_active"
    // and, two lines down, "cook_active". Mixing them up compiles without complaint.
    static const ErrorCode cookAlreadyActive;
    static const ErrorCode cookNotActive;
    static const ErrorCode cookActive;
    static const ErrorCode concurrentCookLimit;
    static const ErrorCode smokerLimitReached;
    // The plain "limit_reached" stands beside "smoker_limit_reached", "concurrent_cook_limit" and
    // "device_limit"; none of them equals another, so a general limit message has to test for
    // each.
    static const ErrorCode limitReached;
    static const ErrorCode vendorAccountExists;
    static const ErrorCode challengeNotVerified;
    // Distinct from idempotencyKeyReused further down, although both concern the idempotency key;
    // a test for one does not cover the other.
    static const ErrorCode idempotencyInFlight;
    static const ErrorCode smokeHasCook;
    static const ErrorCode smokeDone;
    static const ErrorCode deviceLimit;
    static const ErrorCode smokerAlreadyOnSmoke;
    static const ErrorCode deviceHasData;
    static const ErrorCode deviceRecording;
    static const ErrorCode challengeExpired;
    static const ErrorCode invitationExpired;
    static const ErrorCode exportExpired;
    static const ErrorCode payloadTooLarge;
    static const ErrorCode unsupportedMediaType;
    static const ErrorCode validationFailed;
    static const ErrorCode idempotencyKeyReused;
    static const ErrorCode confirmationRequired;
    static const ErrorCode notOffered;
    static const ErrorCode invalidSetpoint;
    static const ErrorCode grillNotSupported;
    static const ErrorCode vendorCredentialsRejected;
    static const ErrorCode grillPasswordRejected;
    static const ErrorCode autoStopTooFar;
    static const ErrorCode markTimeOutOfRange;
    static const ErrorCode queryTooShort;
    static const ErrorCode smokeNotLinkable;
    static const ErrorCode phaseTimeOutOfOrder;
    static const ErrorCode entryTimeOutOfRange;
    static const ErrorCode photoInvalid;
    // Does not cover vendorRateLimited, whose text is "vendor_rate_limited"; back-off logic meant
    // for both has to name both.
    static const ErrorCode rateLimited;
    static const ErrorCode vendorRateLimited;
    static const ErrorCode internal;
    static const ErrorCode vendorUnavailable;
    static const ErrorCode tesselUnavailable;
    static const ErrorCode adapterDisabled;
    static const ErrorCode methodUnavailable;
    static const ErrorCode unavailable;
};

// The definitions are inline, so this header can be included in many translation units and the
// program still has one object per constant; without the keyword the linker would report
// duplicates. QStringLiteral builds the string data at compile time, so no text is allocated on
// the heap for it at start-up. The text, not the constant's name, is what is compared with the
// service's answer: renaming a constant is harmless to the protocol, but changing a letter of its
// text stops it from matching.
inline const ErrorCode ErrorCode::badRequest{QStringLiteral("bad_request")};
inline const ErrorCode ErrorCode::unauthenticated{QStringLiteral("unauthenticated")};
inline const ErrorCode ErrorCode::credentialExpired{QStringLiteral("credential_expired")};
inline const ErrorCode ErrorCode::forbidden{QStringLiteral("forbidden")};
inline const ErrorCode ErrorCode::csrfFailed{QStringLiteral("csrf_failed")};
inline const ErrorCode ErrorCode::ownerOnly{QStringLiteral("owner_only")};
inline const ErrorCode ErrorCode::nativeOnly{QStringLiteral("native_only")};
inline const ErrorCode ErrorCode::notFound{QStringLiteral("not_found")};
inline const ErrorCode ErrorCode::smokerNotFound{QStringLiteral("smoker_not_found")};
inline const ErrorCode ErrorCode::methodNotAllowed{QStringLiteral("method_not_allowed")};
inline const ErrorCode ErrorCode::cookAlreadyActive{QStringLiteral("cook_already_active")};
inline const ErrorCode ErrorCode::cookNotActive{QStringLiteral("cook_not_active")};
inline const ErrorCode ErrorCode::cookActive{QStringLiteral("cook_active")};
inline const ErrorCode ErrorCode::concurrentCookLimit{QStringLiteral("concurrent_cook_limit")};
inline const ErrorCode ErrorCode::smokerLimitReached{QStringLiteral("smoker_limit_reached")};
inline const ErrorCode ErrorCode::limitReached{QStringLiteral("limit_reached")};
inline const ErrorCode ErrorCode::vendorAccountExists{QStringLiteral("vendor_account_exists")};
inline const ErrorCode ErrorCode::challengeNotVerified{QStringLiteral("challenge_not_verified")};
inline const ErrorCode ErrorCode::idempotencyInFlight{QStringLiteral("idempotency_in_flight")};
inline const ErrorCode ErrorCode::smokeHasCook{QStringLiteral("smoke_has_cook")};
inline const ErrorCode ErrorCode::smokeDone{QStringLiteral("smoke_done")};
inline const ErrorCode ErrorCode::deviceLimit{QStringLiteral("device_limit")};
inline const ErrorCode ErrorCode::smokerAlreadyOnSmoke{QStringLiteral("smoker_already_on_smoke")};
inline const ErrorCode ErrorCode::deviceHasData{QStringLiteral("device_has_data")};
inline const ErrorCode ErrorCode::deviceRecording{QStringLiteral("device_recording")};
inline const ErrorCode ErrorCode::challengeExpired{QStringLiteral("challenge_expired")};
inline const ErrorCode ErrorCode::invitationExpired{QStringLiteral("invitation_expired")};
inline const ErrorCode ErrorCode::exportExpired{QStringLiteral("export_expired")};
inline const ErrorCode ErrorCode::payloadTooLarge{QStringLiteral("payload_too_large")};
inline const ErrorCode ErrorCode::unsupportedMediaType{QStringLiteral("unsupported_media_type")};
inline const ErrorCode ErrorCode::validationFailed{QStringLiteral("validation_failed")};
inline const ErrorCode ErrorCode::idempotencyKeyReused{QStringLiteral("idempotency_key_reused")};
inline const ErrorCode ErrorCode::confirmationRequired{QStringLiteral("confirmation_required")};
inline const ErrorCode ErrorCode::notOffered{QStringLiteral("not_offered")};
inline const ErrorCode ErrorCode::invalidSetpoint{QStringLiteral("invalid_setpoint")};
inline const ErrorCode ErrorCode::grillNotSupported{QStringLiteral("grill_not_supported")};
inline const ErrorCode ErrorCode::vendorCredentialsRejected{QStringLiteral("vendor_credentials_rejected")};
inline const ErrorCode ErrorCode::grillPasswordRejected{QStringLiteral("grill_password_rejected")};
inline const ErrorCode ErrorCode::autoStopTooFar{QStringLiteral("auto_stop_too_far")};
inline const ErrorCode ErrorCode::markTimeOutOfRange{QStringLiteral("mark_time_out_of_range")};
inline const ErrorCode ErrorCode::queryTooShort{QStringLiteral("query_too_short")};
inline const ErrorCode ErrorCode::smokeNotLinkable{QStringLiteral("smoke_not_linkable")};
inline const ErrorCode ErrorCode::phaseTimeOutOfOrder{QStringLiteral("phase_time_out_of_order")};
inline const ErrorCode ErrorCode::entryTimeOutOfRange{QStringLiteral("entry_time_out_of_range")};
inline const ErrorCode ErrorCode::photoInvalid{QStringLiteral("photo_invalid")};
inline const ErrorCode ErrorCode::rateLimited{QStringLiteral("rate_limited")};
inline const ErrorCode ErrorCode::vendorRateLimited{QStringLiteral("vendor_rate_limited")};
inline const ErrorCode ErrorCode::internal{QStringLiteral("internal")};
inline const ErrorCode ErrorCode::vendorUnavailable{QStringLiteral("vendor_unavailable")};
inline const ErrorCode ErrorCode::tesselUnavailable{QStringLiteral("tessel_unavailable")};
inline const ErrorCode ErrorCode::adapterDisabled{QStringLiteral("adapter_disabled")};
inline const ErrorCode ErrorCode::methodUnavailable{QStringLiteral("method_unavailable")};
// The bare "unavailable" is a code of its own, not a prefix match for "vendor_unavailable",
// "tessel_unavailable" or "method_unavailable".
inline const ErrorCode ErrorCode::unavailable{QStringLiteral("unavailable")};

} // namespace cinderly::api
