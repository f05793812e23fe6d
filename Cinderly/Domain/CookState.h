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

// The order in which recordings are listed: live, stale, offline, waiting, then the finished ones.
constexpr int stateRank(CookState state)
{
    switch (state) {
    case CookState::live: return 1;
    case CookState::stale: return 2;
    case CookState::offline: return 3;
    case CookState::waiting: return 4;
    case CookState::stopped: return 5;
    case CookState::notMonitoring: return 6;
    }
    return 7;
}

// Readings are drawn muted: they are old or the recording is over.
constexpr bool showsDimmed(CookState state)
{
    return state == CookState::stale || state == CookState::offline || state == CookState::stopped;
}

} // namespace cinderly
