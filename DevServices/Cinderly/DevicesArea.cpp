/*
 * Keeps the devices that accounts have registered for notifications, with their push tokens, Live
 * Activities and alert settings for each smoker. Registration creates or refreshes an entry, and
 * the other routes then address it by the id that registration gave out. Lookups match the account
 * as well as the id, so another account's device is answered like one that doesn't exist. Answers
 * that describe a device pass through presented, which reports the kinds of token held and not the
 * tokens themselves.
 */
#include "DevServices/Cinderly/DevicesArea.h"
#include "DevServices/Cinderly/SmokersArea.h"

#include "CinderlyModels/Foundation/CookLists.h"

using namespace Qt::StringLiterals;
using cinderly::models::Device;
using cinderly::models::Nullable;

namespace devservices {

namespace {

// A patch field of a token: absent keeps, null removes, a value sets.
void applyToken(std::optional<QString> &stored, const std::optional<Nullable<QString>> &patch)
{
    if (patch)
        stored = patch->optionalValue();
}

// Derived from what is stored at the time of each answer, so it can't drift from the tokens. Live
// Activities count once however many there are: a device with an alert token and two activities
// gives apnsAlert and apnsLiveActivity.
std::vector<Device::PushTokenKind> tokenKinds(const DevicesArea::StoredDevice &stored)
{
    std::vector<Device::PushTokenKind> kinds;
    if (stored.apnsToken)
        kinds.push_back(Device::PushTokenKind::apnsAlert);
    if (stored.pushToStartToken)
        kinds.push_back(Device::PushTokenKind::apnsPushToStart);
    if (!stored.liveActivities.isEmpty())
        kinds.push_back(Device::PushTokenKind::apnsLiveActivity);
    return kinds;
}

} // namespace

void DevicesArea::registerRoutes(CinderlyDevService &service)
{
    using Access = CinderlyDevService::Access;
    // Needed later by updateSmokerAlerts, which reaches the smokers through the service. The
    // handlers also capture this, so the area must live as long as its routes can be called.
    m_service = &service;
    service.route("GET", u"api/v1/devices"_s, Access::signedIn, [this](const CinderlyCall &call) {
        cinderly::models::ItemList<Device> list;
        for (const StoredDevice &stored : m_devices) {
            if (stored.accountID == call.accountID)
                list.items.push_back(presented(stored, call));
        }
        return call.record(list);
    });
    service.route("POST", u"api/v1/devices"_s, Access::signedIn, [this](const CinderlyCall &call) { return registerDevice(call); });
    service.route("PATCH", u"api/v1/devices/{}"_s, Access::signedIn, [this](const CinderlyCall &call) {
        StoredDevice *stored = find(call, call.request.captures.at(0));
        const auto update = call.request.bodyAs<cinderly::models::DeviceUpdate>();
        if (!stored)
            return call.refuse(404, u"not_found"_s, u"No such device."_s);
        if (!update)
            return call.refuse(400, u"bad_request"_s, u"The body is not a device update."_s);
        // Only the name and the alert switch can be changed here; tokens and the app version
        // change by registering again. A field left out keeps its value.
        if (update->name)
            stored->device.name = *update->name;
        if (update->alertsEnabled)
            stored->device.alertsEnabled = *update->alertsEnabled;
        return call.record(presented(*stored, call));
    });
    service.route("DELETE", u"api/v1/devices/{}"_s, Access::signedIn, [this](const CinderlyCall &call) {
        // Searches by hand because erase needs an iterator and find gives a pointer. Tokens,
        // activities and smoker alerts live in the entry and go with it, so registering the same
        // installation afterwards starts afresh under a new id.
        const auto gone = std::find_if(m_devices.begin(), m_devices.end(), [&](const StoredDevice &stored) {
            return stored.accountID == call.accountID && stored.device.id == call.request.captures.at(0);
        });
        if (gone == m_devices.end())
            return call.refuse(404, u"not_found"_s, u"No such device."_s);
        m_devices.erase(gone);
        return call.noContent();
    });
    service.route("POST", u"api/v1/devices/{}/live-activities"_s, Access::signedIn, [this](const CinderlyCall &call) {
        StoredDevice *stored = find(call, call.request.captures.at(0));
        const auto body = call.request.bodyAs<cinderly::models::RegisterLiveActivityRequest>();
        if (!stored)
            return call.refuse(404, u"not_found"_s, u"No such device."_s);
        if (!body)
            return call.refuse(400, u"bad_request"_s, u"The body is not a Live Activity."_s);
        // The activity id is the key that the DELETE route below removes by. The device keeps just
        // this id and its token; the cook id and the time eight hours ahead appear only in the
        // answer.
        stored->liveActivities.insert(body->activityId, body->pushToken);
        const cinderly::models::LiveActivityRegistration registration{
            stored->device.id, body->cookId, body->activityId, cinderly::models::Timestamp::now().advanced(std::chrono::hours(8))};
        return call.record(registration, 201);
    });
    service.route("DELETE", u"api/v1/devices/{}/live-activities/{}"_s, Access::signedIn, [this](const CinderlyCall &call) {
        StoredDevice *stored = find(call, call.request.captures.at(0));
        // The null test must come first, as remove is called through the pointer. What remove
        // returns tells whether the activity was there, so deleting it a second time gives 404.
        if (!stored || !stored->liveActivities.remove(call.request.captures.at(1)))
            return call.refuse(404, u"not_found"_s, u"No such Live Activity."_s);
        return call.noContent();
    });
    service.route("POST", u"api/v1/devices/{}/test-alert"_s, Access::signedIn, [this](const CinderlyCall &call) {
        StoredDevice *stored = find(call, call.request.captures.at(0));
        if (!stored)
            return call.refuse(404, u"not_found"_s, u"No such device."_s);
        using Result = cinderly::models::TestAlertResult;
        // Nothing is pushed from here. A device without a token has no channel to try at all,
        // which the service answers with no results.
        cinderly::models::TestAlertResponse response;
        // Only the alert token counts here: a device that holds just a push-to-start token or Live
        // Activities also gets an empty list.
        if (stored->apnsToken)
            response.results.push_back(Result{Result::Channel::apns, Result::Outcome::dropped, u"development service"_s});
        return call.record(response);
    });
    service.route("PUT", u"api/v1/devices/{}/smokers/{}/alerts"_s, Access::signedIn,
                  [this](const CinderlyCall &call) { return updateSmokerAlerts(call); });
}

// Sets one device's alerts for one smoker. Both must belong to the caller, and both are checked
// before the body, so a wrong id gives 404 whatever was sent.
DevResponse DevicesArea::updateSmokerAlerts(const CinderlyCall &call)
{
    StoredDevice *stored = find(call, call.request.captures.at(0));
    const QString smokerID = call.request.captures.at(1);
    if (!stored)
        return call.refuse(404, u"not_found"_s, u"No such device."_s);
    if (!m_service->area<SmokersArea>().find(call.accountID, smokerID))
        return call.refuse(404, u"not_found"_s, u"No such smoker."_s);
    const auto body = call.request.bodyAs<cinderly::models::DeviceSmokerAlerts>();
    if (!body)
        return call.refuse(400, u"bad_request"_s, u"The body is not a device's smoker alerts."_s);
    // Each kind is kept once, in the order first given.
    cinderly::models::DeviceSmokerAlerts alerts{body->enabled, {}};
    // Muted kinds given as A, B, A are kept as A, B. The answer carries this reduced list, so the
    // caller sees what was stored and not what it sent.
    for (const cinderly::models::AlertKind &kind : body->mutedKinds) {
        if (std::find(alerts.mutedKinds.begin(), alerts.mutedKinds.end(), kind) == alerts.mutedKinds.end())
            alerts.mutedKinds.push_back(kind);
    }
    stored->smokerAlerts.insert(smokerID, alerts);
    return call.record(alerts);
}

// Can be repeated for the same installation: the account and installation id together pick the
// entry. The first call creates it and answers 201; a later one updates it, keeps its id and
// creation time, and answers 200.
DevResponse DevicesArea::registerDevice(const CinderlyCall &call)
{
    const auto body = call.request.bodyAs<cinderly::models::RegisterDeviceRequest>();
    if (!body || body->installationId.isEmpty())
        return call.refuse(422, u"validation_failed"_s, u"A device needs its installation id."_s, false,
                           cinderly::models::JSONValue::Object{{u"fields"_s, cinderly::models::JSONValue::Object{
                                                                               {u"installationId"_s, u"Required."_s}}}});
    auto stored = std::find_if(m_devices.begin(), m_devices.end(), [&](const StoredDevice &each) {
        return each.accountID == call.accountID && each.device.installationId == body->installationId;
    });
    // Remembered before the new entry is added, because stored then points at a real entry in both
    // cases and could no longer tell them apart for the status code.
    const bool created = stored == m_devices.end();
    if (created) {
        StoredDevice fresh;
        fresh.accountID = call.accountID;
        fresh.device.id = u"dev-"_s + QString::number(m_nextDevice++);
        fresh.device.installationId = body->installationId;
        // Only a starting value: alertsEnabled in the request still overrides it below, and a
        // later registration that leaves the field out keeps what was set.
        fresh.device.alertsEnabled = true;
        fresh.device.createdAt = cinderly::models::Timestamp::now();
        m_devices.push_back(std::move(fresh));
        // Adding to the list can invalidate the earlier iterator, so it is taken again from the
        // end, where the new entry is.
        stored = std::prev(m_devices.end());
    }
    Device &device = stored->device;
    // The client is overwritten each time, while the name, version and alert switch change only
    // when sent.
    device.client = body->client;
    if (body->name)
        device.name = *body->name;
    if (body->appVersion)
        device.appVersion = *body->appVersion;
    if (body->alertsEnabled)
        device.alertsEnabled = *body->alertsEnabled;
    device.lastSeenAt = cinderly::models::Timestamp::now();
    applyToken(stored->apnsToken, body->apnsToken);
    applyToken(stored->pushToStartToken, body->pushToStartToken);
    return call.record(presented(*stored, call), created ? 201 : 200);
}

// Gives null when the account has no such device. The pointer leads into m_devices, so use it
// within the request, before a device is added or removed.
DevicesArea::StoredDevice *DevicesArea::find(const CinderlyCall &call, const QString &deviceID)
{
    const auto found = std::find_if(m_devices.begin(), m_devices.end(), [&](const StoredDevice &stored) {
        return stored.accountID == call.accountID && stored.device.id == deviceID;
    });
    return found == m_devices.end() ? nullptr : &*found;
}

// Works on a copy, since isCurrent depends on who asks: the same device is current for a request
// whose header names its installation and not for one from another installation.
Device DevicesArea::presented(const StoredDevice &stored, const CinderlyCall &call) const
{
    Device device = stored.device;
    device.pushTokens = tokenKinds(stored);
    device.isCurrent = call.request.header("X-Cinderly-Installation") == device.installationId.toUtf8();
    return device;
}

} // namespace devservices
