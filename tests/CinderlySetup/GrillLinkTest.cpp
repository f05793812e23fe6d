/*
 * Drives the central through whole conversations with fake grills and checks what the grill
 * received, what the caller gets back and whether the connection is let go. A test makes a grill
 * known with nearbyGrill, bends it through its fields or its answer function, then either runs the
 * task to its end or starts it, lets it settle and moves the test clock or the radio while it
 * hangs. Settling has to come before the clock moves, so that the task is already waiting on its
 * time limit. Results are read from the grill's requests and writes and from the radio's cancelled
 * list.
 */
#include "GrillBluetoothFixture.h"

#include "CinderlySetup/GrillPasswordCodec.h"
#include "CinderlySetup/MongooseGATT.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

using cinderly::setup::BluetoothAvailability;
using cinderly::setup::BluetoothSetupError;
using cinderly::setup::GrillInfo;
using cinderly::setup::NonceWrite;
using setuptest::FakeGrill;
using setuptest::GrillAnswer;
using setuptest::GrillBluetoothTest;
using setuptest::setupErrorOf;
using setuptest::GrillRequest;
namespace MongooseGATT = cinderly::setup::MongooseGATT;

using GrillLink = GrillBluetoothTest;

// Key and value of the nonce that the password and refusal tests send;
// ANonceWithoutAPasswordIsWrittenAlone repeats both as literals.
const NonceWrite sampleWrite(u"cinderly_nonce"_s, u"482913"_s);

// What the grill received on data, one request after the other, and the lengths it was told.
struct OnTheAir
{
    QList<qsizetype> dataWrites;
    QByteArray announced;
    QByteArray data;
};

// Splits the grill's write log by characteristic and joins the bytes, so a test can compare whole
// frames however they were chunked. Only dataWrites keeps the chunk borders; the order between
// length writes and data writes is lost.
OnTheAir onTheAir(const FakeGrill &grill)
{
    OnTheAir air;
    for (const auto &[characteristic, bytes] : grill.writes) {
        if (characteristic == MongooseGATT::txCtl())
            air.announced += bytes;
        else {
            air.dataWrites.append(bytes.size());
            air.data += bytes;
        }
    }
    return air;
}

TEST_F(GrillLink, ReadsTheGrillsInformationInSplitRepliesAndLetsGo)
{
    FakeGrill &grill = nearbyGrill();
    // Seven bytes per read force each reply to be pieced together from several reads.
    grill.readSize = 7;
    const GrillInfo info = testsupport::runTask(bluetooth.readInfo(grill.id));
    EXPECT_EQ(info, (GrillInfo{u"0.5.7"_s, 1005.0, true}));
    EXPECT_EQ(grill.methods(), (QStringList{u"Sys.GetInfo"_s, u"PB.GetFirmwareVersion"_s, u"PB.GetTime"_s}));
    EXPECT_EQ(grill.requests[0].id, 1);
    EXPECT_EQ(grill.requests[2].id, 3);
    const OnTheAir air = onTheAir(grill);
    EXPECT_EQ(air.data, QByteArray(R"({"id":1,"method":"Sys.GetInfo","params":{}})"
                                   R"({"id":2,"method":"PB.GetFirmwareVersion","params":{}})"
                                   R"({"id":3,"method":"PB.GetTime","params":{}})"));
    // The prefixes announce the byte length of each JSON text above: 43 for Sys.GetInfo, 53 for
    // PB.GetFirmwareVersion, whose name is ten characters longer, and 42 for PB.GetTime, one
    // character shorter than the first.
    EXPECT_EQ(air.announced, MongooseGATT::lengthPrefix(43) + MongooseGATT::lengthPrefix(53) + MongooseGATT::lengthPrefix(42));
    EXPECT_TRUE(radio->cancelled().contains(grill.id));

    // The link is gone: the next conversation starts afresh, with its ids from 1.
    testsupport::runTask(bluetooth.readInfo(grill.id));
    // The log keeps growing across conversations: entries 0 to 2 belong to the first reading, so
    // entry 3 is the first request of the second.
    EXPECT_EQ(grill.requests[3].id, 1);
}

