// What the Cinderly double keeps across restarts, one file per area: settings, devices, smokers,
// cooks with their readings, vendor links, smokes with their journals and the photos' bytes.

#include "DevServices/Cinderly/AccountArea.h"
#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/DevicesArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Cinderly/SmokesArea.h"
#include "DevServices/Cinderly/VendorArea.h"
#include "DevServices/Http/KeptState.h"

#include <boost/describe/class.hpp>

#include <map>

using namespace Qt::StringLiterals;

namespace devservices {

BOOST_DESCRIBE_STRUCT(SmokersArea::StoredSmoker, (), (smoker, sourceKey, grillPassword, members, alertRules, commands, changedAt))
BOOST_DESCRIBE_STRUCT(CooksArea::StoredCook, (), (accountID, cook, readings, events, marks, foodItems))
BOOST_DESCRIBE_STRUCT(VendorArea::StoredAccount, (), (accountID, account, grills))
BOOST_DESCRIBE_STRUCT(SmokesArea::StoredSmoke, (), (accountID, smoke, phases, foods, entries, finishedAt))
BOOST_DESCRIBE_STRUCT(SmokesArea::StoredPhoto, (), (accountID, smokeID, display, thumb))

namespace {

namespace json = platform::json;
namespace models = cinderly::models;

template<class Map>
auto sortedCopy(const Map &hash)
{
    std::map<QString, typename Map::mapped_type> sorted;
    for (auto each = hash.cbegin(); each != hash.cend(); ++each)
        sorted.emplace(each.key(), each.value());
    return sorted;
}

template<class Value>
QHash<QString, Value> hashOf(std::map<QString, Value> sorted)
{
    QHash<QString, Value> hash;
    for (auto &[key, value] : sorted)
        hash.insert(key, std::move(value));
    return hash;
}

struct KeptAccountSettings
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::map<QString, models::Settings> settings;
    std::map<QString, models::NotificationSettings> notifications;
};
BOOST_DESCRIBE_STRUCT(KeptAccountSettings, (), (version, settings, notifications))

struct KeptDevice
{
    QString accountID;
    models::Device device;
    std::optional<QString> apnsToken;
    std::optional<QString> pushToStartToken;
    std::map<QString, QString> liveActivities;
    std::map<QString, models::DeviceSmokerAlerts> smokerAlerts;
};
BOOST_DESCRIBE_STRUCT(KeptDevice, (), (accountID, device, apnsToken, pushToStartToken, liveActivities, smokerAlerts))

struct KeptDevices
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<KeptDevice> devices;
    int next = 1;
};
BOOST_DESCRIBE_STRUCT(KeptDevices, (), (version, devices, next))

struct KeptSmokers
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<SmokersArea::StoredSmoker> smokers;
    std::vector<models::Invitation> invitations;
    int next = 1;
};
BOOST_DESCRIBE_STRUCT(KeptSmokers, (), (version, smokers, invitations, next))

struct KeptCooks
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<CooksArea::StoredCook> cooks;
    int next = 1;
    int nextJournal = 1;
};
BOOST_DESCRIBE_STRUCT(KeptCooks, (), (version, cooks, next, nextJournal))

struct KeptVendors
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<VendorArea::StoredAccount> accounts;
    int next = 1;
};
BOOST_DESCRIBE_STRUCT(KeptVendors, (), (version, accounts, next))

struct KeptSmokes
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<SmokesArea::StoredSmoke> smokes;
    int next = 1;
};
BOOST_DESCRIBE_STRUCT(KeptSmokes, (), (version, smokes, next))

// A file of their own: the bytes change seldom, the smokes often.
struct KeptPhotos
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::map<QString, SmokesArea::StoredPhoto> photos;
};
BOOST_DESCRIBE_STRUCT(KeptPhotos, (), (version, photos))

} // namespace

std::vector<devhttp::StatePart> CinderlyDevService::stateParts()
{
    std::vector<devhttp::StatePart> parts;
    for (const auto &area : m_areas) {
        for (devhttp::StatePart &part : area->stateParts())
            parts.push_back(std::move(part));
    }
    return parts;
}

