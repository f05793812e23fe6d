/*
 * Runs the space store client against a development service listening on the local host, and
 * checks what the service keeps and refuses and how each outcome reaches the caller. A stale write
 * comes back as a value, a refusal by the store as a SpaceStoreError, and a broken or oversized
 * answer as a TesselError. The fixture opens one session for each of two accounts; most tests
 * first open the space "kitchen" with a version 1 device list, because the other calls need a
 * space to act on. Ids that the client would not send unchanged go through a plain socket instead.
 */
#include "ClientTestSupport.h"

#include "DevServices/Tessel/SpaceStoreArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselTransport/SpaceBlobEnvelope.h"
#include "TesselTransport/SpaceJoinStatementVerifier.h"
#include "TesselTransport/SpaceStoreClient.h"
#include "TesselTransport/SpaceStoreError.h"
#include "TesselTransport/TesselSigningKeys.h"

#include "TesselCore/TesselToken.h"

#include <QtCore/qtestsupport_core.h>
#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qtcpsocket.h>

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace tessel;
using transporttest::runTask;

namespace {

// The development service's device-list document.
struct DeviceList
{
    std::uint64_t version = 0;
    QList<QString> devices;
    // Lets a whole page of device lists be compared with one EXPECT_EQ.
    bool operator==(const DeviceList &) const = default;
};
// Boost.Describe sees only the members named here, so a new field has to be added to this list as
// well as to the struct.
BOOST_DESCRIBE_STRUCT(DeviceList, (), (version, devices))

class SpaceStoreService : public ::testing::Test
{
protected:
    // Opens the session directly in the service's account store, with no sign-in request. The
    // token is random, so two sessions never depend on a fixed string.
    QString sessionOf(const QString &appleUser)
    {
        const QString token = TesselToken::random();
        service.accounts().openSession(token, service.accounts().accountForAppleUser(appleUser, {}).accountID);
        return token;
    }

    static QByteArray list(std::uint64_t version, QList<QString> devices)
    {
        return platform::json::encode(DeviceList{version, std::move(devices)}, platform::json::Form::Tessel);
    }
    // Only the base revision and the content vary. Equal arguments give equal bytes, which is why
    // a test can rebuild an envelope to compare it with the one read back.
    static QByteArray envelope(std::uint64_t baseRevision, const QByteArray &content)
    {
        return SpaceBlobEnvelope{1, u"kitchen"_s, 1, baseRevision, u"mac-1"_s, QByteArray(64, 's'), content}.encoded();
    }

    // The space "kitchen" of Ada's first Mac.
    void openKitchen()
    {
        // Version 1 is accepted only while the space does not exist yet, so this can run once per
        // test unless the space is deleted in between. The ASSERT leaves this helper only; the
        // calling test is marked as failed but carries on.
        const auto opened = runTask(store.putDeviceList(list(1, {u"mac-1"_s}), u"kitchen"_s, u"mac-1"_s, ada));
        ASSERT_FALSE(opened.isStale());
    }

    // The store's refusal as "<code> <status>", or a note that there was none.
    template<class T>
    QString refusalOf(platform::Task<T> task)
    {
        // Only SpaceStoreError is turned into text, for example "SPACE_UNKNOWN 404". Any other
        // exception passes through and fails the test, so a transport failure can't be mistaken
        // for a refusal.
        try {
            runTask(std::move(task));
            return u"no refusal"_s;
        } catch (const SpaceStoreError &error) {
            return error.refusal().rawValue + u' ' + QString::number(error.status());
        }
    }

    // The order of these members matters: the client is built from the service, and both sessions
    // are opened in it. Destruction runs the other way, so the client goes before the service it
    // talks to.
    devservices::TesselDevService service;
    SpaceStoreClient store{transporttest::devClient(service)};
    QString ada = sessionOf(u"apple-ada"_s);
    QString bo = sessionOf(u"apple-bo"_s);
};

// The status of an HTTP request sent as it stands.
int rawStatus(quint16 port, const QByteArray &request)
{
    // Gives -1 when the connection or the first line of the answer takes longer than five seconds,
    // a value no row of expected statuses contains.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
    // qWaitFor keeps processing events while it waits; the socket needs them to get from
    // connecting to connected.
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000))
        return -1;
    socket.write(request);
    QByteArray answer;
    // The answer may arrive in pieces, so they are gathered until the first line end. The status
    // line is complete then, and the rest is not needed.
    const bool answered = QTest::qWaitFor([&] {
        answer += socket.readAll();
        return answer.contains("\r\n");
    }, 5000);
    if (!answered)
        return -1;
    // "HTTP/1.1 400 Bad Request" splits at the blanks into four parts, and the part at index 1
    // gives 400.
    const QList<QByteArray> statusLine = answer.left(answer.indexOf("\r\n")).split(' ');
    return statusLine.size() >= 2 ? statusLine.at(1).toInt() : -1;
}

} // namespace

