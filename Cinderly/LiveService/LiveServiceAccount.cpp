// The account's settings and e-mail alerts, a smoker's alert rules, and this device's alert
// registration.

#include "Cinderly/LiveService/LiveService.h"

#include "Cinderly/LiveService/LiveServiceLog.h"
#include "Cinderly/LiveService/ServiceFailures.h"

#include "CinderlyAPI/Core/CinderlyError.h"
#include "CinderlyAPI/Core/InstallationID.h"
#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Devices.h"
#include "CinderlyModels/Smokers/Me.h"
#include "CinderlyModels/Smokers/NotificationSettings.h"

#include "Platform/BuildInfo.h"
#include "Platform/UserDefaults.h"
#include "TesselCore/TesselLogger.h"

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// A two-way choice with no error path: whatever is not celsius goes out as fahrenheit, so the wire
// value is definite for every input.
models::TemperatureUnit toWireUnit(TemperatureUnit unit)
{
    return unit == TemperatureUnit::celsius ? models::TemperatureUnit::celsius : models::TemperatureUnit::fahrenheit;
}

// The reverse of toWireUnit with the same fallback: a wire value other than celsius reads as
// fahrenheit.
TemperatureUnit fromWireUnit(models::TemperatureUnit unit)
{
    return unit == models::TemperatureUnit::celsius ? TemperatureUnit::celsius : TemperatureUnit::fahrenheit;
}

// Converts both listed rules and the rule an update returns, so callers see one shape. The kind
// stays the service's raw string, because updateAlertRule hands it back to name the rule.
AlertRuleSetting ruleSetting(const models::AlertRule &rule)
{
    AlertRuleSetting setting;
    setting.kind = rule.kind.rawValue;
    setting.enabled = rule.enabled;
    setting.degrees = rule.params.degrees;
    // A rule may come without a unit. It then stays unset here, rather than being dereferenced or
    // turned into fahrenheit.
    if (rule.params.unit)
        setting.unit = fromWireUnit(*rule.params.unit);
    setting.durationMs = rule.params.durationMs;
    return setting;
}

// The methods that read, change or verify the e-mail alerts share this, so each answers with the
// state the service sent back and not with what the caller asked for.
EmailAlerts emailAlerts(const models::NotificationSettings &settings)
{
    EmailAlerts alerts;
    alerts.address = settings.email.address;
    alerts.verified = settings.email.verified;
    alerts.enabled = settings.email.enabled;
    for (const models::AlertKind &kind : settings.email.kinds)
        alerts.kinds.append(kind.rawValue);
    return alerts;
}

// The failure's service refusal, when it is one.
std::optional<api::APIError> refusalOf(const std::exception_ptr &error)
{
    // An exception_ptr can't be inspected directly, so it is thrown again and caught by type. The
    // refusal is returned as a copy, which outlives the handler. Anything else, including a
    // CinderlyError that holds no APIError, ends as nullopt.
    try {
        std::rethrow_exception(error);
    } catch (const api::CinderlyError &failure) {
        if (const api::APIError *refusal = failure.apiError())
            return *refusal;
    } catch (...) {
    }
    return std::nullopt;
}

} // namespace

// The result is built from the settings the service returns, not from the arguments, so it covers
// both settings even when the caller passed only one.
platform::Task<AccountSettings> LiveService::updateAccountSettings(std::optional<TemperatureUnit> unit,
                                                                   std::optional<std::int64_t> defaultAutoStopHours)
{
    const api::CinderlyClient client = requireClient();
    models::SettingsUpdate update;
    if (unit)
        update.unit = toWireUnit(*unit);
    update.defaultAutoStopHours = defaultAutoStopHours;
    const models::Settings stored = co_await answerOrServiceError(client.updateSettings(update));
    co_return AccountSettings{fromWireUnit(stored.unit), stored.defaultAutoStopHours};
}

platform::Task<EmailAlerts> LiveService::notificationSettings()
{
    const api::CinderlyClient client = requireClient();
    const models::NotificationSettings settings = co_await answerOrServiceError(client.getNotificationSettings());
    co_return emailAlerts(settings);
}

platform::Task<EmailAlerts> LiveService::updateNotificationSettings(std::optional<QString> address,
                                                                    std::optional<bool> enabled)
{
    const api::CinderlyClient client = requireClient();
    models::NotificationSettingsUpdate::Email email;
    if (address) {
        email.address = models::Nullable<QString>(*address);
        // Giving an address also turns the alerts on, and the enabled argument is then not looked
        // at: an address passed with enabled false still goes out as true.
        email.enabled = true;
    } else {
        email.enabled = enabled;
    }
    models::NotificationSettingsUpdate update;
    update.email = email;
    // Declared outside the try so that it can be read after it. The dereference at the end relies
    // on each path through the handler leaving by an exception.
    std::optional<models::NotificationSettings> settings;
    try {
        // Awaited directly instead of through answerOrServiceError, because the handler needs the
        // refusal's code before the failure becomes a ServiceError.
        settings = co_await client.updateNotificationSettings(update);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (const std::optional<api::APIError> refusal = refusalOf(error)) {
            if (refusal->code.rawValue == u"rate_limited") {
                // A refusal without a retry time counts as 60 seconds, which leads to the
                // one-minute message below. The cast drops fractions of a second.
                const std::int64_t seconds = refusal->retryAfter
                    ? std::chrono::duration_cast<std::chrono::seconds>(*refusal->retryAfter).count() : 60;
                // True from 61 seconds up, and the minutes are rounded up: 61 gives 120 / 60 = 2,
                // and 180 gives 239 / 60 = 3. The text therefore needs no singular form, since 60
                // seconds or less takes the fixed message.
                if (seconds + 59 > 119)
                    throw ServiceError::message(u"Cinderly sent several codes this hour. Try again in "_s
                                                + QString::number((seconds + 59) / 60) + u" minutes."_s);
                throw ServiceError::message(u"Cinderly sent a code less than a minute ago. Wait a minute, then send a new code."_s);
            }
            if (refusal->code.rawValue == u"validation_failed")
                throw ServiceError::message(u"Cinderly can't send to that address. Check it and try again."_s);
        }
        // Reached by failures that are not refusals and by refusals with other codes.
        rethrowAsServiceError(error);
    }
    co_return emailAlerts(*settings);
}

