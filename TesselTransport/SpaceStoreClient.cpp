/*
 * Turns each operation on a shared space into one HTTP exchange and its answer into a typed
 * result. The public methods hand a copy of the client and their arguments to a coroutine, which
 * builds the path and the query or body, awaits the answer and gives it to passes before reading
 * anything from it. That check decides whether the answer is a result, an expected "nothing" or an
 * exception. What passes is then decoded from JSON or, for blobs, read from headers and raw bytes;
 * content that can't be read is thrown as an invalid response.
 */
#include "TesselTransport/SpaceStoreClient.h"

#include "TesselCore/PathSegment.h"
#include "TesselTransport/SpaceStoreBodies.h"
#include "TesselTransport/SpaceRefusal.h"
#include "TesselTransport/SpaceStoreError.h"

#include "TesselCore/SystemTime.h"
#include "TesselCore/TesselToken.h"

#include <QtCore/qchar.h>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace tessel {

namespace json = platform::json;

namespace {

// Path segments. Letters, marks and numbers of any script stay as they are, as does "-"; every
// other character is written as its percent-encoded UTF-8 bytes, "/" included.

bool keptUnencoded(char32_t codePoint)
{
    // By category "-" is punctuation, so without this test the switch would have it encoded.
    if (codePoint == U'-')
        return true;
    switch (QChar::category(codePoint)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

// Throws PathSegmentError for an id that no encoding makes one safe segment.
QString segment(const QString &text)
{
    // The check runs on the raw text, before encoding could hide what makes it unfit as a segment.
    // For text that passes, "a b" becomes "a%20b" and "x/y" becomes "x%2Fy", so a slash in an id
    // can't start a new segment.
    checkPathSegment(text);
    QString encoded;
    encoded.reserve(text.size());
    // Walking code points rather than UTF-16 units keeps a surrogate pair together, so a character
    // outside the basic plane is classified as a whole and encoded from its real UTF-8 bytes.
    for (const char32_t codePoint : text.toUcs4()) {
        const QString character = QString::fromUcs4(&codePoint, 1);
        if (keptUnencoded(codePoint)) {
            encoded += character;
            continue;
        }
        // Each byte gives two hex digits, so "€" (E2 82 AC) becomes "%E2%82%AC". The cast to
        // quint8 matters where char is signed: without it a byte from 0x80 up would be a negative
        // number and give a negative index.
        for (const char byte : character.toUtf8()) {
            encoded += u'%';
            encoded += QLatin1Char("0123456789ABCDEF"[quint8(byte) >> 4]);
            encoded += QLatin1Char("0123456789ABCDEF"[quint8(byte) & 0xf]);
        }
    }
    return encoded;
}

// Only the id is encoded here. The suffix is appended as it stands, slashes included, so any part
// of it that comes from a caller has to go through segment first, as runDeleteJoinCode does.
QString spacePath(const QString &spaceID, const QString &suffix = {})
{
    return u"spaces/"_s + segment(spaceID) + suffix;
}

QueryItems deviceQuery(const QString &deviceID)
{
    return {{u"device"_s, deviceID}};
}

// Answer checks.

enum class Check {
    plain,          // only a 2xx passes
    staleTolerant,  // a 409 "SPACE_STALE" passes as well
    blobRead,       // a 404 "SPACE_NO_BLOB" means no blob
    codeLookup,     // a 404 "SPACE_CODE_PENDING" means no result yet
};

// A body that isn't a readable refusal gives no reason rather than an error, so the HTTP status
// still reaches the caller through reject.
std::optional<QString> refusalReason(const TransportResponse &response)
{
    if (response.isSuccess())
        return std::nullopt;
    try {
        return json::decode<SpaceStoreClient::Refused>(response.body).reason;
    } catch (const json::DecodeError &) {
        return std::nullopt;
    }
}

// Keeps the two kinds of failure apart: a stated reason travels with its status, even one that has
// no constant in SpaceRefusal, while an answer without a reason becomes a plain status error.
[[noreturn]] void reject(const TransportResponse &response, const std::optional<QString> &reason)
{
    if (reason)
        throw SpaceStoreError::refused(SpaceRefusal{*reason}, int(response.status));
    throw TesselError::status(int(response.status));
}

// True when the answer passed; false when the check turns it into "nothing"; throws the refusal.
bool passes(const TransportResponse &response, Check check)
{
    if (response.isSuccess())
        return true;
    // An absent reason is never equal to a text, so a 409 or 404 with an unreadable body is not
    // taken for one of the tolerated cases. Status and reason must both match; every other
    // combination breaks out of the switch and is rejected below.
    const std::optional<QString> reason = refusalReason(response);
    switch (check) {
    case Check::plain:
        break;
    case Check::staleTolerant:
        if (response.status == 409 && reason == SpaceRefusal::stale.rawValue)
            return true;
        break;
    case Check::blobRead:
        if (response.status == 404 && reason == SpaceRefusal::noBlob.rawValue)
            return false;
        break;
    case Check::codeLookup:
        if (response.status == 404 && reason == SpaceRefusal::codePending.rawValue)
            return false;
        break;
    }
    reject(response, reason);
}

// Replaces the codec's own exception, so that callers meet a malformed answer as the same error
// that timePoint and versionHeader throw.
template<class T>
T decoded(const TransportResponse &response)
{
    try {
        return json::decode<T>(response.body);
    } catch (const json::DecodeError &) {
        throw TesselError::invalidResponse();
    }
}

SpaceStoreClient::TimePoint timePoint(qint64 milliseconds)
{
    // The number comes from the server and may have no matching time point; such an expiry is
    // treated as a malformed answer.
    const auto time = systemTime(std::chrono::milliseconds(milliseconds));
    if (!time)
        throw TesselError::invalidResponse();
    return *time;
}

// A decimal unsigned 64-bit header value; a leading "+" is allowed, nothing else.
std::uint64_t versionHeader(const TransportResponse &response, const QString &name)
{
    const std::optional<QString> value = response.header(name);
    // A missing header becomes an empty view and fails the same test as an empty value or a lone
    // "+". The view points into value, which therefore has to live as long as digits is used.
    QStringView digits = value ? QStringView(*value) : QStringView();
    if (digits.startsWith(u'+'))
        digits = digits.sliced(1);
    if (digits.isEmpty())
        throw TesselError::invalidResponse();
    std::uint64_t number = 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            throw TesselError::invalidResponse();
        const std::uint64_t digit = c.unicode() - u'0';
        // Tests for overflow before multiplying, since unsigned arithmetic would wrap silently.
        // The largest value is 18446744073709551615: with 1844674407370955161 read so far, a last
        // digit of 5 gives a limit of 1844674407370955161 and passes, while a 6 lowers the limit
        // to 1844674407370955160 and throws.
        if (number > (std::numeric_limits<std::uint64_t>::max() - digit) / 10)
            throw TesselError::invalidResponse();
        number = number * 10 + digit;
    }
    return number;
}

// The operations, each on its own copy of the client.

platform::Task<TransportResponse> exchangeWithoutBody(const TesselClient &client, const QString &path,
                                                     const QueryItems &query, const QByteArray &method,
                                                     const QString &token)
{
    return client.exchange(path, query, method, token, {}, std::nullopt);
}

// A read whose answer may be larger than the client's default allows.
platform::Task<TransportResponse> largeRead(const TesselClient &client, const QString &path, const QueryItems &query,
                                            const QString &token, qint64 maxAnswerBytes)
{
    // The request is built and sent in two steps so that its size limit can be changed in between;
    // it must be set before the request is moved into answer.
    TesselRequest request = client.makeRequest(path, query, "GET", token);
    request.maxAnswerBytes = maxAnswerBytes;
    return client.answer(std::move(request));
}

// The arguments of this and the other run coroutines are taken by value because they then live in
// the coroutine's frame. References could dangle once the caller that started the task has
// returned.
platform::Task<SpaceState> runState(TesselClient client, QString spaceID, QString deviceID, QString token)
{
    // The temporary path and query live until the whole awaiting expression ends, so the
    // references handed to exchangeWithoutBody stay valid while the coroutine is suspended.
    const TransportResponse response
        = co_await exchangeWithoutBody(client, spacePath(spaceID), deviceQuery(deviceID), "GET", token);
    // The result can be ignored: for staleTolerant and plain, passes either returns true or
    // throws. False comes only from blobRead and codeLookup.
    passes(response, Check::staleTolerant);
    co_return decoded<SpaceState>(response);
}

// Shared by the two conditional writes, which differ in suffix and content type. It returns the
// answer unchecked, so the caller must run passes on it.
platform::Task<TransportResponse> sendData(TesselClient client, QString spaceID, QString suffix, QString deviceID,
                                           QString token, QByteArray data, QString contentType)
{
    const QString path = spacePath(spaceID, suffix);
    co_return co_await client.exchange(path, deviceQuery(deviceID), "PUT", token, {}, std::nullopt, std::move(data),
                                       std::move(contentType));
}

platform::Task<SpacePut<SpaceListAccepted>> runPutDeviceList(TesselClient client, QByteArray list, QString spaceID,
                                                             QString deviceID, QString token)
{
    const TransportResponse response = co_await sendData(std::move(client), std::move(spaceID), u"/device-list"_s,
                                                         std::move(deviceID), std::move(token), std::move(list),
                                                         u"application/json"_s);
    passes(response, Check::staleTolerant);
    // Status alone is enough here, because passes has already thrown for a 409 whose reason isn't
    // SPACE_STALE. The same body that carried the reason is decoded again, this time for the
    // store's current versions.
    if (response.status == 409)
        co_return SpacePut<SpaceListAccepted>::stale(decoded<SpaceStale>(response));
    co_return SpacePut<SpaceListAccepted>::accepted(decoded<SpaceListAccepted>(response));
}

// An empty result means the store says there is no blob, not that the read failed; failures are
// thrown. The size limit for the answer is worked out from maxBlobBytes before the request goes
// out.
platform::Task<std::optional<SpaceStoredBlob>> runBlob(TesselClient client, QString spaceID, QString deviceID,
                                                       QString token, std::optional<qint64> maxBlobBytes)
{
    const TransportResponse response = co_await largeRead(client, spacePath(spaceID, u"/blob"_s), deviceQuery(deviceID),
                                                          token, SpaceStoreClient::blobAnswerLimit(maxBlobBytes));
    if (!passes(response, Check::blobRead))
        co_return std::nullopt;
    // The body is the blob itself, so its versions travel in headers. Both headers are required:
    // if either is missing or malformed, the whole read fails, and no blob is returned without its
    // versions.
    co_return SpaceStoredBlob{versionHeader(response, u"X-Space-Blob-Revision"_s),
                              versionHeader(response, u"X-Space-Key-Generation"_s), response.body};
}

platform::Task<SpacePut<std::uint64_t>> runPutBlob(TesselClient client, QByteArray blob, QString spaceID,
                                                   QString deviceID, QString token)
{
    const TransportResponse response
        = co_await sendData(std::move(client), std::move(spaceID), u"/blob"_s, std::move(deviceID), std::move(token),
                            std::move(blob), u"application/octet-stream"_s);
    passes(response, Check::staleTolerant);
    // As in runPutDeviceList, a 409 that got past the check is a stale write. It is returned as a
    // value, so the caller can compare versions and decide whether to try again.
    if (response.status == 409)
        co_return SpacePut<std::uint64_t>::stale(decoded<SpaceStale>(response));
    co_return SpacePut<std::uint64_t>::accepted(decoded<SpaceStoreClient::Accepted>(response).blobRevision);
}

// The device goes into the body of these requests, not the query, which stays empty. Like
// sendData, it leaves the check of the answer to the caller.
template<class Body>
platform::Task<TransportResponse> post(TesselClient client, QString path, QString token, Body body)
{
    co_return co_await client.exchange(path, {}, "POST", token, {}, std::nullopt, std::move(body));
}

platform::Task<SpaceStoreClient::TimePoint> runRequestToJoin(TesselClient client, QString spaceID, QString deviceID,
                                                             SpaceJoinRequest::PublicKeys publicKeys,
                                                             SpaceJoinProof proof, QString token)
{
    SpaceStoreClient::Proof proofBody;
    // The strings are copied out of the proof, which stays whole; any alternative other than Code
    // is sent as "account" without token or value.
    if (const auto *code = std::get_if<SpaceJoinProof::Code>(&proof.value))
        proofBody = {u"code"_s, code->token, code->value};
    else
        proofBody = {u"account"_s, std::nullopt, std::nullopt};
    const QString path = spacePath(spaceID, u"/join-requests"_s);
    // Bodies are made before the await: GCC 12 mishandles braced temporaries inside one.
    SpaceStoreClient::JoinRequestBody body{std::move(deviceID), std::move(publicKeys), std::move(proofBody)};
    const TransportResponse response = co_await post(std::move(client), path, std::move(token), std::move(body));
    // There is no version to be stale against in this check, so a 409 is thrown like any other
    // refusal.
    passes(response, Check::plain);
    co_return timePoint(decoded<SpaceStoreClient::Answer>(response).expiresAt);
}

platform::Task<QList<SpaceJoinRequest>> runJoinRequests(TesselClient client, QString spaceID, QString deviceID,
                                                        QString token)
{
    const TransportResponse response = co_await exchangeWithoutBody(client, spacePath(spaceID, u"/join-requests"_s),
                                                                    deviceQuery(deviceID), "GET", token);
    passes(response, Check::staleTolerant);
    co_return decoded<SpaceStoreClient::Page>(response).requests;
}

// The deletes: a stale answer counts as done.
platform::Task<void> runDelete(TesselClient client, QString spaceID, QString suffix, QString deviceID, QString token)
{
    // Returns nothing on success, so a caller can't tell a completed delete from one answered as
    // stale; other refusals are thrown.
    const TransportResponse response = co_await exchangeWithoutBody(client, spacePath(spaceID, suffix),
                                                                    deviceQuery(deviceID), "DELETE", token);
    passes(response, Check::staleTolerant);
}

platform::Task<void> runDeleteJoinCode(TesselClient client, QString codeHash, QString spaceID, QString deviceID,
                                       QString token)
{
    // The hash comes from the caller: it too must stay one segment.
    QString suffix = u"/join-codes/"_s + segment(codeHash);
    co_await runDelete(std::move(client), std::move(spaceID), std::move(suffix), std::move(deviceID), std::move(token));
}

platform::Task<SpaceStoreClient::TimePoint> runCreateJoinCode(TesselClient client, QString spaceID, QString deviceID,
                                                              QString codeHash,
                                                              std::optional<std::chrono::milliseconds> expiresIn,
                                                              std::optional<QByteArray> sealed, QString token)
{
    SpaceStoreClient::JoinCodeBody body{std::move(deviceID), std::move(codeHash), std::nullopt, std::move(sealed)};
    // The cast drops fractions of a second, so 1,500 ms is sent as 1 and 999 ms as 0. Without
    // expiresIn the member stays empty and is left out of the body.
    if (expiresIn)
        body.expiresInSeconds = std::chrono::duration_cast<std::chrono::seconds>(*expiresIn).count();
    const QString path = spacePath(spaceID, u"/join-codes"_s);
    const TransportResponse response = co_await post(std::move(client), path, std::move(token), std::move(body));
    passes(response, Check::plain);
    co_return timePoint(decoded<SpaceStoreClient::Answer>(response).expiresAt);
}

platform::Task<std::optional<SpaceJoinCodeLookup>> runLookUpJoinCode(TesselClient client, QString codeToken,
                                                                    QString deviceID, QString token)
{
    // The token looked up and the bearer token are different strings: codeToken goes into the
    // body, token authorises the request. The path names no space, because the caller has only the
    // code.
    SpaceStoreClient::LookupBody body{std::move(deviceID), std::move(codeToken)};
    const TransportResponse response
        = co_await post(std::move(client), u"space-join-codes/lookup"_s, std::move(token), std::move(body));
    if (!passes(response, Check::codeLookup))
        co_return std::nullopt;
    // The decoded type is itself optional, so an answer that decodes to empty looks the same to
    // the caller as a code that is still pending.
    co_return decoded<std::optional<SpaceJoinCodeLookup>>(response);
}

platform::Task<void> runLeave(TesselClient client, QString spaceID, QString deviceID, QString token)
{
    // The path is built from spaceID alone, and the device travels in the body, unlike the
    // deletes, which name it in the query.
    const QString path = spacePath(spaceID, u"/leave"_s);
    SpaceStoreClient::LeaveBody body{std::move(deviceID)};
    const TransportResponse response = co_await post(std::move(client), path, std::move(token), std::move(body));
    passes(response, Check::plain);
}

} // namespace

// This method is not a coroutine itself: it passes a copy of m_client on, so the running task
// doesn't depend on this object staying alive. The other public operations that start a run
// coroutine do the same.
platform::Task<SpaceState> SpaceStoreClient::state(QString spaceID, QString deviceID, QString bearerToken) const
{
    return runState(m_client, std::move(spaceID), std::move(deviceID), std::move(bearerToken));
}

// Returns the checked but undecoded answer, leaving the body to the caller. It takes the client as
// a parameter instead of reading m_client, so the coroutine holds its own copy.
platform::Task<TransportResponse> SpaceStoreClient::fetchDeviceLists(TesselClient client, QString spaceID,
                                                                     std::uint64_t after, QString deviceID,
                                                                     QString bearerToken)
{
    QueryItems query = deviceQuery(deviceID);
    query.append({u"after"_s, QString::number(after)});
    const QString path = spacePath(spaceID, u"/device-lists"_s);
    // Not const, unlike the answers in the other coroutines, so that co_return can move it out
    // instead of copying it.
    TransportResponse response = co_await largeRead(client, path, query, bearerToken, deviceListPageBytes);
    passes(response, Check::staleTolerant);
    co_return response;
}

platform::Task<SpacePut<SpaceListAccepted>> SpaceStoreClient::putDeviceList(QByteArray list, QString spaceID,
                                                                            QString deviceID,
                                                                            QString bearerToken) const
{
    return runPutDeviceList(m_client, std::move(list), std::move(spaceID), std::move(deviceID), std::move(bearerToken));
}

platform::Task<std::optional<SpaceStoredBlob>> SpaceStoreClient::blob(QString spaceID, QString deviceID,
                                                                      QString bearerToken,
                                                                      std::optional<qint64> maxBlobBytes) const
{
    return runBlob(m_client, std::move(spaceID), std::move(deviceID), std::move(bearerToken), maxBlobBytes);
}

platform::Task<SpacePut<std::uint64_t>> SpaceStoreClient::putBlob(QByteArray blob, QString spaceID, QString deviceID,
                                                                  QString bearerToken) const
{
    return runPutBlob(m_client, std::move(blob), std::move(spaceID), std::move(deviceID), std::move(bearerToken));
}

platform::Task<SpaceStoreClient::TimePoint> SpaceStoreClient::requestToJoin(QString spaceID, QString deviceID,
                                                                            SpaceJoinRequest::PublicKeys publicKeys,
                                                                            SpaceJoinProof proof,
                                                                            QString bearerToken) const
{
    return runRequestToJoin(m_client, std::move(spaceID), std::move(deviceID), std::move(publicKeys), std::move(proof),
                            std::move(bearerToken));
}

platform::Task<QList<SpaceJoinRequest>> SpaceStoreClient::joinRequests(QString spaceID, QString deviceID,
                                                                       QString bearerToken) const
{
    return runJoinRequests(m_client, std::move(spaceID), std::move(deviceID), std::move(bearerToken));
}

platform::Task<void> SpaceStoreClient::deleteJoinRequests(QString spaceID, QString deviceID, QString bearerToken) const
{
    // The suffix alone separates this from deleteSpace, which passes an empty one and so deletes
    // at the space's own path.
    return runDelete(m_client, std::move(spaceID), u"/join-requests"_s, std::move(deviceID), std::move(bearerToken));
}

platform::Task<SpaceStoreClient::TimePoint> SpaceStoreClient::createJoinCode(
    QString spaceID, QString deviceID, QString codeHash, std::optional<std::chrono::milliseconds> expiresIn,
    std::optional<QByteArray> sealed, QString bearerToken) const
{
    return runCreateJoinCode(m_client, std::move(spaceID), std::move(deviceID), std::move(codeHash), expiresIn,
                             std::move(sealed), std::move(bearerToken));
}

platform::Task<void> SpaceStoreClient::deleteJoinCode(QString codeHash, QString spaceID, QString deviceID,
                                                      QString bearerToken) const
{
    return runDeleteJoinCode(m_client, std::move(codeHash), std::move(spaceID), std::move(deviceID),
                             std::move(bearerToken));
}

platform::Task<std::optional<SpaceJoinCodeLookup>> SpaceStoreClient::lookUpJoinCode(QString codeToken,
                                                                                     QString deviceID,
                                                                                     QString bearerToken) const
{
    return runLookUpJoinCode(m_client, std::move(codeToken), std::move(deviceID), std::move(bearerToken));
}

platform::Task<void> SpaceStoreClient::leave(QString spaceID, QString deviceID, QString bearerToken) const
{
    return runLeave(m_client, std::move(spaceID), std::move(deviceID), std::move(bearerToken));
}

platform::Task<void> SpaceStoreClient::deleteSpace(QString spaceID, QString deviceID, QString bearerToken) const
{
    // With the empty suffix the path ends at the space's id, so the delete addresses the space
    // itself and not something below it.
    return runDelete(m_client, std::move(spaceID), QString(), std::move(deviceID), std::move(bearerToken));
}

QString SpaceStoreClient::sha256Hex(const QString &text)
{
    return TesselToken::sha256Hex(text);
}

qint64 SpaceStoreClient::blobAnswerLimit(std::optional<qint64> maxBlobBytes)
{
    // Without a stated size a fixed limit applies. A stated one is held between 0 and
    // maximumBlobAnswerBytes, so -5 becomes 0 and an oversized value can't raise the limit past
    // the maximum.
    if (!maxBlobBytes)
        return unstatedBlobAnswerBytes;
    return std::clamp<qint64>(*maxBlobBytes, 0, maximumBlobAnswerBytes);
}

} // namespace tessel
