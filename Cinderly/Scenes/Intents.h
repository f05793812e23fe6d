#pragma once

// The quick actions other programs ask of Cinderly (the desktop's shortcuts, `cinderly --intent`,
// the widget's buttons): each intent with its parameters, and the answer it gets. The running
// application performs them with its model; without it, IntentsWithoutModel.h answers what can
// be answered from the shared container. IntentsBus.h carries them over the session bus.

#include "Cinderly/Analysis/TemperatureUnit.h"
#include "Cinderly/Domain/MarkPreset.h"
#include "Cinderly/Domain/SharedSnapshot.h"
#include "Platform/Json/RawValues.h"

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>
#include <variant>

namespace cinderly {

// The quick notes an intent can add: every preset but the free note.
enum class MarkPresetOption { onSmoker, spritzed, wrapped, sauced, flipped, addedPellets, pulled, resting, served };

constexpr auto jsonRawValues(MarkPresetOption)
{
    using enum MarkPresetOption;
    return platform::json::rawValues<MarkPresetOption>({
        {onSmoker, "on-smoker"}, {spritzed, "spritzed"}, {wrapped, "wrapped"}, {sauced, "sauced"},
        {flipped, "flipped"}, {addedPellets, "added-pellets"}, {pulled, "pulled"}, {resting, "resting"},
        {served, "served"}});
}

MarkPreset markPreset(MarkPresetOption option);
// The option of the preset's kind; spritzed for the note, which has none.
MarkPresetOption markPresetOption(MarkPreset preset);

// Parameters that name a smoker or a food item carry their entity's id; none when not set.

// "Add Quick Note".
struct AddMarkIntent
{
    MarkPresetOption preset = MarkPresetOption::spritzed;
    // A food item's id: the smoker's id, "|", the probe's index.
    std::optional<QString> item;
    std::optional<QString> smoker;

    // The intent a quick-note button runs: the preset's option, no food item.
    static AddMarkIntent forPreset(MarkPreset preset, std::optional<QString> smokerID);

    bool operator==(const AddMarkIntent &) const = default;
};

// "Wrapped" and "Pulled": a quick note of that preset for the food item's smoker.
struct MarkWrappedIntent
{
    std::optional<QString> item;
    bool operator==(const MarkWrappedIntent &) const = default;
};

struct MarkPulledIntent
{
    std::optional<QString> item;
    bool operator==(const MarkPulledIntent &) const = default;
};

// "Change Setpoint": the smoker's setpoint moved by that many of its steps (the widget's buttons).
struct StepSetpointIntent
{
    QString smokerID;
    std::int64_t steps = 0;
    bool operator==(const StepSetpointIntent &) const = default;
};

// "Check a Smoke".
struct CheckCookIntent
{
    std::optional<QString> item;
    std::optional<QString> smoker;
    bool operator==(const CheckCookIntent &) const = default;
};

// "Set Grill Temperature": a whole number in the snapshot's unit; the application asks the user to
// confirm before it sends anything.
struct SetGrillTemperatureIntent
{
    std::int64_t temperature = 0;
    std::optional<QString> smoker;
    bool operator==(const SetGrillTemperatureIntent &) const = default;
};

// "Stop Recording" (confirmed by the user), "Keep Recording" and "Start a Smoke".
struct StopMonitoringIntent
{
    std::optional<QString> smoker;
    bool operator==(const StopMonitoringIntent &) const = default;
};

struct ExtendCookIntent
{
    std::optional<QString> smoker;
    bool operator==(const ExtendCookIntent &) const = default;
};

struct StartMonitoringIntent
{
    std::optional<QString> smoker;
    bool operator==(const StartMonitoringIntent &) const = default;
};

using Intent = std::variant<AddMarkIntent, MarkWrappedIntent, MarkPulledIntent, StepSetpointIntent, CheckCookIntent,
                            SetGrillTemperatureIntent, StopMonitoringIntent, ExtendCookIntent, StartMonitoringIntent>;

// What an intent answered.
struct IntentAnswer
{
    enum class Outcome {
        // Done; `dialog` says so (empty for an intent whose result is empty: StepSetpoint).
        answered,
        // Not done; `dialog` is the sentence that says why, shown as it stands.
        failed,
        // The user declined a confirmation: nothing happened and nothing is shown.
        cancelled,
    };

    Outcome outcome = Outcome::answered;
    QString dialog;
    // Check a Smoke: the smoker the answer is about and the unit, for its card.
    std::optional<SmokerSnapshot> smoker;
    TemperatureUnit unit = TemperatureUnit::fahrenheit;
    // Something was queued: the caller asks its widgets to read the container again.
    bool reloadWidgets = false;

    static IntentAnswer answer(QString dialog);
    static IntentAnswer failure(QString message);

    bool operator==(const IntentAnswer &) const = default;
};

namespace intentTexts {
// Every intent that needs the application, when it is not running.
QString openCinderly();
// No recording smoker fits the request.
QString noSmokeInProgress();
// A quick note left in the queue for the application.
QString queuedNote(MarkPreset preset);
// The queue could not be written: the note is not kept.
QString noteNotSaved();
// The queue holds as much as it takes: the note is not kept.
QString noteQueueFull();
} // namespace intentTexts

} // namespace cinderly
