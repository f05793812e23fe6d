/*
 * Sends the client's smoker operations to a development service and checks both the HTTP request
 * that goes out and the value decoded from the answer. A table of rows pairs a coroutine with the
 * request line, body, key and short text expected from it, and one test runs the whole table in
 * order against the smoker the fixture adds. The other tests cover what a row cannot show: the
 * fate of cooks on deletion, conditional snapshots, undecodable answers, paging and refusals.
 * Where a failure is needed, the service is told beforehand to fail the next matching request.
 */
#include "OperationsFixture.h"

#include "CinderlyAPI/Operations/SmokerCreation.h"

#include "CinderlyModels/Foundation/Alerts.h"
#include "CinderlyModels/Foundation/Commands.h"
#include "CinderlyModels/Live/LiveSnapshot.h"
#include "CinderlyModels/Smokers/SmokerDiagnostics.h"
#include "CinderlyModels/Smokers/SmokerSharing.h"

#include "DevServices/Cinderly/SmokersArea.h"

#include "TestSupport/RunTask.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using cinderly::api::CinderlyClient;
using cinderly::api::CinderlyError;
using cinderly::api::IdempotencyKey;
using cinderly::api::PageRequest;
using cinderly::models::CommandRequest;
using cinderly::models::TemperatureUnit;
using testsupport::runTask;

namespace {

using apitest::OperationRow;

// GoogleTest constructs a new fixture for each test, so each test begins by adding its own smoker,
// while the rows of the table share one.
class SmokerOperationsTest : public apitest::OperationsTest
{
protected:
    // The smoker is added to the service directly, so the tests do not depend on createSmoker
    // working. Base members are constructed before this body runs, which is why service and
    // accountID can be used here.
    SmokerOperationsTest() { smokerID = service.area<devservices::SmokersArea>().addSmoker(accountID, u"Kettle"_s).id; }

