/*
 * Runs the store's note and mark calls against a fake service and checks the returned outcome, the
 * toast left on the store and what the service received. A test first sets the fake's answer
 * through `noteAnswer`, `marksPending` or `failure`, then calls the store through `finish`, which
 * expects the task to be complete at once. The fake lives as long as the test, so an answer set
 * once also governs later calls until it is replaced.
 */
#include "Records.h"
#include "StoreFixture.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using cinderly::FleetStore;
using cinderly::MarkPreset;
using cinderly::UndoAction;

namespace {

class NotesAndMarksTest : public fleettest::StoreFixture
{
protected:
    NotesAndMarksTest()
    {
        cinderly::Smoke smoke;
        smoke.id = u"smoke-1"_s;
        smoke.timeZoneID = u"UTC"_s;
        smoke.isLoaded = true;
        // Another member's note at the very time of the new one.
        cinderly::SmokeNote theirs;
        theirs.id = u"entry-theirs"_s;
        // With equal times, time alone can't tell the two entries apart. The id `entry-mine`
        // expected by the undo test occurs only in the service's answer, so the store has to take
        // it from there.
        theirs.time = wallNow;
        smoke.smokeNotes = {theirs};
        store->apply(smoke);
    }

    // The photos carry nothing but a fresh id, which is enough because the tests look only at how
    // many there are. The text is the same for every note, with or without photos.
    static cinderly::NewNote note(int photos, std::optional<MarkPreset> preset = std::nullopt)
    {
        cinderly::NewNote made;
        made.text = u"Bark is setting"_s;
        made.preset = preset;
        made.time = fleettest::noon();
        for (int photo = 0; photo < photos; ++photo)
            made.photos.append(cinderly::PreparedImage{.id = QUuid::createUuid()});
        return made;
    }

    // Suits only operations that end without the test clock moving: the handle must be finished as
    // soon as `start` returns. A failure stored in the task comes out of `result()` as an
    // exception.
    template<class T>
    T finish(platform::Task<T> task)
    {
        auto handle = start(std::move(task));
        EXPECT_TRUE(handle.isFinished());
        return handle.result();
    }
};

TEST_F(NotesAndMarksTest, ANoteOnAnUnknownSmokeIsRefusedWithoutAToastOrACall)
{
    const FleetStore::NoteOutcome outcome = finish(store->addNote(u"gone"_s, note(0)));
    // No toast is shown here, so the sentence inside the refusal is the only place where the
    // reason appears.
    EXPECT_EQ(outcome, FleetStore::NoteOutcome::refused(u"Cinderly couldn't find that smoke. Nothing was saved."_s));
    EXPECT_FALSE(store->toast());
    EXPECT_TRUE(service.addedNotes.empty());
}

TEST_F(NotesAndMarksTest, ASentNoteOffersToDeleteTheEntryTheServiceMadeAndNoOther)
{
    service.noteAnswer = cinderly::AddedNote{true, u"entry-mine"_s};
    const FleetStore::NoteOutcome outcome = finish(store->addNote(u"smoke-1"_s, note(1)));
    EXPECT_EQ(outcome, FleetStore::NoteOutcome::sent());
    ASSERT_TRUE(store->toast());
    // Only the beginning is compared, because the time of the note follows it.
    EXPECT_TRUE(store->toast()->text.startsWith(u"Added a photo at "_s)) << store->toast()->text.toStdString();
    EXPECT_EQ(store->toast()->symbol, u"checkmark.circle"_s);
    EXPECT_EQ(store->toast()->undo, (UndoAction{UndoAction::DeleteNote{u"smoke-1"_s, u"entry-mine"_s}}));

    // Without the service's id there is nothing safe to undo.
    service.noteAnswer = cinderly::AddedNote{true, std::nullopt};
    finish(store->addNote(u"smoke-1"_s, note(0)));
    // The toast itself still appears; only its undo is missing.
    EXPECT_FALSE(store->toast()->undo);
}

TEST_F(NotesAndMarksTest, ToastsSayWhatWasAddedAndWhetherItWaits)
{
    // `sent` decides both the fake's answer and the expected outcome and undo; the other columns
    // describe the toast. For example, `note(3)` with `sent` false must read "Added 3 photos at",
    // then the time, then the waiting suffix.
    struct Row { const char *name; cinderly::NewNote note; bool sent; QString prefix; QString suffix; QString symbol; };
    const std::vector<Row> rows{
        {"three photos queued", note(3), false, u"Added 3 photos at "_s, u" · Waiting to send"_s, u"icloud.slash"_s},
        {"a plain note", note(0), true, u"Added note at "_s, QString(), u"checkmark.circle"_s},
        {"a preset", note(0, MarkPreset::wrapped), true, u"Added "_s + cinderly::label(MarkPreset::wrapped) + u" at "_s, QString(),
         u"checkmark.circle"_s},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // An entry id comes only with a sent note. A queued one has no entry on the service yet,
        // so there is no id to delete by.
        service.noteAnswer = cinderly::AddedNote{row.sent, row.sent ? std::optional<QString>(u"e"_s) : std::nullopt};
        const FleetStore::NoteOutcome outcome = finish(store->addNote(u"smoke-1"_s, row.note));
        EXPECT_EQ(outcome, row.sent ? FleetStore::NoteOutcome::sent() : FleetStore::NoteOutcome::queued());
        ASSERT_TRUE(store->toast());
        EXPECT_TRUE(store->toast()->text.startsWith(row.prefix)) << store->toast()->text.toStdString();
        // Every text ends with an empty suffix, so this line constrains only the queued row.
        EXPECT_TRUE(store->toast()->text.endsWith(row.suffix)) << store->toast()->text.toStdString();
        EXPECT_EQ(store->toast()->symbol, row.symbol);
        EXPECT_EQ(store->toast()->undo.has_value(), row.sent);
    }
}

TEST_F(NotesAndMarksTest, AFailedNoteIsRefusedWithTheToastItShowed)
{
    service.failure = cinderly::ServiceError::message(u"The smoke is archived."_s);
    const FleetStore::NoteOutcome outcome = finish(store->addNote(u"smoke-1"_s, note(0)));
    const QString expected = u"The note wasn't saved. The smoke is archived."_s;
    // Refusal and toast carry the same sentence: a fixed first part followed by the service's own
    // message.
    EXPECT_EQ(outcome, FleetStore::NoteOutcome::refused(expected));
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, expected);
    EXPECT_EQ(store->toast()->symbol, u"exclamationmark.triangle"_s);
    EXPECT_FALSE(store->toast()->undo);
}

