/*
 * Runs platform::fetch against a loopback HTTP server and checks the requests it sends, the
 * answers it returns and the ways an exchange can end. A test tells the server what to answer,
 * prepares a request, starts it as a detached task and turns the way it ended into text that can
 * be compared. Requests made by the fixture measure their time limits on its TestClock, which
 * stands still until a test advances it, so limits do not run out by chance. Tests that cut an
 * exchange short first wait until the server has the request.
 */
#include "Platform/Tasks/Fetch.h"
#include "Platform/Tasks/TaskGroup.h"
#include "Platform/Tasks/TaskHandle.h"
#include "Platform/Tasks/TestClock.h"

#include "QtMessages.h"
#include "TaskTestSupport.h"
#include "TestSupport/LoopbackServer.h"

#include <QtCore/qbuffer.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qtcpserver.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

using namespace std::chrono_literals;
using platform::FetchError;
using platform::FetchRequest;
using platform::FetchResponse;
using testsupport::ScriptedResponse;
using testsupport::StreamedResponse;

namespace {

constexpr qint64 kib = 1024;
constexpr qint64 mib = 1024 * kib;

class Fetching : public ::testing::Test
{
protected:
    // Builds a request that is valid as it stands; tests then change the parts they are about. It
    // holds the address of the fixture's clock, so the exchange has to end before the fixture
    // goes.
    FetchRequest request(const QString &path, qint64 maxBytes = 64 * kib)
    {
        FetchRequest prepared;
        prepared.url = server.url(path);
        prepared.maxBytes = maxBytes;
        prepared.clock = &clock;
        return prepared;
    }
    // The sink is only lent: it belongs to the test and must stay alive until the exchange has
    // ended.
    platform::TaskHandle<FetchResponse> start(FetchRequest prepared, QIODevice *sink = nullptr)
    {
        return sink ? platform::launchDetached(platform::fetch(std::move(prepared), sink))
                    : platform::launchDetached(platform::fetch(std::move(prepared)));
    }
    // The answer, or "FetchError.<reason>", "cancelled" or what else the exchange threw.
    std::string outcome(const platform::TaskHandle<FetchResponse> &handle)
    {
        // A handle that does not finish in time is reported as text, and result() is not asked of
        // a task that is still running.
        if (!taskstest::waitUntilFinished(handle))
            return "still running";
        try {
            // result() throws again what ended the task, and the handlers below turn that into
            // text. The handler for std::exception stands last, since handlers are tried in order
            // and it would also take whatever derives from it.
            handle.result();
            return "answer";
        } catch (const FetchError &error) {
            return std::string("FetchError.") + FetchError::reasonName(error.reason());
        } catch (const platform::CancellationError &) {
            return "cancelled";
        } catch (const std::exception &error) {
            return error.what();
        }
    }
    // For tests that expect an answer. Another ending is noted as a failure and gives an empty
    // response, so the caller goes on to its own checks. An ASSERT could not be used here, as it
    // returns no value.
    FetchResponse answer(FetchRequest prepared, QIODevice *sink = nullptr)
    {
        const auto handle = start(std::move(prepared), sink);
        const std::string ended = outcome(handle);
        EXPECT_EQ(ended, "answer");
        return ended == "answer" ? handle.result() : FetchResponse{};
    }

    testsupport::LoopbackServer server;
    platform::TestClock clock;
};

TEST_F(Fetching, SendsTheRequestAsGivenAndReturnsTheAnswerWhateverItsStatus)
{
    server.on("PUT", QStringLiteral("/items/1"), ScriptedResponse{409, "taken", {{"X-Reason", "stale"}}});

    FetchRequest put = request(QStringLiteral("/items/1"));
    put.method = "PUT";
    put.headers = {{"Content-Type", "text/plain"}, {"X-Trace", "t1"}};
    put.body = QByteArray("hello");
    const FetchResponse response = answer(std::move(put));

    EXPECT_EQ(response.status, 409);
    // The server sent this header as "X-Reason", so header names are compared without regard to
    // case.
    EXPECT_EQ(response.header("x-reason"), "stale");
    EXPECT_EQ(response.body, "taken");
    EXPECT_EQ(response.bodyBytes, 5);
    EXPECT_FALSE(response.streamed);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().body, "hello");
    EXPECT_EQ(server.requests().front().header("X-Trace"), "t1");
}

