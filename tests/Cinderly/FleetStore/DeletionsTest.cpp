/*
 * Deletes notes and photos through the store and follows each on the test clock. A deletion hides
 * the entry's id at once and shows a toast; the service call goes out a little over five seconds
 * later unless an undo comes first. Success and failure both take the id out of the hidden set, so
 * the tests tell them apart by the toast, the recorded service calls and onChangeCalls.
 * finishPendingDeletions cuts the wait short and answers with the texts of the deletions that
 * failed.
 */
#include "Records.h"
#include "StoreFixture.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using cinderly::UndoAction;

namespace {

class DeletionsTest : public fleettest::StoreFixture
{
protected:
    DeletionsTest()
    {
        note.id = u"n1"_s;
        photo.id = u"p1"_s;
        cinderly::Smoke smoke;
        smoke.id = u"smoke-1"_s;
        smoke.isLoaded = true;
        smoke.smokeNotes = {note};
        store->apply(smoke);
        // Applying the smoke is setup, so counting starts again here and the tests see only what
        // their own deletions cause.
        onChangeCalls = 0;
    }

    cinderly::SmokeNote note;
    cinderly::SmokePhoto photo;
};

TEST_F(DeletionsTest, ANoteIsHiddenAtOnceAndDeletedAfterTheUndoWindow)
{
    QSignalSpy hiddenChanged(store.get(), &cinderly::FleetStore::hiddenNoteIDsChanged);
    store->deleteNote(u"smoke-1"_s, note);
    EXPECT_TRUE(store->hiddenNoteIDs().contains(u"n1"_s));
    EXPECT_EQ(hiddenChanged.size(), 1);
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, u"Deleted note"_s);
    EXPECT_EQ(store->toast()->symbol, u"trash"_s);
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(store->toast()->undo, (UndoAction{UndoAction::KeepNote{u"smoke-1"_s, u"n1"_s}}));

    advance(5s);
    EXPECT_FALSE(store->toast()) << "the undo is gone before the deletion is sent";
    EXPECT_TRUE(service.calls.isEmpty());
    // The call goes out between 5 s and 5.2 s after the deletion, so a tap on undo at the last
    // moment can't meet a deletion already sent.
    advance(200ms);
    EXPECT_EQ(service.calls, QStringList{u"deleteNote smoke-1 n1"_s});
    EXPECT_FALSE(store->hiddenNoteIDs().contains(u"n1"_s));
    EXPECT_EQ(onChangeCalls, 0);
}

TEST_F(DeletionsTest, UndoWithinTheWindowSendsNothing)
{
    // A note that has photos gets a different toast text.
    note.photos = {photo, photo};
    store->deleteNote(u"smoke-1"_s, note);
    EXPECT_EQ(store->toast()->text, u"Deleted note and its photos"_s);
    advance(3s);
    start(store->undo(*store->toast()->undo));
    EXPECT_FALSE(store->hiddenNoteIDs().contains(u"n1"_s));
    // 3 s + 3 s is past the 5.2 s by which an undisturbed deletion is sent, so an empty call list
    // proves the undo cancelled it.
    advance(3s);
    EXPECT_TRUE(service.calls.isEmpty());
}

TEST_F(DeletionsTest, AFailedNoteDeletionShowsTheNoteAgainAndStoresItsSmoke)
{
    service.failure = cinderly::ServiceError::message(u"The service is busy."_s);
    store->deleteNote(u"smoke-1"_s, note);
    // Covers the window and the sending in one step; the fake has no delay here, so the failure
    // arrives within the same advance.
    advance(5200ms);
    EXPECT_FALSE(store->hiddenNoteIDs().contains(u"n1"_s));
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, u"The note wasn't deleted. The service is busy."_s);
    EXPECT_EQ(onChangeCalls, 1);
}