TEST_F(NotesAndMarksTest, AMarkTheServiceHasCanBeUndoneAndAQueuedOneWaits)
{
    FleetStore::AddedMark added = finish(store->addMark(u"cook-1"_s, MarkPreset::spritzed, QString(), wallNow, std::nullopt));
    EXPECT_EQ(added.outcome, FleetStore::NoteOutcome::sent());
    ASSERT_TRUE(added.mark);
    // The service receives the preset as its kind string, not as the enum value.
    EXPECT_EQ(service.addedMarks.back().second.kind, u"spritzed"_s);
    ASSERT_TRUE(store->toast());
    EXPECT_TRUE(store->toast()->text.startsWith(u"Added "_s + added.mark->displayTitle() + u" at "_s));
    EXPECT_EQ(store->toast()->symbol, cinderly::symbol(MarkPreset::spritzed));
    // The undo needs both the cook's id and the id of the mark that the call returned.
    EXPECT_EQ(store->toast()->undo, (UndoAction{UndoAction::DeleteMark{u"cook-1"_s, added.mark->id}}));

    service.marksPending = true;
    added = finish(store->addMark(u"cook-1"_s, MarkPreset::wrapped, QString(), wallNow, u"food-1"_s));
    EXPECT_EQ(added.outcome, FleetStore::NoteOutcome::queued());
    EXPECT_EQ(service.addedMarks.back().second.foodItemID, u"food-1"_s);
    EXPECT_TRUE(store->toast()->text.endsWith(u" · Waiting to send"_s));
    EXPECT_EQ(store->toast()->symbol, u"icloud.slash"_s);
    EXPECT_FALSE(store->toast()->undo);

    // `marksPending` is still true here, yet the outcome is a refusal: a failure takes precedence
    // over queueing, and no mark comes back.
    service.failure = cinderly::ServiceError::notFound();
    added = finish(store->addMark(u"cook-1"_s, MarkPreset::pulled, QString(), wallNow, std::nullopt));
    EXPECT_FALSE(added.mark);
    EXPECT_EQ(added.outcome, FleetStore::NoteOutcome::refused(u"The note wasn't saved. "_s
                                                               + cinderly::ServiceError::notFound().errorDescription()));
}

TEST_F(NotesAndMarksTest, AnEditShowsNothingWhenSavedAndOneToastWhenNot)
{
    cinderly::SmokePhoto old;
    old.id = u"photo-1"_s;
    // An edit returns its failure text, so `nullopt` means saved. The last two arguments are the
    // photos to add and the photos to remove.
    EXPECT_EQ(finish(store->updateNote(u"smoke-1"_s, u"entry-theirs"_s, u"Wrapped"_s, MarkPreset::wrapped, wallNow,
                                       note(2).photos, {old})),
              std::nullopt);
    // The fake logs one line per call, here with two photos added and one removed. Comparing the
    // whole list also rules out a second call.
    EXPECT_EQ(service.calls, QStringList{u"updateNote smoke-1 entry-theirs Wrapped +2 -1"_s});
    EXPECT_FALSE(store->toast());

    service.failure = cinderly::ServiceError::notConnected();
    const std::optional<QString> failure =
        finish(store->updateNote(u"smoke-1"_s, u"entry-theirs"_s, u"Wrapped"_s, std::nullopt, wallNow, {}, {}));
    EXPECT_EQ(failure, u"The note wasn't saved. "_s + cinderly::ServiceError::notConnected().errorDescription());
    ASSERT_TRUE(store->toast());
    EXPECT_EQ(store->toast()->text, failure);
}

} // namespace
