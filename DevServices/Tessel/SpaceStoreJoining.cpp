// Joining a space of the development service: join requests with the service's statements, and
// join codes with their lookup.

#include "DevServices/Tessel/DeviceAccountArea.h"
#include "DevServices/Tessel/SigningKeysArea.h"
#include "DevServices/Tessel/SpaceStoreArea.h"

#include "TesselTransport/SpaceStoreBodies.h"

#include "TesselCore/TesselToken.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace devservices {

namespace {

constexpr std::chrono::milliseconds requestLifetime = 10min;
constexpr std::chrono::seconds defaultCodeLifetime = 10min;
constexpr std::chrono::seconds longestCodeLifetime = 24h;
constexpr qsizetype requestsPerSpace = 32;
constexpr qsizetype codesPerSpace = 8;

using Store = tessel::SpaceStoreClient;

bool isCodeHash(const QString &text)
{
    return text.size() == 64
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); });
}

qint64 milliseconds(std::chrono::system_clock::time_point time)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

} // namespace

void SpaceStoreArea::dropExpired(Space &space)
{
    const qint64 now = milliseconds(std::chrono::system_clock::now());
    space.joinRequests.removeIf([&](const tessel::SpaceJoinRequest &request) { return request.expiresAt <= now; });
    space.codes.removeIf([&](const auto &code) { return code.value().expiresAt <= now; });
}

DevResponse SpaceStoreArea::requestToJoin(TesselDevService &service, Caller caller, const DevRequest &request)
{
    Space &space = *caller.space;
    const std::optional<Store::JoinRequestBody> body = request.bodyAs<Store::JoinRequestBody>();
    if (!body)
        return spaceRefusal(400, u"SPACE_FORMAT"_s);
    if (space.members.contains(caller.deviceID))
        return spaceRefusal(409, u"SPACE_ALREADY_LISTED"_s);

    tessel::SpaceJoinRequest::Proof proof{body->proof.kind, std::nullopt, std::nullopt};
    if (body->proof.kind == u"account"_s) {
        if (caller.accountID != space.accountID)
            return spaceRefusal(403, u"SPACE_ACCOUNT_MISMATCH"_s);
    } else if (body->proof.kind == u"code"_s && body->proof.token) {
        proof.codeHash = tessel::TesselToken::sha256Hex(*body->proof.token);
        proof.value = body->proof.value;
        if (!space.codes.contains(*proof.codeHash))
            return spaceRefusal(403, u"SPACE_CODE_INVALID"_s);
    } else {
        return spaceRefusal(400, u"SPACE_FORMAT"_s);
    }

    space.joinRequests.removeIf([&](const tessel::SpaceJoinRequest &each) { return each.deviceID == caller.deviceID; });
    if (space.joinRequests.size() >= requestsPerSpace)
        return spaceRefusal(429, u"SPACE_REQUEST_LIMIT"_s);

    const auto now = std::chrono::system_clock::now();
    const QString model = service.area<DeviceAccountArea>().devices().value(caller.deviceID).model;
    tessel::SpaceJoinRequest joinRequest;
    joinRequest.deviceID = caller.deviceID;
    joinRequest.accountID = caller.accountID;
    joinRequest.sameAccount = caller.accountID == space.accountID;
    joinRequest.publicKeys = body->publicKeys;
    joinRequest.name = u"Mac"_s;
    joinRequest.model = model.isEmpty() ? u"Mac"_s : model;
    joinRequest.proof = std::move(proof);
    joinRequest.createdAt = milliseconds(now);
    joinRequest.expiresAt = milliseconds(now + requestLifetime);
    // The service vouches only for devices of the space's own account.
    if (joinRequest.sameAccount)
        joinRequest.statement = m_signingKeys.statement(service.options().projectID, space.spaceID, joinRequest, now);
    space.joinRequests.append(joinRequest);
    return DevResponse::record(Store::Answer{joinRequest.expiresAt});
}

DevResponse SpaceStoreArea::joinRequests(Caller caller)
{
    return DevResponse::record(Store::Page{caller.space->joinRequests});
}

DevResponse SpaceStoreArea::deleteJoinRequests(Caller caller)
{
    caller.space->joinRequests.clear();
    return DevResponse::emptyObject();
}

DevResponse SpaceStoreArea::createJoinCode(Caller caller, const DevRequest &request)
{
    Space &space = *caller.space;
    const std::optional<Store::JoinCodeBody> body = request.bodyAs<Store::JoinCodeBody>();
    if (!body || !isCodeHash(body->codeHash) || (body->expiresInSeconds && *body->expiresInSeconds <= 0))
        return spaceRefusal(400, u"SPACE_FORMAT"_s);
    const bool taken = std::any_of(m_spaces.cbegin(), m_spaces.cend(),
                                   [&](const Space &each) { return each.codes.contains(body->codeHash); });
    if (taken)
        return spaceRefusal(409, u"SPACE_CODE_TAKEN"_s);
    if (space.codes.size() >= codesPerSpace)
        return spaceRefusal(429, u"SPACE_CODE_LIMIT"_s);

    const std::chrono::seconds lifetime
        = std::min(body->expiresInSeconds ? std::chrono::seconds(*body->expiresInSeconds) : defaultCodeLifetime,
                   longestCodeLifetime);
    const qint64 expiresAt = milliseconds(std::chrono::system_clock::now() + lifetime);
    space.codes.insert(body->codeHash, JoinCode{caller.deviceID, body->sealed, expiresAt});
    return DevResponse::record(Store::Answer{expiresAt});
}

DevResponse SpaceStoreArea::deleteJoinCode(Caller caller, const QString &codeHash)
{
    if (!isCodeHash(codeHash))
        return spaceRefusal(400, u"SPACE_FORMAT"_s);
    if (!caller.space->codes.remove(codeHash))
        return spaceRefusal(404, u"SPACE_CODE_INVALID"_s);
    return DevResponse::emptyObject();
}

DevResponse SpaceStoreArea::lookUpJoinCode(Caller, const DevRequest &request)
{
    const std::optional<Store::LookupBody> body = request.bodyAs<Store::LookupBody>();
    if (!body || body->token.isEmpty())
        return spaceRefusal(400, u"SPACE_FORMAT"_s);
    const QString codeHash = tessel::TesselToken::sha256Hex(body->token);
    for (Space &space : m_spaces) {
        dropExpired(space);
        const auto code = space.codes.constFind(codeHash);
        if (code == space.codes.cend())
            continue;
        // A code whose sealed part is not there yet has no result to give.
        if (!code->sealed)
            return spaceRefusal(404, u"SPACE_CODE_PENDING"_s);
        return DevResponse::record(tessel::SpaceJoinCodeLookup{space.spaceID, code->sealed, code->expiresAt});
    }
    return spaceRefusal(404, u"SPACE_CODE_INVALID"_s);
}

} // namespace devservices
