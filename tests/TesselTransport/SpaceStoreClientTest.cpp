/*
 * Runs the operations of the space store client against a scripted transport and checks both
 * directions. One table feeds answers in and compares what comes out, another looks at the request
 * that was sent, and a third puts awkward ids into the path. Operations share one signature and
 * reduce their result or failure to a line of text, so a table can hold operations with different
 * result types. Each row uses a new fixture, which keeps recorded requests and scripted answers
 * apart.
 */
#include "TesselCore/PathSegment.h"
#include "TesselTransport/SpaceStoreClient.h"
#include "TesselTransport/SpaceStoreError.h"

#include "ClientTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using namespace tessel;
using platform::Task;

namespace {

struct Fixture
{
    // Declared before store because members are initialized in this order and the store's client
    // is built on it. The fixture keeps its own pointer, so a test can script answers and read
    // back what was sent.
    std::shared_ptr<transporttest::ScriptedTransport> transport = std::make_shared<transporttest::ScriptedTransport>();
    SpaceStoreClient store{transporttest::scriptedClient(transport)};
};

// What an operation gave, as one line: its value, or the failure it threw.
using Operation = std::function<Task<QString>(const SpaceStoreClient &)>;

// Sorts a failure by what the caller can learn from it: a refusal with its code and status, a bare
// status when no code could be read, an unusable answer, or an id that cannot form a path segment.
// The error must not be null. An exception of another type passes through and fails the test.
QString failure(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SpaceStoreError &refusal) {
        return u"refused %1 %2"_s.arg(refusal.refusal().rawValue).arg(refusal.status());
    } catch (const TesselError &tesselError) {
        if (tesselError.kind() == TesselError::Kind::status)
            return u"status %1"_s.arg(tesselError.httpStatus());
        return tesselError.kind() == TesselError::Kind::invalidResponse ? u"invalid response"_s : u"transport"_s;
    } catch (const PathSegmentError &) {
        return u"bad segment"_s;
    }
}

QString outcome(const SpaceStoreClient &store, const Operation &operation)
{
    try {
        // The operation is called inside the try block, so a throw while the task is being made is
        // caught like one while it runs.
        return transporttest::runTask(operation(store));
    } catch (...) {
        return failure(std::current_exception());
    }
}

// Counts signed milliseconds from the epoch, so a time before 1970 prints as negative: the join
// code row expects -1500.
QString describe(SpaceStoreClient::TimePoint time)
{
    return u"expires %1 ms"_s.arg(std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count());
}

// Prints the device list version, blob revision and key generation in that order, with a dash for
// a version the answer did not give. An answer with 7 and 2 but no blob revision reads stale 7 -
// 2.
QString describe(const SpaceStale &stale)
{
    auto text = [](std::optional<std::uint64_t> value) { return value ? QString::number(*value) : u"-"_s; };
    return u"stale %1 %2 %3"_s.arg(text(stale.deviceListVersion), text(stale.blobRevision), text(stale.keyGeneration));
}

