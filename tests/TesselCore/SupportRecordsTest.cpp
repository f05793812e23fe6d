/*
 * Holds the support records to their JSON contract, to the texts users see and to the lines
 * written to logs. Strictness varies by field: an unrecognised ticket status, note kind or review
 * status falls back to a neutral value, whereas a missing required key or a wrong type throws
 * DecodeError. Most record tests decode a small JSON text, often with one piece swapped, and then
 * look at the value or its encoding. Service refusals run from a table in which each row checks
 * the user text, the conflict flag and the log line together.
 */
#include "TesselCore/SupportCapabilities.h"
#include "TesselCore/SupportCredential.h"
#include "TesselCore/SupportServiceError.h"
#include "TesselCore/SupportTicketRecords.h"
#include "TesselCore/SupportUpload.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace {

using namespace tessel;

// A complete ticket from which the tests derive their variants by text replacement, so its exact
// spelling matters to them. One date has a fraction and the other has none.
const QByteArray ticketJson = R"({"id":"t1","reference":"SUP-1","projectID":"p","appID":"a","subject":"Help",
    "status":"waiting_customer","createdAt":"2026-01-02T03:04:05.678Z","updatedAt":"2026-01-02T03:04:05Z",
    "version":3,"lastSequence":7,"unread":true,"assignee":""})";

// Works on a copy and swaps each occurrence of from. If from does not occur, the ticket comes back
// unchanged and the caller tests the plain one, so keep the search texts in step with ticketJson.
QByteArray ticketWith(const QByteArray &from, const QByteArray &to)
{
    QByteArray text = ticketJson;
    return text.replace(from, to);
}

// Counts a DecodeError alone as a refusal; another kind of exception passes through and fails the
// test.
bool decodes(const QByteArray &json)
{
    try {
        // The parameter json does not hide the namespace here, because a name before :: is looked
        // up among namespaces, types and templates only. The cast drops the decoded ticket, since
        // all that matters is whether decoding throws.
        static_cast<void>(json::decode<SupportTicket>(json));
        return true;
    } catch (const json::DecodeError &) {
        return false;
    }
}

TEST(SupportTicketRecord, ReadsStatusLenientlyAndKeepsTimesAsText)
{
    const auto ticket = json::decode<SupportTicket>(ticketJson);
    EXPECT_EQ(ticket.status, SupportStatus::waitingCustomer);
    EXPECT_EQ(supportStatusTitle(ticket.status), u"Waiting for You"_s);
    EXPECT_FALSE(ticket.accountID);
    // Times stay text in the record, so the milliseconds come out exactly as they came in. The
    // absent accountID is omitted from the output.
    const QByteArray written = json::encode(ticket, json::Form::Tessel);
    EXPECT_TRUE(written.contains(R"("createdAt":"2026-01-02T03:04:05.678Z")"));
    EXPECT_FALSE(written.contains("accountID"));
    EXPECT_EQ(json::decode<SupportTicket>(written), ticket);

    // Status words match exactly, case included, so "Closed" is as unknown as "resolved". The word
    // received is not kept: encoding writes "unknown" in its place.
    for (const QByteArray status : {"\"Closed\"", "\"resolved\""}) {
        const auto other = json::decode<SupportTicket>(ticketWith("\"waiting_customer\"", status));
        EXPECT_EQ(other.status, SupportStatus::unknown);
        EXPECT_EQ(supportStatusTitle(other.status), u"Updated"_s);
        EXPECT_TRUE(json::encode(other, json::Form::Tessel).contains(R"("status":"unknown")"));
    }
    EXPECT_FALSE(json::decode<SupportTicket>(ticketWith("\"unread\"", "\"accountID\":null,\"unread\"")).accountID);
    // The leniency covers unfamiliar words, not other types: a number as status is refused.
    EXPECT_FALSE(decodes(ticketWith("\"waiting_customer\"", "2")));
    // The assignee may be an empty string, but its key has to be there.
    EXPECT_FALSE(decodes(ticketWith(",\"assignee\":\"\"", "")));
}

