/*
 * Drives a live session with scripted connections, credentials and HTTP answers under a test
 * clock, and pins down how it connects, resumes, backs off, polls and ends. A test sets its
 * scripts before `start()`, then injects frames or closes through `connector->last()` and moves
 * time with `advance()`. After an injection, `settle()` lets the session react before the test
 * looks at `states()`, `otherEvents()` or the recorded diagnostics. A connect with no scripted
 * outcome succeeds, and each reconnect makes a new connection, so `connector->last()` has to be
 * read again after one.
 */
#include "SessionFixture.h"

#include "DevServices/Cinderly/LiveStream.h"

#include "CinderlyModels/Foundation/CinderlyJSON.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

namespace live = cinderly::live;
namespace models = cinderly::models;
using live::LiveConnectionState;
using live::LiveEndReason;
using livetest::FakeConnection;
using livetest::SessionTest;

using LiveSessionLoop = SessionTest;

// The connected state comes from the open socket and does not wait for the hello. The hello adds
// one snapshot event and moves the resume cursor to its sequence number, 10.
TEST_F(LiveSessionLoop, OpensTheSocketWithItsCredentialAndPublishesTheHello)
{
    start();
    ASSERT_EQ(connector->requests().size(), 1u);
    const QNetworkRequest &request = connector->requests().front();
    EXPECT_EQ(request.url(), QUrl(u"wss://cinderly.test/api/v1/smokers/smoker-1/live"_s));
    EXPECT_EQ(request.rawHeader("Authorization"), QByteArray("Bearer token-1"));
    EXPECT_FALSE(request.hasRawHeader("Accept"));
    EXPECT_EQ(request.transferTimeout(), 30'000);

    connector->last()->deliver(helloFrame(false, 10));
    settle();
    EXPECT_EQ(states(), (std::vector{LiveConnectionState::connecting(1), LiveConnectionState::connected()}));
    ASSERT_EQ(otherEvents().size(), 1u);
    const live::LiveEvent::Snapshot snapshot = std::get<live::LiveEvent::Snapshot>(otherEvents().front().value);
    EXPECT_EQ(snapshot.origin, live::SnapshotOrigin::hello);
    EXPECT_EQ(session->resumeCursor().lastSeq, 10);
    const auto hello = diagnostics.named(u"socket_hello"_s);
    EXPECT_EQ(hello.fields.at(u"resumed"_s), u"false"_s);
    EXPECT_EQ(hello.fields.at(u"lastSequence"_s), u"10"_s);
    EXPECT_EQ(hello.fields.at(u"smokerId"_s), u"smoker-1"_s);
    EXPECT_EQ(diagnostics.named(u"socket_connection"_s).fields.at(u"state"_s), u"connecting(attempt: 1)"_s);
}

// The two halves of the cursor come from different frames: the hello sets `since` to 10, and the
// reading, which has no sequence number, sets `readingsSince` to its time, 1700. After the close,
// 1 s is the first back-off step, so the second request goes out then.
TEST_F(LiveSessionLoop, ResumesWithTheCursorInTheQuery)
{
    start();
    connector->last()->deliver(helloFrame(false, 10));
    connector->last()->deliver(QString::fromUtf8(devservices::LiveStream::frame(
        std::get<models::RealtimeReading>(livetest::readingMessage(1'700).value))));
    settle();
    connector->last()->closeFromServer(1006);
    settle();
    advance(1s);
    ASSERT_EQ(connector->requests().size(), 2u);
    EXPECT_EQ(connector->requests().back().url().query(), u"since=10&readingsSince=1700"_s);
}

// An http base gives a ws address for the loopback rows, while an http base on another host is
// raised to wss. The rows also show that a trailing slash is not doubled and that a path in the
// base is kept in front of the API path.
TEST_F(LiveSessionLoop, PlainSocketOnlyToLoopback)
{
    start();
    // The fixture's client speaks https; the rule is checked on the URL builder with other origins.
    for (const auto &[base, expected] : std::vector<std::pair<QString, QString>>{
             {u"http://127.0.0.1:8641"_s, u"ws://127.0.0.1:8641/api/v1/smokers/smoker-1/live"_s},
             {u"http://localhost:8641/"_s, u"ws://localhost:8641/api/v1/smokers/smoker-1/live"_s},
             {u"http://cinderly.example.org"_s, u"wss://cinderly.example.org/api/v1/smokers/smoker-1/live"_s},
             {u"https://cinderly.example.org/base/"_s, u"wss://cinderly.example.org/base/api/v1/smokers/smoker-1/live"_s}}) {
        cinderly::api::CinderlyConfiguration configuration = apitest::testConfiguration(QUrl(base));
        live::LiveSession session(u"smoker-1"_s,
                                  cinderly::api::CinderlyClient(configuration, auth, transport, diagnostics.sink()), {},
                                  connector, {}, {}, &clock);
        EXPECT_EQ(session.socketURL().toString(), expected) << base.toStdString();
    }
}

// A raw slash in the id would add a path segment and a raw question mark would start the query.
// The comparison uses the fully encoded form, so the escapes themselves are checked.
TEST_F(LiveSessionLoop, SmokerIDIsOneEncodedSegment)
{
    cinderly::api::CinderlyClient client(apitest::testConfiguration(), auth, transport, diagnostics.sink());
    live::LiveSession odd(u"a/b?c"_s, client, {}, connector, {}, {}, &clock);
    EXPECT_EQ(odd.socketURL().toString(QUrl::FullyEncoded), u"wss://cinderly.test/api/v1/smokers/a%2Fb%3Fc/live"_s);
}

// One HTTP status that refuses the upgrade, with the complete list of states it must lead to.
struct UpgradeRow
{
    int status;
    std::vector<LiveConnectionState> states;
};

// 403 and 404 are final. 429 waits the rate-limit delay of 60 s, while 500 is treated like a lost
// connection and waits the first back-off step of 1 s.
TEST_F(LiveSessionLoop, RefusedUpgradesEndOrRetryByStatus)
{
    const std::vector<UpgradeRow> rows{
        {403, {LiveConnectionState::connecting(1), LiveConnectionState::ended(LiveEndReason::accessEnded)}},
        {404, {LiveConnectionState::connecting(1), LiveConnectionState::ended(LiveEndReason::smokerRemoved)}},
        {429, {LiveConnectionState::connecting(1), LiveConnectionState::waitingToReconnect(60s, 1)}},
        {500, {LiveConnectionState::connecting(1), LiveConnectionState::waitingToReconnect(1s, 1)}},
    };
    for (const UpgradeRow &row : rows) {
        SCOPED_TRACE(row.status);
        connector->script({livetest::upgradeRefused(row.status)});
        start();
        EXPECT_EQ(states(), row.states);
        const auto refused = diagnostics.named(u"socket_upgrade_refused"_s);
        EXPECT_EQ(refused.fields.at(u"status"_s), QString::number(row.status));
        // Without a fresh recorder, the next row could find this row's refusal and check the wrong
        // status.
        diagnostics = apitest::RecordedEvents();
    }
}

// No waiting state stands between attempts 1 and 2, so the first 401 skips the back-off. The flags
// in `asked()` show that the second request for a credential demanded a fresh one. Both refusals
// are passed on to the auth source, but the second ends the session, which keeps a bad credential
// from looping.
TEST_F(LiveSessionLoop, A401RetriesAtOnceWithAFreshCredentialAndASecondEnds)
{
    connector->script({livetest::upgradeRefused(401), livetest::upgradeRefused(401)});
    start();
    EXPECT_EQ(states(), (std::vector{LiveConnectionState::connecting(1), LiveConnectionState::connecting(2),
                                     LiveConnectionState::ended(LiveEndReason::notSignedIn)}));
    EXPECT_EQ(auth->asked(), (std::vector<bool>{false, true}));
    ASSERT_EQ(auth->rejections().size(), 2u);
    EXPECT_EQ(auth->rejections()[0].reason, cinderly::api::AuthRejection::expired);
    EXPECT_TRUE(streamEnded);
}

TEST_F(LiveSessionLoop, NoCredentialEndsNotSignedIn)
{
    // The single answer is an empty credential, which means signed out, unlike an exception, which
    // means the lookup failed and is tried again. It is set before `start()` so that the new
    // session uses it.
    auth = std::make_shared<apitest::ScriptedAuth>(std::vector<apitest::ScriptedAuth::Answer>{std::optional<cinderly::api::AuthCredential>()});
    start();
    EXPECT_EQ(states(), (std::vector{LiveConnectionState::connecting(1), LiveConnectionState::ended(LiveEndReason::notSignedIn)}));
    EXPECT_TRUE(connector->requests().empty());
}

// Neither an empty id nor `..` can stand as a path segment of its own. The error arises before any
// request is made, and it must both end the event stream and be handed to the reader.
TEST_F(LiveSessionLoop, ASmokerIdThatCannotFormTheAddressEndsWithItsError)
{
    for (const QString &smokerID : {u""_s, u".."_s}) {
        SCOPED_TRACE(smokerID.toStdString());
        start({}, 0, smokerID);
        EXPECT_EQ(states(), (std::vector{LiveConnectionState::connecting(1), LiveConnectionState::ended(LiveEndReason::stopped)}));
        EXPECT_TRUE(streamEnded) << "a reader would wait for ever";
        EXPECT_THROW(std::rethrow_exception(streamError), cinderly::api::CinderlyError);
        EXPECT_EQ(diagnostics.named(u"socket_connect_failed"_s).fields.at(u"code"_s), u"client-error"_s);
        EXPECT_TRUE(connector->requests().empty());
        diagnostics = apitest::RecordedEvents();
    }
}

// The two failures cost waits of 1 s and 2 s before the third answer connects. That is 3 s without
// a socket, well past the 500 ms set for polling, and still no poll is sent: a missing credential
// does not count as a socket that is down.
TEST_F(LiveSessionLoop, ACredentialFailureWaitsWithoutPolling)
{
    const auto failure = std::make_exception_ptr(cinderly::api::URLError(cinderly::api::URLError::timedOut));
    auth = std::make_shared<apitest::ScriptedAuth>(std::vector<apitest::ScriptedAuth::Answer>{
        failure, failure, std::optional(cinderly::api::AuthCredential::bearer(u"token-1"_s))});
    live::LiveOptions options;
    options.pollAfterDisconnect = 500ms;
    start(options);
    EXPECT_EQ(states().back(), LiveConnectionState::waitingToReconnect(1s, 1));
    advance(1s);
    advance(2s);
    EXPECT_EQ(states().back(), LiveConnectionState::connected());
    EXPECT_EQ(reportCount(u"socket_auth_failed"_s), 2);
    EXPECT_EQ(reportCount(u"socket_polling"_s), 0);
    EXPECT_TRUE(transport->sent().empty());
}

// Eight failures keep the socket down past the 120 s after which polling starts: nothing is sent
// at 119 s, and the first poll goes out at 120 s. Its snapshot moves the resume cursor to 12, so a
// later connect can resume from polled data.
TEST_F(LiveSessionLoop, PollsTheSnapshotWhileTheSocketStaysDown)
{
    std::vector<livetest::ScriptedConnector::Outcome> failures(8, livetest::transportFailure());
    connector->script(failures);
    transport->script({apitest::ScriptedTransport::json(200, cinderly::models::CinderlyJSON::encode(livetest::snapshot(u"cook-1"_s, 12)),
                                                        {{"ETag", "\"e1\""}}),
                       apitest::ScriptedTransport::json(304, {})});
    start();
    advance(119s);
    EXPECT_TRUE(transport->sent().empty());
    advance(1s);
    ASSERT_EQ(transport->sent().size(), 1u);
    EXPECT_FALSE(transport->sent()[0].header("If-None-Match"));
    EXPECT_EQ(otherEvents().front(), live::LiveEvent::polling(true));
    const live::LiveEvent::Snapshot polled = std::get<live::LiveEvent::Snapshot>(otherEvents().back().value);
    EXPECT_EQ(polled.origin, live::SnapshotOrigin::poll);
    EXPECT_EQ(session->resumeCursor().lastSeq, 12);

    // Polls are 15 s apart. The second sends back the ETag of the first and gets a 304, so the
    // events stay at two: polling on, and the one snapshot.
    advance(15s);
    ASSERT_EQ(transport->sent().size(), 2u);
    EXPECT_EQ(transport->sent()[1].header("If-None-Match"), QByteArray("\"e1\""));
    EXPECT_EQ(otherEvents().size(), 2u) << "not modified yields nothing";

    advance(40s);
    EXPECT_EQ(states().back(), LiveConnectionState::connected());
    EXPECT_EQ(otherEvents().back(), live::LiveEvent::polling(false));
    // The count is taken after the reconnect and compared a minute later, four poll intervals on,
    // to show that the timer has stopped.
    const std::size_t polls = transport->sent().size();
    advance(60s);
    EXPECT_EQ(transport->sent().size(), polls);
    EXPECT_EQ(reportCount(u"socket_polling"_s), 2);
}

// The polls at 120 s and 135 s both get a 500, which makes two reports. The first failure must not
// cancel the second poll.
TEST_F(LiveSessionLoop, AFailedPollIsReportedAndPollingGoesOn)
{
    connector->script(std::vector<livetest::ScriptedConnector::Outcome>(10, livetest::transportFailure()));
    transport->answer(500, "{}");
    start();
    advance(120s);
    advance(15s);
    EXPECT_EQ(reportCount(u"socket_poll_failed"_s), 2);
}

// Three failures use up the steps of 1, 2 and 5 s, and the fourth attempt connects. A connection
// shorter than a minute does not reset the sequence, so the next wait is 10 s. After a full minute
// the wait is 1 s again, but the attempt number goes on to 5: the step restarts and the count does
// not.
TEST_F(LiveSessionLoop, BackOffFollowsTheStepsAndRestartsAfterALongConnection)
{
    connector->script({livetest::transportFailure(), livetest::transportFailure(), livetest::transportFailure()});
    start();
    advance(1s);
    advance(2s);
    advance(5s);
    ASSERT_EQ(states().back(), LiveConnectionState::connected());
    // Open for less than a minute: the sequence goes on.
    advance(30s);
    connector->last()->closeFromServer(1000);
    settle();
    EXPECT_EQ(states().back(), LiveConnectionState::waitingToReconnect(10s, 4));
    advance(10s);
    // Open for a minute: it starts over.
    for (int i = 0; i < 6; ++i) {
        connector->last()->deliver(stateFrame(100 + i));
        advance(10s);
    }
    connector->last()->closeFromServer(1000);
    settle();
    EXPECT_EQ(states().back(), LiveConnectionState::waitingToReconnect(1s, 5));
    // Counts the three failed connects. The two later closes hit sockets that had opened, so they
    // are not connect failures.
    EXPECT_EQ(reportCount(u"socket_connect_failed"_s), 3);
}

// With no steps to choose from, the session falls back to 1 s instead of indexing an empty list or
// retrying at once. The wait stays at 1 s on the second failure too.
TEST_F(LiveSessionLoop, EmptyBackoffStepsMeanOneSecond)
{
    live::LiveOptions options;
    options.backoffSteps.clear();
    connector->script({livetest::transportFailure(), livetest::transportFailure()});
    start(options);
    advance(1s);
    EXPECT_EQ(states(), (std::vector{LiveConnectionState::connecting(1), LiveConnectionState::waitingToReconnect(1s, 1),
                                     LiveConnectionState::connecting(2), LiveConnectionState::waitingToReconnect(1s, 2)}));
}

// The second argument of `start()` is what the jitter source returns. At -1, the low end of its
// range, the 1 s step shrinks by 30 percent to 700 ms.
TEST_F(LiveSessionLoop, JitterComesFromTheRandomSource)
{
    connector->script({livetest::transportFailure()});
    start({}, -1);
    EXPECT_EQ(states().back(), LiveConnectionState::waitingToReconnect(700ms, 1));
}

// The server's closes in order, one for each successive connection, and the state that must stand
// after the last. An empty code is a connection that dropped without a close code.
struct CloseRow
{
    const char *name;
    std::vector<std::optional<int>> codes;
    LiveConnectionState last;
};

// 4000 asks for a reconnect, and two in a row end the session as a protocol error. A 1006 in
// between breaks the row, but all three closes count for the back-off, so that case waits the
// third step, 5 s, after attempt 3.
TEST_F(LiveSessionLoop, CloseCodesDecideWhatFollows)
{
    const std::vector<CloseRow> rows{
        {"TwoReconnectOnceInARowEnd", {4000, 4000}, LiveConnectionState::ended(LiveEndReason::protocolError)},
        {"AnotherCloseBetweenResetsTheRow", {4000, 1006, 4000}, LiveConnectionState::waitingToReconnect(5s, 3)},
        {"RateLimitedWaitsTheRateLimitDelay", {4029}, LiveConnectionState::waitingToReconnect(60s, 1)},
        {"AccessEnded", {4003}, LiveConnectionState::ended(LiveEndReason::accessEnded)},
        {"SmokerRemoved", {4004}, LiveConnectionState::ended(LiveEndReason::smokerRemoved)},
        {"DroppedWithoutCode", {std::nullopt}, LiveConnectionState::waitingToReconnect(1s, 1)},
    };
    for (const CloseRow &row : rows) {
        SCOPED_TRACE(row.name);
        start();
        for (std::size_t i = 0; i < row.codes.size(); ++i) {
            connector->last()->closeFromServer(row.codes[i]);
            settle();
            // The minute covers the back-off and leaves the new connection open for slightly less
            // than a minute, for example 59 s after a 1 s wait. It therefore stays short of the
            // time that would restart the steps.
            if (i + 1 < row.codes.size())
                advance(60s);
        }
        EXPECT_EQ(states().back(), row.last);
    }
}

// No time is advanced here, so the second connect can't have waited for a timer. As with a 401,
// the second credential request demands a fresh one.
TEST_F(LiveSessionLoop, RefreshCredentialReconnectsAtOnceWithoutAWait)
{
    start();
    connector->last()->closeFromServer(4001);
    settle();
    EXPECT_EQ(states(), (std::vector{LiveConnectionState::connecting(1), LiveConnectionState::connected(),
                                     LiveConnectionState::connecting(2), LiveConnectionState::connected()}));
    EXPECT_EQ(auth->asked(), (std::vector<bool>{false, true}));
}

// The limit is strict: 75 s without a frame is still allowed, and by 80 s the session has closed
// the socket itself. That counts as a lost connection, so the usual first step of 1 s follows.
TEST_F(LiveSessionLoop, SilenceClosesWith1001AndReconnects)
{
    start();
    FakeConnection &first = *connector->last();
    advance(75s);
    EXPECT_FALSE(first.closedByClient()) << "75 s is not more than the limit";
    advance(5s);
    EXPECT_EQ(first.closedByClient(), 1001);
    EXPECT_EQ(reportCount(u"socket_silent"_s), 1);
    EXPECT_EQ(states().back(), LiveConnectionState::waitingToReconnect(1s, 1));
}

// The socket stays up for 120 s, longer than the 75 s silence limit, because each pong restarts
// that limit even though it yields no event. One ping every 30 s makes the four that are expected.
TEST_F(LiveSessionLoop, FramesKeepTheSocketAliveAndPingsGoOutEveryInterval)
{
    start();
    FakeConnection &socket = *connector->last();
    for (int i = 0; i < 4; ++i) {
        advance(30s);
        socket.deliver(u"{\"type\":\"pong\"}"_s);
        settle();
    }
    EXPECT_FALSE(socket.closedByClient());
    EXPECT_EQ(socket.sent(), std::vector<QString>(4, u"{\"type\":\"ping\"}"_s));
    EXPECT_TRUE(otherEvents().empty()) << "a pong is dropped";
}

// More than two hundred bad frames give three reports, so a broken peer can't flood the
// diagnostics. The first report carries a count of 1 and the size of the bad text, 9 bytes. The
// socket stays open throughout.
TEST_F(LiveSessionLoop, UndecodableFramesAreCountedAndReportedSparingly)
{
    start();
    FakeConnection &socket = *connector->last();
    for (int i = 0; i < 200; ++i)
        socket.deliver(u"{not json"_s);
    socket.deliverData(QByteArray("\xff\xfe", 2));
    settle();
    EXPECT_EQ(reportCount(u"socket_decode_failed"_s), 3);
    const auto first = diagnostics.named(u"socket_decode_failed"_s);
    EXPECT_EQ(first.fields.at(u"count"_s), u"1"_s);
    EXPECT_EQ(first.fields.at(u"bytes"_s), u"9"_s);
    EXPECT_EQ(first.fields.at(u"code"_s), u"decode-error"_s);
    EXPECT_TRUE(socket.isOpen());
    socket.deliver(u"{\"type\":\"gossip\",\"x\":1}"_s);
    settle();
    EXPECT_TRUE(otherEvents().empty()) << "an unknown type is dropped";
}

// The hello sets the last sequence number to 10, so the state numbered 10 is already covered. The
// first 11 passes and the second is dropped, which leaves two events.
TEST_F(LiveSessionLoop, DuplicatesAreDroppedSilently)
{
    start();
    FakeConnection &socket = *connector->last();
    socket.deliver(helloFrame(false, 10));
    socket.deliver(stateFrame(10));
    socket.deliver(stateFrame(11));
    socket.deliver(stateFrame(11));
    settle();
    EXPECT_EQ(otherEvents().size(), 2u);
}

// A code reaches the report as sent when it has no space and is shorter than 80 characters;
// otherwise the report says `unknown`. Length is counted in characters, not bytes: 79 accented
// letters pass although they take 158 bytes in UTF-8. The published events are not filtered this
// way.
TEST_F(LiveSessionLoop, ResyncAndServerErrorsArePublishedWithTheirReports)
{
    start();
    FakeConnection &socket = *connector->last();
    socket.deliver(u"{\"type\":\"resync\",\"reason\":\"too-far-behind\"}"_s);
    socket.deliver(u"{\"type\":\"error\",\"code\":\"rate_limited\",\"message\":\"slow down\"}"_s);
    socket.deliver(u"{\"type\":\"error\",\"code\":\"bad code\",\"message\":\"m\"}"_s);
    socket.deliver(u"{\"type\":\"error\",\"code\":\""_s + QString(80, u'x') + u"\",\"message\":\"m\"}"_s);
    socket.deliver(u"{\"type\":\"error\",\"code\":\""_s + QString(79, u'\u00e9') + u"\",\"message\":\"m\"}"_s);
    settle();
    EXPECT_EQ(diagnostics.named(u"socket_resync"_s).fields.at(u"reason"_s), u"tooFarBehind"_s);
    QStringList codes;
    for (const auto &event : diagnostics.events()) {
        if (event.name == u"socket_server_error"_s)
            codes << event.fields.at(u"code"_s);
    }
    EXPECT_EQ(codes, (QStringList{u"rate_limited"_s, u"unknown"_s, u"unknown"_s, QString(79, u'\u00e9')}));
    ASSERT_EQ(otherEvents().size(), 5u);
    EXPECT_EQ(otherEvents()[2], live::LiveEvent::serverError(u"bad code"_s, u"m"_s)) << "the event keeps the code";
}

// After the stop, 300 s go by, longer than the back-off waits seen here and the 120 s before
// polling. No new event or request means that no timer was left running.
TEST_F(LiveSessionLoop, StopClosesEndsAndFinishesTheStream)
{
    start();
    FakeConnection &socket = *connector->last();
    session->stop();
    settle();
    EXPECT_EQ(socket.closedByClient(), 1000);
    EXPECT_EQ(states().back(), LiveConnectionState::ended(LiveEndReason::stopped));
    EXPECT_TRUE(streamEnded);
    const std::size_t count = events.size();
    advance(300s);
    EXPECT_EQ(events.size(), count);
    EXPECT_EQ(connector->requests().size(), 1u);
}

} // namespace
