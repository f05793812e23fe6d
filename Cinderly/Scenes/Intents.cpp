/*
 * Converts between quick-note options and mark presets, builds the two common kinds of answer, and
 * holds sentences that answers show. One conversion is a switch over the options, the other
 * matches raw names, so a new option has to be added to both the switch and its table of raw
 * values.
 */
#include "Cinderly/Scenes/Intents.h"

using namespace Qt::StringLiterals;

namespace cinderly {

MarkPreset markPreset(MarkPresetOption option)
{
    switch (option) {
    case MarkPresetOption::onSmoker: return MarkPreset::onSmoker;
    case MarkPresetOption::spritzed: return MarkPreset::spritzed;
    case MarkPresetOption::wrapped: return MarkPreset::wrapped;
    case MarkPresetOption::sauced: return MarkPreset::sauced;
    case MarkPresetOption::flipped: return MarkPreset::flipped;
    case MarkPresetOption::addedPellets: return MarkPreset::addedPellets;
    case MarkPresetOption::pulled: return MarkPreset::pulled;
    case MarkPresetOption::resting: return MarkPreset::resting;
    case MarkPresetOption::served: return MarkPreset::served;
    }
    // Reached by a value outside the enumerators, such as one cast from a number.
    return MarkPreset::spritzed;
}

MarkPresetOption markPresetOption(MarkPreset preset)
{
    // The enums meet in their raw strings: a preset written "added-pellets" finds addedPellets. A
    // preset whose string is not in the option's table becomes spritzed.
    return platform::json::fromRawValue<MarkPresetOption>(platform::json::rawValueView(preset))
        .value_or(MarkPresetOption::spritzed);
}

AddMarkIntent AddMarkIntent::forPreset(MarkPreset preset, std::optional<QString> smokerID)
{
    AddMarkIntent intent;
    intent.preset = markPresetOption(preset);
    intent.smoker = std::move(smokerID);
    return intent;
}

IntentAnswer IntentAnswer::answer(QString dialog)
{
    // The outcome is left at its default, answered.
    IntentAnswer answer;
    answer.dialog = std::move(dialog);
    return answer;
}

IntentAnswer IntentAnswer::failure(QString message)
{
    IntentAnswer answer;
    answer.outcome = Outcome::failed;
    answer.dialog = std::move(message);
    return answer;
}

namespace intentTexts {

QString openCinderly()
{
    return u"Open Cinderly to do this."_s;
}

QString noSmokeInProgress()
{
    return u"No smoke is in progress with a smoker. Start a smoke in Cinderly first."_s;
}

QString queuedNote(MarkPreset preset)
{
    // With the label "Wrapped" this reads "Added Wrapped. Cinderly sends it when it next opens."
    return u"Added "_s + label(preset) + u". Cinderly sends it when it next opens."_s;
}

QString noteNotSaved()
{
    return u"The note wasn't saved."_s;
}

QString noteQueueFull()
{
    return u"The note wasn't saved: the queue of notes is full. The queued notes go out when Cinderly is opened or brought to the front."_s;
}

} // namespace intentTexts

} // namespace cinderly
