#pragma once

// The small classifications of the application's smoke records. Raw values are the case names;
// reading any other text gives none, and the converting code picks its fallback.

#include "Platform/Json/RawValues.h"

#include <QtCore/qstring.h>

namespace cinderly {

// The service's status of a smoke.
enum class SmokeStatus { planned, active, done };
enum class PhaseKind { preheat, smoke, tenderize, rest, custom };
// The status of one phase in a computed schedule.
enum class PhaseStatus { upcoming, active, done, skipped };
// Which end of the plan the anchor time fixes: the serve time, or the start.
enum class ScheduleAnchor { end, start };
enum class SmokeReminders { all, first, off };
// The recording state of one smoker on a smoke; `unknown` for any state the service reports that
// this build does not name.
enum class DeviceState { scheduled, recording, stopped, failed, unknown };
enum class PhotoRendition { display, thumb };

constexpr auto jsonRawValues(SmokeStatus)
{
    using enum SmokeStatus;
    return platform::json::rawValues<SmokeStatus>({{planned, "planned"}, {active, "active"}, {done, "done"}});
}

constexpr auto jsonRawValues(PhaseKind)
{
    using enum PhaseKind;
    return platform::json::rawValues<PhaseKind>({
        {preheat, "preheat"}, {smoke, "smoke"}, {tenderize, "tenderize"}, {rest, "rest"}, {custom, "custom"}});
}

constexpr auto jsonRawValues(PhaseStatus)
{
    using enum PhaseStatus;
    return platform::json::rawValues<PhaseStatus>({
        {upcoming, "upcoming"}, {active, "active"}, {done, "done"}, {skipped, "skipped"}});
}

constexpr auto jsonRawValues(ScheduleAnchor)
{
    using enum ScheduleAnchor;
    return platform::json::rawValues<ScheduleAnchor>({{end, "end"}, {start, "start"}});
}

constexpr auto jsonRawValues(SmokeReminders)
{
    using enum SmokeReminders;
    return platform::json::rawValues<SmokeReminders>({{all, "all"}, {first, "first"}, {off, "off"}});
}

constexpr auto jsonRawValues(DeviceState)
{
    using enum DeviceState;
    return platform::json::rawValues<DeviceState>({
        {scheduled, "scheduled"}, {recording, "recording"}, {stopped, "stopped"}, {failed, "failed"},
        {unknown, "unknown"}});
}

constexpr auto jsonRawValues(PhotoRendition)
{
    using enum PhotoRendition;
    return platform::json::rawValues<PhotoRendition>({{display, "display"}, {thumb, "thumb"}});
}

// "Preheat", "Smoke", "Tenderize", "Rest", "Custom".
QString defaultName(PhaseKind kind);
// Seconds: 30 minutes of preheat, 8 hours of smoke, 3 of tenderizing, 1 of rest or a custom phase.
double defaultPlannedDuration(PhaseKind kind);

} // namespace cinderly