TEST_F(GrillLink, WritesEachRequestInChunksAsLargeAsTheConnectionAllows)
{
    // 700 digits make the frame longer than 512 bytes, the largest chunk below, so even that row
    // needs more than one write.
    const NonceWrite longNonce(u"k"_s, QString(700, u'9'));
    const qsizetype frameSize = longNonce.frame(1, std::nullopt).size();
    // Each row pairs what the connection allows with the chunk expected: 20 bytes even when only
    // 18 are allowed, 512 even when 600 are, and the allowed value in between.
    const std::vector<std::pair<qsizetype, qsizetype>> rows{{18, 20}, {20, 20}, {185, 185}, {600, 512}};
    for (const auto &[allowed, chunk] : rows) {
        SCOPED_TRACE(allowed);
        FakeGrill &grill = nearbyGrill(u"PBL3-%1"_s.arg(allowed));
        grill.maximumWriteLength = allowed;
        testsupport::runTask(bluetooth.writeNonce(longNonce, grill.id, std::nullopt));
        const OnTheAir air = onTheAir(grill);
        EXPECT_EQ(air.announced, MongooseGATT::lengthPrefix(frameSize));
        EXPECT_EQ(air.data, longNonce.frame(1, std::nullopt));
        // The last write is left out because it carries the remainder and may be shorter.
        for (qsizetype index = 0; index + 1 < air.dataWrites.size(); ++index)
            EXPECT_EQ(air.dataWrites[index], chunk);
        // Rounds up: a frame of 750 bytes in chunks of 512 would need (750 + 511) / 512 = 2
        // writes.
        EXPECT_EQ(air.dataWrites.size(), (frameSize + chunk - 1) / chunk);
    }
}

// One way for a connection to fail. breakIt runs after the grill has been advertised and before
// the reading starts, so the central knows the grill and the failure comes from connecting, not
// from a missing grill.
struct ConnectFailure
{
    const char *name;
    std::function<void(FakeGrill &grill)> breakIt;
    BluetoothSetupError expected;
    // How long the attempt waits before it gives up.
    std::chrono::seconds waits{0};
};

TEST_F(GrillLink, AConnectionThatCannotBeMadeReadyFailsAndLeavesNoLink)
{
    const std::vector<ConnectFailure> rows{
        {"refused", [](FakeGrill &grill) { grill.connects = false; }, BluetoothSetupError::connectionFailed()},
        {"noRPCService", [](FakeGrill &grill) { grill.offersRPC = false; }, BluetoothSetupError::rpcUnavailable()},
        {"noReplyLength", [](FakeGrill &grill) { grill.characteristics.removeOne(MongooseGATT::rxCtl()); },
         BluetoothSetupError::rpcUnavailable()},
        {"notificationsRefused", [](FakeGrill &grill) { grill.acceptsNotifications = false; }, BluetoothSetupError::rpcUnavailable()},
        {"neverAnswers", [](FakeGrill &grill) { grill.answersConnect = false; }, BluetoothSetupError::timedOut(), 20s},
    };
    for (const ConnectFailure &row : rows) {
        SCOPED_TRACE(row.name);
        FakeGrill &grill = nearbyGrill(u"PBV2-"_s + QString::fromLatin1(row.name));
        row.breakIt(grill);
        const auto reading = start(bluetooth.readInfo(grill.id));
        settle();
        // Only the silent grill has a wait: 19 seconds must leave the reading open and the
        // twentieth must end it. The other rows finish without the clock moving, which shows that
        // they don't wait for the limit.
        if (row.waits > 0s) {
            clock.advance(row.waits - 1s);
            settle();
            EXPECT_FALSE(reading.isFinished());
            clock.advance(1s);
        }
        finish(reading);
        EXPECT_EQ(setupErrorOf(failureOf(reading)), row.expected);
        // No request may go out before the link is ready, and the radio must be told to cancel
        // even where no connection came about.
        EXPECT_TRUE(grill.requests.isEmpty());
        EXPECT_TRUE(radio->cancelled().contains(grill.id));
    }
    // No link was left behind by any of them.
    FakeGrill &good = nearbyGrill();
    // A leftover link would make this reading fail as busy.
    EXPECT_NO_THROW(testsupport::runTask(bluetooth.readInfo(good.id)));
}