// The process's TCP sockets connected to the port, and whether each sends without delay.
std::vector<bool> noDelayOfSocketsTo(quint16 port)
{
    // Looks through the process's own open descriptors, which Linux lists by number under
    // /proc/self/fd. A socket accepted by a server in this process has the client's port as its
    // peer, so only the client's end of a connection is found.
    std::vector<bool> found;
    DIR *folder = ::opendir("/proc/self/fd");
    // If the folder could not be opened, the condition is null at once and the result is an empty
    // list, which fails the comparison in the test.
    while (const dirent *entry = folder ? ::readdir(folder) : nullptr) {
        char *end = nullptr;
        const int descriptor = int(std::strtol(entry->d_name, &end, 10));
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        // strtol leaves end at the start when a name has no digits, which passes over "." and
        // "..". getpeername fails for files and for sockets that are not connected. An IPv6 peer
        // is cut to fit the smaller structure, but its family still rules it out. The port is kept
        // in network byte order and has to be converted.
        if (end == entry->d_name || ::getpeername(descriptor, reinterpret_cast<sockaddr *>(&peer), &size) != 0
            || peer.sin_family != AF_INET || ntohs(peer.sin_port) != port)
            continue;
        int noDelay = 0;
        // getpeername has written its own length here, so the size is set again for the option's
        // value.
        size = sizeof noDelay;
        ::getsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &noDelay, &size);
        found.push_back(noDelay != 0);
    }
    if (folder)
        ::closedir(folder);
    return found;
}

// A request's pieces leave as they are written, not after the acknowledgement of the piece before.
TEST_F(Fetching, SendsWithoutTheSendDelay)
{
    server.on("POST", QStringLiteral("/photos"), ScriptedResponse{201, {}, {}});
    // The test keeps the manager itself so that the connection is still open when its socket is
    // looked up after the answer.
    QNetworkAccessManager network;
    FetchRequest upload = request(QStringLiteral("/photos"));
    upload.method = "POST";
    upload.network = &network;
    // 200 KiB do not fit in one TCP segment, so the body leaves in several pieces.
    upload.body = QByteArray(200 * kib, 'p');
    EXPECT_EQ(answer(std::move(upload)).status, 201);

    // The manager keeps the connection for the next request.
    EXPECT_EQ(noDelayOfSocketsTo(server.port()), std::vector<bool>{true});
}

// Through one shared manager, which has a cookie jar of its own.
TEST_F(Fetching, FollowsNoRedirectAndKeepsNoCookieOnASharedManager)
{
    server.on("GET", QStringLiteral("/old"),
              ScriptedResponse{302, "moved", {{"Location", "/new"}, {"Set-Cookie", "s=1; Path=/"}}});
    server.on("GET", QStringLiteral("/new"), ScriptedResponse{200, "new", {}});
    QNetworkAccessManager network;

    FetchRequest first = request(QStringLiteral("/old"));
    first.network = &network;
    const FetchResponse redirect = answer(std::move(first));
    // Asks for the same path again. The cookie was set for Path=/, so a manager that had kept it
    // would send it with this request.
    FetchRequest second = request(QStringLiteral("/old"));
    second.network = &network;
    answer(std::move(second));

    EXPECT_EQ(redirect.status, 302);
    EXPECT_EQ(redirect.header("Location"), "/new");
    // The server would have answered /new, so a count of zero means that it was not asked for.
    EXPECT_EQ(server.requestCount("GET", QStringLiteral("/new")), 0);
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_FALSE(server.requests().back().hasHeader("Cookie"));
}

TEST_F(Fetching, StreamsAnUploadFromItsDevice)
{
    server.on("POST", QStringLiteral("/upload"), ScriptedResponse{201, {}, {}});
    // The bytes repeat every 251, a prime number, so the pattern does not line up with blocks of a
    // power of two. At 1024, for example, the value is 20 and not 0 again, and blocks sent twice
    // or in the wrong order would show.
    QByteArray contents(300 * kib, Qt::Uninitialized);
    for (qsizetype index = 0; index < contents.size(); ++index)
        contents[index] = char(index % 251);
    auto device = std::make_unique<QBuffer>();
    device->setData(contents);
    // The device is opened before it is handed over, because the request then owns it and the test
    // has no pointer left to use.
    ASSERT_TRUE(device->open(QIODevice::ReadOnly));

    FetchRequest upload = request(QStringLiteral("/upload"));
    upload.method = "POST";
    upload.upload = std::move(device);
    EXPECT_EQ(answer(std::move(upload)).status, 201);

    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests().front().body, contents);
}