// Passes on a 409 with the stale reason too, if its body reads as a state. The caller then gets
// the current state instead of an error.
const Operation state = [](const SpaceStoreClient &s) -> Task<QString> {
    const SpaceState value = co_await s.state(u"s1"_s, u"d1"_s, u"tok"_s);
    co_return u"state %1 %2"_s.arg(value.spaceID).arg(value.deviceListVersion);
};
const Operation deviceLists = [](const SpaceStoreClient &s) -> Task<QString> {
    // The element type is chosen by the caller. With QString, lists of "a" and "b" decode, while a
    // list holding the number 1 makes the whole answer invalid. The 0 is sent as after=0 and not
    // dropped as a default.
    const auto page = co_await s.deviceLists<QString>(u"s1"_s, 0, u"d1"_s, u"tok"_s);
    co_return u"page %1 %2 %3"_s.arg(page.deviceListVersion).arg(page.more).arg(page.lists.join(u','));
};
const Operation putDeviceList = [](const SpaceStoreClient &s) -> Task<QString> {
    const auto put = co_await s.putDeviceList(R"({"v":1})", u"s1"_s, u"d1"_s, u"tok"_s);
    // The result holds one of two outcomes, and the pointer is null when the put was not accepted.
    // The stale versions may be dereferenced just after this check, as below.
    if (const SpaceListAccepted *accepted = put.acceptedAnswer())
        co_return u"accepted %1 %2 %3"_s.arg(accepted->deviceListVersion).arg(accepted->keyGeneration).arg(accepted->realmID);
    co_return describe(*put.staleVersions());
};
const Operation blob = [](const SpaceStoreClient &s) -> Task<QString> {
    // Revision and key generation come from response headers, the envelope from the body. An empty
    // body is therefore still a blob, of 0 bytes. None is kept for a 404 whose reason is
    // SPACE_NO_BLOB; a 404 with another reason, or without one, is a failure.
    const auto stored = co_await s.blob(u"s1"_s, u"d1"_s, u"tok"_s, std::nullopt);
    if (!stored)
        co_return u"none"_s;
    co_return u"blob %1 %2 %3 bytes"_s.arg(stored->revision).arg(stored->keyGeneration).arg(stored->envelope.size());
};
const Operation putBlob = [](const SpaceStoreClient &s) -> Task<QString> {
    const auto put = co_await s.putBlob("envelope", u"s1"_s, u"d1"_s, u"tok"_s);
    // An accepted put gives the new revision from the JSON body, not from a header as in the blob
    // read.
    if (const std::uint64_t *revision = put.acceptedAnswer())
        co_return u"accepted %1"_s.arg(*revision);
    co_return describe(*put.staleVersions());
};
const Operation requestToJoin = [](const SpaceStoreClient &s) -> Task<QString> {
    // One-byte keys are enough here, since they are just encoded: they appear as AQ== and Ag== in
    // the expected request body.
    const SpaceJoinRequest::PublicKeys keys{"\x01", "\x02"};
    co_return describe(co_await s.requestToJoin(u"s1"_s, u"d2"_s, keys, SpaceJoinProof::account(), u"tok"_s));
};
// A stale 409 passes here as well when its body holds a readable page of requests.
const Operation joinRequests = [](const SpaceStoreClient &s) -> Task<QString> {
    co_return u"%1 requests"_s.arg((co_await s.joinRequests(u"s1"_s, u"d1"_s, u"tok"_s)).size());
};
// Has no value to return. A 204 without a body and a 409 with the stale reason both count as done.
const Operation deleteSpace = [](const SpaceStoreClient &s) -> Task<QString> {
    co_await s.deleteSpace(u"s1"_s, u"d1"_s, u"tok"_s);
    co_return u"done"_s;
};
// A stale 409 counts as done here too, while another refusal, such as SPACE_NOT_ADMIN, is thrown.
const Operation deleteJoinCode = [](const SpaceStoreClient &s) -> Task<QString> {
    co_await s.deleteJoinCode(u"abc"_s, u"s1"_s, u"d1"_s, u"tok"_s);
    co_return u"done"_s;
};
const Operation createJoinCode = [](const SpaceStoreClient &s) -> Task<QString> {
    // The lifetime goes out in whole seconds with the fraction cut off: 90700 ms becomes 90, not
    // 91.
    co_return describe(co_await s.createJoinCode(u"s1"_s, u"d1"_s, u"hash"_s, 90700ms, std::nullopt, u"tok"_s));
};
const Operation lookUpJoinCode = [](const SpaceStoreClient &s) -> Task<QString> {
    // Two answers mean that there is nothing yet: 200 with null, and 404 with SPACE_CODE_PENDING.
    // A 404 with SPACE_CODE_INVALID is a refusal, so the caller can tell a code to wait for from
    // one to give up.
    const auto lookup = co_await s.lookUpJoinCode(u"token"_s, u"d2"_s, u"tok"_s);
    co_return lookup ? u"lookup %1"_s.arg(lookup->spaceID) : u"none"_s;
};
// Unlike the two deletes, this takes a stale 409 as a refusal.
const Operation leave = [](const SpaceStoreClient &s) -> Task<QString> {
    co_await s.leave(u"s1"_s, u"d1"_s, u"tok"_s);
    co_return u"done"_s;
};

const QByteArray stateBody = R"({"spaceID":"s1","deviceListVersion":4,"keyGeneration":2,"blobRevision":9,)"
                             R"("role":"admin","realmID":"r1","joinRequests":0,"goneDevices":[]})";