TEST_F(SpaceStoreService, deviceListsAndTheBlobMoveOnlyFromTheCurrentVersion)
{
    // Asked before any device list exists: a space comes into being with its first list, not with
    // a session.
    EXPECT_EQ(refusalOf(store.state(u"kitchen"_s, u"mac-1"_s, ada)), u"SPACE_UNKNOWN 404"_s);

    const auto opened = runTask(store.putDeviceList(list(1, {u"mac-1"_s}), u"kitchen"_s, u"mac-1"_s, ada));
    ASSERT_NE(opened.acceptedAnswer(), nullptr);
    EXPECT_EQ(opened.acceptedAnswer()->deviceListVersion, 1u);
    const SpaceState state = runTask(store.state(u"kitchen"_s, u"mac-1"_s, ada));
    EXPECT_EQ(state.role, u"admin"_s);
    EXPECT_EQ(state.realmID, opened.acceptedAnswer()->realmID);
    // Revision 0 means that no blob has been written, and it is the base the first envelope must
    // name.
    EXPECT_EQ(state.blobRevision, 0u);

    EXPECT_EQ(runTask(store.blob(u"kitchen"_s, u"mac-1"_s, ada, state.maxBlobBytes)), std::nullopt);
    // Base 0 matches the current revision 0, so the blob is taken and becomes revision 1.
    const auto written = runTask(store.putBlob(envelope(0, "first"), u"kitchen"_s, u"mac-1"_s, ada));
    EXPECT_EQ(written, SpacePut<std::uint64_t>::accepted(1));
    EXPECT_EQ(runTask(store.blob(u"kitchen"_s, u"mac-1"_s, ada, state.maxBlobBytes)),
              (SpaceStoredBlob{1, 1, envelope(0, "first")}));

    // The revision is 1 by now, so a second envelope based on 0 is stale. That is an answer
    // carrying the current numbers, not an exception.
    const auto lateBlob = runTask(store.putBlob(envelope(0, "late"), u"kitchen"_s, u"mac-1"_s, ada));
    EXPECT_EQ(lateBlob, SpacePut<std::uint64_t>::stale({1, 1, 1}));
    // Even an identical list is stale when its version is already taken; the next one accepted
    // would have to move on from 1.
    const auto lateList = runTask(store.putDeviceList(list(1, {u"mac-1"_s}), u"kitchen"_s, u"mac-1"_s, ada));
    EXPECT_EQ(lateList, SpacePut<SpaceListAccepted>::stale({1, 1, 1}));

    // The page holds just the one accepted list, so the stale attempt left nothing behind.
    const auto page = runTask(store.deviceLists<DeviceList>(u"kitchen"_s, 0, u"mac-1"_s, ada));
    EXPECT_EQ(page, (SpaceStoreClient::ListPage<DeviceList>{1, false, {{1, {u"mac-1"_s}}}}));

    // The two refusals differ: a token the service doesn't know gives 401, while Bo's valid
    // session with a device outside the space gives 403.
    EXPECT_EQ(refusalOf(store.state(u"kitchen"_s, u"mac-1"_s, u"unknown-session"_s)), u"SPACE_SESSION_REFUSED 401"_s);
    EXPECT_EQ(refusalOf(store.state(u"kitchen"_s, u"mac-9"_s, bo)), u"SPACE_FORBIDDEN 403"_s);
}