TEST_F(GrillLink, OneConversationAtATime)
{
    FakeGrill &slow = nearbyGrill(u"PBC-0001"_s);
    // An attempt that is never answered keeps the first conversation open for as long as the test
    // clock stands still.
    slow.answersConnect = false;
    FakeGrill &other = nearbyGrill(u"PBC-0002"_s);
    const auto first = start(bluetooth.readInfo(slow.id));
    settle();
    const auto second = start(bluetooth.readInfo(other.id));
    // The second conversation ends without the clock moving: it is refused, not queued behind the
    // first.
    finish(second);
    EXPECT_EQ(setupErrorOf(failureOf(second)), BluetoothSetupError::busy());
    EXPECT_FALSE(first.isFinished()) << "the busy answer leaves the first link alone";
    EXPECT_FALSE(radio->cancelled().contains(slow.id));
    clock.advance(20s);
    finish(first);
    EXPECT_EQ(setupErrorOf(failureOf(first)), BluetoothSetupError::timedOut());
}

TEST_F(GrillLink, AConversationCancelledWhileConnectingLeavesNoLinkBehind)
{
    FakeGrill &slow = nearbyGrill(u"PBC-0001"_s);
    slow.answersConnect = false;
    const auto reading = start(bluetooth.readInfo(slow.id));
    settle();
    // The clock never moves in this test, so the cancellation itself has to clear the attempt
    // away; otherwise the second grill's reading would be refused as busy.
    reading.cancel();
    finish(reading);
    EXPECT_TRUE(radio->cancelled().contains(slow.id));
    FakeGrill &other = nearbyGrill(u"PBC-0002"_s);
    EXPECT_NO_THROW(testsupport::runTask(bluetooth.readInfo(other.id)));
}

// Joins text without checking it, so result must already be valid JSON: replyWithId(41) gives
// {"id":41,"result":{"time":7}}.
QByteArray replyWithId(qint64 id, const char *result = R"({"time":7})")
{
    return QByteArray(R"({"id":)") + QByteArray::number(id) + R"(,"result":)" + result + "}";
}

TEST_F(GrillLink, ARepliesWithAnotherIdIsDroppedAndTheRightOneAccepted)
{
    FakeGrill &grill = nearbyGrill();
    // PB.GetTime is the third request, so its first reply carries id 43 and must be skipped, while
    // the second carries 3 and yields 7. Sys.GetInfo is answered with no id and an empty address,
    // which reads as not connected. Returning std::nullopt leaves the firmware call to the
    // standard answer.
    grill.answer = [](const GrillRequest &request) -> std::optional<GrillAnswer> {
        if (request.method == u"PB.GetTime"_s)
            return GrillAnswer{{replyWithId(request.id + 40, R"({"time":666})"), replyWithId(request.id)}, {}};
        if (request.method == u"Sys.GetInfo"_s)
            return GrillAnswer{{R"({"result":{"wifi":{"sta_ip":""}}})"}, {}};
        return std::nullopt;
    };
    const GrillInfo info = testsupport::runTask(bluetooth.readInfo(grill.id));
    EXPECT_EQ(info.uptime, 7.0);
    EXPECT_EQ(info.wifiConnected, false) << "a reply without an id is accepted";
}

