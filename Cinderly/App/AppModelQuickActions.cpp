// The short operations that outside callers run: each picks its cook, checks what it needs, works
// through the fleet store and answers one sentence, or throws one.

#include "Cinderly/App/AppModel.h"

#include "Cinderly/Domain/AutoStop.h"
#include "Cinderly/Domain/PendingActionQueue.h"
#include "Cinderly/LiveService/ServiceError.h"
#include "CinderlyModels/Presentation/LocaleText.h"

#include "Platform/Tasks/Cancellation.h"

#include <QtCore/qdatetime.h>
#include <QtCore/quuid.h>

namespace cinderly {

QString AppModel::noSmokeMessage()
{
    return QStringLiteral("No smoke is in progress with a smoker. Start a smoke in Cinderly first.");
}

// Uses the local time zone and the default locale. The date is dropped, so a time tomorrow reads
// like one today.
QString AppModel::timeText(Date time) const
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(time)).toLocalTime();
    return models::localeText::shortTime(local.time(), QLocale());
}

// A given id is binding: if it has no active cook the result is empty, never another smoker's
// cook. Without an id, a cook with a time-sensitive alert comes before the first in the list. With
// cooks A, B and C and such an alert on B, B is picked; with only alerts of other levels, A is.
std::optional<Cook> AppModel::cookForIntent(const std::optional<QString> &smokerID) const
{
    const FleetStore &current = *store();
    if (smokerID)
        return current.activeCook(*smokerID);
    const QList<Cook> cooks = current.activeCooks();
    if (cooks.isEmpty())
        return std::nullopt;
    // Cooks are the outer loop, so their order decides and not that of the alerts: alerts listed
    // for C and then B still pick B.
    for (const Cook &cook : cooks) {
        for (const ActiveAlert &alert : current.alerts()) {
            if (alert.smokerID == cook.smokerID && alert.level == AlertLevel::timeSensitive)
                return cook;
        }
    }
    return cooks.first();
}

// The form for callers that can't go on without a cook: an empty choice becomes an IntentFailure
// that carries the sentence for the user.
Cook AppModel::resolveCook(const std::optional<QString> &smokerID) const
{
    if (std::optional<Cook> cook = cookForIntent(smokerID))
        return *std::move(cook);
    throw IntentFailure(noSmokeMessage());
}

// A mark takes one of three ways: into the pending queue when the store can't tell whether the
// smoker is cooking, onto the smoke as a note when the cook belongs to one, or onto the cook
// itself.
platform::Task<QString> AppModel::addMark(std::optional<QString> smokerID, MarkPreset preset,
                                          std::optional<std::int64_t> probeIndex)
{
    const bool loaded = co_await waitUntilReady();
    std::optional<Cook> cook = cookForIntent(smokerID);
    if (!cook) {
        // Only a named smoker can be queued for, and only when the store hasn't loaded or reports
        // a load problem. After a clean load, a missing cook means there is nothing to mark, so
        // the request is refused instead.
        if (smokerID && (!loaded || store()->loadProblem())) {
            // The time of the request is stored with the action, so sending it later doesn't move
            // the mark.
            const PendingAction action{QUuid::createUuid(), now(), PendingAction::Mark{*smokerID, preset, std::nullopt}};
            // A function set in the environment takes the place of the default queue. Either one
            // answers whether the action was kept, and the success sentence depends on that.
            const bool queued = m_environment.appendPendingAction ? m_environment.appendPendingAction(action)
                                                                  : bool(appendPendingAction(action));
            if (!queued)
                throw IntentFailure(QStringLiteral("Cinderly couldn't keep the ") + label(preset)
                                    + QStringLiteral(" mark for later. Try again."));
            co_return QStringLiteral("Added ") + label(preset) + QStringLiteral(". Cinderly sends it when it's back online.");
        }
        throw IntentFailure(noSmokeMessage());
    }

    // Stays null when no probe was given or the cook has no food for it; the mark is then added
    // without a food. What is needed from the food is copied out before the next await.
    const FoodItem *food = probeIndex ? cook->foodItem(*probeIndex) : nullptr;
    const QString foodPart = food ? QStringLiteral(" on ") + food->displayName() : QString();
    const std::optional<QString> foodID = food ? std::optional<QString>(food->id) : std::nullopt;
    const QString foodName = food ? food->displayName() : QString();
    // Read once, before sending, so that the stored time and the spoken one agree even if the
    // service takes a minute to answer.
    const Date at = now();
    const QString queuedPart = QStringLiteral(" Cinderly sends it when it's back online.");

    if (const std::optional<Smoke> smoke = store()->smokeForCook(cook->id)) {
        const QString title = smoke->title;
        QPointer<FleetStore> target = store();
        NewNote note{foodName, preset, at, {}};
        const FleetStore::NoteOutcome outcome = co_await target->addNote(smoke->id, std::move(note));
        // A refusal is thrown with its own message. A queued note counts as success and only adds
        // the sentence about sending later.
        if (const auto *refused = std::get_if<FleetStore::NoteOutcome::Refused>(&outcome.value))
            throw IntentFailure(refused->message);
        const bool queued = std::holds_alternative<FleetStore::NoteOutcome::Queued>(outcome.value);
        co_return QStringLiteral("Added ") + label(preset) + foodPart + QStringLiteral(" to ") + title
                  + QStringLiteral(" at ") + timeText(at) + u'.' + (queued ? queuedPart : QString());
    }

    QPointer<FleetStore> target = store();
    const FleetStore::AddedMark added
        = co_await target->addMark(cook->id, preset, QString(), at, foodID);
    // Checked before the missing mark, so that a refusal's own reason is given and not the general
    // sentence.
    if (const auto *refused = std::get_if<FleetStore::NoteOutcome::Refused>(&added.outcome.value))
        throw IntentFailure(refused->message);
    if (!added.mark)
        throw IntentFailure(noSmokeMessage());
    const bool queued = std::holds_alternative<FleetStore::NoteOutcome::Queued>(added.outcome.value);
    // The time comes from the mark the store returned, not from the local value sent with it.
    co_return QStringLiteral("Added ") + label(preset) + foodPart + QStringLiteral(" at ") + timeText(added.mark->time)
              + u'.' + (queued ? queuedPart : QString());
}