// Builds a refusal body with the stale reason. The members come without braces, which is why a row
// strips the first and last character from stateBody; with no members the comma is left out too.
QByteArray staleWith(const QByteArray &members)
{
    return R"({"reason":"SPACE_STALE")" + (members.isEmpty() ? QByteArray() : ',' + members) + '}';
}

} // namespace

TEST(SpaceStoreClient, judgesEachAnswerByTheOperationsCheck)
{
    using Headers = TransportResponse::Headers;
    // The two names differ in letter case style, so reading them depends on lookup without regard
    // to case.
    const Headers blobHeaders{{u"x-space-blob-revision"_s, u"12"_s}, {u"X-Space-Key-Generation"_s, u"3"_s}};
    // Varies the revision text and holds the key generation at 3, so a refusal comes from the
    // revision.
    auto withRevision = [](const QString &revision) {
        return Headers{{u"X-Space-Blob-Revision"_s, revision}, {u"X-Space-Key-Generation"_s, u"3"_s}};
    };

    // A status alone does not decide the outcome. A readable reason makes a refusal that keeps the
    // code verbatim, even an unknown one, while an HTML page or a null reason leaves the bare
    // status. An answer that passes but does not decode is an invalid response. The same 409 with
    // SPACE_STALE gives a state, a page, stale versions, done or a refusal, depending on the
    // operation.
    const struct {
        const char *name;
        const Operation &operation;
        int status;
        QByteArray body;
        // The blob revision is read as an unsigned 64-bit number. A leading plus is allowed, so
        // +12 gives 12, and 2^64 - 1 still fits. One more than that, -1, a lone sign, an empty
        // text or a blank inside makes the answer invalid.
        Headers headers;
        // The expected line also shows range failures: an expiry of 9223372036854775807 ms does
        // not fit the clock's time point and gives an invalid response instead of a wrapped time.
        QString expected;
    } cases[] = {
        {"state", state, 200, stateBody, {}, u"state s1 4"_s},
        {"state, stale answer that is a state", state, 409, staleWith(stateBody.sliced(1).chopped(1)), {}, u"state s1 4"_s},
        {"state, stale answer that is no state", state, 409, staleWith({}), {}, u"invalid response"_s},
        {"state, other refusal on 409", state, 409, R"({"reason":"SPACE_LIMIT"})", {}, u"refused SPACE_LIMIT 409"_s},
        {"state, unknown code kept verbatim", state, 403, R"({"reason":"SPACE_NEW_RULE"})", {},
         u"refused SPACE_NEW_RULE 403"_s},
        {"state, HTML error page", state, 500, "<html>oops</html>", {}, u"status 500"_s},
        {"state, null reason", state, 403, R"({"reason":null})", {}, u"status 403"_s},
        {"state, 200 that does not read", state, 200, R"({"spaceID":"s1"})", {}, u"invalid response"_s},
        {"device lists", deviceLists, 200, R"({"deviceListVersion":5,"more":true,"lists":["a","b"]})", {},
         u"page 5 1 a,b"_s},
        {"device lists, wrong element type", deviceLists, 200, R"({"deviceListVersion":5,"more":true,"lists":[1]})",
         {}, u"invalid response"_s},
        {"device-list put accepted", putDeviceList, 200, R"({"deviceListVersion":5,"keyGeneration":2,"realmID":"r"})",
         {}, u"accepted 5 2 r"_s},
        {"device-list put stale", putDeviceList, 409, staleWith(R"("deviceListVersion":7,"keyGeneration":2)"), {},
         u"stale 7 - 2"_s},
        {"blob put accepted", putBlob, 201, R"({"blobRevision":12})", {}, u"accepted 12"_s},
        {"blob put stale with only a revision", putBlob, 409, staleWith(R"("blobRevision":5)"), {},
         u"stale - 5 -"_s},
        {"blob put refused", putBlob, 409, R"({"reason":"SPACE_LIMIT"})", {}, u"refused SPACE_LIMIT 409"_s},
        {"blob put, revision past 64 bits", putBlob, 200, R"({"blobRevision":18446744073709551616})", {},
         u"invalid response"_s},
        {"blob with lower-case revision header and empty body", blob, 200, {}, blobHeaders, u"blob 12 3 0 bytes"_s},
        {"blob with a plus sign", blob, 200, "xyz", withRevision(u"+12"_s), u"blob 12 3 3 bytes"_s},
        {"blob with the largest revision", blob, 200, {}, withRevision(u"18446744073709551615"_s),
         u"blob 18446744073709551615 3 0 bytes"_s},
        {"blob revision past 64 bits", blob, 200, {}, withRevision(u"18446744073709551616"_s), u"invalid response"_s},
        {"blob revision -1", blob, 200, {}, withRevision(u"-1"_s), u"invalid response"_s},
        {"blob revision empty", blob, 200, {}, withRevision(QString()), u"invalid response"_s},
        {"blob revision only a sign", blob, 200, {}, withRevision(u"+"_s), u"invalid response"_s},
        {"blob revision with a blank", blob, 200, {}, withRevision(u"1 2"_s), u"invalid response"_s},
        {"blob without key generation", blob, 200, {}, Headers{{u"X-Space-Blob-Revision"_s, u"1"_s}},
         u"invalid response"_s},
        {"no blob", blob, 404, R"({"reason":"SPACE_NO_BLOB"})", {}, u"none"_s},
        {"blob 404 with a stale reason", blob, 404, R"({"reason":"SPACE_STALE"})", {}, u"refused SPACE_STALE 404"_s},
        {"blob 409 stale is no pass", blob, 409, staleWith({}), {}, u"refused SPACE_STALE 409"_s},
        {"blob 404 without reason", blob, 404, {}, {}, u"status 404"_s},
        {"join request", requestToJoin, 200, R"({"expiresAt":1500})", {}, u"expires 1500 ms"_s},
        {"join request, stale is no pass", requestToJoin, 409, staleWith(R"("expiresAt":1)"), {},
         u"refused SPACE_STALE 409"_s},
        {"join request, expiry beyond the clock", requestToJoin, 200, R"({"expiresAt":9223372036854775807})", {},
         u"invalid response"_s},
        {"join requests", joinRequests, 200, R"({"requests":[]})", {}, u"0 requests"_s},
        {"join requests, stale answer that is a page", joinRequests, 409, staleWith(R"("requests":[])"), {},
         u"0 requests"_s},
        {"space delete, 204 without a body", deleteSpace, 204, {}, {}, u"done"_s},
        {"space delete, stale", deleteSpace, 409, staleWith(R"("extra":[1,2])"), {}, u"done"_s},
        {"code delete, stale", deleteJoinCode, 409, staleWith({}), {}, u"done"_s},
        {"code delete, refused", deleteJoinCode, 403, R"({"reason":"SPACE_NOT_ADMIN"})", {},
         u"refused SPACE_NOT_ADMIN 403"_s},
        {"join code", createJoinCode, 200, R"({"expiresAt":-1500})", {}, u"expires -1500 ms"_s},
        {"code lookup", lookUpJoinCode, 200, R"({"spaceID":"s9","sealed":"AQ==","expiresAt":1})", {}, u"lookup s9"_s},
        {"code lookup, null", lookUpJoinCode, 200, "null", {}, u"none"_s},
        {"code lookup, pending", lookUpJoinCode, 404, R"({"reason":"SPACE_CODE_PENDING"})", {}, u"none"_s},
        {"code lookup, invalid code", lookUpJoinCode, 404, R"({"reason":"SPACE_CODE_INVALID"})", {},
         u"refused SPACE_CODE_INVALID 404"_s},
        {"leave", leave, 200, "{}", {}, u"done"_s},
        {"leave, stale is no pass", leave, 409, staleWith({}), {}, u"refused SPACE_STALE 409"_s},
    };
    for (const auto &c : cases) {
        Fixture fixture;
        // The answer has to be scripted before the operation starts, as the operation runs to its
        // end inside outcome.
        fixture.transport->answer(c.status, c.body, c.headers);
        EXPECT_EQ(outcome(fixture.store, c.operation), c.expected) << c.name;
    }
}