TEST_F(SpaceStoreService, aRequestOfTheSameAccountCarriesAStatementThatVerifies)
{
    openKitchen();
    const SpaceJoinRequest::PublicKeys keys{QByteArray(32, '\x01'), QByteArray(32, '\x02')};
    // Taken before the request is sent, so that the expiry can be compared with a moment that
    // surely precedes it.
    const auto before = std::chrono::system_clock::now();
    const auto expiry = runTask(store.requestToJoin(u"kitchen"_s, u"mac-2"_s, keys, SpaceJoinProof::account(), ada));
    EXPECT_GT(expiry, before);

    const QList<SpaceJoinRequest> requests = runTask(store.joinRequests(u"kitchen"_s, u"mac-1"_s, ada));
    ASSERT_EQ(requests.size(), 1);
    const SpaceJoinRequest &request = requests.front();
    EXPECT_TRUE(request.sameAccount);
    EXPECT_EQ(request.publicKeys, keys);
    ASSERT_TRUE(request.statement.has_value());

    // The statement is checked with keys fetched from this service. The built-in set for the same
    // base URL does not verify it, as the last of the three checks shows.
    const TesselSigningKeys published = runTask(fetchSigningKeys(store.client()));
    const auto now = std::chrono::system_clock::now();
    EXPECT_TRUE(SpaceJoinStatementVerifier::verify(request, u"kitchen"_s, u"cinderly"_s, published, now));
    // Same request, keys and time, but another space: the statement is bound to the space it was
    // made for and can't be reused elsewhere.
    EXPECT_FALSE(SpaceJoinStatementVerifier::verify(request, u"pantry"_s, u"cinderly"_s, published, now));
    EXPECT_FALSE(SpaceJoinStatementVerifier::verify(request, u"kitchen"_s, u"cinderly"_s,
                                                    TesselSigningKeys::builtIn(service.baseURL()), now));

    // Asking to join gave mac-2 no role. It becomes a member through version 2 of the list, put by
    // the admin device.
    runTask(store.putDeviceList(list(2, {u"mac-1"_s, u"mac-2"_s}), u"kitchen"_s, u"mac-1"_s, ada));
    EXPECT_EQ(runTask(store.state(u"kitchen"_s, u"mac-2"_s, ada)).role, u"member"_s);
    EXPECT_EQ(refusalOf(store.deleteSpace(u"kitchen"_s, u"mac-1"_s, ada)), u"SPACE_NOT_LAST_DEVICE 409"_s);

    // Leaving needs no new device list: version 2 still names mac-2, yet the service reports it as
    // gone and refuses it with a code of its own. It no longer counts against deletion either,
    // which was refused with 409 above and succeeds below.
    runTask(store.leave(u"kitchen"_s, u"mac-2"_s, ada));
    EXPECT_EQ(runTask(store.state(u"kitchen"_s, u"mac-1"_s, ada)).goneDevices, QList<QString>{u"mac-2"_s});
    EXPECT_EQ(refusalOf(store.state(u"kitchen"_s, u"mac-2"_s, ada)), u"SPACE_DEVICE_GONE 403"_s);

    runTask(store.deleteSpace(u"kitchen"_s, u"mac-1"_s, ada));
    EXPECT_EQ(refusalOf(store.state(u"kitchen"_s, u"mac-1"_s, ada)), u"SPACE_UNKNOWN 404"_s);
}