std::vector<devhttp::StatePart> AccountArea::stateParts()
{
    return {devhttp::keptState<KeptAccountSettings>(
        u"cinderly-settings.json"_s, json::Form::Cinderly,
        [this] { return KeptAccountSettings{1, sortedCopy(m_settings), sortedCopy(m_notifications)}; },
        [this](KeptAccountSettings kept) {
            m_settings = hashOf(std::move(kept.settings));
            m_notifications = hashOf(std::move(kept.notifications));
        })};
}

std::vector<devhttp::StatePart> DevicesArea::stateParts()
{
    return {devhttp::keptState<KeptDevices>(
        u"cinderly-devices.json"_s, json::Form::Cinderly,
        [this] {
            KeptDevices kept;
            kept.next = m_nextDevice;
            for (const StoredDevice &each : m_devices)
                kept.devices.push_back({each.accountID, each.device, each.apnsToken, each.pushToStartToken,
                                        sortedCopy(each.liveActivities), sortedCopy(each.smokerAlerts)});
            return kept;
        },
        [this](KeptDevices kept) {
            m_devices.clear();
            m_nextDevice = kept.next;
            for (KeptDevice &each : kept.devices)
                m_devices.push_back({each.accountID, std::move(each.device), each.apnsToken, each.pushToStartToken,
                                     hashOf(std::move(each.liveActivities)), hashOf(std::move(each.smokerAlerts))});
        })};
}

std::vector<devhttp::StatePart> SmokersArea::stateParts()
{
    return {devhttp::keptState<KeptSmokers>(
        u"cinderly-smokers.json"_s, json::Form::Cinderly, [this] { return KeptSmokers{1, m_smokers, m_invitations, m_next}; },
        [this](KeptSmokers kept) {
            m_smokers = std::move(kept.smokers);
            m_invitations = std::move(kept.invitations);
            m_next = kept.next;
        })};
}

std::vector<devhttp::StatePart> CooksArea::stateParts()
{
    return {devhttp::keptState<KeptCooks>(
        u"cinderly-cooks.json"_s, json::Form::Cinderly, [this] { return KeptCooks{1, m_cooks, m_next, m_nextJournal}; },
        [this](KeptCooks kept) {
            m_cooks = std::move(kept.cooks);
            m_next = kept.next;
            m_nextJournal = kept.nextJournal;
            // The live streams start empty: each recording's followers learn its cook and food again.
            for (const StoredCook &stored : m_cooks) {
                if (stored.cook.isActive() && m_service) {
                    m_service->area<LiveSocketArea>().publishCook(
                        stored.cook.smokerId, {0, cinderly::models::RealtimeCook::Action::started, stored.cook, stored.foodItems});
                }
            }
        })};
}

std::vector<devhttp::StatePart> VendorArea::stateParts()
{
    return {devhttp::keptState<KeptVendors>(
        u"cinderly-vendors.json"_s, json::Form::Cinderly, [this] { return KeptVendors{1, m_accounts, m_next}; },
        [this](KeptVendors kept) {
            m_accounts = std::move(kept.accounts);
            m_next = kept.next;
        })};
}

std::vector<devhttp::StatePart> SmokesArea::stateParts()
{
    return {devhttp::keptState<KeptSmokes>(
                u"cinderly-smokes.json"_s, json::Form::Cinderly, [this] { return KeptSmokes{1, m_smokes, m_next}; },
                [this](KeptSmokes kept) {
                    m_smokes = std::move(kept.smokes);
                    m_next = kept.next;
                }),
            devhttp::keptState<KeptPhotos>(
                u"cinderly-photos.json"_s, json::Form::Cinderly, [this] { return KeptPhotos{1, sortedCopy(m_photos)}; },
                [this](KeptPhotos kept) { m_photos = hashOf(std::move(kept.photos)); })};
}

} // namespace devservices
