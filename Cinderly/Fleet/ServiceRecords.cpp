/*
 * Builds the script objects for service records whose answers hold more than their plain members,
 * such as display names, captions and the word for a stage. Unset optionals are left out, and
 * instants and counts go out as doubles. alertRule reads back what alertRuleObject writes, through
 * the checks of script::fromScript. downloadExport turns an export's id into a downloaded file.
 */
#include "Cinderly/Fleet/ServiceRecords.h"

#include "Cinderly/Fleet/ScriptRecords.h"
#include "Cinderly/LiveService/LiveService.h"

#include <QtCore/qtimezone.h>

namespace cinderly {

// A rule with only a duration, say 300000 ms, gives kind, enabled and durationMs, with no degrees
// or unit.
QVariantMap alertRuleObject(const AlertRuleSetting &rule)
{
    QVariantMap object{{QStringLiteral("kind"), rule.kind}, {QStringLiteral("enabled"), rule.enabled}};
    if (rule.degrees)
        object.insert(QStringLiteral("degrees"), *rule.degrees);
    if (rule.unit)
        object.insert(QStringLiteral("unit"), platform::json::rawValue(*rule.unit));
    if (rule.durationMs)
        object.insert(QStringLiteral("durationMs"), double(*rule.durationMs));
    return object;
}

// Throws script::InputError with the member's name when a value does not fit. kind is required: a
// missing key gives an invalid QVariant, which is refused.
AlertRuleSetting alertRule(const QVariantMap &object)
{
    AlertRuleSetting rule;
    script::fromScript(object.value(QStringLiteral("kind")), rule.kind, QStringLiteral("kind"));
    // enabled is not optional, so an absent key would throw without this check. Skipping it keeps
    // the default of AlertRuleSetting.
    if (object.contains(QStringLiteral("enabled")))
        script::fromScript(object.value(QStringLiteral("enabled")), rule.enabled, QStringLiteral("enabled"));
    // These three are optionals, so they need no such check: the invalid value of an absent key
    // simply empties them.
    script::fromScript(object.value(QStringLiteral("degrees")), rule.degrees, QStringLiteral("degrees"));
    script::fromScript(object.value(QStringLiteral("unit")), rule.unit, QStringLiteral("unit"));
    script::fromScript(object.value(QStringLiteral("durationMs")), rule.durationMs, QStringLiteral("durationMs"));
    return rule;
}

// The keys must match the role names of AlertDeviceListModel, which looks up each role in this
// object by name. A key spelled differently would leave its role undefined.
QVariantMap alertDeviceObject(const AlertDevice &device)
{
    return {{QStringLiteral("id"), device.id},
            {QStringLiteral("name"), device.name},
            {QStringLiteral("displayName"), device.displayName()},
            {QStringLiteral("client"), device.client},
            {QStringLiteral("clientName"), device.clientName()},
            {QStringLiteral("lastSeenAt"), double(millisecondsSince1970(device.lastSeenAt))},
            {QStringLiteral("alertsEnabled"), device.alertsEnabled},
            {QStringLiteral("isCurrent"), device.isCurrent}};
}

namespace {

QString exportStateWord(AccountExport::State state)
{
    // Without a default case, a compiler that checks enumeration switches can point out a state
    // with no word. The return below covers values outside the named states.
    switch (state) {
    case AccountExport::State::preparing: return QStringLiteral("preparing");
    case AccountExport::State::ready: return QStringLiteral("ready");
    case AccountExport::State::failed: return QStringLiteral("failed");
    case AccountExport::State::expired: return QStringLiteral("expired");
    }
    return QStringLiteral("failed");
}

} // namespace

QVariantMap exportObject(const AccountExport &exported)
{
    // The members every export has. The file name is asked for in this computer's time zone.
    QVariantMap object{{QStringLiteral("id"), exported.id},
                       {QStringLiteral("format"), exported.format},
                       {QStringLiteral("state"), exportStateWord(exported.state)},
                       {QStringLiteral("createdAt"), double(millisecondsSince1970(exported.createdAt))},
                       {QStringLiteral("fileName"), exported.fileName(QTimeZone::systemTimeZone())},
                       {QStringLiteral("scopeCaption"), exported.scopeCaption(std::nullopt)}};
    // The scope is a variant, flattened here into a word and, for one smoke, its id. A smoke scope
    // without an id still gives "smoke", with no smokeID.
    if (const auto *smoke = std::get_if<AccountExport::Scope::Smoke>(&exported.scope.value)) {
        object.insert(QStringLiteral("scope"), QStringLiteral("smoke"));
        if (smoke->id)
            object.insert(QStringLiteral("smokeID"), *smoke->id);
    } else {
        // An alternative that is neither Smoke nor All is given as "recording", so a new kind of
        // scope needs its own case here.
        const bool all = std::holds_alternative<AccountExport::Scope::All>(exported.scope.value);
        object.insert(QStringLiteral("scope"), all ? QStringLiteral("all") : QStringLiteral("recording"));
    }
    if (exported.bytes)
        object.insert(QStringLiteral("bytes"), double(*exported.bytes));
    if (exported.expiresAt)
        object.insert(QStringLiteral("expiresAt"), double(millisecondsSince1970(*exported.expiresAt)));
    return object;
}

// address is left out when there is none, while kinds is present even when empty.
QVariantMap emailAlertsObject(const EmailAlerts &alerts)
{
    QVariantMap object{{QStringLiteral("verified"), alerts.verified},
                       {QStringLiteral("enabled"), alerts.enabled},
                       {QStringLiteral("kinds"), QStringList(alerts.kinds)},
                       {QStringLiteral("coverage"), EmailAlerts::coverageText(alerts.kinds)}};
    if (alerts.address)
        object.insert(QStringLiteral("address"), *alerts.address);
    const EmailAlerts::Stage stage = alerts.stage();
    // Indexed by the position of the alternative in EmailAlerts::Stage, so index 0 gives
    // "awaitingCode" and 3 gives "noAddress". The words must keep the order of that variant, and a
    // new alternative needs a word at the same position.
    static const char *const stages[] = {"awaitingCode", "on", "off", "noAddress"};
    object.insert(QStringLiteral("stage"), QString::fromLatin1(stages[stage.index()]));
    return object;
}

platform::Task<QString> downloadExport(LiveService *live, QString exportID)
{
    // The download takes the whole record, not an id, so the exports are listed afresh to find it.
    // The list lives in the coroutine's frame, which keeps the reference to the export valid while
    // the download is awaited.
    const QList<AccountExport> listed = co_await live->exports();
    for (const AccountExport &exported : listed) {
        if (exported.id == exportID)
            co_return co_await live->download(exported);
    }
    // An id no longer in the service's list ends here. Run through startAction, this becomes a
    // failed result with the error's own description.
    throw ServiceError::notFound();
}

} // namespace cinderly
