// Notes on a smoke and quick marks on a cook, added from the store with the toast that says what
// became of them.

#include "Cinderly/FleetStore/FleetStore.h"

#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/NewID.h"

#include "CinderlyModels/Presentation/LocaleText.h"
#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"

#include "Cinderly/LiveService/ServiceFailures.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>
#include <QtCore/qtimezone.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Photos take precedence over the preset: a note with two photos and a preset reads "Added 2
// photos". The preset's label appears only on a note without photos.
QString noteTitle(const NewNote &note)
{
    if (note.photos.size() == 1)
        return u"Added a photo"_s;
    if (note.photos.size() > 1)
        return u"Added "_s + QString::number(note.photos.size()) + u" photos"_s;
    if (!note.preset)
        return u"Added note"_s;
    return u"Added "_s + label(*note.preset);
}

// A short clock time in the smoke's own zone, as its pages show times.
QString noteClockTime(const Smoke &smoke, Date time)
{
    // QTimeZone built from an id it doesn't know is invalid, so the next line checks it again;
    // both an empty and an unknown id end at the system's zone.
    const QTimeZone zone = smoke.timeZoneID.isEmpty() ? QTimeZone::systemTimeZone() : QTimeZone(smoke.timeZoneID.toUtf8());
    const models::PhaseTimeFormatter formatter(zone.isValid() ? zone : QTimeZone::systemTimeZone(),
                                               QTimeZone::systemTimeZone(), QLocale());
    return formatter.clockTime(millisecondsSince1970(time));
}

// A short time of day in the user's zone.
QString markClockTime(Date time)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(time), QTimeZone::systemTimeZone());
    return models::localeText::shortTime(at.time(), QLocale());
}

// Shows why a note or mark was not saved and gives the same sentence; a cancellation passes on.
QString showNoteFailure(FleetStore &store, const std::exception_ptr &error)
{
    // Checked before anything is shown, since a cancelled task is not a failed save. The rethrown
    // exception leaves through the catch block of addNote or addMark, which then end cancelled
    // instead of returning a refused outcome.
    if (isCancellation(error))
        std::rethrow_exception(error);
    const QString message = u"The note wasn't saved. "_s + serviceError(error).errorDescription();
    store.showFailure(message);
    return message;
}

} // namespace

platform::Task<FleetStore::NoteOutcome> FleetStore::addNote(QString smokeID, NewNote note)
{
    // The smoke is needed for its time zone, and an unknown one stops here before the service is
    // called. This refusal shows no toast; its sentence reaches only the caller.
    const std::optional<Smoke> before = smoke(smokeID);
    if (!before)
        co_return NoteOutcome::refused(u"Cinderly couldn't find that smoke. Nothing was saved."_s);
    const QString title = noteTitle(note);
    const QString time = noteClockTime(*before, note.time);

    // Optional because it is filled inside the try. The catch block always leaves the function, so
    // the value is set wherever it is read below.
    std::optional<AddedNote> added;
    try {
        added = co_await m_service.addNote(smokeID, note);
    } catch (...) {
        co_return NoteOutcome::refused(showNoteFailure(*this, std::current_exception()));
    }
    // A note still waiting to be sent counts as queued, not as a failure, and its toast offers no
    // undo.
    if (!added->sent) {
        show(Toast{newUUIDText(), title + u" at "_s + time + u" · Waiting to send"_s, u"icloud.slash"_s, std::nullopt});
        co_return NoteOutcome::queued();
    }
    // The undo names the entry the service made, never another note that shares its time.
    std::optional<UndoAction> undo;
    // Without an entry id there is nothing for the undo to name, so the toast appears without one.
    if (added->entryID)
        undo = UndoAction{UndoAction::DeleteNote{smokeID, *added->entryID}};
    show(Toast{newUUIDText(), title + u" at "_s + time, u"checkmark.circle"_s, undo});
    co_return NoteOutcome::sent();
}

platform::Task<FleetStore::AddedMark> FleetStore::addMark(QString cookID, MarkPreset preset, QString text, Date time,
                                                          std::optional<QString> foodItemID)
{
    NewMark newMark;
    // NewMark takes the kind as the preset's raw value, not as the enumerator.
    newMark.kind = platform::json::rawValue(preset);
    newMark.text = std::move(text);
    newMark.time = time;
    newMark.foodItemID = std::move(foodItemID);

    std::optional<Mark> stored;
    try {
        stored = co_await m_service.addMark(cookID, newMark);
    } catch (...) {
        // A refused mark comes back without a Mark, so callers must test for it before reading.
        // The queued and sent results both carry the stored one.
        co_return AddedMark{std::nullopt, NoteOutcome::refused(showNoteFailure(*this, std::current_exception()))};
    }
    // A pending mark shows the time that was asked for and has no undo. One that was sent shows
    // the time in the service's answer, and its undo uses the id from that answer.
    if (stored->isPending) {
        show(Toast{newUUIDText(), u"Added "_s + stored->displayTitle() + u" at "_s + markClockTime(time) + u" · Waiting to send"_s,
                   u"icloud.slash"_s, std::nullopt});
        co_return AddedMark{stored, NoteOutcome::queued()};
    }
    show(Toast{newUUIDText(), u"Added "_s + stored->displayTitle() + u" at "_s + markClockTime(stored->time),
               markKindSymbol(stored->kind), UndoAction{UndoAction::DeleteMark{cookID, stored->id}}});
    co_return AddedMark{stored, NoteOutcome::sent()};
}

platform::Task<std::optional<QString>> FleetStore::updateNote(QString smokeID, QString noteID, QString text,
                                                              std::optional<MarkPreset> preset, Date time,
                                                              QList<PreparedImage> photosToAdd,
                                                              QList<SmokePhoto> photosToRemove)
{
    // Copies every parameter into the function, because attempt takes an operation without
    // arguments.
    const std::function<platform::Task<void>()> edit = [=, this] {
        return m_service.updateNote(smokeID, noteID, text, preset, time, photosToAdd, photosToRemove);
    };
    // Success shows no toast here; the caller learns of it from the null result.
    co_return co_await attempt(u"The note wasn't saved."_s, edit);
}

} // namespace cinderly