TEST_F(GrillLink, ACallWithoutItsReplyTimesOutAfterTenSeconds)
{
    // Both rows leave the first request, id 1, without a matching reply: one sends nothing, the
    // other sends id 99, which must not end the wait.
    const std::vector<std::pair<const char *, GrillAnswer>> rows{
        {"silent", GrillAnswer{}},
        {"onlyAnotherId", GrillAnswer{{replyWithId(99)}, {}}},
    };
    for (const auto &[name, answer] : rows) {
        SCOPED_TRACE(name);
        FakeGrill &grill = nearbyGrill(u"PBA-"_s + QString::fromLatin1(name));
        grill.answer = [answer](const GrillRequest &) { return answer; };
        const auto reading = start(bluetooth.readInfo(grill.id));
        // The request must have reached the grill before the clock moves, so that the ten seconds
        // measure the call and not the connecting.
        ASSERT_TRUE(testsupport::waitUntil([&] { return grill.requests.size() == 1; }));
        settle();
        clock.advance(9s);
        settle();
        EXPECT_FALSE(reading.isFinished());
        clock.advance(1s);
        finish(reading);
        EXPECT_EQ(setupErrorOf(failureOf(reading)), BluetoothSetupError::timedOut());
        // A full reading makes three requests; once the first has timed out, the other two must
        // not be sent.
        EXPECT_EQ(grill.requests.size(), 1) << "no further call";
    }
}

TEST_F(GrillLink, UnusableRepliesFailTheCallAtOnce)
{
    // The first two rows send a well-formed 28-byte reply under a false length: 65537 is refused
    // as oversized, and 400 because the data ends too early. The last two announce their true
    // length but don't hold a JSON object.
    const std::vector<std::pair<const char *, GrillAnswer>> rows{
        {"oversizedAnnouncement", GrillAnswer{{replyWithId(1)}, 65537}},
        {"shorterThanAnnounced", GrillAnswer{{replyWithId(1)}, 400}},
        {"notJSON", GrillAnswer{{"<html>"}, {}}},
        {"notAnObject", GrillAnswer{{"[1]"}, {}}},
    };
    for (const auto &[name, answer] : rows) {
        SCOPED_TRACE(name);
        FakeGrill &grill = nearbyGrill(u"PBA-"_s + QString::fromLatin1(name));
        grill.answer = [answer](const GrillRequest &) { return answer; };
        const auto reading = start(bluetooth.readInfo(grill.id));
        // The clock is not moved, so a call that waited for its time limit instead of failing on
        // the reply would not finish here.
        finish(reading);
        EXPECT_EQ(setupErrorOf(failureOf(reading)), BluetoothSetupError::invalidReply());
        EXPECT_TRUE(radio->cancelled().contains(grill.id));
    }
}

TEST_F(GrillLink, ALinkLostDuringACallFailsIt)
{
    const std::vector<std::pair<const char *, BluetoothSetupError>> rows{
        {"dropped", BluetoothSetupError::disconnected()},
        {"writeRefused", BluetoothSetupError::disconnected()},
        {"radioOff", BluetoothSetupError::unavailable(BluetoothAvailability::poweredOff)},
    };
    for (const auto &[name, expected] : rows) {
        SCOPED_TRACE(name);
        // Each row begins with the radio on and a scan of its own; nearbyGrill opens one only
        // while nearbyScan is empty.
        radio->setState(BluetoothAvailability::poweredOn);
        nearbyScan.reset();
        FakeGrill &grill = nearbyGrill(u"PBG-"_s + QString::fromLatin1(name));
        // The grill stays silent, so the call is still waiting for its reply when the link goes.
        grill.answer = [](const GrillRequest &) { return GrillAnswer{}; };
        // A std::string compares by content, whereas == between the row's character pointer and a
        // literal would compare addresses.
        const std::string which = name;
        // The refused write has to be arranged before the reading starts; the drop and the
        // power-off come once the request is out.
        if (which == "writeRefused")
            grill.failsWrites = true;
        const auto reading = start(bluetooth.readInfo(grill.id));
        settle();
        if (which == "dropped")
            radio->dropConnection(grill.id);
        if (which == "radioOff")
            radio->setState(BluetoothAvailability::poweredOff);
        finish(reading);
        EXPECT_EQ(setupErrorOf(failureOf(reading)), expected);
    }
}