TEST(SupportTicketRecord, DerivedTexts)
{
    struct Row
    {
        QString state;
        QString name;
        QString shown;
        bool deleted;
        bool ready;
    };
    // A deleted state hides the name even when one is present. The second row shows that the
    // checks are independent: a file without a name counts as deleted although its state makes
    // isReady() true as well.
    for (const Row &row : {Row{u"deleted"_s, u"a.txt"_s, u"File deleted"_s, true, false},
                           Row{u"ready"_s, QString(), u"File deleted"_s, true, true},
                           Row{u"scanning"_s, u"a.txt"_s, u"a.txt"_s, false, false}}) {
        const SupportFile file{u"f"_s, row.name, 1, u"text/plain"_s, row.state, u"t"_s, std::nullopt};
        EXPECT_EQ(file.displayName(), row.shown) << row.state.toStdString();
        EXPECT_EQ(file.isDeleted(), row.deleted);
        EXPECT_EQ(file.isReady(), row.ready);
    }
    // The inner parentheses around the SupportMessage expression keep the preprocessor from
    // splitting its braced values at the commas into extra macro arguments.
    for (const auto &[author, name] : {std::pair{u"support"_s, u"Halvo Support"_s}, std::pair{u"customer"_s, u"You"_s},
                                       std::pair{u"system"_s, u"Status Update"_s}})
        EXPECT_EQ((SupportMessage{u"m"_s, 1, author, {}, {}, {}}.authorName()), name);
}

TEST(SupportDetailRecord, SortsNewestFirstStablyAndReadsWithoutNotes)
{
    const auto detail = json::decode<SupportDetail>(QByteArray(R"({"ticket":)") + ticketJson + R"(,"messages":[
        {"id":"a","sequence":3,"author":"customer","body":"","createdAt":"t","attachments":[]},
        {"id":"b","sequence":1,"author":"customer","body":"","createdAt":"t","attachments":[]},
        {"id":"c","sequence":2,"author":"customer","body":"","createdAt":"t","attachments":[]},
        {"id":"d","sequence":1,"author":"customer","body":"","createdAt":"t","attachments":[]}]})");
    QStringList order;
    for (const SupportMessage &message : detail.messagesNewestFirst())
        order.append(message.id);
    // Sequences 3, 1, 2, 1 for a, b, c, d give a, c, b, d. The equal ones, b and d, keep their
    // order of arrival; sorting upwards and reversing the list would put d before b.
    EXPECT_EQ(order, (QStringList{u"a"_s, u"c"_s, u"b"_s, u"d"_s}));
    // Missing notes read as an empty list, yet the key stays out of the encoded detail.
    EXPECT_TRUE(detail.notesReversed().isEmpty());
    EXPECT_FALSE(json::encode(detail, json::Form::Tessel).contains("\"notes\""));
    // A message needs its attachments key even when it has none to list, in contrast to the notes
    // of a detail.
    EXPECT_THROW(json::decode<SupportMessage>(R"({"id":"a","sequence":3,"author":"x","body":"","createdAt":"t"})"),
                 json::DecodeError);
    EXPECT_THROW(json::decode<SupportPage>(R"({"next":"2"})"), json::DecodeError);
}

TEST(SupportAgentRecord, EveryKeyMayBeMissingAndTheReviewStatusFallsBack)
{
    const auto empty = json::decode<SupportAgent>("{}");
    EXPECT_EQ(empty, SupportAgent{});
    // The review status is written even at its fallback value, while the other, absent fields
    // leave no trace.
    EXPECT_EQ(json::encode(empty, json::Form::Tessel), R"({"reviewStatus":"none"})");
    EXPECT_EQ(json::decode<SupportAgent>(R"({"reviewStatus":null})").reviewStatus, SupportReviewStatus::none);
    EXPECT_EQ(json::decode<SupportAgent>(R"({"reviewStatus":"pondering"})").reviewStatus, SupportReviewStatus::none);
    EXPECT_EQ(json::decode<SupportAgent>(R"({"reviewStatus":"running"})").reviewStatus, SupportReviewStatus::running);
    // The grant may be missing, but one that is present with nothing except an id is refused:
    // being optional does not loosen the rules inside the nested record.
    EXPECT_THROW(json::decode<SupportAgent>(R"({"grant":{"id":"g"}})"), json::DecodeError);

    // The base text has no closing brace, and the argument brings its own leading comma, so an
    // empty argument yields a valid note without a kind.
    const auto note = [](const char *kind) {
        return json::decode<SupportNote>(QByteArray(R"({"id":"n","body":"b","author":"a","createdAt":"t")") + kind + "}");
    };
    EXPECT_FALSE(note("").kind);
    EXPECT_FALSE(note("").isFromAgent());
    EXPECT_TRUE(note(R"(,"kind":"fix")").isFromAgent());
    // An unfamiliar kind is present but unknown, and such a note does not count as coming from the
    // agent. Having some kind is therefore not enough for isFromAgent().
    EXPECT_EQ(note(R"(,"kind":"robot")").kind, SupportNoteKind::unknown);
    EXPECT_FALSE(note(R"(,"kind":"robot")").isFromAgent());

    // The third, optional value is left out of the output. The place of a finding travels under
    // "where", and "location" is not accepted as a substitute.
    const SupportReview::Finding finding{u"main.cpp:4"_s, u"r"_s, std::nullopt};
    EXPECT_EQ(json::encode(finding, json::Form::Tessel), R"({"where":"main.cpp:4","reason":"r"})");
    EXPECT_THROW(json::decode<SupportReview::Finding>(R"({"location":"x","reason":"r"})"), json::DecodeError);
    // Left open so that each check can append its own ending. The unfamiliar statusAfter falls
    // back to unknown, but without state the proposal is refused. Its createdAt is a number here,
    // not text as in a ticket.
    const QByteArray proposal = R"({"id":"p","ticketID":"t","grantID":"g","body":"b","statusAfter":"later","createdAt":1)";
    EXPECT_EQ(json::decode<SupportProposal>(proposal + R"(,"state":"sent"})").statusAfter, SupportStatus::unknown);
    EXPECT_THROW(json::decode<SupportProposal>(proposal + "}"), json::DecodeError);
}

