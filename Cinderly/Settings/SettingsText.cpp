/*
 * Words the settings views' messages and makes their small choices, taking and returning strings,
 * lists and variant maps that QML can handle. The functions read no members, so each result
 * depends on its arguments, on build values or on the helpers it calls. Rules shared with other
 * code, such as checking an email address or choosing an account's badge, are called and not
 * repeated here. Only showToast() and turnOnAlerts() act on something else, and both do nothing
 * without a store.
 */
#include "Cinderly/Settings/SettingsText.h"

#include "Cinderly/Domain/EmailAlerts.h"
#include "Cinderly/Domain/MarkPreset.h"
#include "Cinderly/Domain/TextRules.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/MainWindow/AppUpdateText.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/App/AppModel.h"
#include "Cinderly/Settings/DevicesSettingsModel.h"

#include "Platform/BuildInfo.h"
#include "Platform/Json/Json.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/qurl.h>

#include <algorithm>
#include <QtCore/quuid.h>
#include <QtCore/qvariantmap.h>

namespace cinderly {

SettingsText::SettingsText(QObject *parent)
    : QObject(parent)
{
}

QString SettingsText::devicesSubtitle(int smokerCount, int linkedAccountCount)
{
    // Three smokers and two linked accounts give "3 smokers · Pit Boss linked"; the number of
    // accounts is not shown.
    QString text = smokerCount == 1 ? QStringLiteral("1 smoker") : QString::number(smokerCount) + QStringLiteral(" smokers");
    if (linkedAccountCount > 0)
        text += QStringLiteral(" \u00B7 Pit Boss linked");
    return text;
}

QString SettingsText::signOutMessage(int unsentCount)
{
    // With nothing unsent the message is empty, so there is no loss to warn of.
    if (unsentCount < 1)
        return {};
    if (unsentCount == 1)
        return QStringLiteral("1 note hasn't been sent yet. Signing out deletes it.");
    return QString::number(unsentCount) + QStringLiteral(" notes haven't been sent yet. Signing out deletes them.");
}

QVariantList SettingsText::autoStopChoices()
{
    return {4, 8, 12, 24, 48, 72};
}

QVariant SettingsText::shownAutoStop(const QVariant &sending, const QVariant &account)
{
    // The value being sent wins over the account's: 8 on its way with 12 on the account shows 8.
    // Both tests are needed, because undefined from QML arrives as an invalid variant and null as
    // a valid one that is null. With neither value the result is invalid, which keeps "not set"
    // apart from 0.
    if (sending.isValid() && !sending.isNull())
        return sending.toInt();
    if (account.isValid() && !account.isNull())
        return account.toInt();
    return {};
}

QVariantList SettingsText::quickMarkChoices()
{
    // The empty kind stands for the default; choosingQuickMark() takes it as the wish to go back
    // to it.
    QVariantList choices{QVariantMap{{QStringLiteral("kind"), QString()},
                                     {QStringLiteral("label"), QStringLiteral("Default")},
                                     {QStringLiteral("symbol"), QString()}}};
    for (const MarkPreset preset : markPresets::allCases) {
        if (preset == MarkPreset::note)
            continue;
        choices.append(QVariantMap{{QStringLiteral("kind"), platform::json::rawValue(preset)},
                                   {QStringLiteral("label"), label(preset)},
                                   {QStringLiteral("symbol"), symbol(preset)}});
    }
    return choices;
}

QString SettingsText::quickMarkInSlot(const QStringList &stored, int slot)
{
    // A stored choice counts only as a full pair. Anything else gives an empty string, the same
    // kind as the "Default" entry.
    if (stored.size() != 2 || slot < 0 || slot > 1)
        return {};
    return stored.at(slot);
}

QStringList SettingsText::choosingQuickMark(const QStringList &stored, int slot, const QString &kind)
{
    // Choosing the default in either slot clears the whole pair, not just that slot.
    if (kind.isEmpty())
        return {};
    // Without a stored pair the default one is filled in first, so that one choice still yields
    // two kinds. Choosing "sauced" for slot 1 with nothing stored gives spritzed and "sauced".
    QStringList pair = stored.size() == 2 ? stored
                                          : QStringList{platform::json::rawValue(MarkPreset::spritzed),
                                                        platform::json::rawValue(MarkPreset::wrapped)};
    if (slot >= 0 && slot < 2)
        pair[slot] = kind;
    return pair;
}

QString SettingsText::newGrillsMessage(const QVariantList &grills)
{
    int count = 0;
    // With one new grill that is ready, one new on another account and one ready but not new, the
    // count is 2.
    for (const QVariant &grill : grills) {
        const QVariantMap fields = grill.toMap();
        const QString status = fields.value(QStringLiteral("status")).toString();
        // Only grills that can still be added count.
        if (fields.value(QStringLiteral("isNew")).toBool()
            && (status == QLatin1String("ready") || status == QLatin1String("onAnotherAccount")))
            ++count;
    }
    if (count == 0)
        return QStringLiteral("Up to date. No new grills to add.");
    if (count == 1)
        return QStringLiteral("Found 1 new grill. Choose Grills to Add to add it.");
    return QStringLiteral("Found ") + QString::number(count) + QStringLiteral(" new grills. Choose Grills to Add to add them.");
}

QVariantMap SettingsText::accountBadge(const QVariant &account)
{
    // Rebuilds just enough of the account for the shared badge rule. Only these three fields are
    // copied, so a rule that came to need another would find its default here.
    VendorAccount value;
    const QVariantMap fields = account.toMap();
    value.statusWord = fields.value(QStringLiteral("statusWord")).toString();
    value.statusSymbol = fields.value(QStringLiteral("statusSymbol")).toString();
    // A missing or unrecognised health word becomes unknown.
    value.health = platform::json::fromRawValue<VendorAccount::Health>(fields.value(QStringLiteral("health")).toString())
                       .value_or(VendorAccount::Health::unknown);
    const DevicesSettingsModel::Badge badge = DevicesSettingsModel::accountBadge(value);
    return {{QStringLiteral("label"), badge.label}, {QStringLiteral("symbol"), badge.symbol}, {QStringLiteral("tone"), badge.tone}};
}

QString SettingsText::trimmedSpaces(const QString &text)
{
    return trimmingSpacesAndTabs(text);
}

void SettingsText::showToast(FleetStore *store, const QString &text, const QString &symbol)
{
    // The fresh id keeps two toasts with the same text apart.
    if (store)
        store->show(FleetStore::Toast{QUuid::createUuid().toString(QUuid::WithoutBraces), text, symbol, std::nullopt});
}

QVariantMap SettingsText::checkEmailAddress(const QString &typed)
{
    // The result holds either "address" or "problem", never both, so the view can tell success by
    // which key is there.
    const auto checked = EmailAlerts::validateAddress(typed);
    if (const auto *address = std::get_if<QString>(&checked))
        return {{QStringLiteral("address"), *address}};
    return {{QStringLiteral("problem"), std::get<EmailAlerts::AddressProblem>(checked).errorDescription()}};
}

QString SettingsText::codeDigits(const QString &typed)
{
    return EmailAlerts::cleanCode(typed);
}

QString SettingsText::codeProblem(const QString &code)
{
    // An empty string means the code has no problem.
    return EmailAlerts::codeProblem(code).value_or(QString());
}

QVariantList SettingsText::sortedAlertDevices(const QVariantList &devices)
{
    QVariantList sorted = devices;
    // This device comes first, then the most recently seen: times 300, 100 (current) and 200 give
    // 100, 300, 200. The stable sort keeps the given order for equal times, and a missing time
    // counts as 0.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QVariant &left, const QVariant &right) {
        const QVariantMap a = left.toMap();
        const QVariantMap b = right.toMap();
        const bool aCurrent = a.value(QStringLiteral("isCurrent")).toBool();
        const bool bCurrent = b.value(QStringLiteral("isCurrent")).toBool();
        // When just one side is current, it goes first whatever the times say. Two equal flags
        // must fall through to the times, or the comparison would claim both orders.
        if (aCurrent != bCurrent)
            return aCurrent;
        return a.value(QStringLiteral("lastSeenAt")).toDouble() > b.value(QStringLiteral("lastSeenAt")).toDouble();
    });
    return sorted;
}