TEST_F(SpaceStoreService, aJoinCodeLeadsAnotherAccountInWithoutAStatement)
{
    openKitchen();
    const QString code = u"open sesame"_s;
    // The code is registered by its hash, while the lookup and the proof below take the code
    // itself.
    runTask(store.createJoinCode(u"kitchen"_s, u"mac-1"_s, SpaceStoreClient::sha256Hex(code), 60s, QByteArray("box"), ada));

    const auto found = runTask(store.lookUpJoinCode(code, u"bo-mac"_s, bo));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->spaceID, u"kitchen"_s);
    EXPECT_EQ(found->sealed, QByteArray("box"));

    const SpaceJoinRequest::PublicKeys keys{QByteArray(32, '\x03'), QByteArray(32, '\x04')};
    // Bo's account differs from the one that opened the space, so the code is what admits this
    // request. It carries no statement, and the admin device sees the hash of the code used.
    runTask(store.requestToJoin(u"kitchen"_s, u"bo-mac"_s, keys, SpaceJoinProof::code(code, "proof"), bo));
    const QList<SpaceJoinRequest> requests = runTask(store.joinRequests(u"kitchen"_s, u"mac-1"_s, ada));
    ASSERT_EQ(requests.size(), 1);
    EXPECT_FALSE(requests.front().sameAccount);
    EXPECT_EQ(requests.front().statement, std::nullopt);
    EXPECT_EQ(requests.front().proof.codeHash, SpaceStoreClient::sha256Hex(code));
    // The account proof holds only for the space's own account; the same device and keys are
    // refused without the code.
    EXPECT_EQ(refusalOf(store.requestToJoin(u"kitchen"_s, u"bo-mac"_s, keys, SpaceJoinProof::account(), bo)),
              u"SPACE_ACCOUNT_MISMATCH 403"_s);

    // This code is registered with nothing sealed. Looking it up yields an empty optional, which
    // differs from the SPACE_CODE_INVALID refusal that the deleted code gets below.
    runTask(store.createJoinCode(u"kitchen"_s, u"mac-1"_s, SpaceStoreClient::sha256Hex(u"later"_s), std::nullopt,
                                 std::nullopt, ada));
    EXPECT_EQ(runTask(store.lookUpJoinCode(u"later"_s, u"bo-mac"_s, bo)), std::nullopt);

    runTask(store.deleteJoinCode(SpaceStoreClient::sha256Hex(code), u"kitchen"_s, u"mac-1"_s, ada));
    EXPECT_EQ(refusalOf(store.lookUpJoinCode(code, u"bo-mac"_s, bo)), u"SPACE_CODE_INVALID 404"_s);

    // Having a pending request does not make bo-mac a device of the space, so it may not clear the
    // requests, not even its own.
    EXPECT_EQ(refusalOf(store.deleteJoinRequests(u"kitchen"_s, u"bo-mac"_s, bo)), u"SPACE_FORBIDDEN 403"_s);
    runTask(store.deleteJoinRequests(u"kitchen"_s, u"mac-1"_s, ada));
    EXPECT_TRUE(runTask(store.joinRequests(u"kitchen"_s, u"mac-1"_s, ada)).isEmpty());
}

// A blob stored before the space's maximum was lowered is larger than the space now says it may be.
TEST_F(SpaceStoreService, aBlobLargerThanTheSpacesMaximumIsNotTaken)
{
    openKitchen();
    const QByteArray stored = envelope(0, QByteArray(1000, 'c'));
    runTask(store.putBlob(stored, u"kitchen"_s, u"mac-1"_s, ada));
    // One byte below the stored size, so the test sits exactly on the boundary.
    service.area<devservices::SpaceStoreArea>().setMaxBlobBytes(stored.size() - 1);
    const SpaceState state = runTask(store.state(u"kitchen"_s, u"mac-1"_s, ada));
    ASSERT_EQ(state.maxBlobBytes, stored.size() - 1);

    // The service still hands out the blob, as the next read shows; it is the limit passed by the
    // caller that stops it. The failure is therefore a transport error and not a SpaceStoreError.
    EXPECT_TRUE(transporttest::isTesselError(
        transporttest::failureOf([&] { runTask(store.blob(u"kitchen"_s, u"mac-1"_s, ada, state.maxBlobBytes)); }),
        TesselError::transport(u"unavailable"_s)));
    // A limit equal to the size is enough: the bound is inclusive.
    EXPECT_EQ(runTask(store.blob(u"kitchen"_s, u"mac-1"_s, ada, stored.size()))->envelope, stored);
}

TEST(SpaceStoreLimits, ABlobAnswerIsHeldToTheSpacesMaximumWithinACeiling)
{
    // A stated maximum is used as it is between 0 and the ceiling: 1000 stays 1000, -5 becomes 0
    // and 2^62 is cut to the ceiling. With no stated maximum a separate default applies.
    EXPECT_EQ(SpaceStoreClient::blobAnswerLimit(1000), 1000);
    EXPECT_EQ(SpaceStoreClient::blobAnswerLimit(-5), 0);
    EXPECT_EQ(SpaceStoreClient::blobAnswerLimit(std::int64_t(1) << 62), SpaceStoreClient::maximumBlobAnswerBytes);
    EXPECT_EQ(SpaceStoreClient::blobAnswerLimit(std::nullopt), SpaceStoreClient::unstatedBlobAnswerBytes);
}

