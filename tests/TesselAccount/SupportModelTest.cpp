/*
 * Runs the support model against a test service and checks what it shows, what it sends and what
 * it keeps in the preferences and the drafts folder. The four suite names are aliases of one
 * fixture, so all tests share its setup and differ only in subject: the owner, the drafts, the
 * ticket list and the conversation. A test usually makes the service fail or delay one answer,
 * runs a model task, and then compares the model with the requests received. The owner decides
 * which credential and which drafts are in use, so many tests sign in or out halfway.
 */
#include "SupportTestSupport.h"

#include "TesselAccount/SupportFailure.h"

#include "TesselTransport/SupportBodies.h"

#include "TesselCore/TesselToken.h"

#include <QtTest/qsignalspy.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using accounttest::runTask;
using supporttest::SupportFixture;
using tessel::SupportDraft;

namespace {

using SupportOwner = SupportFixture;
using SupportDrafts = SupportFixture;
using SupportList = SupportFixture;
using SupportConversation = SupportFixture;

TEST_F(SupportOwner, AFreshModelIsTheGuestsAndRegistersItOnce)
{
    EXPECT_EQ(model->currentOwner(), u"guest"_s);
    EXPECT_EQ(model->draft(), SupportDraft{});
    EXPECT_TRUE(model->draft().includeDiagnostics);
    // The empty draft has its diagnostics switch on, yet the model reports that none are included.
    // The two are separate answers.
    EXPECT_FALSE(model->includesDiagnostics());
    EXPECT_EQ(model->notificationStatus(), tessel::SupportNotificationStatus::notSetUp);

    // The first call registers a guest at the service and stores its token. The second returns the
    // same credential from there, so the service sees a single registration.
    const tessel::SupportCredential first = runTask(model->credential());
    EXPECT_TRUE(first.isGuest());
    EXPECT_EQ(first.token().size(), 43);
    EXPECT_EQ(guests->load(), first.token());
    EXPECT_EQ(runTask(model->credential()), first);
    EXPECT_EQ(received("POST", u"support/guests"_s).size(), 1);

    // A session without text is no session; a session without an account id is the guest owner.
    context->signIn(u""_s, u"acct"_s);
    EXPECT_EQ(model->owner(), u"guest"_s);
    EXPECT_TRUE(model->needsSignIn());
    // Owner and guest are separate questions: without an account id the owner falls back to guest,
    // but the session has a token, so isGuest is false.
    context->signIn(u"token"_s, std::nullopt);
    EXPECT_EQ(model->owner(), u"guest"_s);
    EXPECT_FALSE(model->isGuest());
    // The key ends in the hash of the owner's name. Draft keys differ: for a guest they use the
    // hash of the guest token.
    EXPECT_EQ(model->notificationsEnabledKey(),
              u"Tessel.support.notificationsEnabled."_s + tessel::TesselToken::sha256Hex(u"guest"_s));
}

TEST_F(SupportOwner, AMalformedStoredGuestTokenIsReplaced)
{
    // A stored token is checked before use. This one is malformed, so a new one is made and saved
    // over it, and the next call returns that same new token.
    guests->save(u"short"_s);
    const QString token = runTask(model->guestToken());
    EXPECT_TRUE(tessel::TesselToken::isWellFormed(token));
    EXPECT_EQ(guests->load(), token);
    EXPECT_EQ(runTask(model->guestToken()), token);
}

TEST_F(SupportOwner, SigningInClaimsTheGuestsTicketsOnceAndForgetsTheGuest)
{
    runTask(model->openDraft(std::nullopt));
    model->updateDraftSubject(u"Guest draft"_s);
    const tessel::SupportCredential guest = runTask(model->credential());
    // Created directly through the client with the guest's credential, so that there is exactly
    // one ticket for the claim to move.
    runTask(context->client().createSupportTicket(u"S"_s, u"B"_s, u"op-1"_s, u"d"_s, guest));
    // The key is read before signing in, because draftKey follows the owner and would name the
    // account's draft afterwards.
    const QString guestDraftKey = model->draftKey();
    ASSERT_TRUE(defaults->contains(guestDraftKey));

    signIn();
    // The first claim gets no answer; the next one repeats its operation id.
    service.failNext("POST", u"support/claims"_s, {.status = 500});
    // The claim fails here, so the list stays empty and the claim's entry stays in the
    // preferences. That entry is what lets the next refresh repeat the same claim.
    runTask(model->refresh());
    const QString claimKey = u"Tessel.support.claim."_s + tessel::TesselToken::sha256Hex(guest.token());
    ASSERT_TRUE(defaults->stringValue(claimKey));
    EXPECT_TRUE(model->tickets().isEmpty());
    runTask(model->refresh());
    const auto claims = received("POST", u"support/claims"_s);
    ASSERT_EQ(claims.size(), 2);
    // The same operation id in both requests lets the service recognise the second as a repeat of
    // the first and not as a new claim.
    EXPECT_EQ(claims.at(0).bodyAs<tessel::supportwire::ClaimBody>()->operationID,
              claims.at(1).bodyAs<tessel::supportwire::ClaimBody>()->operationID);
    EXPECT_EQ(model->movedTicketCount(), 1);
    EXPECT_EQ(model->tickets().size(), 1);
    EXPECT_FALSE(defaults->contains(claimKey));
    EXPECT_FALSE(guests->load());
    // The guest's drafts go with it.
    EXPECT_FALSE(defaults->contains(guestDraftKey));

    // The guest token is gone after the successful claim, so a further refresh has nothing to
    // claim and the count stays at 2.
    runTask(model->refresh());
    EXPECT_EQ(received("POST", u"support/claims"_s).size(), 2);
    model->dismissMovedTickets();
    EXPECT_FALSE(model->movedTicketCount());
}

TEST_F(SupportOwner, AnAccountChangeDuringTheCredentialIsCaught)
{
    // Holds the guest registration open for 200 ms, so that the refresh is still waiting for its
    // credential when the account changes.
    service.failNext("POST", u"support/guests"_s, {.delay = std::chrono::milliseconds(200), .times = 1});
    auto loading = accounttest::start(model->refresh());
    // Signing in before the registration has arrived would make the refresh start with the
    // account, and there would be no change to catch.
    ASSERT_TRUE(accounttest::waitUntil([&] { return service.received().size() >= 1; }));
    signIn();
    ASSERT_TRUE(accounttest::waitUntil([&] { return loading.finished(); }));
    EXPECT_EQ(model->listError(),
              u"The account changed. Open Support again to continue with the current account."_s);
    // The refresh stops after the credential step: no list is requested with a guest credential
    // that no longer fits the owner.
    EXPECT_TRUE(received("GET", u"support/tickets"_s).isEmpty());
}

TEST_F(SupportDrafts, StoredPerOwnerAndTicketAndBackAfterARestart)
{
    runTask(model->openDraft(std::nullopt));
    model->updateDraftSubject(u"  Smoker lost Wi-Fi "_s);
    model->updateDraftBody(u"Since the update."_s);
    const QString token = *guests->load();
    // The key is made of the guest token's hash and, for a draft without a ticket, the ending
    // .new. Changing either part would leave stored drafts unfound.
    const QString newKey = u"Tessel.support.draft.cinderly."_s + tessel::TesselToken::sha256Hex(token) + u".new"_s;
    EXPECT_EQ(model->draftKey(), newKey);
    ASSERT_TRUE(defaults->contains(newKey));

    // Opening another draft replaces the one on the screen without mixing them: the reply starts
    // without the subject typed for the new ticket.
    runTask(model->openDraft(u"ticket-1"_s));
    model->updateDraftBody(u"A reply"_s);
    EXPECT_EQ(model->draft().subject, QString());

    // A new model over the same preferences acts as a restart. The subject comes back with its
    // outer spaces, so nothing is trimmed on the way to storage.
    model = makeModel();
    runTask(model->openDraft(std::nullopt));
    EXPECT_EQ(model->draft().subject, u"  Smoker lost Wi-Fi "_s);
    runTask(model->openDraft(u"ticket-1"_s));
    EXPECT_EQ(model->draft().body, u"A reply"_s);

    // An account's drafts are its own; the guest's come back when the guest does.
    const QString session = signIn();
    runTask(model->openDraft(std::nullopt));
    EXPECT_EQ(model->draft(), SupportDraft{});
    // Signing out makes the guest the owner again. The guest token was not claimed in between, as
    // no refresh ran, so its drafts are still there.
    context->signIn(std::nullopt, std::nullopt);
    static_cast<void>(session);
    runTask(model->openDraft(std::nullopt));
    EXPECT_EQ(model->draft().body, u"Since the update."_s);

    // Takes the owner's hash and not the token. It also empties the draft that is open, since that
    // one belongs to the same owner.
    model->forgetDrafts(tessel::TesselToken::sha256Hex(token));
    EXPECT_EQ(model->draft(), SupportDraft{});
    EXPECT_FALSE(defaults->contains(newKey));
    // Nothing is stored while the draft has no owner.
    model->updateDraftBody(u"lost"_s);
    EXPECT_FALSE(defaults->contains(newKey));
}

TEST_F(SupportDrafts, AnUnreadableStoredDraftIsReplacedByTheEmptyOne)
{
    runTask(model->openDraft(std::nullopt));
    // Valid JSON with a subject of the wrong type: a number where text is expected makes the whole
    // draft unreadable.
    EXPECT_TRUE(defaults->setString(model->draftKey(), u"{\"subject\":1}"_s));
    runTask(model->openDraft(std::nullopt));
    EXPECT_EQ(model->draft(), SupportDraft{});
    // The empty draft is also written back, so the unreadable text does not stay in the
    // preferences.
    EXPECT_EQ(tessel::decodeSupportDraft(defaults->stringValue(model->draftKey())->toUtf8()), SupportDraft{});
}

// Nothing the user wrote leaves the screen: a draft past what one may keep stays there, the draft
// line says it is not kept, and the next start reopens the last one kept. Shortened, it is kept
// again and the line goes.
TEST_F(SupportDrafts, ADraftTooLongToKeepStaysOnTheScreenAndSaysSo)
{
    runTask(model->openDraft(std::nullopt));
    model->updateDraftBody(u"Since the update."_s);
    // The body alone has as many bytes as the largest draft that may be stored. The JSON around it
    // takes the draft past that limit.
    const QString pasted(qsizetype(tessel::SupportModel::largestStoredDraftBytes), u'x');
    model->updateDraftBody(pasted);
    EXPECT_EQ(model->draft().body, pasted);
    EXPECT_EQ(model->draftError(), u"This draft is too long to keep on this computer. Shorten it to keep it after you quit the app."_s);
    // Reads the preferences anew on each call, so the checks see what is stored now and not what
    // the model holds.
    const auto stored = [&] { return tessel::decodeSupportDraft(defaults->stringValue(model->draftKey()).value_or(QString()).toUtf8()); };
    ASSERT_TRUE(stored());
    // A refused save leaves the previous one untouched; it is neither cut short nor removed.
    EXPECT_EQ(stored()->body, u"Since the update."_s);

    model->updateDraftBody(u"Since the update, the grill stalls."_s);
    EXPECT_FALSE(model->draftError());
    EXPECT_EQ(stored()->body, u"Since the update, the grill stalls."_s);
}

// The drafts share a bounded part of the preferences, counted as the file holds them: their JSON
// escaped a second time, so a quote takes four bytes there. The draft that would pass the bound
// stays on the screen and says why; once another draft is gone, its next change is kept.
TEST_F(SupportDrafts, ADraftPastWhatTheDraftsTogetherMayKeepStaysOnTheScreenAndSaysSo)
{
    // About 1.8 MB each in the file: four fit.
    const QString quoted(450'000, u'"');
    QStringList keys;
    // Four drafts of about 1.8 MB make 7.2 MB and fit. A fifth would bring them to about 9 MB, so
    // the bound lies between the two.
    for (int ticket = 1; ticket <= 4; ++ticket) {
        runTask(model->openDraft(u"ticket-"_s + QString::number(ticket)));
        model->updateDraftBody(quoted);
        ASSERT_FALSE(model->draftError()) << ticket;
        keys.append(model->draftKey());
    }
    runTask(model->openDraft(u"ticket-5"_s));
    model->updateDraftBody(u"The probe reads low. "_s + quoted);
    EXPECT_EQ(model->draft().body, u"The probe reads low. "_s + quoted);
    EXPECT_EQ(model->draftError(),
              u"Your drafts together are too long to keep on this computer. Send or delete another draft to keep this one after you quit the app."_s);
    const auto stored = [&] { return tessel::decodeSupportDraft(defaults->stringValue(model->draftKey()).value_or(QString()).toUtf8()); };
    ASSERT_TRUE(stored());
    // Opening the fifth draft stored it empty, and that small entry still fit. The refused change
    // leaves it as it was.
    EXPECT_EQ(stored()->body, QString()) << "the draft as it was opened stays kept";
    for (const QString &key : std::as_const(keys))
        EXPECT_TRUE(defaults->contains(key));

    // Removes a draft straight from the preferences, behind the model's back. The next save must
    // therefore measure what is stored at that time and not rely on an earlier sum.
    EXPECT_TRUE(defaults->remove(keys.front()));
    // A comma replaces the full stop, so the text differs from what is on the screen and counts as
    // a change to save.
    model->updateDraftBody(u"The probe reads low, "_s + quoted);
    EXPECT_FALSE(model->draftError());
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->body, u"The probe reads low, "_s + quoted);
}

TEST_F(SupportDrafts, ComposerRules)
{
    runTask(model->openDraft(std::nullopt));
    // A subject of spaces counts as empty, so a new ticket cannot be sent even with a body.
    model->updateDraftSubject(u"   "_s);
    model->updateDraftBody(u"Help"_s);
    EXPECT_FALSE(model->canSend());
    model->updateDraftSubject(u"Grill"_s);
    EXPECT_TRUE(model->canSend());

    // A reply needs no subject, but it needs a body or a file: with neither it cannot be sent, and
    // one file alone is enough.
    runTask(model->openDraft(u"ticket-1"_s));
    EXPECT_FALSE(model->canSend());
    runTask(model->addFiles({pickedFile(u"a.log"_s, 10)}));
    EXPECT_TRUE(model->canSend());
    EXPECT_FALSE(model->draftError());

    // Puts a draft with a started submission into the preferences and opens it again, since the
    // model takes its draft from there.
    SupportDraft pending = model->draft();
    pending.submission = tessel::SupportSubmission(tessel::SupportSubmission::Reply{});
    pending.body.clear();
    tessel::SupportDraft stored = pending;
    EXPECT_TRUE(defaults->setString(model->draftKey(), QString::fromUtf8(tessel::encodeSupportDraft(stored))));
    runTask(model->openDraft(u"ticket-1"_s));
    // Once a submission is stored the draft is fixed: the change is ignored, so a repeat sends
    // what was first submitted. Sending stays possible.
    model->updateDraftBody(u"ignored"_s);
    EXPECT_EQ(model->draft().body, QString());
    EXPECT_TRUE(model->canSend());
}

TEST_F(SupportDrafts, FilesWithinTheLimits)
{
    tessel::SupportCapabilities limits;
    limits.maximumFileBytes = 100;
    limits.maximumReplyBytes = 150;
    limits.maximumFiles = 3;
    desk().setCapabilities(limits);
    // The model learns the service's limits from a refresh; without it the files below would be
    // checked against other limits.
    runTask(model->refresh());
    runTask(model->openDraft(u"ticket-1"_s));

    // The first file has exactly 100 bytes and passes; the second has one too many. The third
    // would fit, at 105 bytes in all, but adding stops at the first refusal, so one file remains.
    runTask(model->addFiles({pickedFile(u"a.log"_s, 100), pickedFile(u"b.log"_s, 101), pickedFile(u"c.log"_s, 5)}));
    EXPECT_EQ(model->draft().files.size(), 1);
    EXPECT_EQ(model->draftError(), u"This file exceeds the Support file size limit."_s);
    runTask(model->addFiles({pickedFile(u"empty.log"_s, 0)}));
    EXPECT_EQ(model->draftError(), u"Select a nonempty regular file that the app can read."_s);
    runTask(model->addFiles({folder.filePath(u"picked"_s)}));
    EXPECT_EQ(model->draftError(), u"Select a nonempty regular file that the app can read."_s);
    // 100 + 50 bytes reach the reply limit of 150 exactly and pass. The file has the same name as
    // the first, so the two are told apart by id. A successful addition also clears the earlier
    // error.
    runTask(model->addFiles({pickedFile(u"a.log"_s, 50)}));
    EXPECT_FALSE(model->draftError());
    ASSERT_EQ(model->draft().files.size(), 2);
    EXPECT_NE(model->draft().files.at(0).id, model->draft().files.at(1).id);
    // The count of running copies must return to 0 after refused files too.
    EXPECT_EQ(model->copyingFiles(), 0);

    const tessel::SupportPendingFile first = model->draft().files.first();
    EXPECT_EQ(first.contentType, u"text/x-log"_s);
    // The stored path is relative to the drafts folder, so the root is put in front of it to find
    // the copy.
    const QString copy = draftsRoot() + u'/' + first.localPath;
    EXPECT_TRUE(QFileInfo::exists(copy));
    runTask(model->removeFile(first.id));
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_EQ(model->draft().files.size(), 1);

    // Discarding removes the stored entry as well; an emptied draft does not stay behind under its
    // key.
    runTask(model->discardDraft());
    EXPECT_TRUE(model->draft().files.isEmpty());
    EXPECT_FALSE(defaults->contains(model->draftKey()));
}

// Forgetting the drafts at sign-out or deletion must not reach into a folder a link leads to.
TEST_F(SupportDrafts, ForgettingTheDraftsRemovesALinkInTheOwnersFolderPlaceAndNotWhatItLeadsTo)
{
    runTask(model->openDraft(std::nullopt));
    const QString owner = model->draftOwner();
    folder.write(u"Documents/kept.txt"_s, "the user's");
    ASSERT_TRUE(QDir().mkpath(draftsRoot()));
    // The link stands where the owner's folder would be and leads to the user's documents. A
    // recursive removal that followed it would delete kept.txt.
    ASSERT_TRUE(QFile::link(folder.filePath(u"Documents"_s), draftsRoot() + u'/' + owner));
    model->forgetDrafts(owner);
    // isSymLink looks at the link itself. QFileInfo::exists would follow it to its target, which
    // has to stay.
    EXPECT_FALSE(QFileInfo(draftsRoot() + u'/' + owner).isSymLink());
    EXPECT_EQ(folder.read(u"Documents/kept.txt"_s), QByteArray("the user's"));
}

// Anything else in the place of the drafts' folder would turn every file the user adds away.
TEST_F(SupportDrafts, AFileInThePlaceOfTheDraftsFolderIsSetAsideAndFilesAreAddedAgain)
{
    // An ordinary file takes the name of the drafts folder, so no folder can be made there until
    // it is out of the way.
    folder.write(u"drafts"_s, "kept");
    runTask(model->openDraft(u"ticket-1"_s));
    runTask(model->addFiles({pickedFile(u"a.log"_s, 10)}));
    EXPECT_FALSE(model->draftError());
    ASSERT_EQ(model->draft().files.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(draftsRoot() + u'/' + model->draft().files.first().localPath));
    // The file is renamed and not deleted: its content is found unchanged under the new name.
    const QStringList aside = folder.dir().entryList({u"drafts.unreadable-*"_s}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(folder.read(aside.front()), QByteArray("kept"));
}

TEST_F(SupportDrafts, AStoredPathThatLeavesTheOwnersFolderIsNeverRemovedOrRead)
{
    const QString outside = folder.write(u"outside/keep.txt"_s, "keep");
    // The draft is opened first so that draftKey names this ticket's entry, which the test then
    // overwrites.
    runTask(model->openDraft(u"ticket-1"_s));
    SupportDraft draft;
    tessel::SupportPendingFile file;
    file.id = u"ID-1"_s;
    file.name = u"keep.txt"_s;
    file.bytes = 4;
    file.contentType = u"text/plain"_s;
    // From the drafts folder this path leads up and into the outside folder, to a file that really
    // exists. A removal that simply joined root and path would hit it.
    file.localPath = u"../outside/keep.txt"_s;
    file.operationID = tessel::newOperationID();
    draft.files.append(file);
    draft.body = u"See file"_s;
    EXPECT_TRUE(defaults->setString(model->draftKey(), QString::fromUtf8(tessel::encodeSupportDraft(draft))));
    runTask(model->openDraft(u"ticket-1"_s));
    // The file is still listed in the draft. The path is refused when it is about to be used, not
    // when the draft is read.
    ASSERT_EQ(model->draft().files.size(), 1);

    runTask(model->discardDraft());
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(folder.filePath(u"outside"_s)));
}

TEST_F(SupportList, PagesAppendWithoutRepeatsAndTheFilterDropsTheList)
{
    // Three tickets at two per page: the refresh brings 2 and a cursor, loadMore brings the third
    // and no cursor.
    desk().setPageSize(2);
    const tessel::SupportCredential guest = runTask(model->credential());
    for (int index = 0; index < 3; ++index)
        runTask(context->client().createSupportTicket(u"S"_s, u"B"_s, u"op-"_s + QString::number(index), u"d"_s, guest));
    runTask(model->refresh());
    EXPECT_EQ(model->tickets().size(), 2);
    EXPECT_TRUE(model->acceptsNewTickets());
    ASSERT_TRUE(model->nextCursor());
    runTask(model->loadMore());
    EXPECT_EQ(model->tickets().size(), 3);
    EXPECT_FALSE(model->nextCursor());
    // Without a cursor loadMore sends nothing, so the number of requests stays the same.
    const auto calls = received("GET", u"support/tickets"_s).size();
    runTask(model->loadMore());
    EXPECT_EQ(received("GET", u"support/tickets"_s).size(), calls);

    service.failNext("GET", u"support/tickets"_s, {.status = 503});
    runTask(model->refresh());
    EXPECT_EQ(model->listError(), u"Support is not available right now. Try again later."_s);
    // A failed refresh reports its error but keeps the tickets already shown.
    EXPECT_EQ(model->tickets().size(), 3);
    EXPECT_FALSE(model->isLoading());

    QSignalSpy cleared(model.get(), &tessel::SupportModel::ticketsChanged);
    // Setting the value it already has does nothing. The change to true empties the list at once,
    // before any reload, because those tickets were loaded for the other filter.
    model->setShowsClosed(false);
    EXPECT_EQ(cleared.size(), 0);
    model->setShowsClosed(true);
    EXPECT_TRUE(model->tickets().isEmpty());
    runTask(model->refresh());
    EXPECT_FALSE(model->listError());
}

TEST_F(SupportList, AnOlderLoadNeverOverwritesANewerOne)
{
    const tessel::SupportCredential guest = runTask(model->credential());
    runTask(context->client().createSupportTicket(u"S"_s, u"B"_s, u"op-1"_s, u"d"_s, guest));
    service.failNext("GET", u"support/tickets"_s, {.delay = std::chrono::milliseconds(300)});
    auto first = accounttest::start(model->refresh());
    // The delay applies to the next list request, so the first load must have reached the service
    // before the second starts; otherwise the second could be the slow one.
    ASSERT_TRUE(accounttest::waitUntil([&] { return received("GET", u"support/tickets"_s).size() == 1; }));
    model->setShowsClosed(true);
    auto second = accounttest::start(model->refresh());
    ASSERT_TRUE(accounttest::waitUntil([&] { return first.finished() && second.finished(); }));
    // The only ticket is open, so the newer load of closed tickets finds none. If the older answer
    // were still applied, that one ticket would appear here.
    EXPECT_TRUE(model->tickets().isEmpty());
    EXPECT_FALSE(model->isLoading());
}

TEST_F(SupportConversation, OpensPagesOlderMessagesMarksReadAndCloses)
{
    desk().setPageSize(2);
    const tessel::SupportCredential guest = runTask(model->credential());
    const QString id = runTask(context->client().createSupportTicket(u"S"_s, u"B"_s, u"op-1"_s, u"d"_s, guest)).ticket.id;
    // Three replies and the ticket's own first message make four. With pages of two, opening shows
    // 2 and one more page completes the 4.
    for (int index = 0; index < 3; ++index)
        desk().addSupportReply(id, u"Reply "_s + QString::number(index));
    runTask(model->refresh());
    runTask(model->open(id));
    ASSERT_TRUE(model->detail());
    EXPECT_EQ(model->detail()->messages.size(), 2);
    runTask(model->loadOlderMessages());
    EXPECT_EQ(model->detail()->messages.size(), 4);
    EXPECT_FALSE(model->detail()->olderMessagesBefore);
    // Reloading keeps what was paged in.
    runTask(model->open(id));
    EXPECT_EQ(model->detail()->messages.size(), 4);

    ASSERT_TRUE(model->tickets().first().unread);
    runTask(model->markRead(id));
    EXPECT_FALSE(model->tickets().first().unread);
    // The model reports the last message it has read up to, number 4 of the four, and not merely
    // that the ticket was opened.
    EXPECT_EQ(received("POST", u"support/tickets/{}/read"_s).last().bodyAs<tessel::supportwire::ReadBody>()->sequence, 4);

    // A close that gets no answer is repeated under the same operation id.
    service.failNext("POST", u"support/tickets/{}/close"_s, {.status = 503});
    runTask(model->setTicketClosed(true));
    EXPECT_EQ(model->ticketError(), u"Support is not available right now. Try again later."_s);
    EXPECT_FALSE(model->isSending());
    runTask(model->setTicketClosed(true));
    const auto closes = received("POST", u"support/tickets/{}/close"_s);
    ASSERT_EQ(closes.size(), 2);
    EXPECT_EQ(closes.at(0).bodyAs<tessel::supportwire::StateBody>()->operationID,
              closes.at(1).bodyAs<tessel::supportwire::StateBody>()->operationID);
    EXPECT_EQ(model->detail()->ticket.status, tessel::SupportStatus::closed);
    EXPECT_FALSE(model->ticketError());
    // The stored operation is dropped once the close has succeeded. Left in place, it would lend
    // its id to a later change of state.
    EXPECT_FALSE(model->stateOperation());

    // A conflict reloads the ticket, then shows its sentence.
    service.failNext("POST", u"support/tickets/{}/reopen"_s, {.status = 409});
    // The requests are counted before the reopening, so that the check finds exactly one more load
    // whatever came earlier.
    const auto loadsBefore = received("GET", u"support/tickets/{}"_s).size();
    runTask(model->setTicketClosed(false));
    EXPECT_EQ(received("GET", u"support/tickets/{}"_s).size(), loadsBefore + 1);
    EXPECT_EQ(model->ticketError(), u"This ticket changed. Review the latest messages and try again."_s);
}

TEST_F(SupportConversation, ANotificationOpensItsTicket)
{
    const tessel::SupportCredential guest = runTask(model->credential());
    const QString id = runTask(context->client().createSupportTicket(u"S"_s, u"B"_s, u"op-1"_s, u"d"_s, guest)).ticket.id;
    EXPECT_TRUE(runTask(model->openFromNotification(id)));
    EXPECT_EQ(model->presented(), tessel::SupportPresentation::ticket(id));
    // True means that the notification is dealt with, which also holds for a ticket id the service
    // never issued. Only a failed answer, here 503, gives false.
    EXPECT_TRUE(runTask(model->openFromNotification(u"gone"_s)));
    service.failNext("GET", u"support/tickets/{}"_s, {.status = 503});
    EXPECT_FALSE(runTask(model->openFromNotification(id)));
}

TEST_F(SupportConversation, TheWebsiteFollowsTheServiceHostAsConfigured)
{
    const QUrl production = model->websiteURL();
    EXPECT_EQ(production.scheme(), u"https"_s);
    EXPECT_FALSE(production.host().contains(u"staging"_s));
    // No configured text is given here, so the host of the base URL decides.
    const QUrl staging = tessel::SupportModel::websiteURL({{}, tessel::TesselConfiguration::stagingBaseURL(), {}});
    EXPECT_EQ(staging.scheme(), u"https"_s);
    EXPECT_NE(staging, production);
    EXPECT_EQ(tessel::SupportModel::websiteURL({{}, tessel::TesselConfiguration::productionBaseURL(), {}}), production);

    struct Case
    {
        const char *name;
        QString configured;
        bool isStaging;
    };
    // The host must contain staging in lower case, anywhere in a label. A user name or port beside
    // it changes nothing, and the word in a path does not count.
    const std::vector<Case> cases = {
        {"a label", u"https://staging.tessel.example/base"_s, true},
        {"inside a label", u"https://api-staging2.tessel.example"_s, true},
        {"with user and port", u"https://me@tessel-staging.example:8443/"_s, true},
        {"in the path only", u"https://tessel.example/staging"_s, false},
        {"in upper case", u"https://STAGING.tessel.example"_s, false},
        {"capitalised", u"https://Staging.tessel.example"_s, false},
        {"no host", u"file:///staging"_s, false},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // The configured text is passed along with the URL because QUrl turns the host into lower
        // case. From the URL alone, the rows with STAGING and Staging would look like staging.
        const tessel::TesselConfiguration configuration{u"cinderly"_s, QUrl(each.configured), u"auth"_s, each.configured};
        EXPECT_EQ(tessel::SupportModel::websiteURL(configuration), each.isStaging ? staging : production);
    }
}

} // namespace
