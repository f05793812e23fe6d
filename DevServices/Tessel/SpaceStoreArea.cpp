// The shared-space store of the development service: spaces, device lists, the blob, leaving and
// deleting. Joining is in SpaceStoreJoining.cpp.

#include "DevServices/Tessel/SpaceStoreArea.h"

#include "TesselTransport/SpaceBlobEnvelope.h"
#include "TesselTransport/SpacePut.h"
#include "TesselTransport/SpaceState.h"
#include "TesselTransport/SpaceStoreBodies.h"

#include <boost/describe/class.hpp>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

using Store = tessel::SpaceStoreClient;

// The most device lists one answer carries; a client pages through the rest with "after".
constexpr std::uint64_t listsPerPage = 20;

// Used to check a list that is put. What the store keeps and hands out is the raw request body,
// not this document encoded again.
struct DeviceListDocument
{
    std::uint64_t version = 0;
    QList<QString> devices;
    // When absent, the first list starts at generation 1 and a later one keeps the current
    // generation.
    std::optional<std::uint64_t> keyGeneration;
};
BOOST_DESCRIBE_STRUCT(DeviceListDocument, (), (version, devices, keyGeneration))

struct DeviceOnly
{
    QString deviceID;
};
BOOST_DESCRIBE_STRUCT(DeviceOnly, (), (deviceID))

struct StaleAnswer
{
    // The numbers tell the client where the space stands, so it can catch up and try again. They
    // are all zero for a space that does not exist yet.
    QString reason;
    std::uint64_t deviceListVersion = 0;
    std::uint64_t blobRevision = 0;
    std::uint64_t keyGeneration = 0;
};
BOOST_DESCRIBE_STRUCT(StaleAnswer, (), (reason, deviceListVersion, blobRevision, keyGeneration))

bool isSpaceStoreId(const QString &id)
{
    // The ranges are spelled out to admit ASCII only; QChar's own letter test would let in letters
    // of other scripts.
    return !id.isEmpty() && id.size() <= SpaceStoreArea::longestId && std::all_of(id.cbegin(), id.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' || c == u'_';
    });
}

// Gives nothing for text that is not a number or does not fit in 64 bits.
std::optional<std::uint64_t> unsignedNumber(const QString &text)
{
    bool ok = false;
    const qulonglong value = text.toULongLong(&ok);
    return ok ? std::optional<std::uint64_t>(value) : std::nullopt;
}

} // namespace

DevResponse spaceRefusal(int status, const QString &reason)
{
    return DevResponse::record(Store::Refused{reason}, status);
}

void SpaceStoreArea::registerRoutes(TesselDevService &service)
{
    // A missing parameter gives an empty id, which check() refuses as SPACE_FORMAT.
    auto device = [](const DevRequest &request) { return request.query.queryItemValue(u"device"_s, QUrl::FullyDecoded); };
    auto bodyDevice = [](const DevRequest &request) {
        const std::optional<DeviceOnly> body = request.bodyAs<DeviceOnly>();
        // An unreadable body becomes an empty id, so check() refuses it and no separate path is
        // needed.
        return body ? body->deviceID : QString();
    };
    // Each handler runs when the caller passed the check its call needs.
    auto when = [this, &service](Need need, auto deviceOf, auto handler) {
        // The returned handler outlives this method, so it copies need, deviceOf and handler; only
        // the service is held by reference.
        return [this, &service, need, deviceOf, handler](const DevRequest &request) {
            Checked checked = check(service, request, deviceOf(request), need);
            if (auto *refusal = std::get_if<DevResponse>(&checked))
                return *refusal;
            return handler(std::get<Caller>(checked), request);
        };
    };

    service.route("GET", u"spaces/{}"_s, when(Need::member, device, [this](Caller c, const DevRequest &) { return state(c); }));
    service.route("DELETE", u"spaces/{}"_s,
                  when(Need::member, device, [this](Caller c, const DevRequest &) { return deleteSpace(c); }));
    service.route("GET", u"spaces/{}/device-lists"_s,
                  when(Need::member, device, [this](Caller c, const DevRequest &r) { return deviceLists(c, r); }));
    // The first list opens the space, so only a session is needed up front.
    service.route("PUT", u"spaces/{}/device-list"_s, when(Need::session, device, [this](Caller c, const DevRequest &r) {
                      // With only a session checked, the caller has no space yet, so the handler
                      // gets the id from the route.
                      return putDeviceList(c, r, r.captures.value(0));
                  }));
    service.route("GET", u"spaces/{}/blob"_s, when(Need::member, device, [this](Caller c, const DevRequest &) { return blob(c); }));
    service.route("PUT", u"spaces/{}/blob"_s,
                  when(Need::member, device, [this](Caller c, const DevRequest &r) { return putBlob(c, r); }));
    // A device that asks to join is not a member yet, so the space only has to exist.
    service.route("POST", u"spaces/{}/join-requests"_s,
                  when(Need::space, bodyDevice, [this, &service](Caller c, const DevRequest &r) {
                      return requestToJoin(service, c, r);
                  }));
    service.route("GET", u"spaces/{}/join-requests"_s,
                  when(Need::member, device, [this](Caller c, const DevRequest &) { return joinRequests(c); }));
    service.route("DELETE", u"spaces/{}/join-requests"_s,
                  when(Need::admin, device, [this](Caller c, const DevRequest &) { return deleteJoinRequests(c); }));
    service.route("POST", u"spaces/{}/join-codes"_s,
                  when(Need::member, bodyDevice, [this](Caller c, const DevRequest &r) { return createJoinCode(c, r); }));
    service.route("DELETE", u"spaces/{}/join-codes/{}"_s, when(Need::member, device, [this](Caller c, const DevRequest &r) {
                      return deleteJoinCode(c, r.captures.value(1));
                  }));
    service.route("POST", u"spaces/{}/leave"_s,
                  when(Need::member, bodyDevice, [this](Caller c, const DevRequest &) { return leave(c); }));
    service.route("POST", u"space-join-codes/lookup"_s,
                  when(Need::session, bodyDevice, [this](Caller c, const DevRequest &r) { return lookUpJoinCode(c, r); }));
}

