#pragma once

// What the sections of the smoke page say, computed from the smoke, its schedule and the page's
// moment: the lines on what comes next, the primary action, the next-step block, the finish
// prompt, the schedule table and section, and the About section. Views only show these values.

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Domain/Date.h"
#include "Cinderly/Domain/Smoke.h"

#include <QtCore/qstring.h>
#include <QtCore/qvariantlist.h>
#include <QtCore/qvariantmap.h>

#include <optional>
#include <utility>

namespace cinderly {

// The first line and, only with it, the second.
struct StatusLines
{
    std::optional<QString> first;
    std::optional<QString> second;
};

StatusLines smokeStatusLines(const Smoke &smoke, const SmokeSchedule &schedule, Date now);
// "On time", "25 min over", "1 h under"; none without both actual ends or without phases.
std::optional<QString> againstPlanText(const Smoke &smoke, const SmokeSchedule &schedule);

// { title, symbol, enabled, run: { kind: "startPhase" (phaseID), "finish" or "sheet" (sheet) },
// earlierTitle, earlier (a sheet) }, or an empty map for a done smoke.
QVariantMap primaryAction(const Smoke &smoke, const SmokeSchedule &schedule);
// { cap ("Next" or "Result"), title, subtitle }; title empty when there is nothing to say.
QVariantMap nextStep(const Smoke &smoke, const SmokeSchedule &schedule, Date now);
// { shown, finishAtTitle ("Finish at 11:00 AM"), at (milliseconds) }.
QVariantMap finishPrompt(const Smoke &smoke, const SmokeSchedule &schedule, Date now);
// { startHeader ("Starts"/"Started"), showsActual, rows: [{ id, name, state ("active", "skipped",
// "other"), start, planned, actual, actualStrong, actualMuted }] }.
QVariantMap scheduleTable(const Smoke &smoke, const SmokeSchedule &schedule, Date now);
// { headerAction ("Serve at 6:00 PM", empty: none), showsEditButtons, showsCorrectTimes }.
QVariantMap scheduleSection(const Smoke &smoke, const SmokeSchedule &schedule, const QString &layout);
// { foods: [{ name, detail, notes }], notes, rating (undefined: none), canRate, reminders,
// timeZone (empty: the viewer's own), canEdit, showsDelete, deleteEnabled, recordingHint }.
QVariantMap aboutSection(const Smoke &smoke, const QString &viewerZoneID);

} // namespace cinderly
