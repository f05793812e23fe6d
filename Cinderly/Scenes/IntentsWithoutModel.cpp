/*
 * Performs intents from the shared files alone, without a running application.
 * performWithoutModel() sends the three note intents through queueNote(), which appends to the
 * pending action queue, and CheckCookIntent through checkCook(), which only reads the snapshot;
 * the remaining intents fail at once. Both paths pick their smoker with requestedSmokerID() and
 * recordingSmoker(), and fail when that smoker is not recording.
 */
#include "Cinderly/Scenes/IntentsWithoutModel.h"

#include "Cinderly/Domain/PendingActionQueue.h"
#include "Cinderly/Scenes/CookCheckAnswer.h"
#include "Cinderly/Scenes/IntentEntities.h"

#include <QtCore/quuid.h>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// The recording smoker of the snapshot that a request names; none when it is missing or not recording.
std::optional<SmokerSnapshot> recordingSmoker(const SharedSnapshot &snapshot, const std::optional<QString> &smokerID)
{
    std::optional<SmokerSnapshot> smoker = snapshot.smoker(smokerID);
    if (!smoker || !isMonitoring(smoker->state))
        return std::nullopt;
    return smoker;
}

IntentAnswer queueNote(const AddMarkIntent &intent, Date now)
{
    // Read as it is, not aged: a smoker the file still shows recording gets the note.
    const std::optional<SmokerSnapshot> smoker = recordingSmoker(SharedSnapshot::load(),
                                                                 requestedSmokerID(intent.smoker, intent.item));
    if (!smoker)
        return IntentAnswer::failure(intentTexts::noSmokeInProgress());
    const MarkPreset preset = markPreset(intent.preset);
    PendingAction action;
    action.id = QUuid::createUuid();
    action.createdAt = now;
    // Stores the id of the smoker that was found, not the one requested. A request without a
    // smoker is thereby settled now and does not depend on which smoker is the default when the
    // queue is read.
    action.kind = PendingAction::Mark{smoker->id, preset, std::nullopt};
    switch (appendPendingAction(action).outcome) {
    case PendingActionAppend::Outcome::queued:
        break;
    case PendingActionAppend::Outcome::full:
        return IntentAnswer::failure(intentTexts::noteQueueFull());
    case PendingActionAppend::Outcome::failed:
        return IntentAnswer::failure(intentTexts::noteNotSaved());
    }
    IntentAnswer answer = IntentAnswer::answer(intentTexts::queuedNote(preset));
    // Set only once the note is in the queue; the failures above return without it.
    answer.reloadWidgets = true;
    return answer;
}

// Brings Wrapped and Pulled into the form of a quick note, so that queueNote() serves all three.
// Without an item the smoker stays unset too.
AddMarkIntent markOfItem(MarkPresetOption preset, const std::optional<QString> &item)
{
    AddMarkIntent mark;
    mark.preset = preset;
    mark.item = item;
    if (item)
        mark.smoker = smokerIDFromFoodItemID(*item);
    return mark;
}

IntentAnswer checkCook(const CheckCookIntent &intent, Date now)
{
    // Loaded once, so that the smoker and the unit its temperatures are told in come from the same
    // state of the file.
    const SharedSnapshot snapshot = SharedSnapshot::load();
    const std::optional<SmokerSnapshot> smoker = recordingSmoker(snapshot, requestedSmokerID(intent.smoker, intent.item));
    if (!smoker)
        return IntentAnswer::failure(intentTexts::noSmokeInProgress());
    // Without an item there is no probe index, and the answer is worded for the smoker without
    // one.
    const std::optional<std::int64_t> probeIndex = intent.item ? probeIndexFromFoodItemID(*intent.item) : std::nullopt;
    IntentAnswer answer = IntentAnswer::answer(cookCheckAnswer(*smoker, probeIndex, snapshot.unit, now));
    answer.smoker = smoker;
    answer.unit = snapshot.unit;
    return answer;
}

} // namespace

// A smoker that is set wins even when an item of another smoker is named with it.
std::optional<QString> requestedSmokerID(const std::optional<QString> &smoker, const std::optional<QString> &item)
{
    if (smoker)
        return smoker;
    if (item)
        return smokerIDFromFoodItemID(*item);
    return std::nullopt;
}

// `now` becomes the creation time of a queued note and the time a cook check is answered for.
IntentAnswer performWithoutModel(const Intent &intent, Date now)
{
    if (const auto *mark = std::get_if<AddMarkIntent>(&intent))
        return queueNote(*mark, now);
    if (const auto *wrapped = std::get_if<MarkWrappedIntent>(&intent))
        return queueNote(markOfItem(MarkPresetOption::wrapped, wrapped->item), now);
    if (const auto *pulled = std::get_if<MarkPulledIntent>(&intent))
        return queueNote(markOfItem(MarkPresetOption::pulled, pulled->item), now);
    if (const auto *check = std::get_if<CheckCookIntent>(&intent))
        return checkCook(*check, now);
    // Reached by StepSetpoint, SetGrillTemperature, StopMonitoring, ExtendCook and
    // StartMonitoring. An intent type added later also ends here until it gets a branch above.
    return IntentAnswer::failure(intentTexts::openCinderly());
}

IntentAnswer performWithoutModel(const Intent &intent)
{
    return performWithoutModel(intent, currentDate());
}

} // namespace cinderly