// The checks run in a fixed order: the session (401), the form of the ids (400), then the space
// and the membership (404 or 403). Without a session the answer is therefore 401 whether or not
// the space exists.
SpaceStoreArea::Checked SpaceStoreArea::check(TesselDevService &service, const DevRequest &request,
                                              const QString &deviceID, Need need)
{
    const std::optional<DevAccount> account = service.accounts().authenticate(request);
    if (!account)
        return spaceRefusal(401, u"SPACE_SESSION_REFUSED"_s);
    // The space is the route's first segment, where the route has one.
    const bool badSpace = !request.captures.isEmpty() && !isSpaceStoreId(request.captures.value(0));
    if (!isSpaceStoreId(deviceID) || badSpace)
        return spaceRefusal(400, u"SPACE_FORMAT"_s);
    Caller caller{account->accountID, deviceID};
    if (need != Need::session) {
        if (std::optional<DevResponse> refusal = admit(caller, request.captures.value(0), need))
            return *refusal;
    }
    return caller;
}

// Fills in the caller step by step and returns nothing when it is admitted. After Need::space only
// the space pointer is set; after Need::member or Need::admin the member pointer is set too.
// Handlers that use caller.member depend on this. The pointers lead into the store's maps and are
// meant for the current request only.
std::optional<DevResponse> SpaceStoreArea::admit(Caller &caller, const QString &spaceID, Need need)
{
    const auto space = m_spaces.find(spaceID);
    if (space == m_spaces.end())
        return spaceRefusal(404, u"SPACE_UNKNOWN"_s);
    caller.space = &space.value();
    // Runs before any handler sees the space, so that handlers work on what is left after it.
    dropExpired(*caller.space);
    if (need == Need::space)
        return std::nullopt;

    const auto member = space->members.find(caller.deviceID);
    // The account must match as well as the device: a listed device that calls with another
    // account's session is refused.
    if (member == space->members.end() || member->accountID != caller.accountID) {
        // This lets a device that was removed or has left tell that apart from never having
        // belonged.
        const bool gone = space->goneDevices.contains(caller.deviceID);
        return spaceRefusal(403, gone ? u"SPACE_DEVICE_GONE"_s : u"SPACE_FORBIDDEN"_s);
    }
    caller.member = &member.value();
    if (need == Need::admin && caller.member->role != u"admin"_s)
        return spaceRefusal(403, u"SPACE_NOT_ADMIN"_s);
    return std::nullopt;
}

DevResponse SpaceStoreArea::state(Caller caller) const
{
    const Space &space = *caller.space;
    // The blob limit is sent along, so a client can learn it before it uploads.
    return DevResponse::record(tessel::SpaceState{space.spaceID, space.deviceListVersion, space.keyGeneration,
                                                  space.blobRevision, caller.member->role, space.realmID,
                                                  qint64(space.joinRequests.size()), space.goneDevices, m_maxBlobBytes});
}

