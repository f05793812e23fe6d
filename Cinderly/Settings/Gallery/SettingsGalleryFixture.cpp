/*
 * Builds the stores and settings that the settings panes show in the gallery, all from fixed data
 * held in memory. The linked accounts are written straight into a store, while the alert rules
 * take the longer way: a real LiveService asks a CinderlyClient, whose transport answers from a
 * list it keeps. Times are set back from the moment the fixture is built, so relative dates read
 * the same whenever the gallery runs. The fixture owns the stores and hands out plain pointers,
 * which are valid only as long as it lives.
 */
#include "Cinderly/Settings/Gallery/SettingsGalleryFixture.h"

#include "Cinderly/App/AppSettings.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetFixture.h"
#include "Cinderly/LiveDevice/Gallery/LiveDeviceFixture.h"
#include "Cinderly/LiveService/LiveService.h"

#include "CinderlyAPI/Core/AuthProvider.h"
#include "CinderlyAPI/Core/CinderlyClient.h"
#include "CinderlyAPI/Core/HTTPTransport.h"
#include "CinderlyAPI/Outbox/InMemoryJournalOutboxStore.h"
#include "CinderlyAPI/Outbox/InMemoryMarkOutboxStore.h"
#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/CinderlyJSON.h"
#include "CinderlyModels/Foundation/Devices.h"
#include "CinderlyTessel/TesselAccountSource.h"

#include "Platform/UserDefaults.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// In the words the live service gives its accounts.
class LinkedAccountsFixture final : public IdleFleetFixture
{
public:
    // Loads one smoker and two vendor accounts: one that works and last synced two hours before
    // now, and one that needs a new password and has no sync time.
    explicit LinkedAccountsFixture(Date now)
        : IdleFleetFixture(now, nullptr)
    {
        // A grill whose service gives no model name: its row has no line for one.
        Smoker patio;
        patio.id = u"smoker-patio"_s;
        patio.name = u"Patio"_s;
        patio.isOwner = true;
        store()->applyLoaded({patio}, {}, {}, {}, std::nullopt);

        VendorAccount working;
        working.id = u"vendor-working"_s;
        working.emailHint = u"a•••@example.com"_s;
        working.health = VendorAccount::Health::working;
        working.statusWord = u"Working"_s;
        working.statusSymbol = u"checkmark.circle.fill"_s;
        working.passwordStatusWord = u"Working"_s;
        working.lastSyncAt = now - 2h;
        working.grillCount = 2;
        VendorAccount stale;
        stale.id = u"vendor-stale"_s;
        stale.emailHint = u"g•••@example.com"_s;
        stale.health = VendorAccount::Health::needsNewPassword;
        stale.statusWord = u"Needs your new password"_s;
        stale.statusSymbol = u"key"_s;
        stale.statusDetail = u"Pit Boss didn't accept the saved password. Your smokers keep recording. "
                             u"Enter your new Pit Boss password to keep your grill list current."_s;
        stale.passwordStatusWord = u"Needs your new password"_s;
        stale.grillCount = 1;
        store()->setVendorAccounts({working, stale});
    }
};

// Answers the alert rules of every smoker and the account's alert devices from memory, and takes
// the rules' changes; any other request is not found. Nothing leaves the process.
class AlertRulesTransport final : public api::HTTPTransport
{
public:
    explicit AlertRulesTransport(Date now)
        : m_now(now)
    {
    }