TEST(SupportUploadRecord, ReceivedIsOptionalButKeptWhenEmpty)
{
    // The three uploads below differ in received alone: a missing key and a null both leave the
    // optional empty, while [] gives a present, empty list that is written out again. Code that
    // merges the two loses that difference.
    const QByteArray file = R"({"id":"a","name":"n","bytes":1,"contentType":"c","state":"s","createdAt":"t"})";
    EXPECT_FALSE(json::decode<SupportUpload>("{\"attachment\":" + file + ",\"partSize\":8,\"partCount\":1}").received);
    EXPECT_FALSE(json::decode<SupportUpload>("{\"attachment\":" + file + ",\"partSize\":8,\"partCount\":1,\"received\":null}")
                     .received);
    const auto empty = json::decode<SupportUpload>("{\"attachment\":" + file + ",\"partSize\":8,\"partCount\":1,\"received\":[]}");
    ASSERT_TRUE(empty.received);
    EXPECT_TRUE(json::encode(empty, json::Form::Tessel).endsWith(R"("received":[]})"));
    // These four keys alone do not make a valid capabilities record.
    EXPECT_THROW(json::decode<SupportCapabilities>(
                     R"({"enabled":true,"maximumFileBytes":1,"maximumReplyBytes":1,"maximumFiles":1})"),
                 json::DecodeError);
}

TEST(SupportTransferTimeout, OneSecondPer32KiBAtLeast180)
{
    // Bytes divided by 32,768, with a floor of 180 seconds that also catches zero and negative
    // sizes. 5,898,240 bytes give exactly 180, the point where the floor stops mattering, and
    // 8,388,608 give 256.
    EXPECT_EQ(SupportTransfer::timeoutSeconds(0), 180.0);
    EXPECT_EQ(SupportTransfer::timeoutSeconds(-5), 180.0);
    EXPECT_EQ(SupportTransfer::timeoutSeconds(5'898'240), 180.0);
    EXPECT_EQ(SupportTransfer::timeoutSeconds(8'388'608), 256.0);
    EXPECT_EQ(SupportTransfer::timeoutSeconds(104'857'600), 3200.0);
    EXPECT_EQ(SupportTransfer::timeoutSeconds(65'536'000), 2000.0);
}

TEST(SupportCredentialValue, HeadersAndTokensByKind)
{
    // Both hold the same token, so the inequality below shows that the kind takes part in the
    // comparison. A guest token travels in a header; an account token is handed out by
    // accountToken() and adds no header.
    const auto guest = SupportCredential::guest(u"g-token"_s);
    const auto account = SupportCredential::account(u"g-token"_s);
    EXPECT_NE(guest, account);
    EXPECT_EQ(guest.headers(), (QMap<QString, QString>{{u"X-Tessel-Support-Guest"_s, u"g-token"_s}}));
    EXPECT_FALSE(guest.accountToken());
    EXPECT_TRUE(account.headers().isEmpty());
    EXPECT_EQ(account.accountToken(), u"g-token"_s);
    // GoogleTest uses this same printing for values in failure messages, so a token appearing here
    // would end up in test output.
    EXPECT_EQ(::testing::PrintToString(account).find("g-token"), std::string::npos);
}

// One refusal with everything expected of it. A missing reason differs from an empty one: the
// empty one leaves a space in the log line, "(409 )". The name becomes part of the test name, so
// it has to be unique and made of letters and digits.
struct RefusalRow
{
    const char *name;
    int status;
    std::optional<QString> reason;
    bool guest;
    QString text;
    bool conflict;
    QString log;
};

// Needs no state of its own; it ties the row type to TEST_P.
class SupportRefusal : public ::testing::TestWithParam<RefusalRow>
{
};

