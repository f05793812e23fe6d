/*
 * Carries out what the user does to a whole smoke, from creating it and starting its phases to
 * finishing, deleting and exporting it. Most actions wrap their service call in a function without
 * arguments and give it to attempt, whose set result is the failure to return. createSmoke and
 * updateSmoke let exceptions through, and the exports catch their own. Where a recording may
 * begin, activeCookIDs is read before the call and rememberStartedSince runs after it, so that
 * only cooks new in between are remembered as started here.
 */
#include "Cinderly/FleetStore/FleetStore.h"

#include "Cinderly/FleetStore/Announcer.h"
#include "Cinderly/FleetStore/FailureText.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/NewID.h"
#include "Cinderly/FleetStore/RecordingsStartedHere.h"
#include "Cinderly/Analysis/SmokeTimeText.h"

#include "Platform/Tasks/TaskErrors.h"

namespace cinderly {

namespace {

QString phaseSymbol(PhaseKind kind)
{
    switch (kind) {
    case PhaseKind::preheat: return QStringLiteral("flame");
    case PhaseKind::smoke: return QStringLiteral("smoke");
    case PhaseKind::tenderize: return QStringLiteral("shippingbox");
    case PhaseKind::rest: return QStringLiteral("bed.double");
    case PhaseKind::custom: return QStringLiteral("circle.dotted");
    }
    // Reached only by a value outside the enumerators. With no default case in the switch,
    // compilers can warn when a new kind is left out.
    return QStringLiteral("circle.dotted");
}

} // namespace

QSet<QString> FleetStore::activeCookIDs() const
{
    QSet<QString> ids;
    for (const Cook &cook : m_cooks) {
        if (isMonitoring(cook.state))
            ids.insert(cook.id);
    }
    return ids;
}

void FleetStore::rememberStartedSince(const QSet<QString> &activeBefore)
{
    // With cook a active before, and now a and b monitored and c finished, only b is listed: a was
    // there already and c is not monitored.
    QStringList started;
    for (const Cook &cook : m_cooks) {
        if (isMonitoring(cook.state) && !activeBefore.contains(cook.id))
            started.append(cook.id);
    }
    // The hash's visiting order is not fixed; the list is.
    started.sort();
    rememberStartedHere(*m_defaults, started);
}

// Takes the function by value, so the coroutine keeps its own copy alive for as long as the
// operation is awaited.
platform::Task<void> FleetStore::trackStartedHere(std::function<platform::Task<void>()> operation)
{
    const QSet<QString> before = activeCookIDs();
    co_await operation();
    rememberStartedSince(before);
}

platform::Task<QString> FleetStore::createSmoke(SmokeDraft draft)
{
    // Takes the same steps as trackStartedHere, written out because the call's id has to be
    // returned and that helper passes no result on.
    const QSet<QString> before = activeCookIDs();
    const QString id = co_await m_service.createSmoke(std::move(draft));
    rememberStartedSince(before);
    co_return id;
}

platform::Task<std::optional<QString>> FleetStore::startPhase(QString smokeID, QString phaseID, std::optional<Date> at)
{
    const std::optional<Smoke> before = smoke(smokeID);
    // An unknown smoke or phase ends here with null, the same result as a success, but with no
    // service call and no toast.
    const SmokePhase *phase = before ? before->phase(phaseID) : nullptr;
    if (!phase)
        co_return std::nullopt;
    const SmokePhase started = *phase;

    std::function<platform::Task<void>()> start = [this, smokeID, phaseID, at] {
        return m_service.startPhase(smokeID, phaseID, at);
    };
    std::function<platform::Task<void>()> tracked = [this, start] { return trackStartedHere(start); };
    const QString failure = started.name + QStringLiteral(" didn't start.");
    const std::optional<QString> failed = co_await attempt(failure, tracked);
    if (failed)
        co_return failed;

    // The time zone and the phases to restore are the smoke's as it was before the start.
    const QString text = QStringLiteral("Started ") + started.name + QStringLiteral(" at ")
        + SmokeTimeText::forSmoke(*before).clockTime(at.value_or(currentDate()));
    // The undo carries the whole list of phases from before the start, not just the phase that was
    // started.
    show(Toast{newUUIDText(), text, phaseSymbol(started.kind), UndoAction{UndoAction::RestorePhases{smokeID, before->phases}}});
    // The announcer may be absent. It is given the phase's name without the clock time that the
    // toast shows.
    if (m_announcer)
        m_announcer->announce(QStringLiteral("Started ") + started.name);
    co_return std::nullopt;
}

platform::Task<std::optional<QString>> FleetStore::finishSmoke(QString id, std::optional<Date> at)
{
    // This copy gives the toast its time zone after the call. An unknown smoke ends quietly with
    // null.
    const std::optional<Smoke> before = smoke(id);
    if (!before)
        co_return std::nullopt;
    // A phase start's undo no longer applies once the smoke finishes: it is not offered meanwhile.
    if (m_toast && m_toast->undo) {
        // Only an undo that restores the phases of this same smoke is withdrawn; toasts for other
        // smokes or with other undos stay. It goes before the call is made, so it does not come
        // back when finishing fails.
        const auto *restore = std::get_if<UndoAction::RestorePhases>(&m_toast->undo->value);
        if (restore && restore->smokeID == id)
            setToast(std::nullopt);
    }
    std::function<platform::Task<void>()> finish = [this, id, at] { return m_service.finishSmoke(id, at); };
    const QString failure = QStringLiteral("The smoke wasn't finished.");
    const std::optional<QString> failed = co_await attempt(failure, finish);
    if (failed)
        co_return failed;
    // Without a given time, the clock is read once the call has succeeded, so the toast shows the
    // moment of the answer rather than of the tap.
    const QString text = QStringLiteral("Finished at ") + SmokeTimeText::forSmoke(*before).clockTime(at.value_or(currentDate()));
    show(Toast{newUUIDText(), text, QStringLiteral("checkmark.circle"), UndoAction{UndoAction::ReopenSmoke{id}}});
    co_return std::nullopt;
}

platform::Task<std::optional<QString>> FleetStore::deleteSmoke(QString id)
{
    std::function<platform::Task<void>()> remove = [this, id] { return m_service.deleteSmoke(id); };
    const QString failure = QStringLiteral("Nothing was deleted.");
    // The result goes straight to the caller: null once the smoke is deleted, with no toast for it
    // here.
    co_return co_await attempt(failure, remove);
}

platform::Task<std::optional<QString>> FleetStore::replacePhases(QString smokeID, QList<SmokePhase> phases)
{
    // The whole list is handed over, so callers must pass every phase to be kept, not only the
    // changed ones.
    std::function<platform::Task<void>()> replace = [this, smokeID, phases] {
        return m_service.replacePhases(smokeID, phases);
    };
    const QString failure = QStringLiteral("The phases weren't saved.");
    co_return co_await attempt(failure, replace);
}

platform::Task<std::optional<QString>> FleetStore::saveFood(QString smokeID, QList<FoodItem> food)
{
    std::function<platform::Task<void>()> save = [this, smokeID, food] { return m_service.saveFoods(smokeID, food); };
    const QString failure = QStringLiteral("The food wasn't saved.");
    co_return co_await attempt(failure, save);
}

// Exceptions pass to the caller, so whoever calls this has to handle the failure; setCoverPhoto
// does so by running it inside attempt.
platform::Task<void> FleetStore::updateSmoke(QString smokeID, SmokeChanges changes)
{
    co_await m_service.updateSmoke(std::move(smokeID), std::move(changes));
}

platform::Task<std::optional<QString>> FleetStore::setCoverPhoto(QString smokeID, QString photoID)
{
    // Only the cover: every other field stays as it is.
    SmokeChanges changes;
    changes.coverPhotoID = std::optional<QString>(photoID);
    std::function<platform::Task<void>()> update = [this, smokeID, changes] { return updateSmoke(smokeID, changes); };
    const QString failure = QStringLiteral("Your changes weren't saved.");
    const std::optional<QString> failed = co_await attempt(failure, update);
    if (!failed)
        show(Toast{newUUIDText(), QStringLiteral("Cover photo set"), QStringLiteral("photo"), std::nullopt});
    co_return failed;
}

platform::Task<std::optional<QString>> FleetStore::exportSmoke(QString id)
{
    std::optional<QString> file;
    try {
        file = co_await m_service.exportSmoke(id);
    } catch (const platform::CancellationError &) {
        // Has to stand before the general handler, which would otherwise swallow the cancellation
        // and let the failure sentence appear.
        throw;
    } catch (...) {
    }
    // Covers both a call that threw and one that answered without a file; the user reads the same
    // sentence for either.
    if (!file)
        showFailure(QStringLiteral("The export didn't finish. Nothing was downloaded. Try again."));
    co_return file;
}

platform::Task<std::optional<QString>> FleetStore::exportSmokeZip(QString id)
{
    // Shown before the wait begins, so the user sees that work is under way while the ZIP is made.
    show(Toast{newUUIDText(), QStringLiteral("Preparing the ZIP with photos\u2026"), QStringLiteral("doc.zipper"), std::nullopt});
    std::optional<QString> file;
    QString failure;
    try {
        file = co_await m_service.exportSmokeZip(id);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // The exception can be read only inside its handler, so its text is kept for showFailure
        // below. Here the user is told the reason, where exportSmoke uses one fixed sentence.
        failure = failureDescription(std::current_exception());
    }
    if (!file)
        showFailure(failure);
    co_return file;
}

} // namespace cinderly
