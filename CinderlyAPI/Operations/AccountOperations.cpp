/*
 * Account-level calls of the client: health, session, the signed-in user, settings and
 * notification settings. Each method builds an APIRequest from an operation name, a verb and a
 * path, adds a JSON body where there is one, awaits send with the expected model and returns the
 * value alone, leaving the rest of the response behind. The methods share no state here and can be
 * called in any order. Parameters are taken by value so that the coroutine frame owns them across
 * the await.
 */
#include "CinderlyAPI/Core/APIPath.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Operations/OperationTypeNames.h"

using namespace Qt::StringLiterals;

namespace cinderly::api {

namespace {

struct AlertEmailCodeBody
{
    QString code;
};
// Reflection sees the members listed here and no others, so a field added to the struct must be
// added to this list too.
BOOST_DESCRIBE_STRUCT(AlertEmailCodeBody, (), (code))

} // namespace

platform::Task<Health> CinderlyClient::getHealth() const
{
    // The one path outside the versioned tree, and the one call that works signed out.
    APIRequest request{u"getHealth"_s, HTTPMethod::get, u"/api/health"_s};
    request.requiresAuth = false;
    co_return (co_await send<Health>(request)).value;
}

platform::Task<models::Session> CinderlyClient::getSession() const
{
    const APIRequest request{u"getSession"_s, HTTPMethod::get, encodeAPIPath({u"session"_s})};
    co_return (co_await send<models::Session>(request)).value;
}

platform::Task<models::Me> CinderlyClient::getMe() const
{
    const APIRequest request{u"getMe"_s, HTTPMethod::get, encodeAPIPath({u"me"_s})};
    co_return (co_await send<models::Me>(request)).value;
}

platform::Task<models::DeleteAccountResponse> CinderlyClient::deleteAccount() const
{
    // The same path as getMe; the verb and the literal "DELETE" in the body make it a deletion.
    const APIRequest request = APIRequest{u"deleteAccount"_s, HTTPMethod::delete_, encodeAPIPath({u"me"_s})}
                                   .withJSONBody(models::DeleteAccountRequest{u"DELETE"_s});
    co_return (co_await send<models::DeleteAccountResponse>(request)).value;
}

platform::Task<models::Settings> CinderlyClient::updateSettings(models::SettingsUpdate update) const
{
    const APIRequest request =
        APIRequest{u"updateSettings"_s, HTTPMethod::patch, encodeAPIPath({u"me"_s, u"settings"_s})}.withJSONBody(update);
    co_return (co_await send<models::Settings>(request)).value;
}

platform::Task<models::NotificationSettings> CinderlyClient::getNotificationSettings() const
{
    const APIRequest request{u"getNotificationSettings"_s, HTTPMethod::get, encodeAPIPath({u"me"_s, u"notifications"_s})};
    co_return (co_await send<models::NotificationSettings>(request)).value;
}

platform::Task<models::NotificationSettings>
CinderlyClient::updateNotificationSettings(models::NotificationSettingsUpdate update) const
{
    const APIRequest request =
        APIRequest{u"updateNotificationSettings"_s, HTTPMethod::put, encodeAPIPath({u"me"_s, u"notifications"_s})}.withJSONBody(update);
    co_return (co_await send<models::NotificationSettings>(request)).value;
}

platform::Task<models::NotificationSettings> CinderlyClient::verifyAlertEmail(QString code) const
{
    // Posts the code to me/notifications/email/verify and returns the full notification settings,
    // so a caller needs no second read after a successful check.
    const APIRequest request = APIRequest{u"verifyAlertEmail"_s, HTTPMethod::post,
                                          encodeAPIPath({u"me"_s, u"notifications"_s, u"email"_s, u"verify"_s})}
                                   .withJSONBody(AlertEmailCodeBody{code});
    co_return (co_await send<models::NotificationSettings>(request)).value;
}

} // namespace cinderly::api
