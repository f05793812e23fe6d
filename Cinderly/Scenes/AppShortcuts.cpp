/*
 * Turns a shortcut's name into an intent in two steps: the name is looked up in a constant table,
 * and the row's position then picks the intent in a switch. The same table is handed out as a
 * span, which stays valid for the whole run.
 */
#include "Cinderly/Scenes/AppShortcuts.h"

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// The order of the rows is part of the code: shortcutIntent() switches on the position, so moving
// or inserting a row means renumbering its cases.
constexpr AppShortcut shortcutTable[] = {
    {"quick-note", "Quick Note", "bookmark", "Add a note in Cinderly; <note> in Cinderly; Note <note> in Cinderly"},
    {"wrapped", "Wrapped", "shippingbox", "<food> wrapped in Cinderly; Wrapped in Cinderly"},
    {"pulled", "Pulled", "hand.raised", "<food> pulled in Cinderly"},
    {"check-a-smoke", "Check a Smoke", "thermometer.medium",
     "What's my <food> temp in Cinderly; How's my <food> in Cinderly; What's the grill temperature in Cinderly; "
     "How's my smoke in Cinderly"},
    {"set-grill-temperature", "Set Grill Temperature", "dial.medium",
     "Set the smoker temperature in Cinderly; Change the grill temperature in Cinderly"},
    {"start-a-smoke", "Start a Smoke", "play.circle", "Start a smoke in Cinderly"},
    {"stop-recording", "Stop Recording", "stop.circle", "Stop recording in Cinderly"},
    {"keep-recording", "Keep Recording", "alarm", "Keep recording in Cinderly"},
};

} // namespace

std::span<const AppShortcut> appShortcuts()
{
    return shortcutTable;
}

std::optional<Intent> shortcutIntent(const QString &name)
{
    // The match is exact and respects case: "pulled" is found at position 2, "Pulled" is not
    // found.
    const auto found = std::find_if(std::cbegin(shortcutTable), std::cend(shortcutTable),
                                    [&](const AppShortcut &each) { return name == QLatin1String(each.name); });
    if (found == std::cend(shortcutTable))
        return std::nullopt;
    switch (std::distance(std::cbegin(shortcutTable), found)) {
    case 0: return AddMarkIntent{};
    case 1: return MarkWrappedIntent{};
    case 2: return MarkPulledIntent{};
    case 3: return CheckCookIntent{};
    // No temperature: the application asks for one.
    case 4: return SetGrillTemperatureIntent{};
    case 5: return StartMonitoringIntent{};
    case 6: return StopMonitoringIntent{};
    // Position 7, "keep-recording", ends here, and so would a row added after it without a case of
    // its own.
    default: return ExtendCookIntent{};
    }
}

} // namespace cinderly
