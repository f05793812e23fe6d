/*
 * Publishes the public half of the service's signing key and signs statements about requests to
 * join a space. A statement carries the key's id, so that a receiver can pick the matching key
 * from the published list and check the signature.
 */
#include "DevServices/Tessel/SigningKeysArea.h"

#include "TesselTransport/SpaceJoinStatementVerifier.h"
#include "TesselTransport/TesselSigningKeys.h"

#include "TesselCore/TesselToken.h"

using namespace Qt::StringLiterals;

namespace devservices {

void SigningKeysArea::registerRoutes(TesselDevService &service)
{
    service.route("GET", u"remote/keys"_s, [this](const DevRequest &) {
        return DevResponse::record(
            tessel::TesselSigningKeys::Published{{{keyID(), tessel::TesselToken::encodeBase64URL(publicKey())}}});
    });
}

QString SigningKeysArea::keyID() const
{
    // Taken from the public key's hash, so the published entry and every statement signed with
    // that key carry the same id.
    return u"dev-"_s + tessel::TesselToken::sha256Hex(publicKey()).left(8);
}

tessel::SpaceJoinRequest::Statement SigningKeysArea::statement(const QString &projectID, const QString &spaceID,
                                                               const tessel::SpaceJoinRequest &request,
                                                               std::chrono::system_clock::time_point issuedAt) const
{
    // The values are matched to the claims by position, so their order must follow the declaration
    // of Claims.
    const tessel::SpaceJoinStatementVerifier::Claims claims{
        1,
        u"space-join"_s,
        projectID,
        spaceID,
        request.deviceID,
        request.accountID,
        request.sameAccount,
        request.publicKeys,
        std::chrono::duration_cast<std::chrono::milliseconds>(issuedAt.time_since_epoch()).count(),
        request.expiresAt};
    const QString payload = tessel::TesselToken::encodeBase64URL(
        platform::json::encode(claims, platform::json::Form::Tessel));
    // The encoded text is what gets signed, so it must be verified before it is decoded.
    return {keyID(), payload, tessel::TesselToken::encodeBase64URL(m_key.sign(payload.toUtf8()))};
}

} // namespace devservices
