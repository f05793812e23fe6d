/*
 * Drives the real WebSocket connector against services in the same process, from the upgrade
 * request to the closing of the socket. The fixture signs an account in, adds a smoker, and takes
 * its upgrade requests from a LiveSession so that they carry the session's own headers. The tests
 * then steer the server's side of the socket, or script a failure for the next upgrade, and check
 * which error or close code comes out. The last one runs a whole session over the same connector.
 */
#include "LiveFixtures.h"
#include "Support/ClientFixtures.h"

#include "CinderlyLive/LiveSession.h"
#include "CinderlyLive/URLSessionWebSocketConnector.h"

#include "CinderlyAPI/Core/AuthProviders.h"
#include "CinderlyAPI/Core/URLSessionTransport.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/TesselToken.h"

#include "Platform/Tasks/TaskHandle.h"

#include "TestSupport/RunTask.h"

#include <QtCore/qeventloop.h>
#include <QtNetwork/qnetworkrequest.h>
#include <QtNetwork/qtcpserver.h>
#include <QtNetwork/qtcpsocket.h>
#include <QtTest/qtest.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

namespace live = cinderly::live;
namespace models = cinderly::models;
using live::WebSocketError;

// A signed-in account with one smoker on the in-process double, and socket requests to it.
class WebSocketTransport : public ::testing::Test
{
protected:
    WebSocketTransport() : token(tessel::TesselToken::random())
    {
        accountID = tessel.accounts().accountForAppleUser(u"dev.ada"_s, u"Ada"_s).accountID;
        // Ties the random token to the account, so that the service accepts it as a bearer
        // credential.
        tessel.accounts().openSession(token, accountID);
        smokerID = service.area<devservices::SmokersArea>().addSmoker(accountID, u"Pit"_s).id;
    }

    cinderly::api::CinderlyClient client()
    {
        return cinderly::api::CinderlyClient(apitest::testConfiguration(service.baseURL()),
                                             std::make_shared<cinderly::api::TokenAuthProvider>(token),
                                             std::make_shared<cinderly::api::URLSessionTransport>(), events.sink());
    }

    QNetworkRequest request(const QString &smoker, const QString &credential)
    {
        // This session is never started. It is made only to build the request it would send, with
        // the credential passed in, which may differ from the fixture's token.
        live::LiveSession session(smoker, client(), {}, connector, {}, {});
        return session.socketRequest(cinderly::api::AuthCredential::bearer(credential));
    }

    std::shared_ptr<live::WebSocketConnection> open(const QString &smoker, const QString &credential)
    {
        // Runs the connect to its end, so a refused upgrade leaves here as an exception.
        return testsupport::runTask(connector->connect(request(smoker, credential)));
    }

    live::WebSocketFrame receive(live::WebSocketConnection &connection)
    {
        return testsupport::runTask(connection.receive());
    }

    // std::get throws if the frame holds anything but text, which fails the test that expected
    // text.
    static QString textOf(const live::WebSocketFrame &frame) { return std::get<live::WebSocketFrame::Text>(frame.value).text; }

    devservices::LiveSocketArea &area() { return service.area<devservices::LiveSocketArea>(); }

    devservices::TesselDevService tessel;
    // Built from `tessel`, so it has to be declared after it; it is then also destroyed first.
    devservices::CinderlyDevService service{tessel};
    QString token;
    QString accountID;
    QString smokerID;
    apitest::RecordedEvents events;
    std::shared_ptr<live::URLSessionWebSocketConnector> connector = std::make_shared<live::URLSessionWebSocketConnector>();
};

