/*
 * Runs the support calls of TesselClient against a scripted transport and checks both ends of an
 * exchange: the request that goes out, and the result or exception made from the answer. The test
 * and the client hold the same transport, so a test sets an answer, runs a call to its end with
 * runTask and then reads the recorded request through last(). An answer stays in force until
 * another replaces it, which is why several calls can follow one answer(). A refusing status
 * surfaces as SupportServiceError, an unreadable success as TesselError::invalidResponse().
 */
#include "ClientTestSupport.h"

#include "TesselCore/PathSegment.h"
#include "TesselCore/SupportServiceError.h"

#include <QtCore/qbuffer.h>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using tessel::SupportCredential;
using tessel::SupportServiceError;
using tessel::TesselError;
using tessel::TransportResponse;
using transporttest::failureOf;
using transporttest::isTesselError;
using transporttest::runTask;

namespace {

const QByteArray fileJson = R"({"id":"att-1","name":"a.log","bytes":3,"contentType":"text/plain","state":"ready","createdAt":"t"})";
const QByteArray detailJson = R"({"ticket":{"id":"t1","reference":"r","projectID":"p","appID":"a","subject":"s",
    "status":"open","createdAt":"t","updatedAt":"t","version":1,"lastSequence":1,"unread":false,"assignee":""},"messages":[]})";

const SupportCredential account = SupportCredential::account(u"session-token"_s);
const SupportCredential guest = SupportCredential::guest(u"guest-token"_s);

class SupportEndpoints : public ::testing::Test
{
protected:
    // Needs at least one request to have been sent. It looks at the newest one, so read it again
    // after each call.
    const tessel::TesselRequest &last() const { return transport->sent().back().request; }
    // Fully encoded, so that escapes such as %2F stay visible and an id holding a slash can't pass
    // for two segments.
    QString path() const { return last().url.path(QUrl::FullyEncoded); }
    QString query() const { return last().url.query(QUrl::FullyEncoded); }

    // Declared before the client, whose initializer takes it: members are built in order of
    // declaration.
    std::shared_ptr<transporttest::ScriptedTransport> transport = std::make_shared<transporttest::ScriptedTransport>();
    tessel::TesselClient client = transporttest::scriptedClient(transport);
};

// Turns a captured failure into a comparable value by rethrowing it. The result is empty both when
// nothing failed and when something other than a SupportServiceError was thrown, so an empty
// result doesn't mean success.
std::optional<SupportServiceError> refusalOf(const std::exception_ptr &failure)
{
    try {
        // Rethrowing a null exception_ptr is undefined, hence the check.
        if (failure)
            std::rethrow_exception(failure);
    } catch (const SupportServiceError &error) {
        return error;
    } catch (...) {
    }
    return std::nullopt;
}

// An account travels as a bearer token and a guest in a header of its own. Each case also checks
// that the other header is absent, so the two identities can't mix in one listing.
TEST_F(SupportEndpoints, CredentialsBecomeTheirHeaders)
{
    transport->answer(200, R"({"rows":[]})");
    runTask(client.supportTickets(u"active"_s, std::nullopt, account));
    EXPECT_EQ(last().header("Authorization"), "Bearer session-token");
    EXPECT_FALSE(last().hasHeader("X-Tessel-Support-Guest"));
    EXPECT_EQ(query(), u"status=active"_s);

    // The plus sign must go out as %2B, because many servers read a bare + in a query as a space
    // and would see another cursor.
    runTask(client.supportTickets(u"closed"_s, u"a+b"_s, guest));
    EXPECT_FALSE(last().hasHeader("Authorization"));
    EXPECT_EQ(last().header("X-Tessel-Support-Guest"), "guest-token");
    EXPECT_EQ(query(), u"status=closed&cursor=a%2Bb"_s);

    runTask(client.supportTickets(std::nullopt, std::nullopt, guest));
    // With neither status nor cursor the URL has no query at all, not even an empty one after a
    // question mark.
    EXPECT_FALSE(last().url.hasQuery());
    EXPECT_EQ(path(), u"/cinderly/v1/support/tickets"_s);

    // The capabilities are asked for without any credential, so neither header may appear.
    transport->answer(200, R"({"enabled":true,"maximumFileBytes":1,"maximumReplyBytes":2,"maximumFiles":3,"partSize":4})");
    EXPECT_EQ(runTask(client.supportCapabilities()).partSize, 4);
    EXPECT_FALSE(last().hasHeader("Authorization"));
    EXPECT_FALSE(last().hasHeader("X-Tessel-Support-Guest"));
    EXPECT_EQ(last().timeout, 12s);
}