    // The expected request lines spell this id out as smk-1, so the fixture's smoker has to be the
    // one that gets it.
    QString smokerID;
};

// In order: later rows find what earlier rows made (the command, the invitation's smoker).
const std::vector<OperationRow> &smokerOperationRows()
{
    // The lambdas take the client and the id by value because a coroutine copies its parameters
    // into its frame; a reference could dangle once the coroutine suspends.
    static const std::vector<OperationRow> rows{
        {"listSmokers",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             const auto smokers = co_await client.listSmokers();
             // Calling front() on an empty vector is undefined, so an empty list answers a null
             // string, which then differs from the expected Kettle.
             co_return smokers.empty() ? QString() : smokers.front().name;
         },
         "GET /api/v1/smokers HTTP/1.1", std::nullopt, {}, u"Kettle"_s},
        {"createSmoker",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             // No smoker has been made from challenge ch-1 yet, so created is true and the row
             // answers "Barrel created".
             cinderly::models::CreateSmokerRequest body{u"Barrel"_s, {cinderly::models::CreateSmokerRequest::Source::Bluetooth{u"ch-1"_s}}};
             const cinderly::api::SmokerCreation first = co_await client.createSmoker(body);
             co_return first.smoker.name + (first.created ? u" created"_s : u" found"_s);
         },
         "POST /api/v1/smokers HTTP/1.1", QByteArray(R"({"name":"Barrel","source":{"challengeId":"ch-1","kind":"bluetooth"}})"), {},
         u"Barrel created"_s},
        {"createSmoker again",
         [](CinderlyClient client, QString) -> platform::Task<QString> {
             cinderly::models::CreateSmokerRequest body{u"Barrel"_s, {cinderly::models::CreateSmokerRequest::Source::Bluetooth{u"ch-1"_s}}};
             // The same body as in the row above now finds the existing smoker, so created is
             // false. No second Barrel is added, which the count in the last row relies on.
             const cinderly::api::SmokerCreation again = co_await client.createSmoker(body);
             co_return again.smoker.name + (again.created ? u" created"_s : u" found"_s);
         },
         "POST /api/v1/smokers HTTP/1.1", QByteArray(R"({"name":"Barrel","source":{"challengeId":"ch-1","kind":"bluetooth"}})"), {},
         u"Barrel found"_s},
        {"getSmoker",
         [](CinderlyClient client, QString id) -> platform::Task<QString> { co_return (co_await client.getSmoker(id)).name; },
         "GET /api/v1/smokers/smk-1 HTTP/1.1", std::nullopt, {}, u"Kettle"_s},
        {"updateSmoker",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // The slash in the new name travels in the JSON body and stays as it is; in a path
             // segment it would have to be escaped.
             co_return (co_await client.updateSmoker(id, u"Kettle/2"_s)).name;
         },
         "PATCH /api/v1/smokers/smk-1 HTTP/1.1", QByteArray(R"({"name":"Kettle/2"})"), {}, u"Kettle/2"_s},
        {"getGrillPassword none",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // Has to run before setGrillPassword: a smoker without a password comes back as an
             // empty optional, not as an error.
             const std::optional<QString> password = co_await client.getGrillPassword(id);
             co_return password ? u"some"_s : u"none"_s;
         },
         "GET /api/v1/smokers/smk-1/grill-password HTTP/1.1", std::nullopt, {}, u"none"_s},
        {"setGrillPassword",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // The password is text, so its leading zeros survive: 0042 goes out quoted, and the
             // next row reads back 0042 rather than 42.
             co_return (co_await client.setGrillPassword(id, u"0042"_s)).hasGrillPassword ? u"set"_s : u"unset"_s;
         },
         "PUT /api/v1/smokers/smk-1/grill-password HTTP/1.1", QByteArray(R"({"grillPassword":"0042"})"), {}, u"set"_s},
        {"getGrillPassword",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             co_return (co_await client.getGrillPassword(id)).value_or(u"none"_s);
         },
         "GET /api/v1/smokers/smk-1/grill-password HTTP/1.1", std::nullopt, {}, u"0042"_s},
        {"createInvitation",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             co_return (co_await client.createInvitation(id)).smokerId;
         },
         "POST /api/v1/smokers/smk-1/invitations HTTP/1.1", std::nullopt, {}, u"smk-1"_s},
        {"acceptInvitation",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // Rows share state only through the service, so this one makes an invitation of its
             // own to get a code. Two requests go out, and the expected request line is that of
             // the second.
             const cinderly::models::Invitation invitation = co_await client.createInvitation(id);
             // Accepting one's own invitation changes nothing and answers the smoker.
             co_return (co_await client.acceptInvitation(invitation.code)).id;
         },
         "POST /api/v1/invitations/accept HTTP/1.1", std::nullopt, {}, u"smk-1"_s, false},
        {"listMembers",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             const auto members = co_await client.listMembers(id);
             // Still one member after the row above accepted the account's own invitation, so
             // accepting it added nobody.
             co_return QString::number(members.size()) + (members.front().isYou ? u" you"_s : u""_s);
         },
         "GET /api/v1/smokers/smk-1/members HTTP/1.1", std::nullopt, {}, u"1 you"_s},
        {"getSmokerDiagnostics",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // The answer is "unknown" although an earlier row stored 0042, so this state does not
             // simply mirror whether a password is stored.
             co_return (co_await client.getSmokerDiagnostics(id)).grillPasswordState;
         },
         "GET /api/v1/smokers/smk-1/diagnostics HTTP/1.1", std::nullopt, {}, u"unknown"_s},
        {"listAlertRules",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // No earlier row creates a rule, so the count is that of the rules the service
             // supplies itself and changes along with them.
             co_return QString::number((co_await client.listAlertRules(id)).size());
         },
         "GET /api/v1/smokers/smk-1/alert-rules HTTP/1.1", std::nullopt, {}, u"17"_s},
        {"updateAlertRule",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // The empty optional is left out of the body instead of being sent as null, so the
             // JSON carries enabled alone.
             const cinderly::models::AlertRule rule =
                 co_await client.updateAlertRule(id, u"grill-out-of-range"_s, cinderly::models::AlertRuleUpdate{false, std::nullopt});
             co_return rule.kind.rawValue + (rule.enabled ? u" on"_s : u" off"_s);
         },
         "PUT /api/v1/smokers/smk-1/alert-rules/grill-out-of-range HTTP/1.1", QByteArray(R"({"enabled":false})"), {},
         u"grill-out-of-range off"_s},
        {"createCommand setpoint",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // The unit enumerator goes out as "F" and the kind as "set-setpoint". The key is
             // fixed so that the row can name the one it expects.
             const CommandRequest setpoint{CommandRequest::SetSetpoint{225, TemperatureUnit::fahrenheit}};
             co_return (co_await client.createCommand(id, setpoint, apitest::rowKey("key-command-1"))).id;
         },
         "POST /api/v1/smokers/smk-1/commands HTTP/1.1", QByteArray(R"({"request":{"kind":"set-setpoint","temperature":225,"unit":"F"}})"),
         "key-command-1", u"cmd-5"_s},
        {"createCommand power-off",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // The request holds no confirmation; the client adds "confirm":true beside it for
             // this kind, while the setpoint body above has none. The following rows rely on this
             // command being cmd-6.
             const CommandRequest powerOff{CommandRequest::PowerOff{}};
             co_return (co_await client.createCommand(id, powerOff, apitest::rowKey("key-command-2"))).id;
         },
         "POST /api/v1/smokers/smk-1/commands HTTP/1.1", QByteArray(R"({"confirm":true,"request":{"kind":"power-off"}})"),
         "key-command-2", u"cmd-6"_s},
        {"getCommand",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             co_return (co_await client.getCommand(id, u"cmd-6"_s)).smokerId;
         },
         "GET /api/v1/smokers/smk-1/commands/cmd-6 HTTP/1.1", std::nullopt, {}, u"smk-1"_s},
        {"listCommands",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // Two commands exist and the limit is 1, so the page holds the newest, cmd-6, and a
             // cursor of 1 for the rest. A last page would answer "end" instead.
             const auto page = co_await client.listCommands(id, PageRequest{1, std::nullopt});
             co_return page.items.front().id + u' ' + page.nextCursor.value_or(u"end"_s);
         },
         "GET /api/v1/smokers/smk-1/commands?limit=1 HTTP/1.1", std::nullopt, {}, u"cmd-6 1"_s},
        {"getLiveSnapshot",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             const auto snapshot = co_await client.getLiveSnapshot(id, std::nullopt);
             // Both commands made above are still open, hence 2. Reading through value() needs a
             // modified answer, which a request without a tag gets here.
             co_return QString::number(snapshot.value()->openCommands.size()) + (snapshot.etag() ? u" tagged"_s : u""_s);
         },
         "GET /api/v1/smokers/smk-1/live HTTP/1.1", std::nullopt, {}, u"2 tagged"_s},
        {"removeMember",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             try {
                 // The slash in the account id must become %2F, or the path would gain a segment.
                 // The account is no member, so the error code serves as the row's answer.
                 co_await client.removeMember(id, u"acct/other"_s);
             } catch (const CinderlyError &error) {
                 co_return error.code();
             }
             co_return u"removed"_s;
         },
         "DELETE /api/v1/smokers/smk-1/members/acct%2Fother HTTP/1.1", std::nullopt, {}, u"not_found"_s},
        {"deleteSmoker keep",
         [](CinderlyClient client, QString id) -> platform::Task<QString> {
             // Keep this row last, since it removes the smoker the others address. Listing
             // afterwards makes the list the final request, which is the line expected here; of
             // Kettle and Barrel, one remains.
             co_await client.deleteSmoker(id, true);
             co_return QString::number((co_await client.listSmokers()).size());
         },
         "GET /api/v1/smokers HTTP/1.1", std::nullopt, {}, u"1"_s},
    };
    return rows;
}

