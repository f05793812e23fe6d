/*
 * Answers the device and account calls of the development service and keeps the latest description
 * of each device that checks in. Sign-in binds a session token chosen by the client to an account;
 * later calls find the account again through the bearer token. The accounts and sessions live in
 * the service's account store, while the devices and the assertion key belong to the area. An
 * assertion is a signed, time-limited statement of the account that another service can check with
 * the public key and key id.
 */
#include "DevServices/Tessel/DeviceAccountArea.h"

#include "DevServices/Tessel/HealthArea.h"

#include "TesselTransport/TesselClientBodies.h"

#include "TesselCore/TesselToken.h"

#include <boost/describe/class.hpp>

#include <chrono>

using namespace Qt::StringLiterals;

namespace devservices {

namespace json = platform::json;

namespace {

using CheckInBody = tessel::TesselClient::CheckInBody;
using SignInBody = tessel::TesselClient::SignInBody;

// The status members stand at the top level beside the session and the account.
struct CheckInAnswer
{
    tessel::ServiceStatus status;
    QString session;
    std::optional<tessel::AccountSummary> account;
};
BOOST_DESCRIBE_STRUCT(CheckInAnswer, (), (status, session, account))

constexpr auto jsonOptions(const CheckInAnswer *)
{
    // flatten names the member by its text, so a renamed status member has to be renamed here too.
    return json::Options{}.flatten("status");
}

// The payload of an assertion. Both times are milliseconds since the Unix epoch, as
// nowMilliseconds gives them.
struct AssertionTimes
{
    QString sub;
    QString aud;
    qint64 iat = 0;
    qint64 exp = 0;
};
BOOST_DESCRIBE_STRUCT(AssertionTimes, (), (sub, aud, iat, exp))

QString sessionText(DevAccounts::SessionState state)
{
    switch (state) {
    case DevAccounts::SessionState::none: return u"none"_s;
    case DevAccounts::SessionState::valid: return u"valid"_s;
    case DevAccounts::SessionState::expired: return u"expired"_s;
    case DevAccounts::SessionState::revoked: return u"revoked"_s;
    }
    // Reached only by a value outside the cases above; it reads as having no session.
    return u"none"_s;
}

tessel::AccountSummary summary(const DevAccount &account)
{
    return {account.accountID, account.email, account.name};
}

qint64 nowMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace

QString DeviceAccountArea::assertionKeyID() const
{
    // The id is derived from the key itself: the first 12 hex digits of the public key's SHA-256.
    // Another key therefore brings another id, and the same key keeps its id.
    return u"dev-"_s + tessel::TesselToken::sha256Hex(m_assertionKey.publicKey()).left(12);
}

// The handlers hold the service by reference and some hold this area by pointer, so both must
// outlive the routes.
void DeviceAccountArea::registerRoutes(TesselDevService &service)
{
    service.route("POST", u"devices/check-in"_s, [this, &service](const DevRequest &request) { return checkIn(service, request); });
    service.route("POST", u"account/sign-in"_s, [this, &service](const DevRequest &request) { return signIn(service, request); });
    service.route("POST", u"account/assertion"_s, [this, &service](const DevRequest &request) { return assertion(service, request); });
    service.route("GET", u"account"_s, [&service](const DevRequest &request) {
        const std::optional<DevAccount> account = service.accounts().authenticate(request);
        return account ? DevResponse::record(summary(*account)) : DevResponse::error(401, u"sign in first"_s);
    });
    service.route("DELETE", u"account/session"_s, [&service](const DevRequest &request) {
        if (!service.accounts().authenticate(request))
            return DevResponse::error(401, u"sign in first"_s);
        // Dereferencing the token relies on the authentication above having succeeded.
        service.accounts().endSession(*request.bearerToken());
        return DevResponse::emptyObject();
    });
    service.route("DELETE", u"account"_s, [&service](const DevRequest &request) {
        const std::optional<DevAccount> account = service.accounts().authenticate(request);
        if (!account)
            return DevResponse::error(401, u"sign in first"_s);
        service.accounts().deleteAccount(account->accountID);
        return DevResponse::emptyObject();
    });
}

DevResponse DeviceAccountArea::checkIn(TesselDevService &service, const DevRequest &request)
{
    DevResponse refusal;
    const std::optional<CheckInBody> body = bodyOrRefusal<CheckInBody>(request, refusal);
    if (!body)
        return refusal;
    if (body->deviceID.isEmpty())
        return DevResponse::badField(u"deviceID"_s, u"is empty"_s);
    // A repeated check-in replaces the entry, so there is one description per device id.
    m_devices.insert(body->deviceID, {body->deviceID, body->model, body->osVersion, body->locale});

    // Checking in needs no session. Without a bearer token this answer goes out as it stands, with
    // "none" and no account.
    CheckInAnswer answer{serviceStatus(service.options(), request), u"none"_s, std::nullopt};
    if (const std::optional<QString> token = request.bearerToken()) {
        // A token that is no longer good is reported in the answer rather than refused with 401,
        // so the client learns whether its session expired or was revoked.
        answer.session = sessionText(service.accounts().sessionState(*token));
        if (const std::optional<DevAccount> account = service.accounts().accountForSession(*token))
            answer.account = summary(*account);
    }
    return DevResponse::record(answer);
}

DevResponse DeviceAccountArea::signIn(TesselDevService &service, const DevRequest &request)
{
    DevResponse refusal;
    const std::optional<SignInBody> body = bodyOrRefusal<SignInBody>(request, refusal);
    if (!body)
        return refusal;
    if (body->nonce.isEmpty())
        return DevResponse::badField(u"nonce"_s, u"is empty"_s);
    if (body->deviceID.isEmpty())
        return DevResponse::badField(u"deviceID"_s, u"is empty"_s);
    // There is no Apple here to verify the identity token: each distinct token is one Apple user.
    if (body->identityToken.isEmpty())
        return DevResponse::error(401, u"the identity token is missing"_s);
    // The client brings its own session token, so its form is checked before a session is opened
    // under it.
    if (!tessel::TesselToken::isWellFormed(body->sessionToken))
        return DevResponse::badField(u"sessionToken"_s, u"is not well formed"_s);
    // The hash makes the mapping repeatable: the same identity token gives the same user id, and
    // so leads back to the same account, while the token itself does not become part of the id.
    const QString appleUserID = u"dev."_s + tessel::TesselToken::sha256Hex(body->identityToken).left(16);
    const DevAccount &account = service.accounts().accountForAppleUser(appleUserID, body->name);
    service.accounts().openSession(body->sessionToken, account.accountID);
    return DevResponse::record(summary(account));
}

DevResponse DeviceAccountArea::assertion(TesselDevService &service, const DevRequest &request) const
{
    const std::optional<DevAccount> account = service.accounts().authenticate(request);
    if (!account)
        return DevResponse::error(401, u"sign in first"_s);
    const qint64 issued = nowMilliseconds();
    // With a lifetime count of 60000, an assertion issued at 1000000 expires at 1060000.
    const qint64 expires = issued + service.options().assertionLifetime.count();
    const AssertionTimes times{account->accountID, service.options().projectID, issued, expires};
    const QString payload = tessel::TesselToken::encodeBase64URL(json::encode(times, json::Form::Tessel));
    // The signature covers the Base64URL text, not the JSON inside it. A checker must verify the
    // payload exactly as received, before decoding it; encoding the JSON again could give other
    // bytes.
    const QString signature = tessel::TesselToken::encodeBase64URL(m_assertionKey.sign(payload.toUtf8()));
    // The expiry is repeated beside the payload, so a client can read it without decoding.
    return DevResponse::record(tessel::AccountAssertion{assertionKeyID(), payload, signature, expires});
}

} // namespace devservices