// Ids are escaped more strictly than a URL demands: letters, digits, hyphen and underscore stay,
// while even the dot and the tilde are encoded.
TEST_F(SupportEndpoints, IdsStayOneSegment)
{
    EXPECT_EQ(tessel::TesselClient::supportPathSegment(u"a b/c"_s), u"a%20b%2Fc"_s);
    EXPECT_EQ(tessel::TesselClient::supportPathSegment(u"Ab-9_z"_s), u"Ab-9_z"_s);
    EXPECT_EQ(tessel::TesselClient::supportPathSegment(u"v1.2~"_s), u"v1%2E2%7E"_s);
    // Escaping can't rescue these three: an empty segment vanishes, and dot segments may be
    // resolved away even when encoded, so that the request would reach another path.
    for (const QString &bad : {QString(), u"."_s, u".."_s})
        EXPECT_THROW(tessel::TesselClient::supportPathSegment(bad), tessel::PathSegmentError);

    transport->answer(200, R"({"rows":[],"next":"3"})");
    // The slash inside the id becomes %2F, which leaves "events" directly below one ticket
    // segment.
    runTask(client.supportTicketEvents(u"t/1"_s, 42, account));
    EXPECT_EQ(path(), u"/cinderly/v1/support/tickets/t%2F1/events"_s);
    EXPECT_EQ(query(), u"beforeSequence=42"_s);
    EXPECT_THROW(runTask(client.supportTicket(u".."_s, account)), tessel::PathSegmentError);
}

// Bodies are compared byte for byte, which fixes the order of the keys as well as their presence.
TEST_F(SupportEndpoints, BodiesCarryEveryKey)
{
    transport->answer(200, detailJson);
    runTask(client.postSupportMessage(u"t1"_s, u"a/b"_s, {}, u"op-1"_s, false, account));
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(path(), u"/cinderly/v1/support/tickets/t1/messages"_s);
    // The empty attachment list and the false flag are written out instead of being dropped, and
    // the serializer escapes the slash as \/.
    EXPECT_EQ(*last().body, R"({"body":"a\/b","attachmentIDs":[],"operationID":"op-1","reopen":false})");
    EXPECT_EQ(last().header("Content-Type"), "application/json");

    // The flag picks the last path segment, false for reopen and true for close. The version and
    // the operation id go into the body.
    runTask(client.setSupportTicket(u"t1"_s, false, 4, u"op-2"_s, account));
    EXPECT_TRUE(path().endsWith(u"/t1/reopen"_s));
    EXPECT_EQ(*last().body, R"({"version":4,"operationID":"op-2"})");
    runTask(client.setSupportTicket(u"t1"_s, true, 4, u"op-2"_s, account));
    EXPECT_TRUE(path().endsWith(u"/t1/close"_s));

    runTask(client.createSupportTicket(u"S"_s, u"B"_s, u"op-3"_s, u"device-1"_s, guest));
    EXPECT_EQ(*last().body, R"({"subject":"S","body":"B","operationID":"op-3","deviceID":"device-1"})");

    transport->answer(200, fileJson);
    runTask(client.completeSupportUpload(u"att-1"_s, account));
    // There is nothing to say in a completion, yet it still sends an empty JSON object with its
    // content type.
    EXPECT_EQ(*last().body, "{}");
    EXPECT_EQ(last().header("Content-Type"), "application/json");
}