platform::Task<QString> AppModel::stepSetpoint(QString smokerID, std::int64_t steps)
{
    // Taken before the readiness wait, so both waits share one limit: if loading uses three
    // quarters of readinessLimit, about a quarter is left for the setpoint to arrive.
    const platform::Clock::Instant deadline = clock().now() + readinessLimit;
    co_await waitUntilReady();
    if (!store()->activeCook(smokerID))
        throw IntentFailure(noSmokeMessage());
    // Started for this very step (the widget's button starts Cinderly), the store has loaded before
    // the grill's first reading arrived with the setpoint to step from: it may come within the wait.
    while (!store()->setpoint(smokerID) && clock().now() < deadline)
        co_await clock().sleep(readinessPoll);
    QPointer<FleetStore> target = store();
    const std::optional<CommandStatus> status = co_await target->stepSetpoint(smokerID, steps);
    // An empty status means there was no setpoint to step from, which differs from a command that
    // was made but not sent, handled below.
    if (!status) {
        const std::optional<Smoker> smoker = store()->smoker(smokerID);
        throw IntentFailure((smoker ? smoker->name : QStringLiteral("The smoker"))
                            + QStringLiteral(" hasn't reported its setpoint yet. Nothing was sent."));
    }
    // The same line serves both ends: thrown when the command was not sent, returned otherwise.
    const QString line = status->statusLine(m_settings->unit());
    if (status->phase.is<CommandPhase::NotSent>())
        throw IntentFailure(line);
    co_return line;
}

// Takes and gives Fahrenheit and answers at once from what the store holds. It picks the cook as
// setSetpoint does, so both mean the same grill while the store's cooks and alerts stay unchanged.
std::optional<double> AppModel::nearestSetpoint(std::optional<QString> smokerID, double fahrenheit) const
{
    const std::optional<Cook> cook = cookForIntent(smokerID);
    if (!cook)
        return std::nullopt;
    const std::optional<Smoker> smoker = store()->smoker(cook->smokerID);
    if (!smoker)
        return std::nullopt;
    return smoker->profile.nearestSetpoint(fahrenheit);
}

platform::Task<CommandStatus> AppModel::setSetpoint(std::optional<QString> smokerID, double fahrenheit)
{
    // Resolved once, before the await, so a new alert during the send can't turn the command to
    // another grill. There is no readiness wait here: a caller that needs the store loaded must
    // wait first.
    const Cook cook = resolveCook(smokerID);
    QPointer<FleetStore> target = store();
    // Answered only once the service has taken the command: a send that failed is no success.
    std::optional<CommandStatus> status;
    try {
        // Only a ServiceError is reworded; cancellation and other exceptions pass to the caller as
        // they are.
        status = co_await target->sendSetpoint(cook.smokerID, fahrenheit);
    } catch (const ServiceError &fault) {
        // The service failed on it, and the grill may have it all the same: its own sentence says so.
        throw IntentFailure(fault.errorDescription());
    }
    if (status->phase.is<CommandPhase::NotSent>())
        throw IntentFailure(status->statusLine(m_settings->unit()));
    co_return *status;
}

