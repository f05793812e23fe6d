#pragma once

// What an intent does where no application model runs: in the widget program, and in
// `cinderly --intent` when no Cinderly owns the session bus name (IntentsBus.h). It reads the shared
// container only:
//   - Add Quick Note, Wrapped and Pulled queue the note in "pending-actions.json" for the recording
//     smoker the request names (or the default one), and answer that Cinderly sends it when it next
//     opens. A queue that cannot be written fails with "The note wasn't saved.": the note is never
//     promised when it was not kept. The queued note never names a food item.
//   - Check a Smoke answers from the snapshot, as the application would.
//   - Every other intent fails with "Open Cinderly to do this." and reads nothing. A setpoint step is
//     never queued.

#include "Cinderly/Domain/Date.h"
#include "Cinderly/Scenes/Intents.h"

namespace cinderly {

IntentAnswer performWithoutModel(const Intent &intent, Date now);
IntentAnswer performWithoutModel(const Intent &intent);

// The smoker id a request names: the smoker's when given, else the food item's smoker, else none.
std::optional<QString> requestedSmokerID(const std::optional<QString> &smoker, const std::optional<QString> &item);

} // namespace cinderly
