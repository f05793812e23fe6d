/*
 * Drives the support model from a draft to a posted message against the fixture's service, and
 * checks both what the model keeps and which requests arrived. A test usually opens a draft, fills
 * in text or files, runs send, and then reads the recorded requests or the content stored at the
 * desk. Faults are armed on a route before send, and a second send shows what is repeated, resumed
 * or started over. The diagnostics tests put their own log store and context in place before they
 * make a new model. The last tests use the same fixture for downloads and reply notifications.
 */
#include "SupportTestSupport.h"

#include "TesselAccount/SupportFailure.h"

#include "TesselTransport/SupportBodies.h"

#include "TesselCore/DiagnosticLogStore.h"
#include "TesselCore/SupportServiceError.h"

#include "TesselDiagnostics/DiagnosticFolders.h"
#include "TesselDiagnostics/LogLines.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using accounttest::runTask;
using supporttest::SupportFixture;
using tessel::SupportDraft;
namespace wire = tessel::supportwire;

namespace {

class SupportSend : public SupportFixture
{
protected:
    // A ticket of the guest, made directly on the service.
    QString guestTicket(const QString &operationID = u"op-ticket"_s)
    {
        // Uses the model's own guest credential, so the ticket belongs to the same guest who later
        // replies through the model.
        const tessel::SupportCredential guest = runTask(model->credential());
        return runTask(context->client().createSupportTicket(u"S"_s, u"B"_s, operationID, u"d"_s, guest)).ticket.id;
    }
    // The draft must be opened before the text is set, because the updates go to whichever draft
    // is open. No ticket ID means the draft is for a new ticket.
    void composeNewTicket()
    {
        runTask(model->openDraft(std::nullopt));
        model->updateDraftSubject(u"Grill offline"_s);
        model->updateDraftBody(u"It stopped."_s);
    }
    // Refused posts count too, since the service records them. The text of a new ticket travels
    // with its creation and not on this route, so there is no value until a reply is posted.
    std::optional<wire::MessageBody> lastMessage() const
    {
        const auto messages = received("POST", u"support/tickets/{}/messages"_s);
        return messages.isEmpty() ? std::nullopt : messages.last().bodyAs<wire::MessageBody>();
    }
};

TEST_F(SupportSend, ANewTicketWithTwoFilesUploadsThemInPartsThenReplies)
{
    // With parts of 1000 bytes, the file of 2500 needs three (1000, 1000, 500) and the file of 999
    // needs one, which gives the four uploads expected below.
    desk().setPartSize(1000);
    composeNewTicket();
    const QString first = pickedFile(u"a.log"_s, 2500);
    runTask(model->addFiles({first, pickedFile(u"b.log"_s, 999)}));
    // Read while this draft is still open, so that the check after sending looks at the entry the
    // draft was stored under.
    const QString key = model->draftKey();

    ASSERT_TRUE(runTask(model->send()));

    EXPECT_EQ(received("POST", u"support/tickets"_s).size(), 1);
    EXPECT_EQ(received("PUT", u"support/attachments/{}/parts/{}"_s).size(), 4);
    const std::optional<wire::MessageBody> reply = lastMessage();
    ASSERT_TRUE(reply);
    // The text already went with the ticket's creation. Files are attached to an existing ticket,
    // so they follow in a second message with an empty body.
    EXPECT_EQ(reply->body, QString());
    ASSERT_EQ(reply->attachmentIDs.size(), 2);
    EXPECT_FALSE(reply->reopen);
    EXPECT_EQ(desk().attachmentContent(reply->attachmentIDs.first()), folder.read(u"picked/a.log"_s));
    ASSERT_TRUE(model->detail());
    // One message from the creation and one that carries the files.
    EXPECT_EQ(model->detail()->messages.size(), 2);
    EXPECT_EQ(model->draft(), SupportDraft{});
    EXPECT_FALSE(defaults->contains(key));
    EXPECT_FALSE(model->isSending());
    EXPECT_FALSE(model->uploadProgress());
    EXPECT_EQ(model->tickets().size(), 1);
}

TEST_F(SupportSend, ALostCreationIsRepeatedUnderItsOperationID)
{
    composeNewTicket();
    service.failNext("POST", u"support/tickets"_s, {.status = 503});
    EXPECT_FALSE(runTask(model->send()));
    EXPECT_EQ(model->draftError(), u"Support is not available right now. Try again later."_s);
    // The submission survives a 503, and with it the operation ID that the second send has to use
    // again.
    ASSERT_TRUE(model->draft().submission);
    EXPECT_TRUE(model->canSend());

    ASSERT_TRUE(runTask(model->send()));
    const auto creates = received("POST", u"support/tickets"_s);
    ASSERT_EQ(creates.size(), 2);
    // The same ID in both requests lets the service treat the second as a repeat. A new ID could
    // leave two tickets if the first request had in fact been carried out.
    EXPECT_EQ(creates.at(0).bodyAs<wire::CreateTicketBody>()->operationID,
              creates.at(1).bodyAs<wire::CreateTicketBody>()->operationID);
    EXPECT_EQ(desk().ticketCount(), 1);
    // Created with its message: nothing more to post.
    EXPECT_FALSE(lastMessage());
}

TEST_F(SupportSend, ARefusedReplyForgetsItsSubmission)
{
    const QString ticket = guestTicket();
    runTask(model->openDraft(ticket));
    model->updateDraftBody(u"Any news?"_s);
    service.failNext("POST", u"support/tickets/{}/messages"_s, {.status = 422, .reason = u"invalid_text"_s});
    EXPECT_FALSE(runTask(model->send()));
    EXPECT_EQ(model->draftError(), u"Remove control characters from the subject and message."_s);
    // Unlike the 503 above, a 422 is a definite refusal: nothing was posted that a repeat could
    // match. The submission is dropped, and the next send counts as a new one.
    EXPECT_FALSE(model->draft().submission);
    ASSERT_TRUE(runTask(model->send()));
    const auto posts = received("POST", u"support/tickets/{}/messages"_s);
    ASSERT_EQ(posts.size(), 2);
    EXPECT_NE(posts.at(0).bodyAs<wire::MessageBody>()->operationID, posts.at(1).bodyAs<wire::MessageBody>()->operationID);
}

TEST_F(SupportSend, TheReopenFlagIsTheRepliedTicketsOwn)
{
    // An operation ID stands for one creation, so two tickets need two different IDs.
    const QString open = guestTicket(u"op-a"_s);
    const QString closed = guestTicket(u"op-b"_s);
    runTask(model->open(closed));
    runTask(model->setTicketClosed(true));
    ASSERT_EQ(model->detail()->ticket.status, tessel::SupportStatus::closed);

    // The closed ticket is the one open on screen, the reply goes to the other.
    runTask(model->openDraft(open));
    model->updateDraftBody(u"Hello"_s);
    ASSERT_TRUE(runTask(model->send()));
    // The detail on screen still shows the closed ticket here. Taking the flag from there would
    // wrongly ask to reopen a ticket that is open.
    EXPECT_FALSE(lastMessage()->reopen);

    runTask(model->openDraft(closed));
    model->updateDraftBody(u"Back again"_s);
    runTask(model->open(closed));
    ASSERT_TRUE(runTask(model->send()));
    EXPECT_TRUE(lastMessage()->reopen);
}

TEST_F(SupportSend, DiscardingStopsARunningSendFirst)
{
    const QString ticket = guestTicket();
    runTask(model->openDraft(ticket));
    model->updateDraftBody(u"With a file"_s);
    runTask(model->addFiles({pickedFile(u"a.log"_s, 10)}));
    const QString key = model->draftKey();
    // The delay holds the first part in flight, so that the discard meets a send that is still
    // running.
    service.failNext("PUT", u"support/attachments/{}/parts/{}"_s, {.delay = std::chrono::milliseconds(300)});
    auto sending = accounttest::start(model->send());
    // Waits until the part has reached the service. Discarding earlier could stop the send before
    // its upload began and would test something else.
    ASSERT_TRUE(accounttest::waitUntil([&] { return !received("PUT", u"support/attachments/{}/parts/{}"_s).isEmpty(); }));

    runTask(model->discardDraft());
    ASSERT_TRUE(accounttest::waitUntil([&] { return sending.finished(); }));
    // The stopped send ends with false, and the checks below find no error text: discarding is the
    // owner's choice and not a failure to report.
    EXPECT_FALSE(sending.handle.result());
    EXPECT_EQ(model->draft(), SupportDraft{});
    EXPECT_FALSE(defaults->contains(key));
    EXPECT_FALSE(lastMessage());
    EXPECT_FALSE(model->draftError());
}

TEST_F(SupportSend, AnUploadPlanOutsideTheBoundsIsAnInvalidAnswer)
{
    // This is 134,217,728 bytes per part. The file has only 10 bytes, so it is the plan that gets
    // refused and not the file, and this happens before any part is sent.
    desk().setPartSize(128LL * 1024 * 1024);
    const QString ticket = guestTicket();
    runTask(model->openDraft(ticket));
    runTask(model->addFiles({pickedFile(u"a.log"_s, 10)}));
    EXPECT_FALSE(runTask(model->send()));
    EXPECT_EQ(model->draftError(), u"The service gave an answer this version does not understand."_s);
    // The same text stands at the draft and at the file that caused it.
    EXPECT_EQ(model->draft().files.first().failure, model->draftError());
    EXPECT_TRUE(received("PUT", u"support/attachments/{}/parts/{}"_s).isEmpty());
}

TEST_F(SupportSend, AnUploadResumesWhereTheServiceLeftOff)
{
    desk().setPartSize(4);
    const QString ticket = guestTicket();
    runTask(model->openDraft(ticket));
    runTask(model->addFiles({pickedFile(u"a.log"_s, 10)}));
    // The 10 bytes go up as parts of 4, 4 and 2, and only the closing request is refused. The
    // service therefore holds all three parts when the second send begins.
    service.failNext("POST", u"support/attachments/{}/complete"_s, {.status = 409, .reason = u"upload_incomplete"_s});
    EXPECT_FALSE(runTask(model->send()));
    EXPECT_EQ(model->draftError(), u"A file did not upload completely. Remove it and add it again."_s);
    ASSERT_TRUE(model->draft().files.first().upload);
    EXPECT_EQ(received("PUT", u"support/attachments/{}/parts/{}"_s).size(), 3);

    ASSERT_TRUE(runTask(model->send()));
    // Still three, so no part was sent again. The second send asks the service for the state of
    // the upload and goes on with the attachment it already created.
    EXPECT_EQ(received("PUT", u"support/attachments/{}/parts/{}"_s).size(), 3);
    EXPECT_EQ(received("GET", u"support/attachments/{}/upload"_s).size(), 1);
    EXPECT_EQ(received("POST", u"support/tickets/{}/attachments"_s).size(), 1);
}

TEST_F(SupportSend, AnUploadTheServiceForgotStartsOverUnderANewOperationID)
{
    // Both statuses must lead to the same fresh start.
    for (const int status : {404, 410}) {
        SCOPED_TRACE(status);
        desk().setPartSize(4);
        const QString ticket = guestTicket(u"op-ticket-"_s + QString::number(status));
        runTask(model->openDraft(ticket));
        runTask(model->addFiles({pickedFile(u"a.log"_s, 10)}));
        const auto creates = [&] { return received("POST", u"support/tickets/{}/attachments"_s); };
        const auto parts = [&] { return received("PUT", u"support/attachments/{}/parts/{}"_s).size(); };
        // The service and its request log are shared by both passes, so the counts are compared
        // with where each pass began.
        const qsizetype createsBefore = creates().size();
        const qsizetype partsBefore = parts();
        service.failNext("POST", u"support/attachments/{}/complete"_s, {.status = 409, .reason = u"upload_incomplete"_s});
        EXPECT_FALSE(runTask(model->send()));
        ASSERT_TRUE(model->draft().files.first().upload);
        // Taken before the second send, which replaces it when the upload starts over.
        const QString firstOperation = model->draft().files.first().operationID;

        service.failNext("GET", u"support/attachments/{}/upload"_s, {.status = status});
        ASSERT_TRUE(runTask(model->send()));
        // One creation from the failed send and one from the fresh start. Each sends three parts
        // for its 10 bytes, which makes the six counted below.
        ASSERT_EQ(creates().size(), createsBefore + 2);
        const QString secondOperation = creates().last().bodyAs<wire::AttachmentBody>()->operationID;
        EXPECT_EQ(creates().at(createsBefore).bodyAs<wire::AttachmentBody>()->operationID, firstOperation);
        EXPECT_NE(secondOperation, firstOperation);
        EXPECT_EQ(secondOperation, secondOperation.toLower());
        // Every part again, from the first, for the new attachment the message names.
        EXPECT_EQ(parts(), partsBefore + 6);
        const std::optional<wire::MessageBody> reply = lastMessage();
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->attachmentIDs.size(), 1);
        EXPECT_EQ(desk().attachmentContent(reply->attachmentIDs.first()), folder.read(u"picked/a.log"_s));
    }
}