TEST_P(SupportRefusal, TextConflictAndLogLine)
{
    const RefusalRow &row = GetParam();
    const SupportServiceError error(row.status, row.reason, row.guest);
    EXPECT_EQ(error.localizedDescription(), row.text);
    EXPECT_EQ(error.isConflict(), row.conflict);
    // A reason is kept if it consists of lower-case letters and underscores and has at most 64
    // characters. One that fails, such as VERSION_CONFLICT, is treated as absent, which is why
    // that 409 still reads as a conflict while the well-formed something_else does not.
    EXPECT_EQ(error.safeDescription(), row.log);
}

// Sentences shared by several rows. The first goes with the conflict flag, in the 409 rows and for
// a closed ticket alike.
const QString changed = u"This ticket changed. Review the latest messages and try again."_s;
const QString notAccepted = u"Support could not accept this request. Try again, or update the app."_s;
const QString unavailable = u"Support is not available right now. Try again later."_s;

// A known reason decides before the status does: reply_too_large changes the 413 text, and
// ticket_closed makes a 422 a conflict. The guest flag picks between the two plain 401 sentences
// and adds "guest" to the log line.
INSTANTIATE_TEST_SUITE_P(
    Table, SupportRefusal,
    ::testing::Values(
        RefusalRow{"conflictReason", 409, u"version_conflict"_s, false, changed, true,
                   u"SupportServiceError(409 version_conflict)"_s},
        RefusalRow{"upperCaseDropped", 409, u"VERSION_CONFLICT"_s, false, changed, true, u"SupportServiceError(409)"_s},
        RefusalRow{"hyphenDropped", 409, u"version-conflict"_s, false, changed, true, u"SupportServiceError(409)"_s},
        RefusalRow{"unknownReason409", 409, u"something_else"_s, false, notAccepted, false,
                   u"SupportServiceError(409 something_else)"_s},
        RefusalRow{"emptyReason409", 409, u""_s, false, notAccepted, false, u"SupportServiceError(409 )"_s},
        RefusalRow{"longReasonDropped", 400, QString(65, u'a'), false, notAccepted, false, u"SupportServiceError(400)"_s},
        RefusalRow{"longestReasonKept", 400, QString(64, u'a'), false, notAccepted, false,
                   u"SupportServiceError(400 "_s + QString(64, u'a') + u')'},
        RefusalRow{"digitDropped", 400, u"code_2"_s, false, notAccepted, false, u"SupportServiceError(400)"_s},
        RefusalRow{"reasonWins401", 401, u"fresh_signin_required"_s, false,
                   u"Sign in with Apple again to see your tickets."_s, false,
                   u"SupportServiceError(401 fresh_signin_required)"_s},
        RefusalRow{"guest401", 401, std::nullopt, true,
                   u"Support no longer recognizes this installation. Sign in with Apple to see tickets moved to your account."_s,
                   false, u"SupportServiceError(401 guest)"_s},
        RefusalRow{"account401", 401, std::nullopt, false, u"Your sign-in expired. Sign in with Apple again."_s, false,
                   u"SupportServiceError(401)"_s},
        RefusalRow{"status403", 403, std::nullopt, false, notAccepted, false, u"SupportServiceError(403)"_s},
        RefusalRow{"status422", 422, std::nullopt, false, notAccepted, false, u"SupportServiceError(422)"_s},
        RefusalRow{"status404", 404, std::nullopt, false, u"This ticket or file is no longer available."_s, false,
                   u"SupportServiceError(404)"_s},
        RefusalRow{"status410", 410, std::nullopt, false,
                   u"This file is no longer available. Remove it and add it again."_s, false, u"SupportServiceError(410)"_s},
        RefusalRow{"status429", 429, std::nullopt, false, u"Too many requests. Wait a little and try again."_s, false,
                   u"SupportServiceError(429)"_s},
        RefusalRow{"status502", 502, std::nullopt, false, unavailable, false, u"SupportServiceError(502)"_s},
        RefusalRow{"replyReasonWins413", 413, u"reply_too_large"_s, false,
                   u"These files are larger than Support accepts in one reply. Remove some files and try again."_s, false,
                   u"SupportServiceError(413 reply_too_large)"_s},
        RefusalRow{"status413", 413, std::nullopt, false, u"These files are larger than Support accepts."_s, false,
                   u"SupportServiceError(413)"_s},
        RefusalRow{"closedIsConflict", 422, u"ticket_closed"_s, false, changed, true,
                   u"SupportServiceError(422 ticket_closed)"_s}),
    [](const ::testing::TestParamInfo<RefusalRow> &info) { return std::string(info.param.name); });

} // namespace