// Registration carries the guest token in the body alone, whereas a claim sends it as a header
// beside the session's bearer token, since it concerns both identities.
TEST_F(SupportEndpoints, GuestClaimAndSubscriptionCalls)
{
    transport->answer(200, R"({"id":"g"})");
    runTask(client.registerSupportGuest(u"guest-token"_s));
    EXPECT_EQ(*last().body, R"({"token":"guest-token"})");
    EXPECT_FALSE(last().hasHeader("Authorization"));
    EXPECT_FALSE(last().hasHeader("X-Tessel-Support-Guest"));

    transport->answer(200, R"({"claimed":0})");
    // Zero claimed tickets is an ordinary result, not a failure.
    EXPECT_EQ(runTask(client.claimSupportTickets(u"guest-token"_s, u"session-token"_s, u"op-9"_s)), 0);
    EXPECT_EQ(last().header("Authorization"), "Bearer session-token");
    EXPECT_EQ(last().header("X-Tessel-Support-Guest"), "guest-token");
    EXPECT_EQ(*last().body, R"({"operationID":"op-9"})");
    // A count sent as a string isn't converted to a number; the whole answer counts as invalid.
    transport->answer(200, R"({"claimed":"2"})");
    EXPECT_TRUE(isTesselError(failureOf([&] { runTask(client.claimSupportTickets(u"g"_s, u"s"_s, u"o"_s)); }),
                              TesselError::invalidResponse()));

    transport->answer(200, R"({"id":"sub"})");
    runTask(client.createSupportSubscription(u"0f0e"_s, u"0001ab"_s, u"development"_s, guest));
    EXPECT_EQ(last().header("X-Tessel-Support-Guest"), "guest-token");
    EXPECT_FALSE(last().hasHeader("Authorization"));

    transport->answer(200, "{}");
    runTask(client.deleteSupportSubscription(u"4b7c2d1e-0000-4000-8000-000000000000"_s, account));
    EXPECT_EQ(path(), u"/cinderly/v1/support/subscriptions/4b7c2d1e-0000-4000-8000-000000000000"_s);
    EXPECT_EQ(last().method, "DELETE");
}

// Tests the edges of the 2xx range from both sides: 299 passes, 199 and 300 don't. A 304 is a
// refusal here like any other status outside the range.
TEST_F(SupportEndpoints, SuccessNeedsA2xxAndAReadableBody)
{
    struct Row
    {
        qint64 status;
        bool succeeds;
    };
    for (const Row row : {Row{299, true}, Row{199, false}, Row{300, false}, Row{304, false}, Row{399, false}}) {
        transport->answer(row.status, "{}");
        const std::exception_ptr failure = failureOf([&] { runTask(client.cancelSupportUpload(u"a"_s, account)); });
        EXPECT_EQ(!failure, row.succeeds) << row.status;
        if (!row.succeeds) {
            // The refusal reports the status as it came, including those that aren't HTTP errors.
            EXPECT_EQ(refusalOf(failure)->status(), row.status);
        }
    }
    // Empty answers fail where the content is ignored too; {} and [] satisfy them.
    transport->answer(200, "");
    EXPECT_TRUE(isTesselError(failureOf([&] { runTask(client.deleteSupportSubscription(u"s"_s, account)); }),
                              TesselError::invalidResponse()));
    EXPECT_TRUE(isTesselError(failureOf([&] { runTask(client.markSupportTicketRead(u"t1"_s, 0, account)); }),
                              TesselError::invalidResponse()));
    transport->answer(200, "[]");
    runTask(client.cancelSupportUpload(u"a"_s, account));
}

TEST_F(SupportEndpoints, RefusalsKeepTheirReasonAndLogOnlyTheSafeText)
{
    // Must exist before the calls, so that it catches what they log. It gathers lines across all
    // rows.
    transporttest::LogRecorder log;
    struct Row
    {
        qint64 status;
        QByteArray body;
        SupportCredential credential;
        SupportServiceError expected;
        QString logged;
    };
    // The reason is taken only when the body is JSON with a string in it. HTML, an empty body and
    // the number 7 all give no reason, while the status is kept. The last argument of the error is
    // true for the guest rows and shows up as "guest" in the log text.
    const std::vector<Row> rows{
        {409, R"({"reason":"version_conflict"})", account, SupportServiceError(409, u"version_conflict"_s, false),
         u"SupportServiceError(409 version_conflict)"_s},
        {503, "<html>busy</html>", account, SupportServiceError(503, std::nullopt, false), u"SupportServiceError(503)"_s},
        {401, "", guest, SupportServiceError(401, std::nullopt, true), u"SupportServiceError(401 guest)"_s},
        {400, R"({"reason":7})", guest, SupportServiceError(400, std::nullopt, true), u"SupportServiceError(400 guest)"_s},
    };
    for (const Row &row : rows) {
        transport->answer(row.status, row.body);
        const auto error = refusalOf(failureOf([&] {
            runTask(client.postSupportMessage(u"t1"_s, u"secret body"_s, {}, u"op"_s, false, row.credential));
        }));
        // Stops the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(error) << row.status;
        EXPECT_EQ(*error, row.expected);
        // Earlier rows have left their own refusals in the log, so the last match belongs to this
        // row.
        const QString line = log.lines().filter(u" refused: "_s).last();
        EXPECT_EQ(line, u"warning POST /cinderly/v1/support/tickets/t1/messages refused: "_s + row.logged);
    }
    // Covers every recorded line, not just the refusals: neither the message text nor either token
    // may appear anywhere.
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains(u"secret"_s));
        EXPECT_FALSE(line.contains(u"guest-token"_s));
        EXPECT_FALSE(line.contains(u"session-token"_s));
    }
}

