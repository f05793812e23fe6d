/*
 * Checks the parts of a support draft that need no model and no service: its stored JSON, its
 * submission request, a few fixed texts, and the helpers for paths, names and file limits. Most
 * tests run a table of inputs through one function and print the failing input. The record tests
 * encode and decode again, because drafts are read back from storage and a renamed key would make
 * stored ones unreadable. The path and limit tests treat stored or given values as unchecked input
 * that must pass each rule before it is used.
 */
#include "TesselAccount/SupportDraft.h"
#include "TesselAccount/SupportDraftFiles.h"
#include "TesselAccount/SupportFailure.h"
#include "TesselAccount/SupportModel.h"
#include "TesselAccount/SupportPresentation.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace tessel;
namespace json = platform::json;

namespace {

TEST(SupportDraftRecord, ReadsAndWritesItsStoredForm)
{
    // includeDiagnostics may be missing and then reads as true, but the files key may not: without
    // it there is no draft at all. Writing puts includeDiagnostics back in, so this text does not
    // come out as it went in.
    const auto bare = decodeSupportDraft(R"({"subject":"S","body":"B","files":[]})");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->includeDiagnostics);
    EXPECT_EQ(encodeSupportDraft(*bare), R"({"subject":"S","body":"B","files":[],"includeDiagnostics":true})");
    EXPECT_FALSE(decodeSupportDraft(R"({"subject":"S","body":"B","files":[],"includeDiagnostics":false})")->includeDiagnostics);
    EXPECT_FALSE(decodeSupportDraft(R"({"subject":"S","body":"B"})"));

    SupportDraft draft;
    // The values go in by position, so a new field in the middle of the type would shift them. Of
    // the optionals only the last, the failure, is set; an unset one leaves its key out, as the
    // check for upload shows.
    draft.files.append({u"ID"_s, u"a.txt"_s, 3, u"text/plain"_s, u"k/ID/a.txt"_s, u"op"_s, std::nullopt, std::nullopt,
                        u"It failed."_s});
    draft.submission = SupportSubmission(SupportSubmission::Reply{u"hi"_s, {u"att-1"_s}, true}, u"op-1"_s);
    const QByteArray written = encodeSupportDraft(draft);
    EXPECT_TRUE(written.contains(R"("failure":"It failed.")"));
    EXPECT_FALSE(written.contains("\"upload\""));
    // A request is stored as an object whose one key names the case, here reply, with that case's
    // fields inside.
    EXPECT_TRUE(written.contains(R"("request":{"reply":{"body":"hi","attachmentIDs":["att-1"],"reopen":true}})"));
    EXPECT_EQ(decodeSupportDraft(written), draft);
}

TEST(SupportDraftRecord, ARequestHasExactlyOneCase)
{
    struct Row
    {
        const char *json;
        bool reads;
        // Tells the two kinds of refusal apart: true where the number of case keys is wrong, false
        // where the single case is there but incomplete.
        bool countsKeys;
    };
    // Only known case names count. The second row has two keys, reply and other, yet reads as a
    // reply; ticket with reply counts two and the empty object none. The last row has its one case
    // but lacks reopen, so it fails with a different error.
    for (const Row &row : {Row{R"({"ticket":{"subject":"s","body":"b"}})", true, false},
                           Row{R"({"reply":{"body":"b","attachmentIDs":[],"reopen":false},"other":1})", true, false},
                           Row{R"({"ticket":{"subject":"s","body":"b"},"reply":{"body":"b","attachmentIDs":[],"reopen":false}})",
                               false, true},
                           Row{R"({})", false, true},
                           Row{R"({"reply":{"body":"b","attachmentIDs":[]}})", false, false}}) {
        try {
            static_cast<void>(json::decode<SupportSubmission::Request>(QByteArray(row.json)));
            EXPECT_TRUE(row.reads) << row.json;
        } catch (const json::DecodeError &error) {
            EXPECT_FALSE(row.reads) << row.json;
            EXPECT_EQ(error.description() == u"Invalid number of keys found, expected one."_s, row.countsKeys) << row.json;
        }
    }
    // Two submissions with equal content still get different operation ids, so the id tells one
    // submission from another where the content cannot.
    const SupportSubmission first{SupportSubmission::Ticket{}};
    const SupportSubmission second{SupportSubmission::Ticket{}};
    EXPECT_NE(first.operationID, second.operationID);
    EXPECT_EQ(first.operationID, first.operationID.toLower());
    EXPECT_EQ(first.operationID.size(), 36);
}

TEST(SupportDraftRecord, PresentationsAndStatuses)
{
    // A ticket whose id happens to be new-ticket shares its presentation id with the new ticket
    // form. Only comparing the presentations themselves tells the two apart.
    EXPECT_EQ(SupportPresentation::ticket(u"new-ticket"_s).id(), SupportPresentation::newTicket().id());
    EXPECT_NE(SupportPresentation::ticket(u"new-ticket"_s), SupportPresentation::newTicket());
    EXPECT_EQ(supportNotificationStatusTitle(SupportNotificationStatus::denied), u"Disabled in Settings"_s);
    EXPECT_TRUE(canRequest(SupportNotificationStatus::notSetUp));
    EXPECT_FALSE(canRequest(SupportNotificationStatus::allowed));
    EXPECT_EQ(SupportFailure(SupportFailure::Case::accountChanged).localizedDescription(),
              u"The account changed. Open Support again to continue with the current account."_s);
}

