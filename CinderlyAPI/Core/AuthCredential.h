#pragma once

#include "CinderlyModels/Foundation/Timestamp.h"

#include "Platform/Json/RawValues.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <iosfwd>
#include <optional>

namespace cinderly::api {

struct AccountAssertionValue;

// The one credential a request carries in its Authorization header. Its value is a secret: the
// description and the test printer give the scheme and the length only.
struct AuthCredential
{
    enum class Scheme { bearer, tesselAssertion };

    Scheme scheme = Scheme::bearer;
    QString value;
    // Absent for a credential without an expiry of its own.
    std::optional<models::Timestamp> expiresAt;

    // A session token: no expiry.
    static AuthCredential bearer(QString token);
    // "<kid>.<payload>.<signature>" with the assertion's expiry.
    static AuthCredential fromAssertion(const AccountAssertionValue &assertion);

    // The scheme word, one blank, the value.
    QString authorizationValue() const;
    // "AuthCredential(<scheme>, <n> chars)".
    QString description() const;

    bool operator==(const AuthCredential &) const = default;
};

constexpr auto jsonRawValues(AuthCredential::Scheme)
{
    using enum AuthCredential::Scheme;
    return platform::json::rawValues<AuthCredential::Scheme>({{bearer, "Bearer"}, {tesselAssertion, "TesselAssertion"}});
}

// Why the service refused a credential.
enum class AuthRejection { expired, unauthenticated };

size_t qHash(const AuthCredential &credential, size_t seed = 0);
void PrintTo(const AuthCredential &credential, std::ostream *out);
void PrintTo(AuthRejection rejection, std::ostream *out);

} // namespace cinderly::api
