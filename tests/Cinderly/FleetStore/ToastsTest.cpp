/*
 * Covers a toast's life in the store: how long it stays, what its undo does and how undelivered
 * notes are worded. Time moves only through advance, which steps the test clock and then runs the
 * woken tasks, so an expiry can be checked to the millisecond. An undo is started as a task, and
 * the fake service records its call, delays it or fails it as the test has set.
 */
#include "Records.h"
#include "StoreFixture.h"

#include <chrono>

namespace fleettest {
namespace {

using namespace std::chrono_literals;
using cinderly::FleetStore;
using cinderly::ServiceError;
using cinderly::UndoAction;

using Toasts = StoreFixture;

// The text follows from the id, so two toasts made with the same id and no undo are equal.
FleetStore::Toast toast(const QString &id, std::optional<UndoAction> undo = std::nullopt)
{
    return FleetStore::Toast{id, QStringLiteral("Text ") + id, QStringLiteral("checkmark.circle"), std::move(undo)};
}

TEST_F(Toasts, ANewerToastGetsItsOwnFiveSecondsAndTheOlderTimerNeverClearsIt)
{
    store->show(toast(QStringLiteral("A")));
    advance(3s);
    store->show(toast(QStringLiteral("B")));
    // B was shown at 3 s and ends at 8 s. This step reaches 7.999 s, well past the 5 s at which
    // A's timer would have fired, and B must still be there.
    advance(4999ms);
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->id, QStringLiteral("B"));
    advance(1ms);
    EXPECT_FALSE(store->toast());
}

TEST_F(Toasts, TheSameToastAgainNotifiesNobodyButRestartsItsTime)
{
    QSignalSpy toastChanged(store.get(), &FleetStore::toastChanged);
    store->show(toast(QStringLiteral("A")));
    advance(4s);
    // An equal toast sends no signal but starts a new five seconds from 4 s: it is still up at 8
    // s, though the first timer would have ended at 5 s, and gone at 9 s.
    store->show(toast(QStringLiteral("A")));
    EXPECT_EQ(toastChanged.count(), 1);
    advance(4s);
    EXPECT_TRUE(store->toast());
    advance(1s);
    EXPECT_FALSE(store->toast());
}

TEST_F(Toasts, AToastWhoseTimeEndsAfterTheStoreIsGoneDoesNothing)
{
    store->show(toast(QStringLiteral("A")));
    // The timer's task has to run to its sleep first; otherwise no sleeper would be there for the
    // store's end to remove.
    platform::runPendingTasks();
    ASSERT_EQ(clock.sleeperCount(), 1u);
    store.reset();
    // Its timer went with the store: nothing is left to wake into it.
    EXPECT_EQ(clock.sleeperCount(), 0u);
    advance(5s);
    EXPECT_EQ(clock.sleeperCount(), 0u);
}

TEST_F(Toasts, UndoClearsTheToastAtOnceAndAFailureShowsItsOwnToast)
{
    // The delay keeps the undo waiting, so the old toast can be seen to go before the service
    // answers.
    service.delay = 1s;
    service.failure = ServiceError::message(QStringLiteral("The service is down."));
    const UndoAction reopen{UndoAction::ReopenSmoke{QStringLiteral("sm1")}};
    store->show(toast(QStringLiteral("A"), reopen));
    auto undo = start(store->undo(reopen));
    EXPECT_FALSE(store->toast());
    advance(1s);
    ASSERT_TRUE(undo.isFinished());
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, QStringLiteral("The smoke wasn't reopened. The service is down."));
    EXPECT_EQ(store->toast()->symbol, QStringLiteral("exclamationmark.triangle"));
    EXPECT_FALSE(store->toast()->undo);
    // The failure's toast has five seconds of its own, counted from when it appeared and not from
    // the undo.
    advance(4999ms);
    EXPECT_TRUE(store->toast());
    advance(1ms);
    EXPECT_FALSE(store->toast());
}

