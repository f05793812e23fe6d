#pragma once

#include "TesselTransport/SpaceJoinRequest.h"
#include "TesselTransport/SpacePut.h"
#include "TesselTransport/SpaceState.h"
#include "TesselTransport/SpaceStoredBlob.h"
#include "TesselTransport/TesselClient.h"

#include "Platform/Json/Json.h"
#include "Platform/Tasks/Task.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

#include <chrono>
#include <cstdint>
#include <optional>

namespace tessel {

// The client of the Tessel service's shared-space store: each operation is one exchange, whose
// status it checks and whose answer it decodes. It keeps nothing, retries nothing and carries what
// the caller gives (device lists, blobs, code hashes, sealed bytes, proofs) verbatim.
//
// Failures: a refusal that names its reason is a SpaceStoreError; one without a readable reason is
// TesselError::status; an answer that passed but does not read is TesselError::invalidResponse; no
// answer at all fails as TesselClient::answer() does. A space id or code hash that cannot stand as
// one path segment (empty, ".", "..", not valid UTF-16) throws PathSegmentError before sending.
//
// The versions are unsigned 64-bit numbers: read over their whole range, negative values refused.
class SpaceStoreClient
{
public:
    // One page of a space's device lists, with the device-list version and whether more follow.
    template<class T>
    struct ListPage
    {
        std::uint64_t deviceListVersion = 0;
        bool more = false;
        QList<T> lists;

        bool operator==(const ListPage &) const = default;
        BOOST_DESCRIBE_CLASS(ListPage, (), (deviceListVersion, more, lists), (), ())
    };

    // The store's other answers and its request bodies, as they travel; defined in
    // SpaceStoreBodies.h, which the development service reads too.
    struct Refused;
    struct Accepted;
    struct Page;
    struct Answer;
    struct Proof;
    struct JoinRequestBody;
    struct JoinCodeBody;
    struct LookupBody;
    struct LeaveBody;

    using TimePoint = std::chrono::system_clock::time_point;

    explicit SpaceStoreClient(TesselClient client) : m_client(std::move(client)) {}

    const TesselClient &client() const { return m_client; }

    // A "SPACE_STALE" refusal (409) on the reads is tolerated: its body must then read as the answer.
    platform::Task<SpaceState> state(QString spaceID, QString deviceID, QString bearerToken) const;
    template<class T>
    platform::Task<ListPage<T>> deviceLists(QString spaceID, std::uint64_t after, QString deviceID,
                                            QString bearerToken) const;
    // The list is sent as given, as JSON.
    platform::Task<SpacePut<SpaceListAccepted>> putDeviceList(QByteArray list, QString spaceID, QString deviceID,
                                                              QString bearerToken) const;

    // None when the space holds no blob. maxBlobBytes is the space's own, as its state gave it: a
    // larger answer fails as no answer (see blobAnswerLimit()).
    platform::Task<std::optional<SpaceStoredBlob>> blob(QString spaceID, QString deviceID, QString bearerToken,
                                                        std::optional<qint64> maxBlobBytes) const;
    // Accepted with the new revision, or stale; whether a write is stale is the service's decision.
    platform::Task<SpacePut<std::uint64_t>> putBlob(QByteArray blob, QString spaceID, QString deviceID,
                                                    QString bearerToken) const;

    // The request's expiry.
    platform::Task<TimePoint> requestToJoin(QString spaceID, QString deviceID, SpaceJoinRequest::PublicKeys publicKeys,
                                            SpaceJoinProof proof, QString bearerToken) const;
    platform::Task<QList<SpaceJoinRequest>> joinRequests(QString spaceID, QString deviceID, QString bearerToken) const;
    platform::Task<void> deleteJoinRequests(QString spaceID, QString deviceID, QString bearerToken) const;

    // The code's expiry. The lifetime is sent in whole seconds.
    platform::Task<TimePoint> createJoinCode(QString spaceID, QString deviceID, QString codeHash,
                                             std::optional<std::chrono::milliseconds> expiresIn,
                                             std::optional<QByteArray> sealed, QString bearerToken) const;
    platform::Task<void> deleteJoinCode(QString codeHash, QString spaceID, QString deviceID, QString bearerToken) const;
    // None while the service has no result for the code yet.
    platform::Task<std::optional<SpaceJoinCodeLookup>> lookUpJoinCode(QString codeToken, QString deviceID,
                                                                      QString bearerToken) const;

    platform::Task<void> leave(QString spaceID, QString deviceID, QString bearerToken) const;
    platform::Task<void> deleteSpace(QString spaceID, QString deviceID, QString bearerToken) const;

    // The SHA-256 of the text's UTF-8 bytes as 64 lower-case hexadecimal characters.
    static QString sha256Hex(const QString &text);

    // The byte limit of a blob answer: the space's maximum, never above maximumBlobAnswerBytes
    // (the service states it, so it is held too); without one, unstatedBlobAnswerBytes.
    static qint64 blobAnswerLimit(std::optional<qint64> maxBlobBytes);
    static constexpr qint64 maximumBlobAnswerBytes = 64 * 1024 * 1024;
    static constexpr qint64 unstatedBlobAnswerBytes = 16 * 1024 * 1024;
    // A page of device lists holds up to a few dozen lists of a space's devices and their keys.
    static constexpr qint64 deviceListPageBytes = 4 * 1024 * 1024;

private:
    // The device-list answer once its status passed; the element type is decoded by the caller.
    static platform::Task<TransportResponse> fetchDeviceLists(TesselClient client, QString spaceID, std::uint64_t after,
                                                              QString deviceID, QString bearerToken);
    template<class T>
    static platform::Task<ListPage<T>> runDeviceLists(TesselClient client, QString spaceID, std::uint64_t after,
                                                      QString deviceID, QString bearerToken);

    TesselClient m_client;
};

template<class T>
platform::Task<SpaceStoreClient::ListPage<T>> SpaceStoreClient::deviceLists(QString spaceID, std::uint64_t after,
                                                                           QString deviceID, QString bearerToken) const
{
    return runDeviceLists<T>(m_client, std::move(spaceID), after, std::move(deviceID), std::move(bearerToken));
}

template<class T>
platform::Task<SpaceStoreClient::ListPage<T>> SpaceStoreClient::runDeviceLists(TesselClient client, QString spaceID,
                                                                              std::uint64_t after, QString deviceID,
                                                                              QString bearerToken)
{
    const TransportResponse response = co_await fetchDeviceLists(std::move(client), std::move(spaceID), after,
                                                                 std::move(deviceID), std::move(bearerToken));
    try {
        co_return platform::json::decode<ListPage<T>>(response.body);
    } catch (const platform::json::DecodeError &) {
        throw TesselError::invalidResponse();
    }
}

} // namespace tessel