TEST_F(SmokerOperationsTest, EachOperationSendsItsRowAndDecodesTheAnswer)
{
    checkRows(smokerOperationRows(), smokerID);
}

TEST_F(SmokerOperationsTest, DeletingSaysWhetherTheCooksStayAndKeepsTheIdOneSegment)
{
    try {
        runTask(client().deleteSmoker(u"smk/9?"_s, false));
        FAIL() << "an unknown smoker was deleted";
    } catch (const CinderlyError &error) {
        // ASSERT leaves the test on a null pointer, where EXPECT would carry on and dereference it
        // in the next line.
        ASSERT_NE(error.apiError(), nullptr);
        EXPECT_EQ(error.apiError()->status, 404);
    }
    // Unescaped, the slash would split the id into two segments and the question mark would start
    // the query early. The line can be checked even though the service answered 404.
    EXPECT_EQ(lastRequestLine(), QByteArray("DELETE /api/v1/smokers/smk%2F9%3F?cooks=delete HTTP/1.1"));
    runTask(client().deleteSmoker(smokerID, false));
    EXPECT_EQ(lastRequestLine(), QByteArray("DELETE /api/v1/smokers/smk-1?cooks=delete HTTP/1.1"));
    EXPECT_TRUE(service.area<devservices::SmokersArea>().smokers().empty());
}

TEST_F(SmokerOperationsTest, AnUnchangedLiveStateAnswersNotModified)
{
    const auto first = runTask(client().getLiveSnapshot(smokerID, std::nullopt));
    ASSERT_TRUE(first.isModified());
    ASSERT_TRUE(first.etag().has_value());
    EXPECT_EQ(first.value()->smokerId, smokerID);

    // Sends the tag back unchanged, and the service answers that nothing is new.
    const auto second = runTask(client().getLiveSnapshot(smokerID, first.etag()));
    EXPECT_FALSE(second.isModified());
    EXPECT_EQ(lastHeader("If-None-Match"), first.etag()->toUtf8());

    // A command changes the live state, so the held tag no longer matches.
    runTask(client().createCommand(smokerID, CommandRequest{CommandRequest::SetLight{true}}, IdempotencyKey()));
    // Uses the first tag again on purpose: the new command has made it stale, so a full snapshot
    // with a different tag comes back.
    const auto third = runTask(client().getLiveSnapshot(smokerID, first.etag()));
    ASSERT_TRUE(third.isModified());
    EXPECT_EQ(third.value()->openCommands.size(), 1u);
    EXPECT_NE(third.etag(), first.etag());
}

