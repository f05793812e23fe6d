#include "DevServices/Tessel/AppleSignInArea.h"

#include "TesselTransport/TesselClientBodies.h"

#include "TesselCore/AccountRecords.h"
#include "TesselCore/TesselBuildConfiguration.h"
#include "TesselCore/TesselToken.h"

#include <QtCore/qurlquery.h>

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

using AppleStartBody = tessel::TesselClient::AppleStartBody;
using AppleStartResponse = tessel::TesselClient::AppleStartResponse;
using AppleCompleteBody = tessel::TesselClient::AppleCompleteBody;

QString authorizationAddress(const QString &projectID, const QString &state, const QString &nonceHash)
{
    QUrl url;
    url.setScheme(u"https"_s);
    url.setHost(tessel::TesselBuildConfiguration::appleAuthorizationHost());
    url.setPath(u"/auth/authorize"_s);
    QUrlQuery query;
    query.addQueryItem(u"client_id"_s, u"com.halvo."_s + projectID + u".web"_s);
    query.addQueryItem(u"response_type"_s, u"code id_token"_s);
    query.addQueryItem(u"response_mode"_s, u"form_post"_s);
    query.addQueryItem(u"scope"_s, u"name email"_s);
    query.addQueryItem(u"state"_s, state);
    query.addQueryItem(u"nonce"_s, nonceHash);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

} // namespace

void AppleSignInArea::registerRoutes(TesselDevService &service)
{
    service.route("POST", u"auth/apple/start"_s, [this, &service](const DevRequest &request) { return start(service, request); });
    service.route("POST", u"auth/apple/complete"_s, [this, &service](const DevRequest &request) { return complete(service, request); });
}

std::optional<QString> AppleSignInArea::ticketFor(const QString &state) const
{
    const auto found = m_pending.constFind(state);
    return found == m_pending.cend() ? std::nullopt : std::optional<QString>(found->ticket);
}

DevResponse AppleSignInArea::start(TesselDevService &service, const DevRequest &request)
{
    const std::optional<AppleStartBody> body = request.bodyAs<AppleStartBody>();
    if (!body || body->state.isEmpty() || body->nonceHash.isEmpty() || body->verifierHash.isEmpty() || body->deviceID.isEmpty())
        return DevResponse::error(400, u"a sign-in needs a state, both hashes and a device"_s);
    m_pending.insert(body->state, {body->nonceHash, body->verifierHash, body->deviceID, tessel::TesselToken::random()});
    return DevResponse::record(AppleStartResponse{authorizationAddress(service.options().projectID, body->state, body->nonceHash)});
}

DevResponse AppleSignInArea::complete(TesselDevService &service, const DevRequest &request)
{
    const std::optional<AppleCompleteBody> body = request.bodyAs<AppleCompleteBody>();
    if (!body)
        return DevResponse::error(400, u"a completion needs a state, a ticket, the verifier and a session token"_s);
    const auto found = m_pending.constFind(body->state);
    // A ticket is good for one attempt, right or wrong.
    if (found == m_pending.cend())
        return DevResponse::error(401, u"no sign-in was started with this state"_s);
    const Pending pending = found.value();
    m_pending.erase(found);
    if (body->ticket != pending.ticket || tessel::TesselToken::sha256Base64URL(body->verifier) != pending.verifierHash)
        return DevResponse::error(401, u"the ticket or the verifier does not match"_s);
    if (!tessel::TesselToken::isWellFormed(body->sessionToken))
        return DevResponse::error(400, u"the session token is not well formed"_s);

    const QString appleUserID = u"dev."_s + tessel::TesselToken::sha256Hex(pending.deviceID).left(16);
    const DevAccount &account = service.accounts().accountForAppleUser(appleUserID, QString());
    service.accounts().openSession(body->sessionToken, account.accountID);
    return DevResponse::record(
        tessel::AppleWebSignInResult{{account.accountID, account.email, account.name}, account.appleUserID});
}

} // namespace devservices
