/*
 * Takes the support desk client through tickets, attachments, paging, claims and subscriptions
 * against a development service. Requests go through the client, while the service's support area
 * is used directly to set part and page sizes, add replies and count what was kept. A guest has to
 * be registered before its credential is used, and an upload runs in the order announce, send
 * parts, complete, after which its id can go into a message. Writes carry an operation id, and
 * repeating one gives the first result again, so calls meant to be separate need different ids.
 */
#include "ClientTestSupport.h"

#include "DevServices/Tessel/SupportArea.h"
#include "DevServices/Tessel/TesselDevService.h"

#include "TesselCore/SupportServiceError.h"
#include "TesselCore/TesselToken.h"

#include <QtCore/qbuffer.h>
#include <QtCore/quuid.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using devservices::SupportArea;
using devservices::TesselDevService;
using tessel::SupportCredential;
using tessel::SupportServiceError;
using transporttest::failureOf;
using transporttest::runTask;

namespace {

// Empty both when nothing failed and when something other than a SupportServiceError was thrown,
// so a value here proves that the service's refusal reached the caller in its own type.
std::optional<SupportServiceError> refusal(const std::exception_ptr &failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const SupportServiceError &error) {
        return error;
    } catch (...) {
    }
    return std::nullopt;
}

class SupportDesk : public ::testing::Test
{
protected:
    SupportArea &desk() { return service.area<SupportArea>(); }

    // The token is chosen on this side and then made known to the service; the credential is of
    // use only after that registration.
    SupportCredential registeredGuest()
    {
        const QString token = tessel::TesselToken::random();
        runTask(client.registerSupportGuest(token));
        return SupportCredential::guest(token);
    }

    QString signedIn(const QString &appleUser)
    {
        const QString token = tessel::TesselToken::random();
        service.accounts().openSession(token, service.accounts().accountForAppleUser(appleUser, u"Ada"_s).accountID);
        return token;
    }

    // Announces, uploads in parts and completes; returns the attachment's id.
    QString upload(const QString &ticket, const QByteArray &bytes, const SupportCredential &credential)
    {
        // A new UUID serves as the operation id, so that two uploads to one ticket are not taken
        // for a repeat of the same announcement.
        const tessel::SupportUpload plan = runTask(client.createSupportAttachment(
            ticket, u"grill.log"_s, bytes.size(), u"text/plain"_s, QUuid::createUuid().toString(QUuid::WithoutBraces),
            credential));
        // Parts count from 1, so part n starts at (n - 1) * partSize. With 2500 bytes and a part
        // size of 1000 they start at 0, 1000 and 2000, and mid() cuts the last one to the 500
        // bytes left.
        for (qint64 part = 1; part <= plan.partCount; ++part)
            runTask(client.uploadSupportPart(plan.attachment.id, part,
                                             bytes.mid((part - 1) * plan.partSize, plan.partSize), credential));
        const tessel::SupportFile file = runTask(client.completeSupportUpload(plan.attachment.id, credential));
        EXPECT_TRUE(file.isReady());
        return file.id;
    }

    // Declared before the client, which is built from it and must be destroyed first.
    TesselDevService service;
    tessel::TesselClient client = transporttest::devClient(service);
};

