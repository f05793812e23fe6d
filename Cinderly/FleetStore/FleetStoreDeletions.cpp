// Notes and photos deleted from a smoke's journal: hidden at once, sent only when the user has not
// taken the deletion back within the toast's time.

#include "Cinderly/FleetStore/FleetStore.h"

#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/NewID.h"

#include "Platform/Tasks/Clock.h"
#include "Platform/Tasks/TaskErrors.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Longer than the toast's 5 seconds, so Undo has gone before the deletion is sent.
constexpr std::chrono::milliseconds deletionWait{5200};

} // namespace

void FleetStore::deleteNote(const QString &smokeID, const SmokeNote &note)
{
    // Observers hear of every insertion, also of an id already hidden.
    m_hiddenNoteIDs.insert(note.id);
    Q_EMIT hiddenNoteIDsChanged();
    const QString text = note.photos.isEmpty() ? u"Deleted note"_s : u"Deleted note and its photos"_s;
    show(Toast{newUUIDText(), text, u"trash"_s, UndoAction{UndoAction::KeepNote{smokeID, note.id}}});
    startDeletionCommit(smokeID, note.id, true);
}

void FleetStore::deletePhoto(const QString &smokeID, const SmokePhoto &photo)
{
    m_hiddenPhotoIDs.insert(photo.id);
    Q_EMIT hiddenPhotoIDsChanged();
    show(Toast{newUUIDText(), u"Deleted photo"_s, u"trash"_s, UndoAction{UndoAction::KeepPhoto{smokeID, photo.id}}});
    startDeletionCommit(smokeID, photo.id, false);
}

void FleetStore::startDeletionCommit(const QString &smokeID, const QString &id, bool isNote)
{
    m_deletionCommits.removeIf([](const DeletionCommit &commit) { return commit.commit.isFinished(); });
    // The undo window is a task of its own, so that it can be cut short without cancelling the
    // commit that waits for it.
    platform::TaskHandle<void> window = platform::launch(this, [this]() -> platform::Task<void> {
        co_await clock().sleep(deletionWait);
    });
    m_deletionCommits.append({window, platform::launch(this, commitDeletion(smokeID, id, isNote, window))});
}

platform::Task<QStringList> FleetStore::finishPendingDeletions()
{
    const QList<DeletionCommit> commits = m_deletionCommits;
    for (const DeletionCommit &commit : commits)
        commit.window.cancel();
    QStringList failures;
    for (const DeletionCommit &commit : commits) {
        // Each ends within the service's request time-out; a cancelled caller leaves them running.
        if (std::optional<QString> failure = co_await commit.commit)
            failures.append(std::move(*failure));
    }
    co_return failures;
}

platform::Task<std::optional<QString>> FleetStore::commitDeletion(QString smokeID, QString id, bool isNote,
                                                                  platform::TaskHandle<void> window)
{
    try {
        co_await window;
    } catch (const platform::CancellationError &) {
        // A window cut short goes on as after the full wait.
    }
    // Undo took the id out of the set: nothing is sent.
    if (!(isNote ? m_hiddenNoteIDs : m_hiddenPhotoIDs).contains(id))
        co_return std::nullopt;
    std::function<platform::Task<void>()> operation;
    if (isNote)
        operation = [this, smokeID, id] { return m_service.deleteNote(smokeID, id); };
    else
        operation = [this, smokeID, id] { return m_service.deletePhoto(smokeID, id); };
    const QString failureSentence = isNote ? u"The note wasn't deleted."_s : u"The photo wasn't deleted."_s;
    const std::optional<QString> failure = co_await attempt(failureSentence, operation);
    if (isNote) {
        m_hiddenNoteIDs.remove(id);
        Q_EMIT hiddenNoteIDsChanged();
    } else {
        m_hiddenPhotoIDs.remove(id);
        Q_EMIT hiddenPhotoIDsChanged();
    }
    // The note shows again as the store held it.
    if (failure && isNote) {
        if (const std::optional<Smoke> stored = smoke(smokeID))
            apply(*stored);
    }
    co_return failure;
}

} // namespace cinderly