// One answer, the limit it meets and the expected end. A row fills in exactly one of the two kinds
// of answer: the test takes the scripted one if it is there and otherwise uses the streamed one
// without a check.
struct ByteLimitCase
{
    const char *name;
    qint64 maxBytes;
    // Either a plain answer (a declared length) or a streamed one.
    std::optional<ScriptedResponse> scripted;
    std::optional<StreamedResponse> streamed;
    std::string outcome;
};

void PrintTo(const ByteLimitCase &row, std::ostream *out)
{
    *out << row.name;
}

// Gives a body that is small on the wire and large once unpacked: 1 MiB of one letter packs into
// little more than 1 KiB. The first four bytes are Qt's own length and must go, or the client
// could not read the stream.
QByteArray deflated(qint64 size)
{
    // qCompress puts the length in front of a zlib stream, which is the "deflate" coding.
    return qCompress(QByteArray(size, 'a'), 9).mid(4);
}

// Fetching is already a test, so only the parameter interface is added; TestWithParam would bring
// in a second Test base.
class ByteLimits : public Fetching, public ::testing::WithParamInterface<ByteLimitCase>
{
};

// The time limits never run out on the test clock: only the byte limit can end these exchanges.
TEST_P(ByteLimits, EndTheExchangeAsSoonAsTheAnswerIsTooLarge)
{
    const ByteLimitCase &row = GetParam();
    if (row.scripted)
        server.on("GET", QStringLiteral("/answer"), *row.scripted);
    else
        server.stream("GET", QStringLiteral("/answer"), *row.streamed);

    const auto handle = start(request(QStringLiteral("/answer"), row.maxBytes));

    EXPECT_EQ(outcome(handle), row.outcome);
}

// The limit itself is allowed: 1000 bytes pass at 1000 and fail at 999, also when the status is an
// error. The answer that declares 200 MiB sends only 1 KiB, so its declared length alone must end
// it. The flood declares nothing and has to be counted as it arrives. The compressed answer stays
// below 64 KiB on the wire but unpacks to 1 MiB, so the unpacked size is what counts.
INSTANTIATE_TEST_SUITE_P(
    Fetching, ByteLimits,
    ::testing::Values(
        ByteLimitCase{"declaredAtTheLimit", 1000, ScriptedResponse{200, QByteArray(1000, 'x'), {}}, {}, "answer"},
        ByteLimitCase{"declaredOneOver", 999, ScriptedResponse{200, QByteArray(1000, 'x'), {}}, {}, "FetchError.byteLimit"},
        ByteLimitCase{"refusalOneOver", 999, ScriptedResponse{500, QByteArray(1000, 'x'), {}}, {}, "FetchError.byteLimit"},
        ByteLimitCase{"declared200MiBThenHeldBack", 64 * kib, {},
                      StreamedResponse{200, {{"Content-Length", QByteArray::number(200 * mib)}}, 1 * kib}, "FetchError.byteLimit"},
        ByteLimitCase{"undeclaredAtTheLimit", 64 * kib, {}, StreamedResponse{200, {}, 64 * kib}, "answer"},
        ByteLimitCase{"undeclaredFlood", 64 * kib, {}, StreamedResponse{200, {}, 8 * mib}, "FetchError.byteLimit"},
        ByteLimitCase{"compressedToAFewBytes", 64 * kib,
                      ScriptedResponse{200, deflated(1 * mib), {{"Content-Encoding", "deflate"}}}, {},
                      "FetchError.byteLimit"}),
    [](const auto &info) { return std::string(info.param.name); });

// Such answers may state the length of the resource they stand for; it is not a body to hold.
TEST_F(Fetching, AnAnswerWithoutABodyMayDeclareAnyLength)
{
    const QList<std::pair<QByteArray, QByteArray>> declared{{"Content-Length", QByteArray::number(200 * mib)}};
    server.stream("HEAD", QStringLiteral("/file"), StreamedResponse{200, declared, 0});
    server.stream("GET", QStringLiteral("/file"), StreamedResponse{304, declared, 0});

    for (const QByteArray &method : {QByteArray("HEAD"), QByteArray("GET")}) {
        SCOPED_TRACE(method.constData());
        // A limit of 0 is a real limit that allows no body at all, so the declared 200 MiB would
        // end the exchange if they were counted.
        FetchRequest prepared = request(QStringLiteral("/file"), 0);
        prepared.method = method;
        const FetchResponse response = answer(std::move(prepared));
        EXPECT_EQ(response.bodyBytes, 0);
    }
}