TEST_F(SmokerOperationsTest, ASnapshotThatDoesNotDecodeFailsWithoutEchoingTheBody)
{
    // The braces stand in for the smoker id in the route, so the failure applies whichever smoker
    // is asked for.
    service.failNext("GET", u"api/v1/smokers/{}/live"_s, {.malformedBody = true});
    try {
        runTask(client().getLiveSnapshot(smokerID, std::nullopt));
        FAIL() << "a malformed snapshot decoded";
    } catch (const CinderlyError &error) {
        // Asserted first because std::get throws std::bad_variant_access when the error holds
        // another alternative.
        ASSERT_EQ(error.kind(), CinderlyError::Kind::invalidResponse);
        const auto &invalid = std::get<CinderlyError::InvalidResponse>(error.value());
        // Status 200 shows that the request itself succeeded and only the decoding failed.
        EXPECT_EQ(invalid.status, 200);
        EXPECT_TRUE(invalid.reason.startsWith(u"Snapshot did not decode: "_s)) << invalid.reason.toStdString();
        EXPECT_FALSE(invalid.reason.contains(u"this is not"_s));
    }
    EXPECT_FALSE(events.names().contains(u"api_decode_failed"_s));
}

TEST_F(SmokerOperationsTest, CommandPagesWalkThreePagesAndRetryAFailedOne)
{
    // Three different keys give three separate commands, so a page size of 1 yields three pages.
    for (const char *key : {"key-page-1", "key-page-2", "key-page-3"})
        runTask(client().createCommand(smokerID, CommandRequest{CommandRequest::SetLight{true}}, apitest::rowKey(key)));
    const cinderly::api::PagedSequence<cinderly::models::Command> pages = client().commandPages(smokerID, 1);
    // Making the sequence sends nothing; the first request waits for the first next().
    EXPECT_TRUE(service.received(QByteArray("GET"), u"api/v1/smokers/smk-1/commands"_s).empty());

    auto walk = pages.makeAsyncIterator();
    EXPECT_EQ(runTask(walk.next())->items.size(), 1u);
    EXPECT_EQ(lastRequestLine(), QByteArray("GET /api/v1/smokers/smk-1/commands?limit=1 HTTP/1.1"));
    // The failure hits only the second page. It reaches the caller as an exception, but the
    // iterator keeps its place, so the following next() asks for cursor=1 again instead of
    // skipping a page or starting over.
    service.failNext("GET", u"api/v1/smokers/{}/commands"_s, {.status = 503, .code = u"unavailable"_s, .retryable = true});
    EXPECT_THROW(runTask(walk.next()), CinderlyError);
    EXPECT_EQ(runTask(walk.next())->items.size(), 1u);
    EXPECT_EQ(lastRequestLine(), QByteArray("GET /api/v1/smokers/smk-1/commands?limit=1&cursor=1 HTTP/1.1"));
    const auto last = runTask(walk.next());
    EXPECT_FALSE(last->nextCursor.has_value());
    // After the page without a cursor, next() answers an empty optional, which marks the end of
    // the walk.
    EXPECT_FALSE(runTask(walk.next()).has_value());
    // The sequence can be walked again from the start, independently of the finished iterator; the
    // limit of 10 lies above the 3 items.
    EXPECT_EQ(runTask(pages.allItems(10)).size(), 3u);
}

TEST_F(SmokerOperationsTest, AMissingSmokerAndARefusedChangeComeBackAsTheServicesErrors)
{
    // The service's own code has to arrive unchanged in the client's error. The armed failure
    // matches only the POST, so the lookup further down fails because smk-404 does not exist.
    service.failNext("POST", u"api/v1/smokers/{}/commands"_s, {.status = 409, .code = u"grill_offline"_s});
    try {
        runTask(client().createCommand(smokerID, CommandRequest{CommandRequest::SetUnit{TemperatureUnit::celsius}}, IdempotencyKey()));
        FAIL() << "not refused";
    } catch (const CinderlyError &error) {
        EXPECT_EQ(error.code(), u"grill_offline"_s);
    }
    EXPECT_THROW(runTask(client().getSmoker(u"smk-404"_s)), CinderlyError);
}

} // namespace
