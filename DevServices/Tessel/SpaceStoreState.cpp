// The shared spaces as a file of the kept state.

#include "DevServices/Http/KeptState.h"
#include "DevServices/Tessel/SpaceStoreArea.h"

#include <boost/describe/class.hpp>

#include <map>

using namespace Qt::StringLiterals;

namespace devservices {

namespace {

struct KeptMember
{
    QString accountID;
    QString role;
};
BOOST_DESCRIBE_STRUCT(KeptMember, (), (accountID, role))

struct KeptJoinCode
{
    QString deviceID;
    std::optional<QByteArray> sealed;
    qint64 expiresAt = 0;
};
BOOST_DESCRIBE_STRUCT(KeptJoinCode, (), (deviceID, sealed, expiresAt))

struct KeptSpace
{
    QString spaceID;
    QString realmID;
    QString accountID;
    std::uint64_t deviceListVersion = 0;
    std::uint64_t keyGeneration = 0;
    std::uint64_t blobRevision = 0;
    std::map<QString, KeptMember> members;
    std::vector<QString> goneDevices;
    std::vector<QByteArray> deviceLists;
    std::optional<QByteArray> blob;
    std::uint64_t blobKeyGeneration = 0;
    std::vector<tessel::SpaceJoinRequest> joinRequests;
    std::map<QString, KeptJoinCode> codes;
};
BOOST_DESCRIBE_STRUCT(KeptSpace, (),
                      (spaceID, realmID, accountID, deviceListVersion, keyGeneration, blobRevision, members, goneDevices,
                       deviceLists, blob, blobKeyGeneration, joinRequests, codes))

struct KeptSpaces
{
    static constexpr int currentVersion = 1;
    int version = currentVersion;
    std::vector<KeptSpace> spaces;
    int nextRealm = 1;
};
BOOST_DESCRIBE_STRUCT(KeptSpaces, (), (version, spaces, nextRealm))

} // namespace

std::optional<devhttp::StatePart> SpaceStoreArea::statePart()
{
    return devhttp::keptState<KeptSpaces>(
        u"tessel-spaces.json"_s, platform::json::Form::Tessel,
        [this] {
            KeptSpaces kept;
            kept.nextRealm = m_nextRealm;
            for (const Space &space : std::as_const(m_spaces)) {
                KeptSpace each{space.spaceID, space.realmID, space.accountID, space.deviceListVersion, space.keyGeneration,
                               space.blobRevision, {}, {space.goneDevices.cbegin(), space.goneDevices.cend()},
                               {space.deviceLists.cbegin(), space.deviceLists.cend()}, space.blob, space.blobKeyGeneration,
                               {space.joinRequests.cbegin(), space.joinRequests.cend()}, {}};
                for (auto member = space.members.cbegin(); member != space.members.cend(); ++member)
                    each.members.emplace(member.key(), KeptMember{member->accountID, member->role});
                for (auto code = space.codes.cbegin(); code != space.codes.cend(); ++code)
                    each.codes.emplace(code.key(), KeptJoinCode{code->deviceID, code->sealed, code->expiresAt});
                kept.spaces.push_back(std::move(each));
            }
            return kept;
        },
        [this](KeptSpaces kept) {
            m_spaces.clear();
            m_nextRealm = kept.nextRealm;
            for (KeptSpace &each : kept.spaces) {
                Space space;
                space.spaceID = each.spaceID;
                space.realmID = each.realmID;
                space.accountID = each.accountID;
                space.deviceListVersion = each.deviceListVersion;
                space.keyGeneration = each.keyGeneration;
                space.blobRevision = each.blobRevision;
                for (const auto &[deviceID, member] : each.members)
                    space.members.insert(deviceID, Member{member.accountID, member.role});
                space.goneDevices = QList<QString>(each.goneDevices.cbegin(), each.goneDevices.cend());
                space.deviceLists = QList<QByteArray>(each.deviceLists.cbegin(), each.deviceLists.cend());
                space.blob = each.blob;
                space.blobKeyGeneration = each.blobKeyGeneration;
                space.joinRequests = QList<tessel::SpaceJoinRequest>(each.joinRequests.cbegin(), each.joinRequests.cend());
                for (const auto &[hash, code] : each.codes)
                    space.codes.insert(hash, JoinCode{code.deviceID, code.sealed, code.expiresAt});
                m_spaces.insert(space.spaceID, std::move(space));
            }
        });
}

} // namespace devservices