// One way to end an exchange early. The two limits are set so that the test's single step of 5
// seconds reaches one of them at most.
struct EndCase
{
    const char *name;
    std::optional<platform::Clock::Duration> idle;
    std::optional<platform::Clock::Duration> total;
    bool cancel;
    std::string outcome;
};

void PrintTo(const EndCase &row, std::ostream *out)
{
    *out << row.name;
}

class EarlyEnds : public Fetching, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(EarlyEnds, AbortTheExchangeAndReleaseItsTimers)
{
    const EndCase &row = GetParam();
    // Sends a little, then holds the rest back.
    server.stream("GET", QStringLiteral("/slow"), StreamedResponse{200, {{"Content-Length", "100000"}}, 10});
    // The limit of 1 MiB lies above the declared 100000 bytes, so the byte limit cannot be what
    // ends this exchange.
    FetchRequest slow = request(QStringLiteral("/slow"), 1 * mib);
    slow.idle = row.idle;
    slow.total = row.total;
    const auto handle = start(std::move(slow));
    // Ensures that the exchange is under way. Cancelled or timed out before that, the request
    // might not have reached the server at all.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }));

    if (row.cancel)
        handle.cancel();
    // Reaches a limit of 5s exactly and stays far from one of 60s, so the row decides which limit
    // ends the exchange. The clock has not moved before this, so the 10 bytes that arrived cannot
    // have put the idle limit off.
    clock.advance(5s);

    EXPECT_EQ(outcome(handle), row.outcome);
    // Both limits have stopped waiting, including the one that did not run out; a sleeper left
    // behind would outlive its exchange.
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Fetching, EarlyEnds,
                         ::testing::Values(EndCase{"cancelled", 60s, 60s, true, "cancelled"},
                                           EndCase{"nothingMoves", 5s, 60s, false, "FetchError.idleLimit"},
                                           EndCase{"wholeExchangeTooLong", 60s, 5s, false, "FetchError.totalLimit"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Fetching, ASuccessfulBodyGoesToTheSinkAndARefusalStaysInMemory)
{
    server.stream("GET", QStringLiteral("/large"), StreamedResponse{200, {}, 3 * mib, 'z'});
    server.on("GET", QStringLiteral("/refused"), ScriptedResponse{403, "not yours", {}});
    QBuffer sink;
    ASSERT_TRUE(sink.open(QIODevice::WriteOnly));

    // The limit of 4 MiB leaves room for the 3 MiB, since a body that goes to a sink has a byte
    // limit as well.
    const FetchResponse large = answer(request(QStringLiteral("/large"), 4 * mib), &sink);
    const FetchResponse refused = answer(request(QStringLiteral("/refused"), 4 * mib), &sink);

    EXPECT_TRUE(large.streamed);
    EXPECT_TRUE(large.body.isEmpty());
    // The bytes are counted although the body itself is empty, so the caller still learns how much
    // went to the sink.
    EXPECT_EQ(large.bodyBytes, 3 * mib);
    EXPECT_EQ(sink.data(), QByteArray(3 * mib, 'z'));
    EXPECT_FALSE(refused.streamed);
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.body, "not yours");
    // The refusal was given the same sink and added nothing to it: the size is still that of the
    // first answer.
    EXPECT_EQ(sink.data().size(), 3 * mib);
}

TEST_F(Fetching, ASinkThatRefusesTheBodyEndsTheExchange)
{
    server.stream("GET", QStringLiteral("/large"), StreamedResponse{200, {}, 1 * mib});
    // A device opened only for reading fails each write with -1, which stands for any sink that
    // cannot take the body.
    QBuffer readOnly;
    ASSERT_TRUE(readOnly.open(QIODevice::ReadOnly));

    EXPECT_EQ(outcome(start(request(QStringLiteral("/large"), 4 * mib), &readOnly)), "FetchError.sinkFailed");
}

// The manager deletes its replies with it; the exchange must not delete its reply a second time.
TEST_F(Fetching, AManagerDestroyedMidwayEndsTheExchange)
{
    // The answer is held back for 60 seconds, so the exchange is still waiting when its manager
    // goes.
    server.on("GET", QStringLiteral("/held"), ScriptedResponse{200, "late", {}, 60s});
    auto network = std::make_unique<QNetworkAccessManager>();
    FetchRequest held = request(QStringLiteral("/held"));
    held.network = network.get();
    const auto handle = start(std::move(held));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }));

    // Destroys the reply too, as it is a child of its manager. The exchange has to notice this and
    // end, or its caller would wait for a reply that no longer exists.
    network.reset();

    EXPECT_EQ(outcome(handle), "FetchError.aborted");
}