TEST_F(SpaceStoreService, failuresTheServiceWasToldToMakeReachTheCaller)
{
    openKitchen();
    // The failure is bound to a method and a route, with {} in place of the space's id. A bare 503
    // without a reason arrives as a plain status error, not as a refusal by the store.
    service.failNext("GET", u"spaces/{}/blob"_s, {.status = 503});
    EXPECT_TRUE(transporttest::isTesselError(
        transporttest::failureOf([&] { runTask(store.blob(u"kitchen"_s, u"mac-1"_s, ada, std::nullopt)); }),
        TesselError::status(503)));

    service.failNext("GET", u"spaces/{}"_s, {.malformedBody = true});
    EXPECT_TRUE(transporttest::isTesselError(
        transporttest::failureOf([&] { runTask(store.state(u"kitchen"_s, u"mac-1"_s, ada)); }),
        TesselError::invalidResponse()));
}

TEST_F(SpaceStoreService, idsOfAFormTheServiceNeverGivesAreRefusedBeforeAnythingIsStored)
{
    // Written byte for byte: the client refuses most of these itself, and a client library would
    // resolve the dots before sending.
    auto putList = [&](const QString &encodedSpace, const QString &device) {
        // The body is built first because Content-Length must give its exact size in bytes.
        const QByteArray body = list(1, {device});
        return rawStatus(service.port(), "PUT /cinderly/v1/spaces/" + encodedSpace.toLatin1() + "/device-list?device="
                                             + device.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer "
                                             + ada.toLatin1() + "\r\nContent-Type: application/json\r\nContent-Length: "
                                             + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    };
    // Spaces are given already percent-encoded. 128 characters pass and 129 do not. "dot dot" has
    // to stay the first row, since the check after the loop looks at the first request received.
    const struct {
        const char *name;
        QString space;
        QString device;
        int status;
    } rows[] = {
        {"dot dot", u"%2E%2E"_s, u"mac-1"_s, 400},
        {"dot", u"%2E"_s, u"mac-1"_s, 400},
        {"empty", u""_s, u"mac-1"_s, 400},
        {"slash", u"a%2Fb"_s, u"mac-1"_s, 400},
        {"blank", u"a%20b"_s, u"mac-1"_s, 400},
        {"letter outside ASCII", u"k%C3%BCche"_s, u"mac-1"_s, 400},
        {"too long", QString(129, u'k'), u"mac-1"_s, 400},
        {"device of another form", u"kitchen"_s, u"mac/1"_s, 400},
        {"longest", QString(128, u'k'), u"mac-1"_s, 200},
        {"letters, digits, hyphen and underscore", u"Kitchen-2_b"_s, u"Ab9-_x"_s, 200},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(putList(row.space, row.device), row.status);
    }
    // The capture is the decoded "..", so the request did reach the device-list route as a single
    // segment, and its 400 came from the check of the id rather than from a route that didn't
    // match.
    const auto kept = service.received("PUT", u"spaces/{}/device-list"_s);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front().captures, QStringList{u".."_s});
    EXPECT_EQ(refusalOf(store.state(u"Kitchen-2_b"_s, u"Ab9-_x"_s, ada)), u"no refusal"_s);

    // This also shows that the refused row with the device "mac/1" stored nothing: had "kitchen"
    // been created there, version 1 would be stale now.
    openKitchen();
    EXPECT_EQ(refusalOf(store.createJoinCode(u"kitchen"_s, u"mac-1"_s, u"../code"_s, 60s, std::nullopt, ada)),
              u"SPACE_FORMAT 400"_s);
    // A hash in upper case is refused, so one code can't be registered under two spellings.
    EXPECT_EQ(refusalOf(store.createJoinCode(u"kitchen"_s, u"mac-1"_s, SpaceStoreClient::sha256Hex(u"x"_s).toUpper(), 60s,
                                             std::nullopt, ada)),
              u"SPACE_FORMAT 400"_s);
    // One byte over the limit, and only blanks, which is no valid JSON. The answer is still 413,
    // so the size is judged before the content.
    EXPECT_EQ(refusalOf(store.putDeviceList(QByteArray(devservices::SpaceStoreArea::largestDeviceList + 1, ' '), u"kitchen"_s, u"mac-1"_s, ada)),
              u"SPACE_TOO_LARGE 413"_s);
}