TEST_F(WebSocketTransport, OpensWithTheSessionsHeadersAndReceivesTheHello)
{
    const std::shared_ptr<live::WebSocketConnection> connection = open(smokerID, token);
    const models::RealtimeMessage hello = models::RealtimeMessage::decode(textOf(receive(*connection)));
    ASSERT_TRUE(std::holds_alternative<models::RealtimeHello>(hello.value));
    EXPECT_EQ(std::get<models::RealtimeHello>(hello.value).snapshot.smokerId, smokerID);
    // The upgrade is the newest request at this point, as the test has sent no other since it
    // connected.
    const devservices::DevRequest &upgrade = service.received().back();
    EXPECT_EQ(upgrade.path, u"api/v1/smokers/"_s + smokerID + u"/live"_s);
    EXPECT_EQ(upgrade.header("Authorization"), QByteArray("Bearer ") + token.toUtf8());
    EXPECT_FALSE(upgrade.header("Accept"));
    // The API client's other default headers must be on the upgrade with the same values. Accept
    // is the exception, checked above to be absent.
    for (const auto &[name, value] : client().defaultHeaders()) {
        if (name != u"Accept"_s) {
            EXPECT_EQ(upgrade.header(name.toUtf8()), value.toUtf8()) << name.toStdString();
        }
    }

    // The hello has already been taken, so the next frame is the answer to this ping.
    testsupport::runTask(connection->send(models::realtimePingFrame.toString()));
    EXPECT_EQ(textOf(receive(*connection)), u"{\"type\":\"pong\"}"_s);
}

TEST_F(WebSocketTransport, ARefusedUpgradeCarriesItsStatus)
{
    struct Row
    {
        int status;
        QString smoker;
        QString credential;
        // The status the service is told to fail with. The 401 and 404 rows leave it empty, as
        // there the wrong credential or the unknown smoker brings the refusal about.
        std::optional<int> scripted;
    };
    const std::vector<Row> rows{
        {401, smokerID, u"not-a-session"_s, std::nullopt},
        {404, u"smk-unknown"_s, token, std::nullopt},
        {403, smokerID, token, 403},
        {429, smokerID, token, 429},
        {503, smokerID, token, 503},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.status);
        if (row.scripted)
            service.failNext("GET", u"api/v1/smokers/"_s + smokerID + u"/live"_s, {.status = *row.scripted});
        const std::exception_ptr failure = testsupport::failureOf([&] { open(row.smoker, row.credential); });
        ASSERT_TRUE(failure);
        try {
            // Rethrown to tell the types apart: a WebSocketError is compared by value, status
            // included, and another exception fails the row with its message.
            std::rethrow_exception(failure);
        } catch (const WebSocketError &error) {
            EXPECT_EQ(error, WebSocketError::upgradeRefused(row.status));
        } catch (const std::exception &error) {
            ADD_FAILURE() << error.what();
        }
    }
    // The refused upgrades left the server able to take the next one.
    EXPECT_TRUE(open(smokerID, token));
}

TEST_F(WebSocketTransport, ACloseFromTheServerKeepsItsCode)
{
    const std::shared_ptr<live::WebSocketConnection> connection = open(smokerID, token);
    // Takes the hello off the socket, so that the next receive() meets the close.
    receive(*connection);
    area().closeSockets(smokerID, 4000);
    const std::exception_ptr failure = testsupport::failureOf([&] { receive(*connection); });
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), WebSocketError);
    try {
        std::rethrow_exception(failure);
    } catch (const WebSocketError &error) {
        EXPECT_EQ(error, WebSocketError::closed(4000));
    }
    // The code stays readable after the error has been thrown, and sending on the closed socket
    // fails as well.
    EXPECT_EQ(connection->closeCode(), 4000);
    EXPECT_THROW(testsupport::runTask(connection->send(u"x"_s)), WebSocketError);
}

