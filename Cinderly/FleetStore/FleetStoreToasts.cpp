#include "Cinderly/FleetStore/FleetStore.h"

#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/NewID.h"
#include "Cinderly/Domain/TextRules.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskErrors.h"

#include <chrono>

namespace cinderly {

namespace {

constexpr auto toastLifetime = std::chrono::seconds(5);

// A refused note named by its first 40 characters, cut at a character, in curly quotes.
QString quotedExcerpt(const QString &text)
{
    const QString excerpt = characterCount(text) <= 40 ? text : firstCharacters(text, 39) + QChar(0x2026);
    return QChar(0x201C) + excerpt + QChar(0x201D);
}

} // namespace

void FleetStore::show(Toast toast)
{
    const QString id = toast.id;
    setToast(std::move(toast));
    // Each toast gets its full time from its own showing, also when it equals the one shown.
    m_toastTask.cancel();
    m_toastTask = platform::launch(this, clearToastLater(id));
}

void FleetStore::show(const ServiceToast &toast)
{
    show(Toast{toast.id, toast.text, toast.symbol, std::nullopt});
}

void FleetStore::showFailure(const QString &text)
{
    show(Toast{newUUIDText(), text, QStringLiteral("exclamationmark.triangle"), std::nullopt});
}

platform::Task<void> FleetStore::clearToastLater(QString id)
{
    co_await clock().sleep(toastLifetime);
    // A newer toast, or none, is not this task's to clear.
    if (m_toast && m_toast->id == id)
        setToast(std::nullopt);
}

platform::Task<std::optional<QString>> FleetStore::undo(UndoAction action)
{
    // The toast's own timer runs on; it finds nothing of its id and does nothing.
    setToast(std::nullopt);
    if (const auto *mark = std::get_if<UndoAction::DeleteMark>(&action.value)) {
        // The undo of a mark fails silently: the cook keeps the mark.
        try {
            co_await m_service.deleteMark(mark->cookID, mark->mark);
        } catch (const ServiceError &) {
        }
    } else if (const auto *restore = std::get_if<UndoAction::RestorePhases>(&action.value)) {
        const QString smokeID = restore->smokeID;
        const QList<SmokePhase> phases = restore->phases;
        // Once the smoke is finished, taking its phase start back would leave a finished smoke
        // that never started.
        const QString failure = QStringLiteral("The phase start wasn't undone.");
        if (const std::optional<Smoke> now = smoke(smokeID); now && now->finishedAt) {
            showFailure(failure + QStringLiteral(" The smoke is already finished."));
            co_return failure;
        }
        std::function<platform::Task<void>()> operation = [this, smokeID, phases] {
            return m_service.replacePhases(smokeID, phases);
        };
        co_return co_await attempt(failure, operation);
    } else if (const auto *reopen = std::get_if<UndoAction::ReopenSmoke>(&action.value)) {
        const QString smokeID = reopen->smokeID;
        // Only the finish time: every other field of the smoke stays as it is now.
        std::function<platform::Task<void>()> operation = [this, smokeID] {
            SmokeChanges changes;
            changes.finishedAt = std::optional<Date>();
            return m_service.updateSmoke(smokeID, changes);
        };
        const QString failure = QStringLiteral("The smoke wasn't reopened.");
        co_return co_await attempt(failure, operation);
    } else if (const auto *note = std::get_if<UndoAction::DeleteNote>(&action.value)) {
        const QString smokeID = note->smokeID;
        const QString noteID = note->note;
        std::function<platform::Task<void>()> operation = [this, smokeID, noteID] {
            return m_service.deleteNote(smokeID, noteID);
        };
        const QString failure = QStringLiteral("The note wasn't removed.");
        co_return co_await attempt(failure, operation);
    } else if (const auto *keep = std::get_if<UndoAction::KeepNote>(&action.value)) {
        QSet<QString> hidden = m_hiddenNoteIDs;
        hidden.remove(keep->note);
        setHiddenNoteIDs(std::move(hidden));
    } else if (const auto *photo = std::get_if<UndoAction::KeepPhoto>(&action.value)) {
        QSet<QString> hidden = m_hiddenPhotoIDs;
        hidden.remove(photo->photo);
        setHiddenPhotoIDs(std::move(hidden));
    }
    co_return std::nullopt;
}

platform::Task<std::optional<QString>> FleetStore::attempt(QString failure,
                                                           std::function<platform::Task<void>()> operation)
{
    std::optional<QString> text;
    try {
        co_await operation();
        co_return std::nullopt;
    } catch (const platform::CancellationError &) {
        throw;
    } catch (const ServiceError &error) {
        text = failure + u' ' + error.errorDescription();
    } catch (const std::exception &) {
        text = failure;
    }
    showFailure(*text);
    co_return text;
}

void FleetStore::report(const PendingNotesReport &pendingNotes)
{
    QString text;
    if (!pendingNotes.refused.isEmpty()) {
        const PendingNotesReport::Refused &first = pendingNotes.refused.first();
        if (pendingNotes.refused.size() == 1)
            text = QStringLiteral("The note %1 wasn't saved. %2").arg(quotedExcerpt(first.text), first.reason);
        else
            text = QStringLiteral("%1 notes weren't saved, among them %2. %3")
                       .arg(QString::number(pendingNotes.refused.size()), quotedExcerpt(first.text), first.reason);
    } else if (pendingNotes.smokeDeleted == 1) {
        text = QStringLiteral("1 note couldn't be saved because its smoke was deleted.");
    } else if (pendingNotes.smokeDeleted > 1) {
        text = QStringLiteral("%1 notes couldn't be saved because their smokes were deleted.")
                   .arg(pendingNotes.smokeDeleted);
    } else {
        return;
    }
    showFailure(text);
}

} // namespace cinderly