TEST_F(SupportDesk, GuestTicketWithTwoAttachmentsInPartsThenClaimedAfterSignIn)
{
    // Set before the uploads are announced, because each plan states the part size that upload()
    // cuts by.
    desk().setPartSize(1000);
    const SupportCredential guest = registeredGuest();
    const tessel::SupportDetail created =
        runTask(client.createSupportTicket(u"Grill offline"_s, u"It stopped."_s, u"op-create"_s, u"device-1"_s, guest));
    EXPECT_EQ(created.ticket.status, tessel::SupportStatus::open);
    // The same operation answers as the first call did.
    EXPECT_EQ(runTask(client.createSupportTicket(u"Other"_s, u"Other"_s, u"op-create"_s, u"device-1"_s, guest)).ticket.id,
              created.ticket.id);
    // Counted in the service itself: the repeated operation created no second ticket, and its
    // different subject and body were not used.
    EXPECT_EQ(desk().ticketCount(), 1);

    // One file needs three parts, the last of them short; the other is one byte under a single
    // part.
    const QByteArray first(2500, 'a');
    const QByteArray second(999, 'b');
    const QString firstID = upload(created.ticket.id, first, guest);
    const QString secondID = upload(created.ticket.id, second, guest);
    // The text may be empty here because the message carries attachments; without them, blank text
    // is refused as empty_message.
    const tessel::SupportDetail replied = runTask(
        client.postSupportMessage(created.ticket.id, QString(), {firstID, secondID}, u"op-reply"_s, false, guest));
    // The body given when the ticket was created is the first message, the reply the second.
    ASSERT_EQ(replied.messages.size(), 2);
    EXPECT_EQ(replied.messages.last().attachments.size(), 2);

    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    // The file was sent in three parts and has to come back as one run of the same bytes. The
    // buffer must be open for writing before the download starts.
    runTask(client.downloadSupportFile(replied.messages.last().attachments.first(), guest, &sink));
    EXPECT_EQ(sink.data(), first);

    const QString session = signedIn(u"apple-1"_s);
    // The result is the number of tickets moved to the account. Repeating op-claim gives 1 again
    // although nothing is left to move; a new operation id is a second claim and is refused.
    EXPECT_EQ(runTask(client.claimSupportTickets(guest.token(), session, u"op-claim"_s)), 1);
    EXPECT_EQ(runTask(client.claimSupportTickets(guest.token(), session, u"op-claim"_s)), 1);
    const auto again = refusal(failureOf([&] { runTask(client.claimSupportTickets(guest.token(), session, u"op-2"_s)); }));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->reason(), u"guest_claimed"_s);
    const auto page = runTask(client.supportTickets(u"active"_s, std::nullopt, SupportCredential::account(session)));
    ASSERT_EQ(page.rows.size(), 1);
    EXPECT_TRUE(page.rows.first().accountID);
    // The claimed guest has no tickets of its own any more.
    EXPECT_EQ(refusal(failureOf([&] { runTask(client.supportTickets(std::nullopt, std::nullopt, guest)); }))->status(),
              401);
}

TEST_F(SupportDesk, PagesTicketsAndOlderMessages)
{
    desk().setPageSize(2);
    const SupportCredential guest = registeredGuest();
    QString last;
    // Each round needs its own operation id, or the service would answer with the first ticket
    // again. Afterwards "last" holds the id of the third one.
    for (int index = 0; index < 3; ++index)
        last = runTask(client.createSupportTicket(u"S"_s, u"B"_s, u"op-"_s + QString::number(index), u"d"_s, guest))
                   .ticket.id;
    // Three tickets at two to a page give 2 and then 1. The cursor of the first page leads to the
    // second, which has none.
    const auto first = runTask(client.supportTickets(u"active"_s, std::nullopt, guest));
    EXPECT_EQ(first.rows.size(), 2);
    ASSERT_TRUE(first.next);
    const auto second = runTask(client.supportTickets(u"active"_s, first.next, guest));
    EXPECT_EQ(second.rows.size(), 1);
    EXPECT_FALSE(second.next);
    EXPECT_TRUE(runTask(client.supportTickets(u"closed"_s, std::nullopt, guest)).rows.isEmpty());

    // With the ticket's own body these make four messages. The detail carries two of them, and the
    // cursor leads to the two older ones, which begin at sequence 1, so nothing is left after that
    // page.
    for (int index = 0; index < 3; ++index)
        desk().addSupportReply(last, u"reply "_s + QString::number(index));
    const tessel::SupportDetail detail = runTask(client.supportTicket(last, guest));
    EXPECT_EQ(detail.messages.size(), 2);
    ASSERT_TRUE(detail.olderMessagesBefore);
    const auto older = runTask(client.supportTicketEvents(last, *detail.olderMessagesBefore, guest));
    EXPECT_EQ(older.rows.size(), 2);
    EXPECT_EQ(older.rows.first().sequence, 1);
    EXPECT_FALSE(older.next);
}