TEST_F(Toasts, EachUndoCallsItsOperationWithWhatTheActionSaved)
{
    cinderly::SmokePhase saved;
    saved.id = QStringLiteral("p1");
    saved.name = QStringLiteral("Smoke");
    start(store->undo(UndoAction{UndoAction::RestorePhases{QStringLiteral("sm1"), {saved}}}));
    start(store->undo(UndoAction{UndoAction::ReopenSmoke{QStringLiteral("sm1")}}));
    start(store->undo(UndoAction{UndoAction::DeleteNote{QStringLiteral("sm1"), QStringLiteral("n1")}}));
    start(store->undo(UndoAction{UndoAction::DeleteMark{QStringLiteral("c1"), QStringLiteral("m1")}}));
    EXPECT_EQ(service.calls, (QStringList{QStringLiteral("replacePhases sm1"), QStringLiteral("updateSmoke sm1"),
                                          QStringLiteral("deleteNote sm1 n1"), QStringLiteral("deleteMark c1 m1")}));
    ASSERT_EQ(service.replacedPhases.size(), 1u);
    EXPECT_EQ(service.replacedPhases[0], QList<cinderly::SmokePhase>{saved});
    // The reopening clears the finish time and touches nothing else.
    cinderly::SmokeChanges reopening;
    // The value assigned is itself an empty optional: a change to no finish time, which differs
    // from a field left unset, meaning no change.
    reopening.finishedAt = std::optional<cinderly::Date>();
    ASSERT_EQ(service.smokeChanges.size(), 1u);
    EXPECT_EQ(service.smokeChanges[0], reopening);
    EXPECT_EQ(onChangeCalls, 0);
}

TEST_F(Toasts, TheUndoOfAMarkFailsSilently)
{
    // The same kind of failure would give a toast when reopening a smoke; for a mark the store
    // drops it.
    service.failure = ServiceError::offline();
    start(store->undo(UndoAction{UndoAction::DeleteMark{QStringLiteral("c1"), QStringLiteral("m1")}}));
    EXPECT_FALSE(store->toast());
}

TEST_F(Toasts, KeepingANoteOrPhotoShowsItAgain)
{
    store->setHiddenNoteIDs({QStringLiteral("n1"), QStringLiteral("n2")});
    store->setHiddenPhotoIDs({QStringLiteral("p1")});
    // Keeping only takes the id out of the hidden set. The note was never deleted at the service,
    // so no call is made and n2 stays hidden.
    start(store->undo(UndoAction{UndoAction::KeepNote{QStringLiteral("sm1"), QStringLiteral("n1")}}));
    start(store->undo(UndoAction{UndoAction::KeepPhoto{QStringLiteral("sm1"), QStringLiteral("p1")}}));
    EXPECT_EQ(store->hiddenNoteIDs(), QSet<QString>{QStringLiteral("n2")});
    EXPECT_TRUE(store->hiddenPhotoIDs().isEmpty());
    EXPECT_TRUE(service.calls.isEmpty());
}

TEST_F(Toasts, UndeliveredNotesAreReportedInOneSentence)
{
    using Refused = cinderly::PendingNotesReport::Refused;
    // Longer than the report quotes: of the 45 characters, 39 and an ellipsis remain, 40 in all.
    const QString longText = QString(45, u'é');
    struct Case
    {
        const char *name;
        cinderly::PendingNotesReport report;
        std::optional<QString> text;
    };
    // Refused notes take precedence: with two smokes deleted and one note refused, the sentence
    // tells only of the refusal. With several refused, it gives their number but quotes the first
    // note and its reason alone.
    const std::vector<Case> cases = {
        {"nothing", {0, {}}, std::nullopt},
        {"one smoke deleted", {1, {}}, QStringLiteral("1 note couldn't be saved because its smoke was deleted.")},
        {"three smokes deleted", {3, {}}, QStringLiteral("3 notes couldn't be saved because their smokes were deleted.")},
        {"one refused", {2, {Refused{QStringLiteral("Wrapped"), QStringLiteral("Too long.")}}},
         QStringLiteral("The note \u201CWrapped\u201D wasn't saved. Too long.")},
        {"several refused, long text", {0, {Refused{longText, QStringLiteral("No.")}, Refused{QStringLiteral("x"), QStringLiteral("Other.")}}},
         QStringLiteral("2 notes weren't saved, among them \u201C") + QString(39, u'é') + QChar(0x2026)
             + QStringLiteral("\u201D. No.")},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // Clears the toast of the case before, which would otherwise pass for this one's result.
        store->setToast(std::nullopt);
        store->report(each.report);
        if (!each.text) {
            EXPECT_FALSE(store->toast());
            continue;
        }
        ASSERT_TRUE(store->toast());
        EXPECT_EQ(store->toast()->text, *each.text);
        EXPECT_EQ(store->toast()->symbol, QStringLiteral("exclamationmark.triangle"));
    }
}

} // namespace
} // namespace fleettest
