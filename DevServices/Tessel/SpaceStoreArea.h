#pragma once

#include "DevServices/Tessel/TesselDevService.h"

#include "TesselTransport/SpaceJoinRequest.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qmap.h>
#include <QtCore/qstring.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <variant>

namespace devservices {

class SigningKeysArea;

// The shared-space store. This double's own rules, where the service leaves them open:
// - A space comes into being with its first device list. A device list is a JSON object
//   {"version": n, "devices": [device ids], "keyGeneration": k (optional)}; it is taken when its
//   version is the space's next one (else the write is stale) and its key generation is not older.
//   The first list names only the writer, who becomes the space's admin; later lists are written
//   by the admin and may add devices that asked to join.
// - A blob is a blob envelope of the space; it is taken when it is based on the current revision
//   and key generation (else the write is stale).
// - Joining by account needs a session of the space's own account; joining by code, the token of a
//   code of the space (the store keeps only its SHA-256). Requests of the space's own account carry
//   the service's signed statement.
// - Only the last device deletes a space; a space whose last device leaves is gone.
// - Space and device ids are 1 to 128 ASCII letters, digits, "-" and "_", as the service hands
//   them out (so never "", "." or ".."); a code hash is 64 lower-case hexadecimal digits. Anything
//   else is refused as a format error before it is looked up or stored.
// - A device list is at most 64 KiB; every version is kept for the list's history.
class SpaceStoreArea final : public DevArea
{
public:
    explicit SpaceStoreArea(const SigningKeysArea &signingKeys) : m_signingKeys(signingKeys) {}

    void registerRoutes(TesselDevService &service) override;
    std::optional<devhttp::StatePart> statePart() override;

    static constexpr qsizetype longestId = 128;
    static constexpr qsizetype largestDeviceList = 64 * 1024;

    // For tests: the largest blob a space takes.
    void setMaxBlobBytes(qint64 bytes) { m_maxBlobBytes = bytes; }

private:
    using TimePoint = std::chrono::system_clock::time_point;

    struct Member
    {
        QString accountID;
        QString role; // "admin" or "member"
    };
    struct JoinCode
    {
        QString deviceID;
        std::optional<QByteArray> sealed;
        qint64 expiresAt = 0;
    };
    struct Space
    {
        QString spaceID;
        QString realmID;
        QString accountID; // the account of the device that opened it
        std::uint64_t deviceListVersion = 0;
        std::uint64_t keyGeneration = 0;
        std::uint64_t blobRevision = 0;
        QMap<QString, Member> members;
        QList<QString> goneDevices;
        QList<QByteArray> deviceLists; // the list of version n at n - 1
        std::optional<QByteArray> blob;
        std::uint64_t blobKeyGeneration = 0;
        QList<tessel::SpaceJoinRequest> joinRequests;
        QHash<QString, JoinCode> codes; // by code hash
    };
    // Who asks: the session's account, and the space and membership where the call needs them.
    struct Caller
    {
        QString accountID;
        QString deviceID;
        Space *space = nullptr;
        Member *member = nullptr;
    };
    enum class Need { session, space, member, admin };
    using Checked = std::variant<Caller, DevResponse>;

    Checked check(TesselDevService &service, const DevRequest &request, const QString &deviceID, Need need);
    // Finds the space and the caller's place in it; the refusal when the caller has none.
    std::optional<DevResponse> admit(Caller &caller, const QString &spaceID, Need need);
    void dropExpired(Space &space);

    DevResponse state(Caller caller) const;
    DevResponse deviceLists(Caller caller, const DevRequest &request) const;
    DevResponse putDeviceList(Caller caller, const DevRequest &request, const QString &spaceID);
    DevResponse blob(Caller caller) const;
    DevResponse putBlob(Caller caller, const DevRequest &request);
    DevResponse requestToJoin(TesselDevService &service, Caller caller, const DevRequest &request);
    DevResponse joinRequests(Caller caller);
    DevResponse deleteJoinRequests(Caller caller);
    DevResponse createJoinCode(Caller caller, const DevRequest &request);
    DevResponse deleteJoinCode(Caller caller, const QString &codeHash);
    DevResponse lookUpJoinCode(Caller caller, const DevRequest &request);
    DevResponse leave(Caller caller);
    DevResponse deleteSpace(Caller caller);

    const SigningKeysArea &m_signingKeys;
    QHash<QString, Space> m_spaces;
    qint64 m_maxBlobBytes = 1024 * 1024;
    int m_nextRealm = 1;
};

// {"reason": code}, the store's refusal.
DevResponse spaceRefusal(int status, const QString &reason);

} // namespace devservices