// A part goes out as plain bytes, and its answer needs no readable body: the text scripted here
// isn't JSON and the upload still succeeds.
TEST_F(SupportEndpoints, PartsAreRawBytesWithATimeoutBySize)
{
    transport->answer(200, "not json at all");
    runTask(client.uploadSupportPart(u"att-1"_s, 3, QByteArray(8'388'608, 'x'), guest));
    EXPECT_EQ(last().method, "PUT");
    EXPECT_EQ(path(), u"/cinderly/v1/support/attachments/att-1/parts/3"_s);
    EXPECT_EQ(last().header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(last().header("Content-Length"), "8388608");
    // 8,388,608 bytes at 32,768 bytes per second make 256 s, which is above the 180 s that small
    // parts get.
    EXPECT_EQ(last().timeout, 256s);
    EXPECT_EQ(last().header("X-Tessel-Support-Guest"), "guest-token");
    EXPECT_FALSE(last().hasHeader("Authorization"));

    runTask(client.uploadSupportPart(u"att-1"_s, 1, QByteArray(), account));
    EXPECT_EQ(last().header("Content-Length"), "0");
    // The body is an optional, so this comparison also proves that an empty part has a body of
    // zero bytes and not none.
    EXPECT_EQ(last().body, QByteArray());
    EXPECT_EQ(last().timeout, 180s);

    // The same loose answer to the completion is unreadable.
    EXPECT_TRUE(isTesselError(failureOf([&] { runTask(client.completeSupportUpload(u"att-1"_s, account)); }),
                              TesselError::invalidResponse()));
}

// The declared size of 5 bytes decides: "hell" with 4 and "hello!" with 6 both fail although the
// status is 200.
TEST_F(SupportEndpoints, DownloadsTakeExactlyTheDeclaredBytes)
{
    tessel::SupportFile file{u"att-1"_s, u"a.log"_s, 5, u"text/plain"_s, u"ready"_s, u"t"_s, std::nullopt};
    struct Row
    {
        const char *name;
        qint64 status;
        QByteArray body;
        bool succeeds;
    };
    for (const Row &row : {Row{"exact", 200, "hello", true}, Row{"short", 200, "hell", false},
                           Row{"long", 200, "hello!", false}, Row{"refused", 404, "{}", false}}) {
        transport->answer(row.status, row.body);
        // A fresh sink for each row, opened before the call, keeps the bytes of one download out
        // of the next.
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        const std::exception_ptr failure = failureOf([&] { runTask(client.downloadSupportFile(file, account, &sink)); });
        EXPECT_EQ(!failure, row.succeeds) << row.name;
        if (row.succeeds) {
            EXPECT_EQ(sink.data(), "hello");
        }
    }
    EXPECT_EQ(last().timeout, 180s);
    EXPECT_TRUE(path().endsWith(u"/support/attachments/att-1/download"_s));
    // The time limit follows the declared size, not what arrives: 65,536,000 / 32,768 gives 2000 s
    // even though this request is refused. The 5 bytes above stay at the 180 s minimum.
    file.bytes = 65'536'000;
    transport->answer(404, "{}");
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    EXPECT_EQ(refusalOf(failureOf([&] { runTask(client.downloadSupportFile(file, account, &sink)); }))->status(), 404);
    EXPECT_EQ(last().timeout, 2000s);
}

} // namespace