TEST(SupportTextRules, ControlCharacters)
{
    // Tab, line feed, carriage return, U+007F and U+0085 pass. The null character and escape do
    // not, even with ordinary text after them.
    EXPECT_FALSE(SupportModel::containsControlCharacters(u"a\tb\nc\rd\u007F\u0085"_s));
    EXPECT_TRUE(SupportModel::containsControlCharacters(QString(QChar(0)) + u"x"_s));
    EXPECT_TRUE(SupportModel::containsControlCharacters(u"\u001B[0m"_s));
}

// The stored path of a file is read back from storage: only its own three checked parts name a
// folder, and never one outside the owner's.
TEST(SupportDraftPaths, OnlyCheckedPartsNameAFolder)
{
    // The length of a SHA-256 written in hex, 64 characters, which is the form the model uses for
    // the owner of drafts.
    const QString owner(64, u'a');
    // The name is always a.txt, so the rows differ only in the id and the stored path.
    const auto file = [&](QString id, QString localPath) {
        SupportPendingFile pending;
        pending.id = std::move(id);
        pending.name = u"a.txt"_s;
        pending.localPath = std::move(localPath);
        return pending;
    };
    struct Row
    {
        const char *name;
        SupportPendingFile file;
        bool names;
    };
    // A path must read owner/id/name. In idMismatch the path is well formed but names another
    // file's folder. In dotDotId the id and the path agree, yet the folder would be the root
    // itself, so agreement alone is not enough.
    const std::vector<Row> rows{
        {"own", file(u"ID-1"_s, owner + u"/ID-1/a.txt"_s), true},
        {"parentOfRoot", file(u"ID-1"_s, u"../../etc/passwd"_s), false},
        {"absolute", file(u"ID-1"_s, u"/etc/passwd"_s), false},
        {"otherOwner", file(u"ID-1"_s, QString(64, u'b') + u"/ID-1/a.txt"_s), false},
        {"idMismatch", file(u"ID-1"_s, owner + u"/ID-2/a.txt"_s), false},
        {"dotDotId", file(u".."_s, owner + u"/../a.txt"_s), false},
        {"dotDotName", file(u"ID-1"_s, owner + u"/ID-1/.."_s), false},
        {"deeper", file(u"ID-1"_s, owner + u"/ID-1/x/a.txt"_s), false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(supportfiles::fileFolder(u"/root"_s, owner, row.file).has_value(), row.names) << row.name;
    EXPECT_EQ(supportfiles::filePath(u"/root"_s, owner, rows.front().file), u"/root/"_s + owner + u"/ID-1/a.txt"_s);
}

// Only the part after the last slash counts, so dir/ leaves nothing and a/.. leaves two dots; both
// become attachment. Control characters are dropped, and 300 characters are cut to 255.
TEST(SupportDraftPaths, DownloadNamesAreCleaned)
{
    struct Row
    {
        QString given;
        QString written;
    };
    for (const Row &row : {Row{u"logs/today/grill.log"_s, u"grill.log"_s}, Row{u""_s, u"attachment"_s},
                           Row{u"."_s, u"attachment"_s}, Row{u"a/.."_s, u"attachment"_s}, Row{u"dir/"_s, u"attachment"_s},
                           Row{u"a\nb\u0000c.txt"_s, u"abc.txt"_s}, Row{QString(300, u'x'), QString(255, u'x')}})
        EXPECT_EQ(supportfiles::downloadName(row.given), row.written) << row.given.toStdString();
}

TEST(SupportLimits, CheckedInOrderAndExactLimitsPass)
{
    SupportCapabilities limits;
    limits.maximumFileBytes = 100;
    limits.maximumFiles = 2;
    limits.maximumReplyBytes = 150;
    SupportPendingFile fifty;
    fifty.bytes = 50;
    // Turns the exception into a value: nullopt means the file may be added, otherwise the result
    // names the limit that was broken.
    const auto failure = [&](qint64 bytes, QList<SupportPendingFile> files) -> std::optional<SupportFailure::Case> {
        try {
            supportfiles::checkLimits(limits, bytes, files);
            return std::nullopt;
        } catch (const SupportFailure &error) {
            return error.value();
        }
    };
    // Each refused call breaks just one limit. With two files there, 1 + 50 + 50 is well under 150
    // bytes, so only the count fails. Then 100 + 50 = 150 passes exactly and 100 + 51 = 151 is one
    // byte too many.
    EXPECT_EQ(failure(100, {}), std::nullopt);
    EXPECT_EQ(failure(101, {}), SupportFailure::Case::fileTooLarge);
    EXPECT_EQ(failure(1, {fifty, fifty}), SupportFailure::Case::tooManyFiles);
    EXPECT_EQ(failure(100, {fifty}), std::nullopt);
    EXPECT_EQ(failure(100, {SupportPendingFile{.bytes = 51}}), SupportFailure::Case::replyTooLarge);
}

} // namespace
