/*
 * Drives the client's request path through a scripted transport and checks what was sent, what the
 * caller gets back and what was logged. answer() passes on a response whatever its status, while
 * the endpoint calls turn a refused status or an unreadable body into an error. The fixture shares
 * its transport with the client, so a test scripts the next answer or failure first, makes the
 * call, and then reads the transport and the log recorder.
 */
#include "ClientTestSupport.h"

#include "TesselTransport/TransportFailure.h"

#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TestClock.h"

#include <boost/describe/class.hpp>

#include <gtest/gtest.h>

#include <limits>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using tessel::TesselClient;
using tessel::TesselError;
using tessel::TransportFailure;
using transporttest::runTask;
using transporttest::ScriptedTransport;

namespace {

class Answering : public ::testing::Test
{
protected:
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    TesselClient client = transporttest::scriptedClient(transport);
    transporttest::LogRecorder log;
};

TEST_F(Answering, OfflineSendsNothingAndSaysSo)
{
    // Shares the fixture's transport, so its empty list of sent requests also covers this client.
    const TesselClient offline = transporttest::scriptedClient(transport, false);

    const auto failure = transporttest::failureOf([&] { runTask(offline.fetchStatus()); });

    EXPECT_TRUE(transporttest::isTesselError(failure, TesselError::transport(u"offline"_s)));
    EXPECT_TRUE(transport->sent().empty());
    EXPECT_EQ(log.lines(), QStringList{u"notice GET /cinderly/v1/health not sent: offline"_s});
}

TEST_F(Answering, ACancelledTaskSendsNothingAndLogsNothing)
{
    // Nothing advances this clock, so only the cancellation can end the sleep. The task swallows
    // that first error and goes on, which leaves it to answer() to notice that the task is already
    // cancelled.
    platform::TestClock clock;
    const auto handle = platform::launchDetached([&]() -> platform::Task<tessel::TransportResponse> {
        try {
            co_await clock.sleep(1h);
        } catch (const platform::CancellationError &) {
        }
        co_return co_await client.answer(client.makeRequest(u"health"_s, {}, "GET", std::nullopt));
    });
    // Lets the task reach its sleep before it is cancelled.
    platform::runPendingTasks();
    handle.cancel();

    ASSERT_TRUE(QTest::qWaitFor([&] { return handle.isFinished(); }));
    EXPECT_THROW(handle.result(), platform::CancellationError);
    EXPECT_TRUE(transport->sent().empty());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(Answering, ReturnsEveryStatusWithOneLine)
{
    transport->answer(304, {});

    const tessel::TransportResponse response =
        runTask(client.answer(client.makeRequest(u"apps"_s, {}, "GET", std::nullopt)));

    EXPECT_EQ(response.status, 304);
    EXPECT_EQ(log.lines(), (QStringList{u"debug GET /cinderly/v1/apps started"_s,
                                        u"info GET /cinderly/v1/apps answered: HTTP 304, 0 bytes, 0s"_s}));
}

TEST_F(Answering, PerformRefusesEveryStatusOutside2xx)
{
    // The body is valid JSON each time, so the status alone causes the refusal. 304 is an ordinary
    // response from answer(), but an error here.
    for (const int status : {302, 304, 401, 500}) {
        SCOPED_TRACE(status);
        transport->answer(status, "{}");
        const QStringList before = log.lines();

        const auto failure = transporttest::failureOf([&] { runTask(client.accountAssertion(u"tok"_s)); });

        EXPECT_TRUE(transporttest::isTesselError(failure, TesselError::status(status)));
        EXPECT_EQ(log.lines().mid(before.size()).last(),
                  u"warning POST /cinderly/v1/account/assertion refused: HTTP "_s + QString::number(status));
    }
}

TEST_F(Answering, AnEmptyAnswerMustStillBeJSON)
{
    struct Row
    {
        const char *name;
        qint64 status;
        QByteArray body;
        bool succeeds;
    };
    // The body must parse even though its content does not matter to endSession. A 204 therefore
    // fails, as zero bytes are not a JSON value, while an array passes. For the text "done" the
    // log line reports 4 bytes.
    const Row rows[] = {
        {"204 without a body", 204, "", false},
        {"200 with an empty object", 200, "{}", true},
        {"200 with any JSON value", 200, "[1,2]", true},
        {"200 with text", 200, "done", false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        transport->answer(row.status, row.body);
        const auto failure = transporttest::failureOf([&] { runTask(client.endSession(u"tok"_s)); });
        if (row.succeeds) {
            EXPECT_FALSE(failure);
        } else {
            EXPECT_TRUE(transporttest::isTesselError(failure, TesselError::invalidResponse()));
            EXPECT_EQ(log.lines().last(), u"error DELETE /cinderly/v1/account/session answered HTTP "_s
                                              + QString::number(row.status) + u" with "_s
                                              + QString::number(row.body.size()) + u" bytes this version cannot read"_s);
        }
    }
}

TEST_F(Answering, MapsFailuresWithoutAnAnswer)
{
    struct Row
    {
        const char *name;
        std::exception_ptr thrown;
        bool uploading;
        QString message; // empty: a cancellation
    };
    // A time-out is worded differently only when a file is being uploaded; a refused connection is
    // not, even with a file. Both kinds of cancellation must come out as a cancellation and not as
    // a service error.
    const Row rows[] = {
        {"time-out without a file", std::make_exception_ptr(TransportFailure(TransportFailure::Reason::timedOut)), false, u"unavailable"_s},
        {"time-out of an upload", std::make_exception_ptr(TransportFailure(TransportFailure::Reason::timedOut)), true, u"upload timed out"_s},
        {"refused connection of an upload", std::make_exception_ptr(TransportFailure(TransportFailure::Reason::connectionFailed, 1)), true, u"unavailable"_s},
        {"not HTTP", std::make_exception_ptr(TransportFailure(TransportFailure::Reason::badServerResponse)), false, u"unavailable"_s},
        {"any other error", std::make_exception_ptr(std::runtime_error("boom")), false, u"unavailable"_s},
        {"stopped from outside", std::make_exception_ptr(TransportFailure(TransportFailure::Reason::cancelled)), false, {}},
        {"task cancellation", std::make_exception_ptr(platform::CancellationError()), true, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        transport->fail(row.thrown);
        const std::optional<QString> file = row.uploading ? std::optional<QString>(u"/tmp/archive.zip"_s) : std::nullopt;

        const auto failure = transporttest::failureOf(
            [&] { runTask(client.answer(client.makeRequest(u"diagnostics"_s, {}, "PUT", std::nullopt), file)); });

        if (row.message.isEmpty()) {
            EXPECT_THROW(std::rethrow_exception(failure), platform::CancellationError);
        } else {
            EXPECT_TRUE(transporttest::isTesselError(failure, TesselError::transport(row.message)));
        }
        EXPECT_TRUE(log.lines().last().startsWith(u"warning PUT /cinderly/v1/diagnostics got no answer after 0s; "_s));
        // The text of a foreign error stays out of the log.
        EXPECT_FALSE(log.lines().last().contains(u"boom"_s));
    }
}

struct Reading
{
    double value = 0;
};
// Makes the member visible to reflection; its name becomes the JSON key, as the body below shows.
BOOST_DESCRIBE_STRUCT(Reading, (), (value))

TEST_F(Answering, ABodyThatCannotBeEncodedFailsBeforeAnythingIsSentOrLogged)
{
    // JSON has no way to write NaN, which makes this value fail in the encoder.
    const Reading unwritable{std::numeric_limits<double>::quiet_NaN()};

    EXPECT_THROW(runTask(client.send<TesselClient::Empty>(u"readings"_s, {}, "POST", std::nullopt, {}, std::nullopt, unwritable)),
                 platform::json::EncodeError);
    EXPECT_THROW(runTask(client.exchange(u"readings"_s, {}, "POST", std::nullopt, {}, std::nullopt, unwritable)),
                 platform::json::EncodeError);
    EXPECT_TRUE(transport->sent().empty());
    EXPECT_TRUE(log.lines().isEmpty());

    // The same call with a number JSON can hold goes through, so the value alone caused the errors
    // above.
    runTask(client.send<TesselClient::Empty>(u"readings"_s, {}, "POST", std::nullopt, {}, std::nullopt, Reading{2.5}));
    EXPECT_EQ(transport->sent().back().request.body, R"({"value":2.5})");
    EXPECT_EQ(transport->sent().back().request.header("Content-Type"), "application/json");
}

TEST(RequestLabel, NamesTheMethodAndTheEncodedPath)
{
    const TesselClient client = transporttest::scriptedClient(std::make_shared<ScriptedTransport>());
    // The query and the token are left out of the label, and an escaped slash in the path stays
    // escaped. A request without a method is labelled GET, and an empty request shows a question
    // mark for its path.
    EXPECT_EQ(client.makeRequest(u"account"_s, {{u"q"_s, u"x"_s}}, "DELETE", u"tok"_s).label(), u"DELETE /cinderly/v1/account"_s);
    EXPECT_EQ(client.makeRequest(u"apps/a%2Fb/clicks"_s, {}, {}, std::nullopt).label(), u"GET /cinderly/v1/apps/a%2Fb/clicks"_s);
    EXPECT_EQ(tessel::TesselRequest{}.label(), u"GET ?"_s);
}

} // namespace