TEST(SpaceStoreClient, buildsEachRequest)
{
    const struct {
        const char *name;
        // Held by value, since some rows write their operation in place instead of naming one of
        // those above.
        Operation operation;
        QByteArray method;
        QString pathAndQuery; // below "/cinderly/v1/"
        // std::nullopt means that the request has no body at all, which differs from an empty one.
        // Optional members of a JSON body are likewise left out when not given, so a join code
        // without lifetime and sealed bytes sends two members.
        std::optional<QByteArray> body;
        std::optional<QByteArray> contentType;
    } cases[] = {
        {"state", state, "GET", u"spaces/s1?device=d1"_s, std::nullopt, std::nullopt},
        {"device lists from 0", deviceLists, "GET", u"spaces/s1/device-lists?device=d1&after=0"_s, std::nullopt,
         std::nullopt},
        {"device-list put", putDeviceList, "PUT", u"spaces/s1/device-list?device=d1"_s, R"({"v":1})",
         "application/json"},
        {"blob", blob, "GET", u"spaces/s1/blob?device=d1"_s, std::nullopt, std::nullopt},
        {"blob put", putBlob, "PUT", u"spaces/s1/blob?device=d1"_s, "envelope", "application/octet-stream"},
        {"join request with the account", requestToJoin, "POST", u"spaces/s1/join-requests"_s,
         R"({"deviceID":"d2","publicKeys":{"signing":"AQ==","agreement":"Ag=="},"proof":{"kind":"account"}})",
         "application/json"},
        {"join request with a code",
         [](const SpaceStoreClient &s) -> Task<QString> {
             const SpaceJoinRequest::PublicKeys keys{"\x01", "\x02"};
             // The proof with a code adds the token and the value, here the byte ff, as standard
             // base64 with the slash escaped: \/w==. The account proof sends its kind alone.
             co_await s.requestToJoin(u"s1"_s, u"d2"_s, keys, SpaceJoinProof::code(u"t"_s, "\xff"), u"tok"_s);
             co_return {};
         },
         "POST", u"spaces/s1/join-requests"_s,
         R"({"deviceID":"d2","publicKeys":{"signing":"AQ==","agreement":"Ag=="},"proof":{"kind":"code","token":"t","value":"\/w=="}})",
         "application/json"},
        {"join requests", joinRequests, "GET", u"spaces/s1/join-requests?device=d1"_s, std::nullopt, std::nullopt},
        {"join requests delete",
         [](const SpaceStoreClient &s) -> Task<QString> {
             co_await s.deleteJoinRequests(u"s1"_s, u"d1"_s, u"tok"_s);
             co_return {};
         },
         "DELETE", u"spaces/s1/join-requests?device=d1"_s, std::nullopt, std::nullopt},
        {"join code with a lifetime of 90.7 s", createJoinCode, "POST", u"spaces/s1/join-codes"_s,
         R"({"deviceID":"d1","codeHash":"hash","expiresInSeconds":90})", "application/json"},
        {"join code without lifetime or sealed bytes",
         [](const SpaceStoreClient &s) -> Task<QString> {
             co_await s.createJoinCode(u"s1"_s, u"d1"_s, u"hash"_s, std::nullopt, std::nullopt, u"tok"_s);
             co_return {};
         },
         "POST", u"spaces/s1/join-codes"_s, R"({"deviceID":"d1","codeHash":"hash"})", "application/json"},
        {"join code with sealed bytes",
         [](const SpaceStoreClient &s) -> Task<QString> {
             co_await s.createJoinCode(u"s1"_s, u"d1"_s, u"hash"_s, 5s, QByteArray("\x01"), u"tok"_s);
             co_return {};
         },
         "POST", u"spaces/s1/join-codes"_s, R"({"deviceID":"d1","codeHash":"hash","expiresInSeconds":5,"sealed":"AQ=="})",
         "application/json"},
        {"join code delete", deleteJoinCode, "DELETE", u"spaces/s1/join-codes/abc?device=d1"_s, std::nullopt,
         std::nullopt},
        {"code lookup", lookUpJoinCode, "POST", u"space-join-codes/lookup"_s, R"({"deviceID":"d2","token":"token"})",
         "application/json"},
        {"leave", leave, "POST", u"spaces/s1/leave"_s, R"({"deviceID":"d1"})", "application/json"},
        {"space delete", deleteSpace, "DELETE", u"spaces/s1?device=d1"_s, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        Fixture fixture;
        // The result is ignored on purpose here: no answer was scripted, and the request is
        // recorded whatever becomes of the operation.
        outcome(fixture.store, c.operation);
        // Must be an assertion that ends the test, because front() on an empty list is undefined.
        ASSERT_EQ(fixture.transport->sent().size(), 1u) << c.name;
        const TesselRequest &request = fixture.transport->sent().front().request;
        EXPECT_EQ(request.effectiveMethod(), c.method) << c.name;
        // Compared in fully encoded form, since the default text form of QUrl may show some
        // escapes decoded.
        EXPECT_EQ(request.url.toString(QUrl::FullyEncoded), u"https://tessel.test/cinderly/v1/"_s + c.pathAndQuery)
            << c.name;
        EXPECT_EQ(request.body, c.body) << c.name;
        EXPECT_EQ(request.header("Content-Type"), c.contentType) << c.name;
        EXPECT_EQ(request.header("Authorization"), "Bearer tok") << c.name;
        EXPECT_EQ(request.timeout, 12s) << c.name;
    }
}

TEST(SpaceStoreClient, keepsEveryIdInOneSegment)
{
    // The coroutine reads spaceID from the closure and not from a copy in its own frame, so the
    // closure has to live until the task has finished. It does, as the row keeps it and outcome
    // runs the task to its end.
    auto stateOf = [](QString spaceID) {
        return [spaceID](const SpaceStoreClient &s) -> Task<QString> {
            co_await s.state(spaceID, u"d1"_s, u"tok"_s);
            co_return {};
        };
    };
    auto deleteCode = [](QString hash) {
        return [hash](const SpaceStoreClient &s) -> Task<QString> {
            co_await s.deleteJoinCode(hash, u"s1"_s, u"d1"_s, u"tok"_s);
            co_return {};
        };
    };
    // Whatever an id contains, it may fill just the one segment meant for it. The hash
    // ../../account becomes ..%2F..%2Faccount, so it cannot lead to another endpoint, while dots
    // inside a name, as in a..b, stay as they are.
    const struct {
        const char *name;
        Operation operation;
        QString path; // empty: refused before sending
    } cases[] = {
        {"letters, digits and dash", stateOf(u"Ab-9"_s), u"spaces/Ab-9"_s},
        {"slash and blank", stateOf(u"a/b c"_s), u"spaces/a%2Fb%20c"_s},
        {"query and fragment characters", stateOf(u"a?b#c"_s), u"spaces/a%3Fb%23c"_s},
        {"percent sign", stateOf(u"100%"_s), u"spaces/100%25"_s},
        {"accented letter", stateOf(u"caf\u00e9"_s), u"spaces/caf%C3%A9"_s},
        {"dots inside", stateOf(u"a..b"_s), u"spaces/a..b"_s},
        {"empty", stateOf(QString()), {}},
        {"dot", stateOf(u"."_s), {}},
        {"two dots", stateOf(u".."_s), {}},
        {"lone surrogate", stateOf(QString(QChar(0xd800))), {}},
        {"code hash with a slash", deleteCode(u"../../account"_s), u"spaces/s1/join-codes/..%2F..%2Faccount"_s},
        {"hex code hash", deleteCode(u"0a1b"_s), u"spaces/s1/join-codes/0a1b"_s},
        {"code hash of two dots", deleteCode(u".."_s), {}},
    };
    for (const auto &c : cases) {
        Fixture fixture;
        const QString result = outcome(fixture.store, c.operation);
        // For these ids the error alone is not enough; nothing may have been sent either. The
        // continue skips the checks below, which need a recorded request.
        if (c.path.isEmpty()) {
            EXPECT_EQ(result, u"bad segment"_s) << c.name;
            EXPECT_TRUE(fixture.transport->sent().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(fixture.transport->sent().size(), 1u) << c.name;
        // The encoded path is needed for this comparison: decoded, %2F would look like a separator
        // and the row could not tell one segment from several.
        EXPECT_EQ(fixture.transport->sent().front().request.url.path(QUrl::FullyEncoded), u"/cinderly/v1/"_s + c.path) << c.name;
    }
}