DevResponse SpaceStoreArea::deviceLists(Caller caller, const DevRequest &request) const
{
    const Space &space = *caller.space;
    const QString afterText = request.query.queryItemValue(u"after"_s);
    // Without "after" the lists start from the first one.
    const std::optional<std::uint64_t> after = afterText.isEmpty() ? 0 : unsignedNumber(afterText);
    if (!after)
        return spaceRefusal(400, u"SPACE_FORMAT"_s);
    // Clamping makes an "after" beyond the newest list give an empty page, and keeps the addition
    // below from overflowing. With 45 lists, after=0 gives 1 to 20 with more true, after=40 gives
    // 41 to 45 with more false, and after=99 gives none.
    const std::uint64_t first = std::min(*after, space.deviceListVersion);
    const std::uint64_t end = std::min(space.deviceListVersion, first + listsPerPage);
    QByteArray lists;
    for (std::uint64_t version = first + 1; version <= end; ++version) {
        if (!lists.isEmpty())
            lists.append(',');
        // Version 1 is at index 0. The stored bodies are JSON already and are spliced in
        // unchanged, so members get each list as it was put.
        lists.append(space.deviceLists.at(qsizetype(version - 1)));
    }
    const QByteArray more = end < space.deviceListVersion ? "true" : "false";
    return DevResponse::json("{\"deviceListVersion\":" + QByteArray::number(space.deviceListVersion)
                             + ",\"more\":" + more + ",\"lists\":[" + lists + "]}");
}

DevResponse SpaceStoreArea::putDeviceList(Caller caller, const DevRequest &request, const QString &spaceID)
{
    // Checked before parsing, so an oversized body is not decoded.
    if (request.body.size() > largestDeviceList)
        return spaceRefusal(413, u"SPACE_TOO_LARGE"_s);
    const std::optional<DeviceListDocument> document = request.bodyAs<DeviceListDocument>();
    if (!document)
        return spaceRefusal(400, u"SPACE_FORMAT"_s);

    // A first list opens the space. It must name the caller alone and have version 1; other
    // devices can only come in later through join requests.
    if (!m_spaces.contains(spaceID)) {
        if (document->devices != QList<QString>{caller.deviceID})
            return spaceRefusal(400, u"SPACE_FORMAT"_s);
        // A client that puts version 3 to an unknown space learns from the zeros that nothing is
        // there.
        if (document->version != 1)
            return DevResponse::record(StaleAnswer{u"SPACE_STALE"_s, 0, 0, 0}, 409);
        // The index operator creates the entry, so it comes after every check; a refusal leaves no
        // half-made space behind.
        Space &space = m_spaces[spaceID];
        space.spaceID = spaceID;
        space.realmID = u"realm-dev-"_s + QString::number(m_nextRealm++).rightJustified(4, u'0');
        space.accountID = caller.accountID;
        space.deviceListVersion = 1;
        space.keyGeneration = document->keyGeneration.value_or(1);
        space.members.insert(caller.deviceID, Member{caller.accountID, u"admin"_s});
        // Every accepted list is appended along with its version, so the number of lists equals
        // deviceListVersion. The paging in deviceLists() relies on that.
        space.deviceLists.append(request.body);
        return DevResponse::record(tessel::SpaceListAccepted{1, space.keyGeneration, space.realmID});
    }

    // The route asked only for a session, so the admin check for an existing space happens here,
    // which also sets caller.space.
    if (std::optional<DevResponse> refusal = admit(caller, spaceID, Need::admin))
        return *refusal;
    Space &space = *caller.space;
    const std::uint64_t keyGeneration = document->keyGeneration.value_or(space.keyGeneration);
    // Only the next version is accepted. If two puts of version 6 follow version 5, the first wins
    // and the second gets 409, because 7 is due by then. The key generation may stay or rise but
    // not fall.
    if (document->version != space.deviceListVersion + 1 || keyGeneration < space.keyGeneration)
        return DevResponse::record(
            StaleAnswer{u"SPACE_STALE"_s, space.deviceListVersion, space.blobRevision, space.keyGeneration}, 409);
    // The admin stays: it leaves instead of listing itself out.
    if (!document->devices.contains(caller.deviceID))
        return spaceRefusal(400, u"SPACE_FORMAT"_s);

    // The new membership is built on the side, so a refusal halfway through leaves the space as it
    // was.
    QMap<QString, Member> members;
    for (const QString &deviceID : document->devices) {
        if (const auto member = space.members.constFind(deviceID); member != space.members.cend()) {
            // A device that stays keeps its account and role, so putting a list does not change
            // who is an admin.
            members.insert(deviceID, *member);
            continue;
        }
        // A new device must have a join request in the space. The request supplies the account
        // that admit() later compares with the session.
        const auto request = std::find_if(space.joinRequests.cbegin(), space.joinRequests.cend(),
                                          [&](const tessel::SpaceJoinRequest &each) { return each.deviceID == deviceID; });
        if (request == space.joinRequests.cend())
            return spaceRefusal(400, u"SPACE_DEVICE_UNKNOWN"_s);
        members.insert(deviceID, Member{request->accountID, u"member"_s});
    }
    // Compares the old members with the new ones, so it must run before space.members is replaced
    // below.
    for (auto member = space.members.cbegin(); member != space.members.cend(); ++member) {
        if (!members.contains(member.key()))
            space.goneDevices.append(member.key());
    }
    // Requests of devices that are now members are settled; the others stay open.
    space.joinRequests.removeIf([&](const tessel::SpaceJoinRequest &each) { return members.contains(each.deviceID); });
    // A device that was gone and is listed again must not be counted as gone any more.
    space.goneDevices.removeIf([&](const QString &deviceID) { return members.contains(deviceID); });
    space.members = std::move(members);
    space.deviceListVersion = document->version;
    space.keyGeneration = keyGeneration;
    space.deviceLists.append(request.body);
    return DevResponse::record(tessel::SpaceListAccepted{space.deviceListVersion, space.keyGeneration, space.realmID});
}