platform::Task<EmailAlerts> LiveService::verifyAlertEmail(QString code)
{
    const api::CinderlyClient client = requireClient();
    std::optional<models::NotificationSettings> settings;
    try {
        settings = co_await client.verifyAlertEmail(code);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // Only a failed validation gets wording of its own here. Other refusals, a rate limit
        // among them, go on to rethrowAsServiceError.
        if (const std::optional<api::APIError> refusal = refusalOf(error); refusal && refusal->code.rawValue == u"validation_failed") {
            const std::map<QString, QString> fields = refusal->fieldMessages();
            // The message for the "code" field separates two cases: "expired" means a new code is
            // needed, while another text or no entry at all asks the person to check what they
            // typed.
            const auto field = fields.find(u"code"_s);
            if (field != fields.end() && field->second == u"expired")
                throw ServiceError::message(u"That code expired or ran out of tries. Send a new code."_s);
            throw ServiceError::message(u"That code didn't work. Check the email and try again."_s);
        }
        rethrowAsServiceError(error);
    }
    co_return emailAlerts(*settings);
}

// Keeps the service's order, and gives an empty list when the smoker has no rules.
platform::Task<QList<AlertRuleSetting>> LiveService::alertRules(QString smokerID)
{
    const api::CinderlyClient client = requireClient();
    const std::vector<models::AlertRule> rules = co_await answerOrServiceError(client.listAlertRules(smokerID));
    QList<AlertRuleSetting> settings;
    for (const models::AlertRule &rule : rules)
        settings.append(ruleSetting(rule));
    co_return settings;
}

// The kind picks which rule to change and is not part of the update itself. The returned setting
// is the rule as stored, so a caller should show that one and not its own input.
platform::Task<AlertRuleSetting> LiveService::updateAlertRule(QString smokerID, AlertRuleSetting setting)
{
    const api::CinderlyClient client = requireClient();
    models::AlertRuleUpdate update;
    update.enabled = setting.enabled;
    // Parameters go out only with a threshold or a duration. A setting that has neither sends just
    // its enabled flag, and a unit alone is dropped because it would have no number to describe.
    if (setting.degrees || setting.durationMs) {
        models::AlertRuleParams params;
        params.degrees = setting.degrees;
        if (setting.unit)
            params.unit = toWireUnit(*setting.unit);
        params.durationMs = setting.durationMs;
        update.params = params;
    }
    const models::AlertRule stored = co_await answerOrServiceError(client.updateAlertRule(smokerID, setting.kind, update));
    co_return ruleSetting(stored);
}

// Client failures leave here as they were thrown. refreshDeviceRegistration turns them into
// service errors; registeredDeviceID lets them through.
platform::Task<void> LiveService::registerDevice()
{
    const api::CinderlyClient client = requireClient();
    // This platform has no push service: the device registers without a token, and alerts reach it
    // through the live feeds while the application runs, and by e-mail.
    models::RegisterDeviceRequest request;
    request.installationId = api::InstallationID::value(*m_defaults);
    request.client = models::ClientKind::macos;
    const QString version = platform::BuildInfo::marketingVersion();
    // An unknown version is left out of the request instead of being sent as an empty string.
    if (!version.isEmpty())
        request.appVersion = version;
    // Asked at each registration, so registering again carries the current choice.
    request.alertsEnabled = m_alertsOnThisDevice();
    const models::Device device = co_await client.registerDevice(request);
    // Unsaved, the next start looks the device up on the service instead.
    liveservicelog::push().noteSave(m_defaults->setString(registeredDeviceKey(), device.id), u"This device's registration"_s);
}

platform::Task<QString> LiveService::registeredDeviceID()
{
    // A stored id is returned without asking the service whether the registration still exists.
    if (const std::optional<QString> stored = m_defaults->stringValue(registeredDeviceKey()))
        co_return *stored;
    co_await registerDevice();
    // registerDevice returns nothing, so the id is read back from the defaults it wrote to. If
    // that save failed, the result is an empty string even though the registration went through,
    // and callers must expect it.
    co_return m_defaults->stringValue(registeredDeviceKey()).value_or(QString());
}

// Registers even when an id is already stored, which is how changed details such as the version or
// the alert choice reach the service.
platform::Task<void> LiveService::refreshDeviceRegistration()
{
    // Called only for its check. It stands outside the try, so its failure keeps its own form and
    // does not pass through rethrowAsServiceError.
    requireClient();
    try {
        co_await registerDevice();
    } catch (...) {
        rethrowAsServiceError(std::current_exception());
    }
}

} // namespace cinderly
