#pragma once

#include "TesselCore/DomainError.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <exception>
#include <optional>
#include <string>
#include <variant>

namespace tessel {

// The values of a native Sign in with Apple: the request the model fills in, and what the system
// hands back. They stand where the platform's authorization types would, so that the model's flow
// runs the same over a fake authorizer in tests.

struct AppleIDRequest
{
    enum class Scope { fullName, email };

    QList<Scope> requestedScopes;
    // The SHA-256 hex of the raw nonce.
    QString nonce;
    QString state;

    bool operator==(const AppleIDRequest &) const = default;
};

// The parts of a person's name as Apple shares them.
struct PersonName
{
    QString namePrefix;
    QString givenName;
    QString middleName;
    QString familyName;
    QString nameSuffix;

    bool operator==(const PersonName &) const = default;

    // The given, middle and family names, with prefix and suffix, in that order, single spaces
    // between the parts that are present.
    QString formatted() const;
};

struct AppleIDCredential
{
    QString user;
    std::optional<QString> state;
    std::optional<QByteArray> identityToken;
    std::optional<QByteArray> authorizationCode;
    std::optional<PersonName> fullName;
    std::optional<QString> email;

    bool operator==(const AppleIDCredential &) const = default;
};

// A credential of another kind than an Apple ID credential.
struct OtherCredential
{
    bool operator==(const OtherCredential &) const = default;
};

struct AppleAuthorization
{
    std::variant<AppleIDCredential, OtherCredential> credential;

    bool operator==(const AppleAuthorization &) const = default;
};

// The outcome that reaches completeSignIn: an authorization, or what the authorizer threw.
using AppleAuthorizationOutcome = std::variant<AppleAuthorization, std::exception_ptr>;

// What Apple's authorization reports about a user's credential.
enum class AppleCredentialState { revoked, authorized, notFound, transferred };

// An authorization that did not complete, with the platform's codes.
class AppleAuthorizationError : public std::exception, public SafeLoggable
{
public:
    enum class Code : int {
        unknown = 1000,
        canceled = 1001,
        invalidResponse = 1002,
        notHandled = 1003,
        failed = 1004,
        notInteractive = 1005,
    };

    explicit AppleAuthorizationError(Code code);

    Code code() const { return m_code; }

    QString localizedDescription() const;
    QString safeDescription() const override;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    Code m_code;
    std::string m_what;
};

} // namespace tessel
