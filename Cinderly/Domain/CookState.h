#pragma once

#include "Platform/Json/RawValues.h"

namespace cinderly {

// The monitoring state of a smoker as the application shows it. The raw values are the
// application's own, "notMonitoring" in camel case, and appear only in the container files.
enum class CookState { waiting, live, stale, offline, stopped, notMonitoring };

constexpr auto jsonRawValues(CookState)
{
    using enum CookState;
    return platform::json::rawValues<CookState>({
        {waiting, "waiting"}, {live, "live"}, {stale, "stale"}, {offline, "offline"}, {stopped, "stopped"},
        {notMonitoring, "notMonitoring"}});
}

// A recording is under way: its smoker is followed.
constexpr bool isMonitoring(CookState state)
{
    return state == CookState::waiting || state == CookState::live || state == CookState::stale
        || state == CookState::offline;
}

// Readings are drawn muted: they are old or the recording is over.
constexpr bool showsDimmed(CookState state)
{
    return state == CookState::stale || state == CookState::offline || state == CookState::stopped;
}

} // namespace cinderly