// Calls back when a reply it made reports an error, before the reply has finished.
class ErrorWatchingNetwork : public QNetworkAccessManager
{
public:
    // May be set after requests were made, since it is looked up when an error comes. While it is
    // empty, errors are passed over, as calling an empty function would throw.
    std::function<void()> onError;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *body) override
    {
        QNetworkReply *reply = QNetworkAccessManager::createRequest(operation, request, body);
        // Connected before the caller gets the reply, so this handler runs ahead of any the caller
        // connects directly to the same signal. With the manager as context, the connection ends
        // when the manager does.
        connect(reply, &QNetworkReply::errorOccurred, this, [this] {
            if (onError)
                onError();
        });
        return reply;
    }
};

// A group's first failure cancels the others, whose replies may have failed too but not yet
// finished: on a busy event loop their errors come before the group's cancellation. Here the
// cancellation comes at the first reported error, so it always meets such replies.
TEST_F(Fetching, AGroupOfFetchesToAClosedPortEndsWithoutAWarning)
{
    // Listening lets the system choose a free port; once the probe is closed nobody listens there,
    // and connections to it are refused at once.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    ErrorWatchingNetwork network;
    taskstest::QtMessages messages;

    // The lambda is launched rather than the task it would return, and it refers to the port and
    // the network above, which stay alive until the handle has finished.
    const auto handle = platform::launchDetached([&]() -> platform::Task<void> {
        platform::TaskGroup<FetchResponse> group;
        for (const char *path : {"/me", "/smokers", "/accounts", "/cooks"}) {
            FetchRequest refused = request(QString::fromLatin1(path));
            refused.url.setPort(closedPort);
            refused.network = &network;
            group.add(platform::fetch(std::move(refused)));
        }
        co_await group.all();
    });
    // The handle exists only after the launch, so the callback is set here. It may run for more
    // than one of the four replies, so cancel() can be called again on a task that is already
    // cancelled.
    network.onError = [&] { handle.cancel(); };

    ASSERT_TRUE(taskstest::waitUntilFinished(handle));
    EXPECT_EQ(taskstest::outcomeOf(handle), "cancelled");
    // Replies given to deleteLater() are destroyed now, so a warning that comes from their
    // destruction is among the messages checked next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Joining the lines makes a failure print the warnings themselves and not just their number.
    EXPECT_EQ(messages.lines().join(u'\n').toStdString(), "");
}

TEST_F(Fetching, RefusesWhatCannotBeSentSafelyBeforeSending)
{
    // Each row spoils one thing in a request that is otherwise valid, so the expected reason can
    // come from nothing else.
    struct Row
    {
        const char *name;
        std::function<void(FetchRequest &)> change;
        std::string outcome;
    };
    // A line break ends a header, so the rest of that value would go out as a header of its own. A
    // colon ends a name, so "X-A: b" would be read as the name X-A and the start of a value. Both
    // are refused, not cleaned up and sent.
    const Row rows[] = {
        {"plain http off loopback", [](FetchRequest &r) { r.url = QUrl(QStringLiteral("http://192.0.2.1/x")); },
         "FetchError.refusedAddress"},
        {"another scheme", [](FetchRequest &r) { r.url = QUrl(QStringLiteral("file:///etc/passwd")); },
         "FetchError.refusedAddress"},
        {"line break in a value", [](FetchRequest &r) { r.headers = {{"Authorization", "Bearer a\r\nX-Injected: 1"}}; },
         "FetchError.invalidHeader"},
        {"colon in a name", [](FetchRequest &r) { r.headers = {{"X-A: b", "c"}}; }, "FetchError.invalidHeader"},
        {"no byte limit", [](FetchRequest &r) { r.maxBytes = -1; }, "FetchError.invalidRequest"},
        {"body and device",
         [](FetchRequest &r) {
             // Either a body or a device is accepted alone, as the tests above show. With both
             // there would be no telling which one to send.
             r.body = QByteArray("a");
             r.upload = std::make_unique<QBuffer>();
         },
         "FetchError.invalidRequest"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        FetchRequest prepared = request(QStringLiteral("/x"));
        row.change(prepared);
        EXPECT_EQ(outcome(start(std::move(prepared))), row.outcome);
    }
    // Checked once after all rows. It bears on the four that keep the server's address, as the
    // first two point elsewhere.
    EXPECT_TRUE(server.requests().empty());
}

} // namespace
