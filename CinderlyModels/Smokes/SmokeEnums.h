#pragma once

// The kinds, states and choices that the smoke records carry, each a bare JSON string.

#include "CinderlyModels/Foundation/StringValues.h"
#include "Platform/Json/RawValues.h"

#include <QtCore/qstring.h>

namespace cinderly::models {

enum class PhaseKind { preheat, smoke, tenderize, rest, custom, unrecognized };

constexpr auto jsonRawValues(PhaseKind)
{
    using enum PhaseKind;
    return platform::json::lenientRawValues<PhaseKind>(unrecognized, {
        {preheat, "preheat"}, {smoke, "smoke"}, {tenderize, "tenderize"}, {rest, "rest"}, {custom, "custom"},
        {unrecognized, "unrecognized"}});
}

enum class SmokeStatus { planned, active, done, unrecognized };

constexpr auto jsonRawValues(SmokeStatus)
{
    using enum SmokeStatus;
    return platform::json::lenientRawValues<SmokeStatus>(unrecognized, {
        {planned, "planned"}, {active, "active"}, {done, "done"}, {unrecognized, "unrecognized"}});
}

// Which end of the plan the anchor time fixes: `end` plans backwards from the serve time.
enum class ScheduleAnchor { end, start, unrecognized };

constexpr auto jsonRawValues(ScheduleAnchor)
{
    using enum ScheduleAnchor;
    return platform::json::lenientRawValues<ScheduleAnchor>(unrecognized, {
        {end, "end"}, {start, "start"}, {unrecognized, "unrecognized"}});
}

enum class SmokeReminders { all, first, off, unrecognized };

constexpr auto jsonRawValues(SmokeReminders)
{
    using enum SmokeReminders;
    return platform::json::lenientRawValues<SmokeReminders>(unrecognized, {
        {all, "all"}, {first, "first"}, {off, "off"}, {unrecognized, "unrecognized"}});
}

enum class PhaseStatus { upcoming, active, done, skipped, unrecognized };

constexpr auto jsonRawValues(PhaseStatus)
{
    using enum PhaseStatus;
    return platform::json::lenientRawValues<PhaseStatus>(unrecognized, {
        {upcoming, "upcoming"}, {active, "active"}, {done, "done"}, {skipped, "skipped"}, {unrecognized, "unrecognized"}});
}

enum class DeviceState { scheduled, recording, stopped, failed, unrecognized };

constexpr auto jsonRawValues(DeviceState)
{
    using enum DeviceState;
    return platform::json::lenientRawValues<DeviceState>(unrecognized, {
        {scheduled, "scheduled"}, {recording, "recording"}, {stopped, "stopped"}, {failed, "failed"},
        {unrecognized, "unrecognized"}});
}

// Which stored image of a journal photo is meant. Strict: the raw value names a stored file and
// a download path, so an unknown one must not pass.
enum class PhotoRendition { display, thumb };

constexpr auto jsonRawValues(PhotoRendition)
{
    using enum PhotoRendition;
    return platform::json::rawValues<PhotoRendition>({{display, "display"}, {thumb, "thumb"}});
}

// What a device assigned to a smoke is; any string is kept.
struct DeviceKind : OpenStringValue<DeviceKind>
{
    using OpenStringValue::OpenStringValue;

    static const DeviceKind smoker;
};

// Why a device of a smoke does not record; any string is kept. The service writes these with
// underscores.
struct DeviceIssue : OpenStringValue<DeviceIssue>
{
    using OpenStringValue::OpenStringValue;

    static const DeviceIssue smokerBusy, smokerUnavailable, limitReached;
};

} // namespace cinderly::models