platform::Task<QString> AppModel::stopRecording(std::optional<QString> smokerID)
{
    co_return co_await stopRecording(resolveCook(smokerID));
}

// The cook is taken by value because a coroutine keeps its parameters in its frame: the name and
// id stay valid across the await.
platform::Task<QString> AppModel::stopRecording(Cook cook)
{
    QPointer<FleetStore> target = store();
    // A value here is the reason for failure; empty means that the recording stopped.
    const std::optional<QString> failure = co_await target->stopRecordingReportingFailure(cook.id);
    if (failure)
        throw IntentFailure(cook.smokerName + QStringLiteral(" is still recording. ") + *failure);
    co_return cook.smokerName + QStringLiteral(" stopped recording. Its temperatures stay with the smoke.");
}

platform::Task<QString> AppModel::extendRecording(std::optional<QString> smokerID)
{
    co_return co_await extendRecording(resolveCook(smokerID));
}

platform::Task<QString> AppModel::extendRecording(Cook cook)
{
    // Milliseconds to seconds, fraction kept: a cook started 90 minutes ago gives 5,400,000 / 1000
    // = 5400.0.
    const double elapsed = double((now() - cook.startedAt).count()) / 1000.0;
    // No value means there is no room to extend. That is answered as a plain sentence, not thrown
    // as a failure.
    const std::optional<std::int64_t> hours = autoStopExtension(cook.autoStopHours, elapsed);
    if (!hours)
        co_return cook.smokerName + QStringLiteral(" is at the 72-hour limit.");
    QPointer<FleetStore> target = store();
    const bool changed = co_await target->setAutoStopHours(cook.id, *hours);
    // The old limit still holds, so the time is worked out from it: started at 08:00 with 12
    // hours, the recording still stops at 20:00.
    if (!changed)
        throw IntentFailure(cook.smokerName + QStringLiteral(" still stops recording at ")
                            + timeText(cook.startedAt + std::chrono::hours(cook.autoStopHours)) + u'.');
    // The hours count from the start of the cook, not from now: started at 08:00 with a new total
    // of 16, it records until midnight.
    co_return cook.smokerName + QStringLiteral(" now records until ") + timeText(cook.startedAt + std::chrono::hours(*hours))
              + u'.';
}

platform::Task<QString> AppModel::startRecording(std::optional<QString> smokerID)
{
    co_await waitUntilReady();
    const FleetStore &current = *store();
    if (current.smokers().isEmpty())
        throw IntentFailure(QStringLiteral("Add a smoker in Cinderly first."));
    std::optional<Smoker> chosen;
    // A named smoker is used or refused, never swapped for an idle one; the choice among idle
    // smokers below is for calls without an id.
    if (smokerID) {
        const std::optional<Smoker> smoker = current.smoker(*smokerID);
        if (!smoker)
            throw IntentFailure(QStringLiteral("Cinderly doesn't have that smoker anymore."));
        if (current.activeCook(*smokerID)) {
            // A recording may have no current smoke, so the title is given only when there is one.
            if (const std::optional<Smoke> smoke = current.currentSmoke(*smokerID))
                throw IntentFailure(smoker->name + QStringLiteral(" is recording ") + smoke->title + u'.');
            throw IntentFailure(smoker->name + QStringLiteral(" is already recording."));
        }
        chosen = smoker;
    }
    if (!chosen) {
        const QList<Smoker> idle = current.idleSmokers();
        if (!idle.isEmpty())
            chosen = idle.first();
    }
    if (!chosen)
        throw IntentFailure(QStringLiteral("Every smoker is already recording."));

    // The schedule is anchored at its start, and the start is this moment, with the chosen smoker
    // as the only device.
    SmokeDraft draft;
    draft.when = SmokeDraft::When::now;
    draft.anchor = ScheduleAnchor::start;
    draft.anchorAt = now();
    draft.title = QStringLiteral("Smoke on ") + chosen->name;
    draft.devices = {DeviceDraft{QUuid::createUuid(), chosen->id}};
    const QString name = chosen->name;
    QPointer<FleetStore> target = store();
    co_await target->createSmoke(std::move(draft));
    co_return QStringLiteral("Started a smoke with ") + name + QStringLiteral(" recording. Cinderly starts with Preheat.");
}

} // namespace cinderly
