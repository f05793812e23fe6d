/*
 * Answers the account routes of the development service from two in-memory hashes keyed by account
 * id, one for settings and one for notification settings. registerRoutes gives the service one
 * handler for each method and path; the handlers that use the hashes capture `this`, so the area
 * must live as long as its routes can be called. An account without an entry reads as defaults.
 * Updates are merged field by field over what is stored, and the answer is the merged record.
 */
#include "DevServices/Cinderly/AccountArea.h"

#include "CinderlyModels/Smokers/AccountDeletion.h"
#include "CinderlyModels/Smokers/Session.h"

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

struct Health
{
    bool ok = false;
};
// The empty list names the base classes and the second list the members. A member missing from it
// is invisible to code that walks the struct through Boost.Describe.
BOOST_DESCRIBE_STRUCT(Health, (), (ok))

struct AlertEmailCode
{
    QString code;
};
BOOST_DESCRIBE_STRUCT(AlertEmailCode, (), (code))

cinderly::models::ClientKind clientKind(const CinderlyCall &call)
{
    // The string_view below only borrows these bytes, so they are kept in a local variable. A
    // platform name that maps to no ClientKind ends as `unrecognized`, and the session is still
    // answered.
    const QByteArray platform = call.request.header("X-Tessel-Platform").value_or(QByteArray());
    return platform::json::fromRawValue<cinderly::models::ClientKind>(std::string_view(platform.constData(), platform.size()))
        .value_or(cinderly::models::ClientKind::unrecognized);
}

} // namespace