TEST_F(SupportSend, TextRules)
{
    const QString ticket = guestTicket();
    struct Row
    {
        const char *name;
        QString subject;
        QString body;
        std::optional<QString> problem;
    };
    const QString length = u"Use at most 160 characters for the subject and 10,000 for the message."_s;
    // Each round adds a letter and a combining mark, two UTF-16 units that show as one character.
    // The result looks 100 characters long but counts as 200, which is over the limit of 160.
    QString combining;
    for (int index = 0; index < 100; ++index)
        combining += u"e\u0301"_s;
    // The first three text rows sit exactly on a limit or one past it. The last two fix the order
    // of the checks: length comes before control characters, and the subject is named before the
    // message.
    const std::vector<Row> rows{
        {"longestSubject", QString(160, u's'), QString(10'000, u'b'), std::nullopt},
        {"subjectTooLong", QString(161, u's'), u"b"_s, length},
        {"messageTooLong", u"s"_s, QString(10'001, u'b'), length},
        {"combiningMarksCount", combining, u"b"_s, length},
        {"escapeInMessage", u"s"_s, u"a\u001Bb"_s, u"Remove control characters from the message."_s},
        {"bothNameTheSubject", u"s\u0000"_s, u"\u0001"_s, u"Remove control characters from the subject."_s},
        {"lengthFirst", QString(161, u's'), u"\u0001"_s, length},
    };
    for (const Row &row : rows) {
        runTask(model->openDraft(std::nullopt));
        model->updateDraftSubject(row.subject);
        model->updateDraftBody(row.body);
        const bool sent = runTask(model->send());
        EXPECT_EQ(sent, !row.problem) << row.name;
        // For a row without a problem this also checks that no error is left over from the row
        // before.
        EXPECT_EQ(model->draftError(), row.problem) << row.name;
    }
}

// The account side of the diagnostics: a report header and one named text of its own.
class SendDiagnosticsContext final : public tessel::DiagnosticSupportContext
{
public:
    bool diagnosticsEnabled() const override { return true; }
    bool isOnline() const override { return true; }
    bool isSignedIn() const override { return false; }
    QString accountDescription() const override { return u"Not signed in"_s; }
    QString accountEmail() const override { return QString(); }
    QString reportHeader() const override { return u"Cinderly support report"_s; }
    platform::Task<QList<tessel::SupportAttachment>> attachments() override
    {
        // Counts how often the texts are collected, so a test can tell whether a retry built the
        // archive again.
        ++archives;
        co_return QList<tessel::SupportAttachment>{{u"smokers.txt"_s, u"2 smokers"_s}};
    }
    platform::Task<QString> submitDiagnostics(tessel::DiagnosticFile, QString, QString) override { co_return QString(); }

    int archives = 0;
};

// Sends with a diagnostics form over a log store of the test's own, with archives built in a
// temporary folder the test can look into.
class SupportSendDiagnostics : public SupportSend
{
protected:
    void SetUp() override
    {
        // Noon on the day whose log file logLine writes, so a line of up to twelve hours before
        // still belongs in that file.
        now = std::chrono::sys_days(std::chrono::year(2026) / 3 / 14) + std::chrono::hours(12);
        logStore = std::make_shared<tessel::DiagnosticLogStore>(folders.logFolder(), defaults,
                                                                [this] { return now; }, 3600);
        context->setDiagnostics(diagnostics);
        // Made anew, once the log store and the diagnostics are in place, so that the tests work
        // with a model that started out with both.
        model = makeModel();
    }
    // Members of this class are destroyed before those of the fixture. Without the reset the model
    // would outlive the folders declared below.
    void TearDown() override { model.reset(); }
    // One saved log line, this long before now.
    void logLine(std::chrono::minutes before, const QByteArray &text)
    {
        folders.writeLog(u"2026-03-14"_s, loglines::line(now - before, text));
    }

    const loglines::DiagnosticFolders folders{folder};
    std::shared_ptr<SendDiagnosticsContext> diagnostics = std::make_shared<SendDiagnosticsContext>();
};

TEST_F(SupportSendDiagnostics, TheLogsOfTheChosenTimeframeGoOnceAsDiagnosticsZip)
{
    logLine(std::chrono::minutes(5), "recent line");
    // Outside the 15 minutes chosen below but inside the default hour. If the choice were ignored,
    // this line would end up in the archive.
    logLine(std::chrono::minutes(30), "older line");
    ASSERT_TRUE(model->diagnostics());
    EXPECT_EQ(model->timeframe(), tessel::LogTimeframe::lastHour);
    model->setTimeframe(tessel::LogTimeframe::last15Minutes);
    EXPECT_TRUE(model->includesDiagnostics());
    composeNewTicket();
    // Fails the last step, after the archive has been built and uploaded, so the draft has to
    // carry it over to the second send.
    service.failNext("POST", u"support/tickets/{}/messages"_s, {.status = 503});
    EXPECT_FALSE(runTask(model->send()));
    ASSERT_EQ(model->draft().files.size(), 1);
    EXPECT_EQ(model->draft().files.first().name, u"diagnostics.zip"_s);
    EXPECT_EQ(model->draft().files.first().contentType, u"application/zip"_s);
    // The archive is now an ordinary file of the draft. If the flag stayed on, the next send would
    // build and attach a second one.
    EXPECT_FALSE(model->draft().includeDiagnostics);
    // The built archive is gone; its copy lives with the draft.
    EXPECT_TRUE(folders.temporaryEntries().isEmpty());

    ASSERT_TRUE(runTask(model->send()));
    EXPECT_EQ(diagnostics->archives, 1);
    ASSERT_EQ(lastMessage()->attachmentIDs.size(), 1);
    // A stored ZIP: the texts can be read in its bytes.
    const std::optional<QByteArray> zip = desk().attachmentContent(lastMessage()->attachmentIDs.first());
    ASSERT_TRUE(zip);
    EXPECT_TRUE(zip->startsWith("PK\x03\x04"));
    EXPECT_TRUE(zip->contains("report.txt"));
    EXPECT_TRUE(zip->contains("Cinderly support report"));
    EXPECT_TRUE(zip->contains("2 smokers"));
    EXPECT_TRUE(zip->contains("recent line"));
    EXPECT_FALSE(zip->contains("older line"));
}

TEST_F(SupportSendDiagnostics, WithoutItsDiagnosticContextTheSendStopsBeforeAnyUpload)
{
    composeNewTicket();
    runTask(model->addFiles({pickedFile(u"a.log"_s, 10)}));
    // Removed after the draft was composed, so the draft still asks for diagnostics that can no
    // longer be collected.
    context->setDiagnostics(nullptr);
    EXPECT_FALSE(runTask(model->send()));
    EXPECT_EQ(model->draftError(),
              tessel::SupportFailure(tessel::SupportFailure::Case::diagnosticsUnavailable).localizedDescription());
    // The ticket was created before the send stopped. Keeping its ID in the draft lets a later
    // send continue with that ticket.
    EXPECT_TRUE(model->draft().createdTicketID);
    EXPECT_TRUE(model->draft().includeDiagnostics);
    // Not even the picked file goes up: the archive is needed before the first upload starts.
    EXPECT_TRUE(received("PUT", u"support/attachments/{}/parts/{}"_s).isEmpty());
    EXPECT_EQ(diagnostics->archives, 0);
}

TEST_F(SupportSendDiagnostics, TheListRefreshReadsTheLogSwitch)
{
    EXPECT_FALSE(model->diagnostics()->loggingEnabled());
    // Switched on at the store, past the model, so the model can only learn of it through the
    // refresh.
    logStore->setEnabled(true);
    runTask(model->refresh());
    EXPECT_TRUE(model->diagnostics()->loggingEnabled());
    EXPECT_EQ(model->diagnostics()->savedBytes(), 0);
}

TEST_F(SupportSend, DownloadsIntoAPrivateFileUnderACleanName)
{
    const QString ticket = guestTicket();
    const tessel::SupportCredential guest = runTask(model->credential());
    const tessel::TesselClient client = context->client();
    // Made directly with the client to give the file a name with a path in it. Only the last part,
    // "run.sh", may be left after the download.
    const tessel::SupportUpload plan =
        runTask(client.createSupportAttachment(ticket, u"../../run.sh"_s, 5, u"text/x-sh"_s, u"op-att"_s, guest));
    runTask(client.uploadSupportPart(plan.attachment.id, 1, "hello", guest));
    const tessel::SupportFile file = runTask(client.completeSupportUpload(plan.attachment.id, guest));

    const QString path = runTask(model->downloadAttachment(file));
    const QFileInfo info(path);
    EXPECT_EQ(info.fileName(), u"run.sh"_s);
    EXPECT_TRUE(info.dir().dirName().startsWith(u"Support-download-"_s));
    // The mask picks out the execute bits for everyone and the read bits for group and others, and
    // none of them may be set.
    EXPECT_EQ(info.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther
                                    | QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
    QFile copy(path);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "hello");
    // A second download of the same file gets a path of its own, so it does not overwrite the
    // first copy.
    EXPECT_NE(runTask(model->downloadAttachment(file)), path);
    info.dir().removeRecursively();

    // A body of another length than the file's is no good file.
    tessel::SupportFile longer = file;
    // The service still delivers the five bytes of "hello", so a file said to have six must be
    // refused.
    longer.bytes = 6;
    EXPECT_THROW(runTask(model->downloadAttachment(longer)), tessel::TesselError);
}

TEST_F(SupportSend, ReplyNotificationsFollowTheOwnersSwitch)
{
    const QByteArray token = QByteArray::fromHex("0001ab");
    runTask(model->registerDeviceToken(token, u"development"_s));
    EXPECT_TRUE(desk().subscriptions().isEmpty());
    ASSERT_TRUE(model->notificationToken());

    runTask(model->enableReplyNotifications());
    EXPECT_EQ(model->notificationStatus(), tessel::SupportNotificationStatus::allowed);
    ASSERT_EQ(desk().subscriptions().size(), 1);
    EXPECT_EQ(desk().subscriptions().begin()->token, u"0001ab"_s);
    // Enabling registers with the platform once, even though a token was already kept.
    EXPECT_EQ(registrations, 1);
    ASSERT_TRUE(model->notificationBinding());

    runTask(model->disableReplyNotifications());
    EXPECT_TRUE(desk().subscriptions().isEmpty());
    // Compared with false, because a missing value would mean undecided. Turning off has to leave
    // a stored decision.
    EXPECT_EQ(defaults->boolValue(model->notificationsEnabledKey()), false);
    EXPECT_EQ(model->notificationStatus(), tessel::SupportNotificationStatus::notSetUp);
}

} // namespace