TEST_F(GrillLink, ANonceWithoutAPasswordIsWrittenAlone)
{
    // No password and an empty one must act alike. The grill names differ by whether the optional
    // holds a value: PBM-2 for none, PBM-1 for the empty string.
    for (const std::optional<QString> &password : {std::optional<QString>(), std::optional<QString>(u""_s)}) {
        FakeGrill &grill = nearbyGrill(u"PBM-%1"_s.arg(password ? 1 : 2));
        testsupport::runTask(bluetooth.writeNonce(sampleWrite, grill.id, password));
        EXPECT_EQ(grill.methods(), QStringList{u"PB.SetVirtualData"_s}) << "no clock reading";
        ASSERT_EQ(grill.requests.size(), 1);
        // Comparing the whole map also shows that no psw entry was added.
        EXPECT_EQ(grill.requests[0].params, (std::map<QString, QString>{{u"cinderly_nonce"_s, u"482913"_s}}));
        EXPECT_EQ(grill.virtualData.at(u"cinderly_nonce"_s), u"482913"_s);
    }
}

TEST_F(GrillLink, APasswordIsEncodedForTheGrillsClockWhenTheWriteArrives)
{
    FakeGrill &grill = nearbyGrill();
    grill.password = u"0042"_s;
    // Read at 1010; the reply comes 5 seconds later, so the write arrives at 1016: the next window.
    grill.clock = 1010;
    // PB.GetTime is kept silent so that the test can send its reply by hand after time has passed.
    // The write still gets the standard answer.
    grill.answer = [](const GrillRequest &request) -> std::optional<GrillAnswer> {
        if (request.method == u"PB.GetTime"_s)
            return GrillAnswer{};
        return std::nullopt;
    };
    const auto writing = start(bluetooth.writeNonce(sampleWrite, grill.id, u"0042"_s));
    ASSERT_TRUE(testsupport::waitUntil([&] { return grill.requests.size() == 1; }));
    settle();
    // The central must add these five seconds to the reported 1010. Key windows change at times
    // ending in 5, so 1010 and 1011 share one window, while 1015 and 1016 lie in the next.
    clock.advance(5s);
    radio->sendReply(grill, replyWithId(grill.requests[0].id, R"({"time":1010})"));
    // Set before finish lets the tasks run on, so the grill's clock already stands at 1015 when
    // the write reaches it.
    grill.clock = 1015;
    finish(writing);
    EXPECT_NO_THROW(writing.result());
    ASSERT_EQ(grill.methods(), (QStringList{u"PB.GetTime"_s, u"PB.SetVirtualData"_s}));
    const QString psw = grill.requests[1].params.at(u"psw"_s);
    EXPECT_EQ(cinderly::setup::GrillPasswordCodec::decode(psw, 1016.0), u"0042"_s);
    EXPECT_NE(cinderly::setup::GrillPasswordCodec::decode(psw, 1011.0), u"0042"_s) << "the time the call took counts";
}

struct NonceRefusal
{
    const char *name;
    // Sent as it stands, so its id must already match the write's: 2, because with a password the
    // clock reading comes first and takes id 1.
    QByteArray reply;
    BluetoothSetupError expected;
};