void AccountArea::registerRoutes(CinderlyDevService &service)
{
    using Access = CinderlyDevService::Access;
    service.route("GET", u"api/health"_s, Access::anyone, [](const CinderlyCall &call) { return call.record(Health{true}); });
    service.route("GET", u"api/v1/session"_s, Access::signedIn, [](const CinderlyCall &call) {
        cinderly::models::Session session;
        session.accountId = call.accountID;
        // Only the exact text "tessel-assertion" counts as an assertion; whatever else the call
        // carries is reported as a token.
        session.credential = call.credential == u"tessel-assertion"_s ? cinderly::models::Session::Credential::tesselAssertion
                                                                       : cinderly::models::Session::Credential::tesselToken;
        session.client = clientKind(call);
        // A bearer token is accepted without an expiry, so expiresAt is then left unset.
        if (call.credentialExpiresAt)
            session.expiresAt = cinderly::models::Timestamp{*call.credentialExpiresAt};
        return call.record(session);
    });
    service.route("GET", u"api/v1/me"_s, Access::signedIn, [this](const CinderlyCall &call) { return call.record(me(call)); });
    service.route("DELETE", u"api/v1/me"_s, Access::signedIn, [this](const CinderlyCall &call) {
        const auto body = call.request.bodyAs<cinderly::models::DeleteAccountRequest>();
        // The word must match exactly, so "delete" is refused like a missing or unreadable body,
        // and before anything is removed.
        if (!body || body->confirm != u"DELETE"_s)
            return call.refuse(400, u"confirmation_required"_s, u"Confirm with \"DELETE\"."_s);
        // Removing an absent key does nothing, so repeating the request gives the same answer.
        // Later reads for this account start from the defaults again.
        m_settings.remove(call.accountID);
        m_notifications.remove(call.accountID);
        return call.record(cinderly::models::DeleteAccountResponse{true, cinderly::models::DeleteAccountResponse::TesselDeletion::client});
    });
    service.route("PATCH", u"api/v1/me/settings"_s, Access::signedIn, [this](const CinderlyCall &call) {
        const auto update = call.request.bodyAs<cinderly::models::SettingsUpdate>();
        if (!update)
            return call.refuse(400, u"bad_request"_s, u"The body is not a settings update."_s);
        // Both ends are allowed: 1 and 72 pass, 0 and 73 are refused. All checks run before the
        // stored settings are touched, so a refused update changes nothing, not even its valid
        // fields.
        if (update->defaultAutoStopHours && (*update->defaultAutoStopHours < 1 || *update->defaultAutoStopHours > 72))
            return call.refuse(422, u"validation_failed"_s, u"Auto-stop is 1 to 72 hours."_s);
        if (const auto refused = FieldChecks(call).timeZone(u"timeZone"_s, update->timeZone).refusal())
            return *refused;
        // Starts from a copy of the stored settings or, for a first update, of the defaults. A
        // first PATCH with only a unit therefore also stores the default 12 hours and "UTC", and a
        // later change of defaultSettings no longer reaches this account.
        cinderly::models::Settings changed = settings(call.accountID);
        if (update->unit)
            changed.unit = *update->unit;
        if (update->defaultAutoStopHours)
            changed.defaultAutoStopHours = *update->defaultAutoStopHours;
        if (update->timeZone)
            changed.timeZone = *update->timeZone;
        m_settings.insert(call.accountID, changed);
        return call.record(changed);
    });
    service.route("GET", u"api/v1/me/notifications"_s, Access::signedIn, [this](const CinderlyCall &call) {
        // value() returns a default record without adding an entry, unlike the operator[] of the
        // two handlers below.
        return call.record(m_notifications.value(call.accountID));
    });
    service.route("PUT", u"api/v1/me/notifications"_s, Access::signedIn, [this](const CinderlyCall &call) {
        const auto update = call.request.bodyAs<cinderly::models::NotificationSettingsUpdate>();
        if (!update)
            return call.refuse(400, u"bad_request"_s, u"The body is not a notification settings update."_s);
        // The reference points into the hash, so the assignments below are the store itself. It
        // holds only while nothing else is inserted into m_notifications.
        cinderly::models::NotificationSettings &stored = m_notifications[call.accountID];
        // There are two levels here: the optional tells whether the client sent an address at all,
        // and optionalValue() whether it holds one. An address can thus be left alone, replaced or
        // cleared.
        if (update->email && update->email->address) {
            const std::optional<QString> address = update->email->address->optionalValue();
            // Must run before the assignment below, while the old address is still there to
            // compare. Sending the same address again keeps its verification; a new or cleared one
            // loses it.
            if (address != stored.email.address)
                stored.email.verified = false;
            stored.email.address = address;
        }
        if (update->email && update->email->enabled)
            stored.email.enabled = *update->email->enabled;
        return call.record(stored);
    });
    service.route("POST", u"api/v1/me/notifications/email/verify"_s, Access::signedIn, [this](const CinderlyCall &call) {
        const auto body = call.request.bodyAs<AlertEmailCode>();
        cinderly::models::NotificationSettings &stored = m_notifications[call.accountID];
        // Checked before the code, so an account without an address gets 409 whatever code it
        // sends.
        if (!stored.email.address)
            return call.refuse(409, u"no_alert_email"_s, u"There is no alert address to verify."_s);
        if (!body || body->code != verificationCode)
            return call.refuse(422, u"invalid_code"_s, u"That code is not right."_s);
        stored.email.verified = true;
        return call.record(stored);
    });
}

cinderly::models::Settings AccountArea::settings(const QString &accountID) const
{
    return m_settings.value(accountID, defaultSettings);
}

// Takes the settings through settings(), so a PATCH shows up in the next overview. The limits and
// the adapter are the same for every account.
cinderly::models::Me AccountArea::me(const CinderlyCall &call) const
{
    cinderly::models::Me overview;
    overview.accountId = call.accountID;
    overview.limits.concurrentCooks = 2;
    overview.limits.smokers = 10;
    overview.limits.autoStopHours = {4, 8, 12, 24, 72};
    overview.settings = settings(call.accountID);
    overview.adapters = {{u"pitboss"_s, u"Pit Boss"_s, true}};
    overview.needsAttention = std::vector<cinderly::models::NeedsAttention>{};
    overview.serverTime = cinderly::models::Timestamp::now();
    return overview;
}

} // namespace devservices
