#include "DevServices/Tessel/AppleSignInArea.h"

#include "TesselTransport/TesselClientBodies.h"

#include "TesselCore/AccountRecords.h"
#include "TesselCore/TesselToken.h"

#include <QtCore/qurlquery.h>

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

using AppleStartBody = tessel::TesselClient::AppleStartBody;
using AppleStartResponse = tessel::TesselClient::AppleStartResponse;
using AppleCompleteBody = tessel::TesselClient::AppleCompleteBody;

QString authorizationAddress(const TesselDevService &service, const QString &state, const QString &nonceHash)
{
    QUrl url = service.baseURL();
    url.setPath(u"/auth/authorize"_s);
    QUrlQuery query;
    query.addQueryItem(u"client_id"_s, u"com.halvo."_s + service.options().projectID + u".web"_s);
    query.addQueryItem(u"response_type"_s, u"code id_token"_s);
    query.addQueryItem(u"response_mode"_s, u"form_post"_s);
    query.addQueryItem(u"scope"_s, u"name email"_s);
    query.addQueryItem(u"state"_s, state);
    query.addQueryItem(u"nonce"_s, nonceHash);
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QString hiddenField(const QString &name, const QString &value)
{
    return u"<input type=\"hidden\" name=\""_s + name + u"\" value=\""_s + value.toHtmlEscaped() + u"\">"_s;
}

QString page(const QString &title, const QString &body)
{
    return u"<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>"_s + title
           + u"</title></head>\n<body>\n"_s + body + u"\n</body></html>\n"_s;
}

// A form body as a browser posts it: "+" stands for a blank.
QUrlQuery formFields(const QByteArray &body)
{
    QByteArray text = body;
    text.replace('+', ' ');
    return QUrlQuery(QString::fromUtf8(text));
}

QString encodedQueryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

void AppleSignInArea::registerRoutes(TesselDevService &service)
{
    service.route("POST", u"auth/apple/start"_s, [this, &service](const DevRequest &request) { return start(service, request); });
    service.route("POST", u"auth/apple/complete"_s, [this, &service](const DevRequest &request) { return complete(service, request); });
    service.route("POST", u"auth/apple/return"_s, [this, &service](const DevRequest &request) { return returnFromApple(service, request); });
    service.page("GET", u"/auth/authorize"_s, [this, &service](const DevRequest &request) { return authorizationPage(service, request); });
}

QString AppleSignInArea::appleUserID(const QString &deviceID)
{
    return u"dev."_s + tessel::TesselToken::sha256Hex(deviceID).left(16);
}

std::optional<QString> AppleSignInArea::ticketFor(const QString &state) const
{
    const auto found = m_pending.constFind(state);
    return found == m_pending.cend() ? std::nullopt : std::optional<QString>(found->ticket);
}

DevResponse AppleSignInArea::start(TesselDevService &service, const DevRequest &request)
{
    DevResponse refusal;
    const std::optional<AppleStartBody> body = bodyOrRefusal<AppleStartBody>(request, refusal);
    if (!body)
        return refusal;
    for (const auto &[field, value] : {std::pair{u"state"_s, &body->state}, {u"nonceHash"_s, &body->nonceHash},
                                       {u"verifierHash"_s, &body->verifierHash}, {u"deviceID"_s, &body->deviceID}}) {
        if (value->isEmpty())
            return DevResponse::badField(field, u"is empty"_s);
    }
    m_pending.insert(body->state, {body->nonceHash, body->verifierHash, body->deviceID, tessel::TesselToken::random()});
    return DevResponse::record(AppleStartResponse{authorizationAddress(service, body->state, body->nonceHash)});
}

DevResponse AppleSignInArea::authorizationPage(TesselDevService &service, const DevRequest &request) const
{
    const QString state = request.query.queryItemValue(u"state"_s, QUrl::FullyDecoded);
    if (!m_pending.contains(state))
        return DevResponse::html(page(u"Sign in with Apple"_s, u"<p>No sign-in was started with this state.</p>"_s), 400);
    const QString action = (service.apiRootURL().path(QUrl::FullyEncoded) + u"auth/apple/return"_s).toHtmlEscaped();
    const QString form = u"<form method=\"post\" action=\""_s + action + u"\">"_s;
    return DevResponse::html(page(
        u"Sign in with Apple"_s,
        u"<h1>Sign in with Apple</h1>\n<p>The Tessel development service stands in for Apple here. Continue signs "_s
        u"this device in as its test user.</p>\n"_s
            + form + hiddenField(u"state"_s, state) + hiddenField(u"code"_s, u"dev-authorization-code"_s)
            + u"<button type=\"submit\" id=\"continue\">Continue</button></form>\n"_s + form
            + hiddenField(u"state"_s, state) + hiddenField(u"error"_s, u"user_cancelled_authorize"_s)
            + u"<button type=\"submit\" id=\"cancel\">Cancel</button></form>"_s));
}

DevResponse AppleSignInArea::returnFromApple(TesselDevService &service, const DevRequest &request) const
{
    const QUrlQuery fields = formFields(request.body);
    const QString state = fields.queryItemValue(u"state"_s, QUrl::FullyDecoded);
    const auto found = m_pending.constFind(state);
    if (found == m_pending.cend())
        return DevResponse::html(page(u"Sign in with Apple"_s, u"<p>No sign-in was started with this state.</p>"_s), 400);
    QString callback = service.options().authCallbackScheme + u"://callback?state="_s + encodedQueryValue(state);
    if (fields.hasQueryItem(u"error"_s))
        callback += u"&error=cancelled"_s;
    else if (fields.hasQueryItem(u"code"_s))
        callback += u"&ticket="_s + encodedQueryValue(found->ticket);
    else
        return DevResponse::html(page(u"Sign in with Apple"_s, u"<p>Apple sent neither a code nor an error.</p>"_s), 400);
    return DevResponse::redirect(callback);
}

DevResponse AppleSignInArea::complete(TesselDevService &service, const DevRequest &request)
{
    DevResponse refusal;
    const std::optional<AppleCompleteBody> body = bodyOrRefusal<AppleCompleteBody>(request, refusal);
    if (!body)
        return refusal;
    const auto found = m_pending.constFind(body->state);
    // A ticket is good for one attempt, right or wrong.
    if (found == m_pending.cend())
        return DevResponse::error(401, u"no sign-in was started with this state"_s);
    const Pending pending = found.value();
    m_pending.erase(found);
    if (body->ticket != pending.ticket || tessel::TesselToken::sha256Base64URL(body->verifier) != pending.verifierHash)
        return DevResponse::error(401, u"the ticket or the verifier does not match"_s);
    if (!tessel::TesselToken::isWellFormed(body->sessionToken))
        return DevResponse::badField(u"sessionToken"_s, u"is not well formed"_s);

    const DevAccount &account = service.accounts().accountForAppleUser(appleUserID(pending.deviceID), QString());
    service.accounts().openSession(body->sessionToken, account.accountID);
    return DevResponse::record(
        tessel::AppleWebSignInResult{{account.accountID, account.email, account.name}, account.appleUserID});
}

} // namespace devservices