TEST_F(SupportDesk, ClosesAgainstTheVersionAndRefusesWithReasons)
{
    const SupportCredential guest = registeredGuest();
    const auto created = runTask(client.createSupportTicket(u"S"_s, u"B"_s, u"op-1"_s, u"d"_s, guest));
    // Closing names the version it was based on and moves the ticket past it. The staleVersion row
    // below relies on this when it sends the old version again.
    const auto closed = runTask(client.setSupportTicket(created.ticket.id, true, created.ticket.version, u"op-2"_s, guest));
    EXPECT_EQ(closed.ticket.status, tessel::SupportStatus::closed);

    struct Row
    {
        const char *name;
        std::function<void()> call;
        int status;
        QString reason;
    };
    const QString id = created.ticket.id;
    // The rows share the closed ticket, so it must stay closed throughout. A reply passing false
    // is refused for that very reason; those passing true get as far as the checks of their text
    // and attachments.
    const std::vector<Row> rows{
        {"staleVersion", [&] { runTask(client.setSupportTicket(id, false, created.ticket.version, u"op-3"_s, guest)); },
         409, u"version_conflict"_s},
        {"replyToClosed", [&] { runTask(client.postSupportMessage(id, u"Hi"_s, {}, u"op-4"_s, false, guest)); }, 409,
         u"ticket_closed"_s},
        {"emptyReply", [&] { runTask(client.postSupportMessage(id, u" "_s, {}, u"op-5"_s, true, guest)); }, 422,
         u"empty_message"_s},
        {"controlCharacters", [&] { runTask(client.createSupportTicket(u"S\x1b"_s, u"B"_s, u"op-6"_s, u"d"_s, guest)); },
         422, u"invalid_text"_s},
        {"unknownAttachment", [&] { runTask(client.postSupportMessage(id, u"Hi"_s, {u"att-x"_s}, u"op-7"_s, true, guest)); },
         409, u"attachment_unavailable"_s},
        {"incompleteUpload", [&] {
             // Announcing ten bytes succeeds even on the closed ticket; completing without having
             // sent a part is what gets refused.
             const auto plan = runTask(client.createSupportAttachment(id, u"n"_s, 10, u"t"_s, u"op-8"_s, guest));
             runTask(client.completeSupportUpload(plan.attachment.id, guest));
         }, 409, u"upload_incomplete"_s},
        {"tooLarge", [&] { runTask(client.createSupportAttachment(id, u"n"_s, 104'857'601, u"t"_s, u"op-9"_s, guest)); },
         413, u"file_too_large"_s},
    };
    for (const Row &row : rows) {
        const auto error = refusal(failureOf(row.call));
        // Stops at the first call that did not fail with a SupportServiceError, as the lines below
        // read the error.
        ASSERT_TRUE(error) << row.name;
        EXPECT_EQ(error->status(), row.status) << row.name;
        EXPECT_EQ(error->reason(), row.reason) << row.name;
    }

    // An id that is not one of the service's is refused before it is looked up.
    EXPECT_EQ(refusal(failureOf([&] { runTask(client.supportTicket(u"a b"_s, guest)); }))->status(), 400);
    // Any route can be made to fail with a reason of the test's choice.
    service.failNext("GET", u"support/tickets/{}"_s, {.status = 503, .reason = u"support_unavailable"_s});
    EXPECT_EQ(refusal(failureOf([&] { runTask(client.supportTicket(id, guest)); }))->reason(), u"support_unavailable"_s);
}

TEST_F(SupportDesk, CancelsUploadsResumesAndKeepsSubscriptions)
{
    desk().setPartSize(4);
    const SupportCredential guest = registeredGuest();
    const QString id = runTask(client.createSupportTicket(u"S"_s, u"B"_s, u"op-1"_s, u"d"_s, guest)).ticket.id;
    const auto plan = runTask(client.createSupportAttachment(id, u"n"_s, 10, u"t"_s, u"op-2"_s, guest));
    // Ten bytes at four to a part: 4 + 4 + 2.
    EXPECT_EQ(plan.partCount, 3);
    // The second part goes first: parts need not arrive in order, and the upload reports the
    // numbers of those it holds, from which a client can tell what is still to be sent.
    runTask(client.uploadSupportPart(plan.attachment.id, 2, "5678", guest));
    EXPECT_EQ(runTask(client.supportUpload(plan.attachment.id, guest)).received, QList<qint64>{2});
    // The third part must have exactly the 2 bytes that remain after 8, so a single byte is
    // refused.
    EXPECT_EQ(refusal(failureOf([&] { runTask(client.uploadSupportPart(plan.attachment.id, 3, "9", guest)); }))->reason(),
              u"upload_length"_s);
    runTask(client.cancelSupportUpload(plan.attachment.id, guest));
    // A cancelled upload is forgotten altogether, including the part already received.
    EXPECT_EQ(refusal(failureOf([&] { runTask(client.supportUpload(plan.attachment.id, guest)); }))->status(), 404);

    runTask(client.createSupportSubscription(u"0f1e2d3c-0000-4000-8000-000000000000"_s, u"0001ab"_s, u"development"_s, guest));
    EXPECT_EQ(desk().subscriptions().size(), 1);
    runTask(client.deleteSupportSubscription(u"0f1e2d3c-0000-4000-8000-000000000000"_s, guest));
    EXPECT_TRUE(desk().subscriptions().isEmpty());
    // Deleting is not repeatable: the second attempt finds no such subscription and gets 404.
    EXPECT_EQ(refusal(failureOf([&] {
                  runTask(client.deleteSupportSubscription(u"0f1e2d3c-0000-4000-8000-000000000000"_s, guest));
              }))->status(),
              404);
}

} // namespace
