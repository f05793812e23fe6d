/*
 * Checks the signed statement attached to a join request. The verify method picks the key by the
 * statement's kid, checks the signature over the payload text, and only then lets decodeClaims
 * open the payload, so no claim is read before its signature has held. The time and field
 * comparisons come last, and the first failure ends the call with false.
 */
#include "TesselTransport/SpaceJoinStatementVerifier.h"

#include "TesselTransport/Ed25519Signature.h"

#include "TesselTransport/SpaceJoinRequest.h"
#include "TesselTransport/TesselSigningKeys.h"

#include "TesselCore/TesselToken.h"

#include "Platform/Json/Json.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

using Claims = SpaceJoinStatementVerifier::Claims;

constexpr qsizetype ed25519KeyBytes = 32;
constexpr double slackMilliseconds = 60'000;

// Bad Base64URL and JSON that doesn't decode into Claims both come back as empty, so verify has
// one failure to test.
std::optional<Claims> decodeClaims(const QString &payload)
{
    const std::optional<QByteArray> json = TesselToken::decodeBase64URL(payload);
    if (!json)
        return std::nullopt;
    try {
        return platform::json::decode<Claims>(*json);
    } catch (const platform::json::DecodeError &) {
        return std::nullopt;
    }
}

} // namespace

bool SpaceJoinStatementVerifier::verify(const SpaceJoinRequest &request, const QString &spaceID,
                                        const QString &projectID, const TesselSigningKeys &keys,
                                        std::chrono::system_clock::time_point now)
{
    if (!request.statement)
        return false;
    const SpaceJoinRequest::Statement &statement = *request.statement;

    const auto key = keys.keys.constFind(statement.kid);
    if (key == keys.keys.cend() || key->size() != ed25519KeyBytes)
        return false;
    const std::optional<QByteArray> signature = TesselToken::decodeBase64URL(statement.signature);
    if (!signature)
        return false;
    // The signature covers the payload text as it travelled, not the JSON inside it.
    if (!ed25519SignatureHolds(*key, *signature, statement.payload.toUtf8()))
        return false;
    const std::optional<Claims> claims = decodeClaims(statement.payload);
    if (!claims)
        return false;

    // With now at 1,000,000 ms, an iat up to 1,060,000 passes and exp must be above 940,000;
    // exactly 940,000 counts as expired.
    const double nowMilliseconds = std::chrono::duration<double, std::milli>(now.time_since_epoch()).count();
    if (double(claims->iat) > nowMilliseconds + slackMilliseconds)
        return false;
    if (double(claims->exp) <= nowMilliseconds - slackMilliseconds)
        return false;

    // The account is tested for being empty because two empty accounts would compare equal and
    // pass as a match.
    return claims->v == 1
        && claims->kind == u"space-join"_s
        && claims->sameAccount
        && claims->project == projectID
        && claims->space == spaceID
        && claims->device == request.deviceID
        && !claims->account.isEmpty() && claims->account == request.accountID
        && claims->publicKeys.signing == request.publicKeys.signing
        && claims->publicKeys.agreement == request.publicKeys.agreement;
}

} // namespace tessel

PLATFORM_JSON_INSTANTIATE_CODERS(tessel::SpaceJoinStatementVerifier::Claims);
