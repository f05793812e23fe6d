/*
 * Builds the credentials sent with requests and gives credentials, assertions and their errors
 * their hash and text forms. The full secret leaves only through authorizationValue(); the
 * descriptions and printers show lengths, key ids and times instead.
 */
#include "CinderlyAPI/Core/AuthCredential.h"

#include "CinderlyAPI/Core/AccountAssertionValue.h"

#include <ostream>

using namespace Qt::StringLiterals;

namespace cinderly::api {

AuthCredential AuthCredential::bearer(QString token)
{
    // No expiry is recorded for a token, so nothing here can tell when it runs out.
    return {Scheme::bearer, std::move(token), std::nullopt};
}

AuthCredential AuthCredential::fromAssertion(const AccountAssertionValue &assertion)
{
    // Joins the three parts with dots, so kid "k1", payload "p" and signature "s" become "k1.p.s";
    // the expiry is kept beside the value, in milliseconds since 1970.
    return {Scheme::tesselAssertion, assertion.kid + u'.' + assertion.payload + u'.' + assertion.signature,
            models::Timestamp{assertion.expiresAt}};
}

QString AuthCredential::authorizationValue() const
{
    // Scheme name, one space, then the value. The result contains the secret and doesn't belong in
    // a log.
    return platform::json::rawValue(scheme) + u' ' + value;
}

QString AuthCredential::description() const
{
    // Gives the length in place of the value: a token of 12 characters shows as "12 chars".
    return u"AuthCredential("_s + platform::json::rawValue(scheme) + u", "_s + QString::number(value.size()) + u" chars)"_s;
}

size_t qHash(const AuthCredential &credential, size_t seed)
{
    // The flag separates a credential without an expiry from one with an expiry before the
    // timestamp itself is mixed in.
    seed = qHashMulti(seed, int(credential.scheme), credential.value, credential.expiresAt.has_value());
    return credential.expiresAt ? qHash(*credential.expiresAt, seed) : seed;
}

void PrintTo(const AuthCredential &credential, std::ostream *out)
{
    *out << credential.description().toStdString();
    if (credential.expiresAt)
        *out << " expiring " << credential.expiresAt->milliseconds;
}

void PrintTo(AuthRejection rejection, std::ostream *out)
{
    *out << (rejection == AuthRejection::expired ? "expired" : "unauthenticated");
}

size_t qHash(const AccountAssertionValue &assertion, size_t seed)
{
    // Defined here although the type has its own header, which only declares it along with the
    // printer and the error's description.
    return qHashMulti(seed, assertion.kid, assertion.payload, assertion.signature, assertion.expiresAt);
}

void PrintTo(const AccountAssertionValue &assertion, std::ostream *out)
{
    *out << "AccountAssertionValue(kid " << assertion.kid.toStdString() << ", <redacted>, expiring " << assertion.expiresAt
         << ')';
}

QString AssertionUnavailable::safeDescription() const
{
    // Whole seconds, cut rather than rounded: a wait of 1.9 s reads "1 s", and one under a second
    // reads "0 s".
    return u"AssertionUnavailable(retry after "_s + QString::number(std::chrono::duration_cast<std::chrono::seconds>(retryAfter).count())
           + u" s)"_s;
}

} // namespace cinderly::api
