/*
 * Checks how a task that awaits a network reply ends: with the answer, by cancellation, by a total
 * or idle time limit, or after the reply's own error. A loopback server answers one path at once
 * and keeps the other pending, while the limits run on a test clock that moves when a test
 * advances it. Tests with a pending reply first spin the real event loop until the request has
 * reached the server, then advance the clock or cancel, and look at the outcome and the state of
 * the reply.
 */
#include "Platform/Tasks/NetworkReplyAwaiter.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"

#include "QtMessages.h"
#include "TaskTestSupport.h"
#include "TestSupport/LoopbackServer.h"

#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkreply.h>
#include <QtNetwork/qtcpserver.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

using namespace std::chrono_literals;
using platform::Task;
using platform::TimeoutError;

namespace {

class Replies : public ::testing::Test
{
protected:
    Replies()
    {
        server.on("GET", QStringLiteral("/hello"), testsupport::ScriptedResponse{200, "hi", {}});
        server.on("GET", QStringLiteral("/slow"), testsupport::ScriptedResponse{200, "late", {}, 60s});
    }

    QNetworkReply *get(const QString &path) { return network.get(QNetworkRequest(server.url(path))); }
    // Spins the event loop until the server has counted exactly one request. A second request to
    // the same path would make the count 2, and the wait would then run out and return false.
    bool slowRequestArrived()
    {
        return QTest::qWaitFor([this] { return server.requestCount("GET", QStringLiteral("/slow")) == 1; });
    }

    testsupport::LoopbackServer server;
    // A manager is the parent of the replies it makes. The tests hold those replies in locals,
    // which go before the fixture's members, so each reply is deleted once.
    QNetworkAccessManager network;
    platform::TestClock clock;
};

TEST_F(Replies, AFinishedReplyCarriesTheAnswer)
{
    std::unique_ptr<QNetworkReply> reply(get(QStringLiteral("/hello")));
    const auto handle = platform::launchDetached([&]() -> Task<QByteArray> {
        co_await platform::replyFinished(reply.get());
        co_return reply->readAll();
    });
    ASSERT_TRUE(taskstest::waitUntilFinished(handle));
    EXPECT_EQ(handle.result(), "hi");
}

struct EarlyEndCase
{
    const char *name;
    platform::ReplyLimits limits;
    bool cancel;
    std::string outcome;
    // Empty for a row that ends without a time limit.
    std::optional<TimeoutError::Limit> limit;
};

// Names the row in test output and in CTest test names.
void PrintTo(const EarlyEndCase &row, std::ostream *out)
{
    *out << row.name;
}

class RepliesEndingEarly : public Replies, public ::testing::WithParamInterface<EarlyEndCase>
{
};

TEST_P(RepliesEndingEarly, AbortTheReply)
{
    const EarlyEndCase &row = GetParam();
    platform::ReplyLimits limits = row.limits;
    // The clock belongs to one test run, so the rows can't carry it and it is filled into a copy
    // of their limits.
    limits.clock = &clock;
    std::unique_ptr<QNetworkReply> reply(get(QStringLiteral("/slow")));
    std::optional<TimeoutError::Limit> limitHit;
    const auto handle = platform::launchDetached([&]() -> Task<> {
        try {
            co_await platform::replyFinished(reply.get(), limits);
        } catch (const TimeoutError &error) {
            limitHit = error.limit();
            // Rethrown so that the handle still ends with the timeout. Catching it here only
            // records which of the two limits ran out.
            throw;
        }
    });
    ASSERT_TRUE(slowRequestArrived());

    if (row.cancel)
        handle.cancel();
    // Reaches the 5s limit exactly. In the idle row the total of 60s is still far off, so only the
    // idle limit can end the wait; the cancelled row has no limits set and must stay cancelled.
    clock.advance(5s);

    EXPECT_EQ(taskstest::outcomeOf(handle), row.outcome);
    EXPECT_EQ(limitHit, row.limit);
    EXPECT_TRUE(reply->isFinished());
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, RepliesEndingEarly,
    ::testing::Values(EarlyEndCase{"cancelled", {}, true, "cancelled", std::nullopt},
                      EarlyEndCase{"wholeExchangeTooLong", {.total = 5s}, false, "timeout", TimeoutError::Limit::Total},
                      EarlyEndCase{"idleTooLong", {.total = 60s, .idle = 5s}, false, "timeout", TimeoutError::Limit::Idle}),
    [](const auto &info) { return std::string(info.param.name); });

// A cancellation that comes between a reply's error and its end leaves the error as it is.
TEST_F(Replies, ACancellationAfterTheReplyFailedDoesNotAbortIt)
{
    // Listening lets the system pick a free port, and closing gives it back, so that a connection
    // to it is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    QUrl closed = server.url(QStringLiteral("/hello"));
    closed.setPort(probe.serverPort());
    probe.close();
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(closed)));
    taskstest::QtMessages messages;
    const auto handle = platform::launchDetached([&]() -> Task<> { co_await platform::replyFinished(reply.get()); });
    // Qt emits errorOccurred before finished, so this cancels the task in the gap between the two.
    QObject::connect(reply.get(), &QNetworkReply::errorOccurred, reply.get(), [&] { handle.cancel(); });

    ASSERT_TRUE(taskstest::waitUntilFinished(handle));
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    // The task may end before the reply does, so the reply's end is waited for separately. An
    // abort would have replaced the refused connection with OperationCanceledError.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reply->isFinished(); }));
    EXPECT_EQ(reply->error(), QNetworkReply::ConnectionRefusedError);
    EXPECT_EQ(messages.lines().join(u'\n').toStdString(), "");
}

TEST_F(Replies, ProgressPostponesTheIdleLimit)
{
    std::unique_ptr<QNetworkReply> reply(get(QStringLiteral("/slow")));
    const auto handle = platform::launchDetached([&]() -> Task<> { co_await platform::replyFinished(reply.get(), {.idle = 5s, .clock = &clock}); });
    ASSERT_TRUE(slowRequestArrived());

    clock.advance(4s);
    // Emitted by hand, as the server sends nothing yet. The idle limit starts again here, at 4s:
    // at 8s only 4s have passed without progress, and at 9s the full 5s have.
    Q_EMIT reply->downloadProgress(10, 100);
    clock.advance(4s);
    EXPECT_FALSE(handle.isFinished());

    clock.advance(1s);
    EXPECT_EQ(taskstest::outcomeOf(handle), "timeout");
}

} // namespace
