// Quick marks queued by the widget and the intents in "pending-actions.json", carried out once the
// store has loaded and can reach the service. A mark leaves the file once it is safe (on the
// service, or held by an outbox), refused for good, or without a recording to go on; one that
// failed in a way that may pass waits, quietly, for the next replay.

#include "Cinderly/FleetStore/FleetStore.h"

#include "Cinderly/Domain/PendingActionQueue.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/LiveService/ServiceFailures.h"

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// A mark queued this long before a recording started still belongs to it.
constexpr std::chrono::seconds replayStartAllowance{60};

// Nothing the user wrote is lost to these: the connection, the service's own fault, or this
// device not keeping it yet. Anything else is the service refusing it for good.
bool mayPass(const ServiceError &error)
{
    switch (error.kind()) {
    case ServiceError::Kind::offline:
    case ServiceError::Kind::unreachable:
    case ServiceError::Kind::serverError:
    case ServiceError::Kind::rateLimited:
    case ServiceError::Kind::notConnected:
    case ServiceError::Kind::notStoredOnDevice:
    case ServiceError::Kind::fileNotWritten:
        return true;
    default:
        return false;
    }
}

} // namespace

platform::Task<void> FleetStore::replayPendingActions()
{
    if (m_performingActions || !m_hasLoaded || m_loadProblem || m_connection.isOffline())
        co_return;
    m_performingActions = true;
    struct EndOfReplay
    {
        bool &performing;
        ~EndOfReplay() { performing = false; }
    } endOfReplay{m_performingActions};

    // Read once: what the widget appends meanwhile waits for the next replay, and each removal
    // takes out only its own entry under the queue's lock.
    const QList<PendingAction> actions = readPendingActions();
    for (const PendingAction &action : actions) {
        // A queued setpoint step is never carried out: the grill may have changed since.
        const auto *mark = std::get_if<PendingAction::Mark>(&action.kind);
        const std::optional<Cook> recording = mark ? cook(mark->smokerID, action.createdAt) : std::nullopt;
        if (recording) {
            try {
                co_await replayMark(action.id, recording->id, mark->preset, mark->foodItemID, action.createdAt);
            } catch (...) {
                const std::exception_ptr error = std::current_exception();
                if (isCancellation(error))
                    throw;
                const ServiceError failure = serviceError(error);
                if (mayPass(failure))
                    continue;
                const std::optional<Smoker> named = smoker(mark->smokerID);
                showFailure(u"The quick note “%1” for %2 couldn't be added. "_s.arg(
                                label(mark->preset), named ? named->name : recording->smokerName)
                            + failure.errorDescription());
            }
        }
        removePendingAction(action.id);
    }
}

std::optional<Cook> FleetStore::cook(const QString &smokerID, Date at) const
{
    const Cook *found = nullptr;
    for (const Cook &candidate : m_cooks) {
        if (candidate.smokerID != smokerID || candidate.startedAt > at + replayStartAllowance)
            continue;
        if (candidate.stoppedAt && *candidate.stoppedAt < at)
            continue;
        if (!found || candidate.startedAt > found->startedAt)
            found = &candidate;
    }
    return found ? std::optional<Cook>(*found) : std::nullopt;
}

platform::Task<void> FleetStore::replayMark(QUuid actionID, QString cookID, MarkPreset preset,
                                            std::optional<QString> foodItemID, Date time)
{
    if (const std::optional<Smoke> recordedIn = smokeForCook(cookID)) {
        NewNote note;
        if (foodItemID) {
            if (const std::optional<Cook> recorded = cook(cookID)) {
                for (const FoodItem &item : recorded->foodItems) {
                    if (item.id == *foodItemID) {
                        note.text = item.displayName();
                        break;
                    }
                }
            }
        }
        if (preset != MarkPreset::note)
            note.preset = preset;
        note.time = time;
        note.queuedActionID = actionID;
        co_await m_service.addNote(recordedIn->id, note);
        co_return;
    }
    NewMark mark;
    mark.kind = platform::json::rawValue(preset);
    mark.time = time;
    mark.foodItemID = foodItemID;
    mark.queuedActionID = actionID;
    co_await m_service.addMark(cookID, mark);
}

} // namespace cinderly
