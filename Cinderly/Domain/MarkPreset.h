#pragma once

// The quick notes a user drops on a cook or a smoke with one click. The raw value is the kind the
// service stores for the mark or note, and what the container files carry.

#include "Platform/Json/RawValues.h"

#include <QtCore/qstring.h>

#include <array>
#include <optional>

namespace cinderly {

enum class MarkPreset { onSmoker, spritzed, wrapped, sauced, flipped, addedPellets, pulled, resting, served, note };

constexpr auto jsonRawValues(MarkPreset)
{
    using enum MarkPreset;
    return platform::json::rawValues<MarkPreset>({
        {onSmoker, "on-smoker"}, {spritzed, "spritzed"}, {wrapped, "wrapped"}, {sauced, "sauced"},
        {flipped, "flipped"}, {addedPellets, "added-pellets"}, {pulled, "pulled"}, {resting, "resting"},
        {served, "served"}, {note, "note"}});
}

namespace markPresets {
// Every preset in declaration order, the order the pickers list them.
inline constexpr std::array<MarkPreset, 10> allCases = platform::json::allCases<MarkPreset>();
} // namespace markPresets

// The preset whose kind is exactly this text: letter case and blanks count.
std::optional<MarkPreset> markPreset(QStringView kind);

QString label(MarkPreset preset);
// The name of the symbol drawn for it; the design system maps names to icons.
QString symbol(MarkPreset preset);

// The kinds of the marks the service writes by itself; known only to pick their symbols.
enum class AutomaticMark {
    cookStarted, setpointChanged, probeTargetSet, stallStarted, stallEnded, gap, streamTaken, alert,
    grillOff, grillError, autoStopChanged, unitChanged, cookStopped,
};

constexpr auto jsonRawValues(AutomaticMark)
{
    using enum AutomaticMark;
    return platform::json::rawValues<AutomaticMark>({
        {cookStarted, "cook-started"}, {setpointChanged, "setpoint-changed"}, {probeTargetSet, "probe-target-set"},
        {stallStarted, "stall-started"}, {stallEnded, "stall-ended"}, {gap, "gap"}, {streamTaken, "stream-taken"},
        {alert, "alert"}, {grillOff, "grill-off"}, {grillError, "grill-error"}, {autoStopChanged, "auto-stop-changed"},
        {unitChanged, "unit-changed"}, {cookStopped, "cook-stopped"}});
}

std::optional<AutomaticMark> automaticMarkKind(QStringView kind);
QString automaticMarkSymbol(AutomaticMark kind);

// The symbol of a mark or note of any kind: a preset's, else an automatic kind's, else "bookmark".
QString markKindSymbol(QStringView kind);

} // namespace cinderly