    platform::Task<api::HTTPResponse> data(api::HTTPRequest request) override
    {
        // Requests are matched by the end of their path, so whatever the base URL puts in front
        // does not matter. Empty parts are skipped, which makes a trailing slash harmless.
        const QStringList path = request.url.path().split(u'/', Qt::SkipEmptyParts);
        if (request.method == "GET" && path.endsWith(u"devices"_s)) {
            // Each item is encoded by itself and the list around them is joined by hand; with no
            // items the body would still be valid JSON, an empty "items" array.
            QByteArrayList items;
            for (const models::Device &device : devices())
                items.append(models::CinderlyJSON::encode(device));
            co_return json("{\"items\":[" + items.join(',') + "]}");
        }
        // The smoker's id in the path is not looked at: every smoker gets the same rules, and each
        // rule carries the id "smoker-backyard".
        if (request.method == "GET" && path.endsWith(u"alert-rules"_s)) {
            QByteArrayList items;
            for (const models::AlertRule &rule : m_rules)
                items.append(models::CinderlyJSON::encode(rule));
            co_return json("{\"items\":[" + items.join(',') + "]}");
        }
        // Matches a path ending in "alert-rules" and then a rule kind. The size check comes first
        // because a path of one part would make the index below negative.
        if (request.method == "PUT" && path.size() >= 2 && path.at(path.size() - 2) == u"alert-rules"_s) {
            // Goes through the rules by reference, so a change stays in m_rules and the next GET
            // returns it.
            for (models::AlertRule &rule : m_rules) {
                if (rule.kind.rawValue != path.last())
                    continue;
                // Only what the update carries is written: one with just enabled keeps the rule's
                // params.
                const auto update = models::CinderlyJSON::decode<models::AlertRuleUpdate>(request.body.value_or(QByteArray()));
                if (update.enabled)
                    rule.enabled = *update.enabled;
                // The params are replaced as a whole, not merged, so an update that gives only
                // degrees drops the unit and duration the rule had.
                if (update.params)
                    rule.params = *update.params;
                co_return json(models::CinderlyJSON::encode(rule));
            }
        }
        // A PUT for a kind that is not in the list falls through to here as well.
        co_return api::HTTPResponse{404, {}, {}};
    }

private:
    // This computer registers without a name; its row shows the host name, here a long one.
    std::vector<models::Device> devices() const
    {
        // seen is how long before now the device was last active. Each device is dated as created
        // thirty days ago, earlier than any of the times it was seen.
        const auto device = [this](QString id, models::ClientKind client, QString name, bool current, std::chrono::minutes seen) {
            return models::Device{.id = id, .client = client, .name = name, .alertsEnabled = true,
                                  .lastSeenAt = models::Timestamp::fromDate(m_now - seen),
                                  .createdAt = models::Timestamp::fromDate(m_now - 24h * 30), .isCurrent = current};
        };
        // Now, 90 minutes ago and three days ago, with this computer first: already the order that
        // SettingsText::sortedAlertDevices() gives. The browser has an empty name, so its row has
        // to do without one.
        return {device(u"device-computer"_s, models::ClientKind::macos, u"pitmaster-workstation.local"_s, true, 0min),
                device(u"device-phone"_s, models::ClientKind::ios, u"Sam's iPhone"_s, false, 90min),
                device(u"device-browser"_s, models::ClientKind::web, QString(), false, 24h * 3)};
    }
    static api::HTTPResponse json(QByteArray body)
    {
        return api::HTTPResponse{200, {{"Content-Type", "application/json"}}, std::move(body)};
    }
    // The smoker id must stay the same as that of the smoker AlertRulesFixture loads.
    static models::AlertRule rule(const models::AlertKind &kind, bool enabled, models::AlertRuleParams params = {})
    {
        return models::AlertRule{.smokerId = u"smoker-backyard"_s, .kind = kind, .enabled = enabled, .params = params};
    }