TEST_F(WebSocketTransport, ADroppedConnectionIsANetworkFailureWithoutCode)
{
    const std::shared_ptr<live::WebSocketConnection> connection = open(smokerID, token);
    receive(*connection);
    // The drop is set up before the reading is published, since sending that reading is what sets
    // it off.
    area().dropAtFrame(smokerID, 1);
    area().publishReading(smokerID, std::get<models::RealtimeReading>(livetest::readingMessage(1'000, u"cook-1"_s).value));
    try {
        receive(*connection);
        ADD_FAILURE() << "the receive went on";
    } catch (const WebSocketError &error) {
        // A connection lost without a close code has to come out as the Transport alternative and
        // not as a close, and closeCode() stays empty.
        EXPECT_TRUE(std::holds_alternative<WebSocketError::Transport>(error.value())) << error.what();
    }
    EXPECT_FALSE(connection->closeCode());
}

TEST_F(WebSocketTransport, AMessageOverFourMebibytesFailsTheSocket)
{
    const std::shared_ptr<live::WebSocketConnection> connection = open(smokerID, token);
    receive(*connection);
    // The limit is inclusive: a message of exactly the maximum size arrives whole, and one more
    // byte fails the receive. The text is plain ASCII, so its length in characters equals its size
    // in bytes.
    area().sendRaw(smokerID, QByteArray(live::URLSessionWebSocketConnector::maximumMessageSize, 'a'));
    EXPECT_EQ(textOf(receive(*connection)).size(), live::URLSessionWebSocketConnector::maximumMessageSize);
    area().sendRaw(smokerID, QByteArray(live::URLSessionWebSocketConnector::maximumMessageSize + 1, 'a'));
    EXPECT_THROW(receive(*connection), WebSocketError);
}

TEST_F(WebSocketTransport, CancellingAConnectWhoseHandshakeNeverEndsClosesTheSocket)
{
    // Accepts the TCP connection but never answers the upgrade, which keeps the handshake open for
    // as long as the test needs.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QTcpSocket *accepted = nullptr;
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] { accepted = silent.nextPendingConnection(); });
    QNetworkRequest request(QUrl(u"ws://127.0.0.1:%1/api/v1/smokers/x/live"_s.arg(silent.serverPort())));
    bool cancelled = false;
    const auto handle = platform::launchDetached([&]() -> platform::Task<void> {
        try {
            co_await connector->connect(request);
        } catch (const platform::CancellationError &) {
            cancelled = true;
        }
    });
    // Waits until the server has the connection, so that the cancel falls inside the handshake and
    // not before it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return accepted != nullptr; }, 5000));
    handle.cancel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return handle.isFinished(); }, 5000));
    EXPECT_TRUE(cancelled);
    // Seen from the server's end, the disconnect shows that the client closed its socket and did
    // not merely stop waiting for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return accepted->state() == QAbstractSocket::UnconnectedState; }, 5000));
}

TEST_F(WebSocketTransport, ASessionFollowsTheSmokerUntilTheServiceEndsIt)
{
    live::LiveSession session(smokerID, client(), {}, connector, {}, [] { return 0.0; });
    session.start();
    std::vector<live::LiveEvent> received;
    const auto follow = [&]() -> platform::Task<void> {
        // Each step follows from the event before it: the snapshot makes the server publish a
        // reading, and the reading makes it close with 4004. The session then ends its stream,
        // which ends this loop.
        while (std::optional<live::LiveEvent> event = co_await session.events().next()) {
            received.push_back(*event);
            if (std::holds_alternative<live::LiveEvent::Snapshot>(event->value))
                area().publishReading(smokerID, std::get<models::RealtimeReading>(livetest::readingMessage(2'000).value));
            if (std::holds_alternative<models::RealtimeReading>(event->value))
                area().closeSockets(smokerID, 4004);
        }
    };
    testsupport::runTask(follow());
    ASSERT_GE(received.size(), 5u);
    EXPECT_EQ(received.back(), live::LiveEvent::connection(live::LiveConnectionState::ended(live::LiveEndReason::smokerRemoved)));
    // The cursor has taken over the time of the reading published above.
    EXPECT_EQ(session.resumeCursor().lastReadingAt, models::Timestamp{2'000});
}

} // namespace