DevResponse SpaceStoreArea::blob(Caller caller) const
{
    const Space &space = *caller.space;
    if (!space.blob)
        return spaceRefusal(404, u"SPACE_NO_BLOB"_s);
    // The generation sent is the one the blob was written under. It can be lower than the space's
    // own after a newer device list has raised that.
    return {200,
            *space.blob,
            {{"Content-Type", "application/octet-stream"},
             {"X-Space-Blob-Revision", QByteArray::number(space.blobRevision)},
             {"X-Space-Key-Generation", QByteArray::number(space.blobKeyGeneration)}}};
}

DevResponse SpaceStoreArea::putBlob(Caller caller, const DevRequest &request)
{
    Space &space = *caller.space;
    if (request.body.size() > m_maxBlobBytes)
        return spaceRefusal(413, u"SPACE_TOO_LARGE"_s);
    const std::optional<tessel::SpaceBlobEnvelope> envelope = tessel::SpaceBlobEnvelope::fromEncoded(request.body);
    // The envelope names its space, so a blob made for another space is refused even when the
    // caller belongs to both.
    if (!envelope || envelope->spaceID != space.spaceID)
        return spaceRefusal(400, u"SPACE_FORMAT"_s);
    // A write must build on the current blob. At revision 4, two writers both name base 4: the
    // first makes revision 5 and the second gets 409. An envelope under any key generation but the
    // current one is refused the same way.
    if (envelope->baseRevision != space.blobRevision || envelope->keyGeneration != space.keyGeneration)
        return DevResponse::record(
            StaleAnswer{u"SPACE_STALE"_s, space.deviceListVersion, space.blobRevision, space.keyGeneration}, 409);
    space.blob = request.body;
    space.blobKeyGeneration = envelope->keyGeneration;
    // Incremented before it is read, so the answer carries the new revision, which is the base for
    // the next write.
    return DevResponse::record(Store::Accepted{++space.blobRevision});
}

DevResponse SpaceStoreArea::leave(Caller caller)
{
    Space &space = *caller.space;
    // From here on caller.member points at a removed entry and must not be used.
    space.members.remove(caller.deviceID);
    space.goneDevices.append(caller.deviceID);
    // The last device to leave takes the space with it, lists and blob included. The id can then
    // be opened afresh by a first device list.
    if (space.members.isEmpty())
        m_spaces.remove(space.spaceID);
    return DevResponse::emptyObject();
}

DevResponse SpaceStoreArea::deleteSpace(Caller caller)
{
    // The route asks for a member, not an admin, so whichever device is left alone can delete the
    // space. While others remain, the answer is 409.
    if (caller.space->members.size() > 1)
        return spaceRefusal(409, u"SPACE_NOT_LAST_DEVICE"_s);
    m_spaces.remove(caller.space->spaceID);
    return DevResponse::emptyObject();
}

} // namespace devservices