    Date m_now;
    // The starting rules, some on and some off; edits last as long as the transport. The
    // out-of-range duration is 15 * 60'000 = 900,000 ms, which is fifteen minutes.
    std::vector<models::AlertRule> m_rules{
        rule(models::AlertKind::probeTargetReached, true),
        rule(models::AlertKind::probeApproaching, true, {.degrees = 10, .unit = models::TemperatureUnit::fahrenheit}),
        rule(models::AlertKind::grillOutOfRange, true,
             {.degrees = 25, .unit = models::TemperatureUnit::fahrenheit, .durationMs = 15 * 60'000}),
        rule(models::AlertKind::grillError, true),
        rule(models::AlertKind::connectionLost, true),
        rule(models::AlertKind::grillOff, false),
        rule(models::AlertKind::stallStarted, true),
        rule(models::AlertKind::cookStopped, false),
    };
};

// Gives the same bearer credential at each request, whatever the flag says; AlertRulesTransport
// does not look at it.
class GalleryCredential final : public api::AuthProvider
{
public:
    platform::Task<std::optional<api::AuthCredential>> credential(bool) override
    {
        co_return api::AuthCredential::bearer(u"gallery"_s);
    }
};

// The live service keeps its client only beside an account; this one is never asked for more.
class GalleryAccount final : public api::TesselAccountSource
{
public:
    tessel::ClientIdentity clientIdentity() const override { return {}; }
    // There is no account and nobody is signed in; the client gets its credential from
    // GalleryCredential instead.
    std::optional<tessel::StoredAccount> account() const override { return std::nullopt; }
    bool isSignedIn() const override { return false; }
    platform::Task<bool> checkIn(std::chrono::nanoseconds) override { co_return false; }
    platform::Task<tessel::AccountAssertion> accountAssertion(bool) override { co_return {}; }
};

// One smoker whose alert rules come from the transport above, through a live service.
class AlertRulesFixture final : public IdleFleetFixture
{
public:
    // The service's clock is frozen at now and its time zone fixed to UTC, so what it works out
    // from them does not shift while the gallery is open. Time zone watching and live feeds are
    // off, and the outboxes are held in memory.
    explicit AlertRulesFixture(Date now)
        : IdleFleetFixture(now, nullptr)
        , m_live(std::make_shared<GalleryAccount>(),
                 api::CinderlyClient(api::CinderlyConfiguration{.baseURL = api::CinderlyConfiguration::localDevelopmentBaseURL()},
                                     std::make_shared<GalleryCredential>(), std::make_shared<AlertRulesTransport>(now), {}),
                 LiveService::Environment{.now = [now] { return now; },
                                          .timeZoneID = [] { return u"UTC"_s; },
                                          .defaults = std::make_shared<platform::UserDefaults>(),
                                          .watchTimeZone = false,
                                          .journalStore = std::make_shared<api::InMemoryJournalOutboxStore>(),
                                          .markStore = std::make_shared<api::InMemoryMarkOutboxStore>(),
                                          .liveFeeds = false})
    {
        Smoker smoker;
        smoker.id = u"smoker-backyard"_s;
        smoker.name = u"Backyard"_s;
        smoker.isOwner = true;
        // The smoker is in the store before the service is attached below, so the service never
        // meets this store empty.
        store()->applyLoaded({smoker}, {}, {}, {}, std::nullopt);
        setLiveService(&m_live);
    }
    // m_live is destroyed before the base class, so it is detached first; otherwise the base would
    // be left with a pointer to a dead service.
    ~AlertRulesFixture() override { setLiveService(nullptr); }

private:
    LiveService m_live;
};

} // namespace

// The linked and alerts fixtures are held as IdleFleetFixture, whose virtual destructor lets them
// be deleted through that type. The settings have this object as their QObject parent, which
// deletes them.
SettingsGalleryFixture::SettingsGalleryFixture(QObject *parent)
    : QObject(parent)
    , m_devices(std::make_unique<LiveDeviceFixture>())
    , m_linked(std::make_unique<LinkedAccountsFixture>(currentDate()))
    , m_alerts(std::make_unique<AlertRulesFixture>(currentDate()))
    , m_settings(new AppSettings(std::make_shared<platform::UserDefaults>(), this))
{
    // Exactly two texts, one for each slot: SettingsText::quickMarkInSlot() treats a list of any
    // other length as no choice.
    m_settings->setQuickMarkTexts({QStringLiteral("sauced"), QStringLiteral("wrapped")});
}

// Defaulted here and not in the header, where the fixture types are only declared and unique_ptr
// could not delete them.
SettingsGalleryFixture::~SettingsGalleryFixture() = default;

FleetStore *SettingsGalleryFixture::store() const
{
    return m_devices->store();
}

QString SettingsGalleryFixture::smokerID() const
{
    const QList<Smoker> &smokers = m_devices->store()->smokers();
    // An empty store gives an empty id, since first() must not be called on an empty list.
    return smokers.isEmpty() ? QString() : smokers.first().id;
}

QString SettingsGalleryFixture::smokerName() const
{
    const QList<Smoker> &smokers = m_devices->store()->smokers();
    return smokers.isEmpty() ? QString() : smokers.first().name;
}

FleetStore *SettingsGalleryFixture::linkedStore() const
{
    return m_linked->store();
}

FleetStore *SettingsGalleryFixture::alertsStore() const
{
    // Reading the rules goes through the LiveService attached to this store, not through data
    // loaded with the smoker.
    return m_alerts->store();
}

} // namespace cinderly

#include "moc_SettingsGalleryFixture.cpp"
