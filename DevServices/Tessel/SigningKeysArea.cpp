#include "DevServices/Tessel/SigningKeysArea.h"

#include "TesselCore/TesselToken.h"

#include <boost/describe/class.hpp>

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

struct PublishedKey
{
    QString kid;
    QString publicKey;
};
BOOST_DESCRIBE_STRUCT(PublishedKey, (), (kid, publicKey))

struct PublishedKeys
{
    QList<PublishedKey> keys;
};
BOOST_DESCRIBE_STRUCT(PublishedKeys, (), (keys))

struct ClaimedKeys
{
    QByteArray signing;
    QByteArray agreement;
};
BOOST_DESCRIBE_STRUCT(ClaimedKeys, (), (signing, agreement))

struct Claims
{
    int v = 1;
    QString kind;
    QString project;
    QString space;
    QString device;
    QString account;
    bool sameAccount = false;
    ClaimedKeys publicKeys;
    qint64 iat = 0;
    qint64 exp = 0;
};
BOOST_DESCRIBE_STRUCT(Claims, (), (v, kind, project, space, device, account, sameAccount, publicKeys, iat, exp))

} // namespace

void SigningKeysArea::registerRoutes(TesselDevService &service)
{
    service.route("GET", u"remote/keys"_s, [this](const DevRequest &) {
        return DevResponse::record(PublishedKeys{{{keyID(), tessel::TesselToken::encodeBase64URL(publicKey())}}});
    });
}

QString SigningKeysArea::keyID() const
{
    return u"dev-"_s + tessel::TesselToken::sha256Hex(publicKey()).left(8);
}

tessel::SpaceJoinRequest::Statement SigningKeysArea::statement(const QString &projectID, const QString &spaceID,
                                                               const tessel::SpaceJoinRequest &request,
                                                               std::chrono::system_clock::time_point issuedAt) const
{
    const Claims claims{1,
                        u"space-join"_s,
                        projectID,
                        spaceID,
                        request.deviceID,
                        request.accountID,
                        request.sameAccount,
                        {request.publicKeys.signing, request.publicKeys.agreement},
                        std::chrono::duration_cast<std::chrono::milliseconds>(issuedAt.time_since_epoch()).count(),
                        request.expiresAt};
    const QString payload = tessel::TesselToken::encodeBase64URL(
        platform::json::encode(claims, platform::json::Form::Tessel));
    return {keyID(), payload, tessel::TesselToken::encodeBase64URL(m_key.sign(payload.toUtf8()))};
}

} // namespace devservices