TEST_F(DeletionsTest, AFailedPhotoDeletionShowsThePhotoAgain)
{
    QSignalSpy hiddenChanged(store.get(), &cinderly::FleetStore::hiddenPhotoIDsChanged);
    service.failure = cinderly::ServiceError::offline();
    store->deletePhoto(u"smoke-1"_s, photo);
    // Observers hear of an insertion also when the photo was hidden already.
    store->deletePhoto(u"smoke-1"_s, photo);
    // Counted before the clock moves, so that showing the photo again can't add to the two
    // insertions.
    EXPECT_EQ(hiddenChanged.size(), 2);
    EXPECT_EQ(store->toast()->text, u"Deleted photo"_s);
    advance(5200ms);
    // The second commit finds the photo shown again and sends nothing.
    EXPECT_EQ(service.calls, QStringList{u"deletePhoto smoke-1 p1"_s});
    EXPECT_FALSE(store->hiddenPhotoIDs().contains(u"p1"_s));
    EXPECT_TRUE(store->toast()->text.startsWith(u"The photo wasn't deleted. "_s));
    // Unlike a failed note deletion, which calls onChange once, a failed photo deletion doesn't
    // call it.
    EXPECT_EQ(onChangeCalls, 0);
}

// Before the store is dropped: what waits in its undo window is sent at once, and each commit is
// waited for.
TEST_F(DeletionsTest, FinishingSendsTheWaitingDeletionsAtOnceButNotTheUndoneOnes)
{
    cinderly::SmokeNote undone = note;
    undone.id = u"n2"_s;
    store->deleteNote(u"smoke-1"_s, note);
    store->deleteNote(u"smoke-1"_s, undone);
    // The toast on show belongs to the latest deletion, so this undoes n2 and leaves n1 waiting.
    start(store->undo(*store->toast()->undo));
    store->deletePhoto(u"smoke-1"_s, photo);
    advance(1s);
    // Set only now, so that the calls sent by the finish stay in flight and the test can look at
    // the time between sending and answering.
    service.delay = 2s;

    const auto finished = start(store->finishPendingDeletions());
    // No time has passed since the finish began, and 4 s of the undo windows were left. The fake
    // records a call before it waits, so both show up already.
    EXPECT_EQ(service.calls, (QStringList{u"deleteNote smoke-1 n1"_s, u"deletePhoto smoke-1 p1"_s}));
    EXPECT_FALSE(finished.isFinished());
    advance(2s);
    ASSERT_TRUE(finished.isFinished());
    EXPECT_EQ(finished.result(), QStringList());
    EXPECT_TRUE(store->hiddenNoteIDs().isEmpty());
    EXPECT_TRUE(store->hiddenPhotoIDs().isEmpty());
    // Nothing is sent twice when the windows would have ended.
    advance(5s);
    EXPECT_EQ(service.calls.size(), 2);
}

TEST_F(DeletionsTest, FinishingNamesTheDeletionsThatDidNotGoThrough)
{
    store->deletePhoto(u"smoke-1"_s, photo);
    // The fake reads its failure when a call answers, so setting it after deletePhoto still makes
    // the deletion fail.
    service.failure = cinderly::ServiceError::offline();
    const auto finished = start(store->finishPendingDeletions());
    ASSERT_TRUE(finished.isFinished());
    ASSERT_EQ(finished.result().size(), 1);
    EXPECT_TRUE(finished.result().front().startsWith(u"The photo wasn't deleted. "_s)) << finished.result().front().toStdString();
    EXPECT_FALSE(store->hiddenPhotoIDs().contains(u"p1"_s));
}

TEST_F(DeletionsTest, ACallerThatStopsWaitingForTheFinishLeavesTheDeletionsGoing)
{
    store->deleteNote(u"smoke-1"_s, note);
    service.delay = 2s;
    const auto finished = start(store->finishPendingDeletions());
    finished.cancel();
    // Lets the cancellation reach the waiting task; the clock stands still, so the deletion itself
    // is still in flight.
    platform::runPendingTasks();
    EXPECT_TRUE(finished.isFinished());

    advance(2s);
    EXPECT_EQ(service.calls, QStringList{u"deleteNote smoke-1 n1"_s});
    // The id is shown again only once the commit has run to its end, so this proves the deletion
    // outlived its cancelled caller.
    EXPECT_FALSE(store->hiddenNoteIDs().contains(u"n1"_s));
}

} // namespace