void SettingsText::turnOnAlerts(FleetStore *store)
{
    LiveService *service = store ? store->service().liveService() : nullptr;
    if (!service)
        return;
    // The service is passed as a parameter and not captured: a coroutine copies its parameters
    // into its frame, while captures would die with this temporary lambda at the first suspension.
    platform::launch(service, [](QPointer<LiveService> live) -> platform::Task<void> {
        try {
            co_await live->refreshDeviceRegistration();
        } catch (const platform::CancellationError &) {
            throw;
        } catch (...) {
            // The next start registers again.
        }
    }(service));
}

QString SettingsText::appVersion()
{
    return AppUpdateText::appVersionText();
}

QString SettingsText::bundleID()
{
    return platform::BuildInfo::bundleIdentifier();
}

QString SettingsText::makerWebsite()
{
    // The macro must be a string literal set by the build, because QStringLiteral works at compile
    // time.
    return QStringLiteral(CINDERLY_MAKER_WEBSITE);
}

QString SettingsText::productWebsite()
{
    return QStringLiteral(CINDERLY_PRODUCT_WEBSITE);
}

QVariantList SettingsText::aboutLinks(const QString &makerWebsite, const QString &productWebsite)
{
    QVariantList links;
    const auto add = [&links](const QString &title, const QUrl &address) {
        links.append(QVariantMap{{QStringLiteral("title"), title}, {QStringLiteral("address"), address.toString()}});
    };
    const QUrl maker(makerWebsite);
    // A bare word or a name without a scheme parses as a valid relative URL with no host, so the
    // host is tested too. A website that is empty or malformed simply gets no link.
    if (maker.isValid() && !maker.host().isEmpty())
        add(QStringLiteral("Made by Halvo"), maker);
    const QUrl product(productWebsite);
    if (product.isValid() && !product.host().isEmpty()) {
        // The policy link keeps the product site's scheme and host but replaces its whole path, so
        // a site at /app still leads to /privacy/ at the top. The copy leaves product itself
        // unchanged for its own link.
        QUrl privacy = product;
        privacy.setPath(QStringLiteral("/privacy/"));
        add(QStringLiteral("Privacy Policy"), privacy);
        add(product.host().toLower(), product);
    }
    return links;
}

QString SettingsText::licenseNotice()
{
    return QStringLiteral(
        "Apache License, Version 2.0, January 2004 http://www.apache.org/licenses/\n"
        "\n"
        "Licensed under the Apache License, Version 2.0 (the \"License\");\n"
        "you may not use this file except in compliance with the License.\n"
        "You may obtain a copy of the License at\n"
        "\n"
        "    http://www.apache.org/licenses/LICENSE-2.0\n"
        "\n"
        "Unless required by applicable law or agreed to in writing, software\n"
        "distributed under the License is distributed on an \"AS IS\" BASIS,\n"
        "WITHOUT WARRANTIES OR CONDITIONS OF ANY KIND, either express or implied.\n"
        "See the License for the specific language governing permissions and\n"
        "limitations under the License.");
}

} // namespace cinderly

#include "moc_SettingsText.cpp"