TEST_F(GrillLink, TheGrillsRefusalOfTheNonceWriteIsPassedOn)
{
    // Code 401 becomes the password error, and another code is passed on with its message. Without
    // a code the error carries -1, and without a message it carries std::nullopt.
    const std::vector<NonceRefusal> rows{
        {"wrongPassword", R"({"id":2,"error":{"code":401,"message":"Unauthorized"}})", BluetoothSetupError::passwordRejected()},
        {"otherCode", R"({"id":2,"error":{"code":404,"message":"No slot"}})", BluetoothSetupError::rpcError(404, u"No slot"_s)},
        {"messageAlone", R"({"id":2,"error":{"message":"busy"}})", BluetoothSetupError::rpcError(-1, u"busy"_s)},
        {"emptyError", R"({"id":2,"error":{}})", BluetoothSetupError::rpcError(-1, std::nullopt)},
    };
    for (const NonceRefusal &row : rows) {
        SCOPED_TRACE(row.name);
        FakeGrill &grill = nearbyGrill(u"PBE-"_s + QString::fromLatin1(row.name));
        grill.answer = [&row](const GrillRequest &request) -> std::optional<GrillAnswer> {
            if (request.method == NonceWrite::method)
                return GrillAnswer{{row.reply}, {}};
            return std::nullopt;
        };
        const auto writing = start(bluetooth.writeNonce(sampleWrite, grill.id, u"0042"_s));
        finish(writing);
        EXPECT_EQ(setupErrorOf(failureOf(writing)), row.expected);
        EXPECT_TRUE(radio->cancelled().contains(grill.id));
    }
}

TEST_F(GrillLink, ARealGrillRefusesAWrongPassword)
{
    FakeGrill &grill = nearbyGrill();
    grill.password = u"0042"_s;
    // No answer function is set, so the refusal comes from the fake grill's standard answer to a
    // password that differs from its own, and nothing may be stored.
    const auto writing = start(bluetooth.writeNonce(sampleWrite, grill.id, u"1234"_s));
    finish(writing);
    EXPECT_EQ(setupErrorOf(failureOf(writing)), BluetoothSetupError::passwordRejected());
    EXPECT_TRUE(grill.virtualData.empty());
}

TEST_F(GrillLink, AGrillClockThatCannotEncodeThePasswordStopsBeforeTheWrite)
{
    // Each reply is valid JSON whose time is unusable: negative, text instead of a number, or too
    // large for a window count. The codec on its own accepts negative times, so -1 has to be
    // refused before encoding.
    for (const char *time : {R"({"time":-1})", R"({"time":"1000"})", R"({"time":1e300})"}) {
        SCOPED_TRACE(time);
        FakeGrill &grill = nearbyGrill(u"PBD-"_s + QString::number(qHash(QByteArray(time))));
        grill.answer = [time](const GrillRequest &request) -> std::optional<GrillAnswer> {
            if (request.method == u"PB.GetTime"_s)
                return GrillAnswer{{replyWithId(request.id, time)}, {}};
            return std::nullopt;
        };
        const auto writing = start(bluetooth.writeNonce(sampleWrite, grill.id, u"0042"_s));
        finish(writing);
        EXPECT_EQ(setupErrorOf(failureOf(writing)), BluetoothSetupError::invalidReply());
        // The clock reading must stay the only request; no write may follow it.
        EXPECT_EQ(grill.methods(), QStringList{u"PB.GetTime"_s});
    }
}

TEST_F(GrillLink, ARequestThatCannotBeBuiltFailsAtOnceWithoutAWrite)
{
    FakeGrill &grill = nearbyGrill();
    // connect leaves the link open for call, whereas readInfo and writeNonce let it go themselves;
    // hence the disconnect at the end.
    testsupport::runTask(bluetooth.connect(grill.id));
    // An empty frame is how the builder says that it has no request to send. The check on writes
    // covers the length announcement as well as the data.
    const auto calling = start(bluetooth.call([](qint64) { return QByteArray(); }));
    finish(calling);
    EXPECT_EQ(setupErrorOf(failureOf(calling)), BluetoothSetupError::invalidReply());
    EXPECT_TRUE(grill.writes.isEmpty());
    bluetooth.disconnect();
}

} // namespace
