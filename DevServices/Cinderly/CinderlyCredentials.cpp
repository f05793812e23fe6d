/*
 * Decides which account a request speaks for, from its Authorization header. check() splits the
 * header into scheme and credential and passes the credential to checkAssertion or checkBearer,
 * which answer with the account or with a refusal. Both ask the same TesselDevService, held by
 * reference, so it must outlive this object. The clock is passed in and must count in the same
 * unit as the assertion's `exp`.
 */
#include "DevServices/Cinderly/CinderlyCredentials.h"

#include "DevServices/Tessel/DeviceAccountArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselTransport/Ed25519Signature.h"

#include "TesselCore/TesselToken.h"

#include "Platform/Json/Json.h"

#include <variant>

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

struct AssertionClaims
{
    QString sub;
    QString aud;
    qint64 iat = 0;
    qint64 exp = 0;
};
BOOST_DESCRIBE_STRUCT(AssertionClaims, (), (sub, aud, iat, exp))

CinderlyCredentials::Refused unauthenticated(const QString &message)
{
    return {u"unauthenticated"_s, message, false};
}

} // namespace

CinderlyCredentials::CinderlyCredentials(TesselDevService &tessel, std::function<qint64()> now)
    : m_tessel(tessel)
    , m_now(std::move(now))
{
}

std::variant<CinderlyCredentials::Accepted, CinderlyCredentials::Refused> CinderlyCredentials::check(const DevRequest &request) const
{
    const std::optional<QByteArray> authorization = request.header("Authorization");
    if (!authorization)
        return unauthenticated(u"Sign in first."_s);
    const QString value = QString::fromUtf8(*authorization);
    // Only the first blank separates. Without one, indexOf gives -1 and left(-1) returns the whole
    // text, so a bare "Bearer" is a scheme with an empty credential. The scheme is compared with
    // its case, so "bearer" is not accepted.
    const qsizetype blank = value.indexOf(u' ');
    const QString scheme = value.left(blank);
    const QString credential = blank < 0 ? QString() : value.sliced(blank + 1);
    if (scheme == u"TesselAssertion"_s)
        return checkAssertion(credential);
    if (scheme == u"Bearer"_s)
        return checkBearer(credential);
    return unauthenticated(u"This credential scheme is not accepted."_s);
}

std::variant<CinderlyCredentials::Accepted, CinderlyCredentials::Refused>
CinderlyCredentials::checkAssertion(const QString &value) const
{
    const QStringList parts = value.split(u'.');
    if (parts.size() != 3)
        return unauthenticated(u"The assertion is malformed."_s);
    const DeviceAccountArea &issuer = m_tessel.area<DeviceAccountArea>();
    const std::optional<QByteArray> signature = tessel::TesselToken::decodeBase64URL(parts.at(2));
    // The signature covers the payload as sent, still in base64url, so the undecoded text is
    // checked. The `!signature` test has to come before the dereference.
    if (parts.at(0) != issuer.assertionKeyID() || !signature
        || !tessel::ed25519SignatureHolds(issuer.assertionPublicKey(), *signature, parts.at(1).toUtf8()))
        return unauthenticated(u"The assertion is not signed by Tessel."_s);
    // The claims are read only once the signature holds. A payload that does not decode becomes
    // empty bytes and goes through the same JSON decoding.
    const std::optional<QByteArray> payload = tessel::TesselToken::decodeBase64URL(parts.at(1));
    AssertionClaims claims;
    try {
        claims = platform::json::decode<AssertionClaims>(payload.value_or(QByteArray()));
    } catch (const platform::json::DecodeError &) {
        return unauthenticated(u"The assertion's claims are unreadable."_s);
    }
    // The assertion must name this project and an account that the Tessel double knows.
    if (claims.aud != m_tessel.options().projectID || !m_tessel.accounts().account(claims.sub))
        return unauthenticated(u"The assertion is not for this service."_s);
    // The moment of expiry already counts as expired: with `exp` 1000 the assertion passes at 999
    // and is refused at 1000. This is the one refusal with `expired` set, so a caller can tell it
    // from a bad credential.
    if (claims.exp <= m_now())
        return Refused{u"credential_expired"_s, u"The assertion has expired."_s, true};
    return Accepted{claims.sub, u"tessel-assertion"_s, claims.exp};
}

std::variant<CinderlyCredentials::Accepted, CinderlyCredentials::Refused>
CinderlyCredentials::checkBearer(const QString &token) const
{
    // The account store alone decides whether a session holds. No expiry is known here, so none is
    // passed on.
    const std::optional<DevAccount> account = m_tessel.accounts().accountForSession(token);
    if (!account)
        return unauthenticated(u"The session is not valid."_s);
    return Accepted{account->accountID, u"tessel-token"_s, std::nullopt};
}

} // namespace devservices
