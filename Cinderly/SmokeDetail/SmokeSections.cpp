/*
 * Turns a smoke and its schedule into the texts and key-value maps that the page's sections show.
 * The functions keep no state and compute everything from their arguments, mostly by branching on
 * the schedule's status. nextStep() builds on smokeStatusLines() and againstPlanText(), so a
 * change to when those return nothing also changes its card. Buttons are described as data: a kind
 * such as "startPhase", "finish" or "sheet", with the phase ID or sheet it needs.
 */
#include "Cinderly/SmokeDetail/SmokeSections.h"

#include "Cinderly/Analysis/SmokeText.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Analysis/WeightText.h"

#include "Platform/Json/RawValues.h"

#include <QtCore/qlocale.h>
#include <QtCore/qtimezone.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// Ran this much longer than planned, a phase's actual time stands out.
constexpr double overrunSeconds = 300;

// Dates count milliseconds while planned durations are in seconds, hence the division. The result
// is negative when the second date is the earlier one.
double secondsBetween(Date from, Date to)
{
    return double((to - from).count()) / 1000.0;
}

QString actionSymbol(PhaseKind kind)
{
    switch (kind) {
    case PhaseKind::preheat: return u"flame.fill"_s;
    case PhaseKind::smoke: return u"smoke.fill"_s;
    case PhaseKind::tenderize: return u"shippingbox.fill"_s;
    case PhaseKind::rest: return u"bed.double.fill"_s;
    case PhaseKind::custom: break;
    }
    return u"circle.dotted"_s;
}

// The phase ID is left out altogether when empty, so a sheet for the whole smoke has no such key.
QVariantMap sheetOf(const QString &kind, const QString &phaseID = QString())
{
    QVariantMap sheet{{u"kind"_s, kind}};
    if (!phaseID.isEmpty())
        sheet.insert(u"phaseID"_s, phaseID);
    return sheet;
}

// The two "earlier" keys come as a pair or not at all: without a title the sheet passed with it is
// dropped.
QVariantMap action(const QString &title, const QString &symbol, bool enabled, QVariantMap run,
                   const QString &earlierTitle = QString(), QVariantMap earlier = {})
{
    QVariantMap made{{u"title"_s, title}, {u"symbol"_s, symbol}, {u"enabled"_s, enabled}, {u"run"_s, run}};
    if (!earlierTitle.isEmpty()) {
        made.insert(u"earlierTitle"_s, earlierTitle);
        made.insert(u"earlier"_s, earlier);
    }
    return made;
}

QString remindersText(SmokeReminders reminders)
{
    switch (reminders) {
    case SmokeReminders::all: return u"Every phase"_s;
    case SmokeReminders::first: return u"First phase only"_s;
    case SmokeReminders::off: break;
    }
    return u"Off"_s;
}

} // namespace

// The first line is empty for a finished smoke, for a planned one without phases and for an active
// one with neither a phase line nor a start. nextStep() relies on that to switch to the time
// taken.
StatusLines smokeStatusLines(const Smoke &smoke, const SmokeSchedule &schedule, Date now)
{
    const SmokeTimeText text = SmokeTimeText::forSmoke(smoke);
    switch (schedule.status) {
    case SmokeStatus::planned: {
        if (schedule.phases.isEmpty())
            return {};
        const PhaseTiming &first = schedule.phases.first();
        StatusLines lines;
        // With the start fixed, the end follows from the phase lengths and is worded as an
        // estimate. Otherwise the end is the time aimed for, and it also gets a zone label where
        // the schedule needs one.
        if (smoke.anchor == ScheduleAnchor::start)
            lines.first = u"Done about "_s + text.dayAndTime(schedule.plannedEnd, first.plannedStart);
        else
            lines.first = u"Serve at "_s + text.dayAndTime(schedule.plannedEnd, first.plannedStart, text.needsZoneLabel(schedule));
        const QString start = text.clockTime(first.plannedStart);
        switch (smoke.reminders) {
        case SmokeReminders::off: lines.second = u"No reminders"_s; break;
        case SmokeReminders::first: lines.second = u"A reminder at "_s + start; break;
        case SmokeReminders::all: lines.second = u"Reminders at every phase, the first at "_s + start; break;
        }
        return lines;
    }
    case SmokeStatus::active: {
        const SmokeText words{smoke, schedule, now, text};
        // The phase line wins when there is one; the recording line is the fallback for a smoke
        // that has started but has no phase to name.
        if (const std::optional<QString> phase = words.phaseLine(true))
            return {phase, words.serveText()};
        if (schedule.actualStart)
            return {u"Recording since "_s + text.clockTime(*schedule.actualStart), std::nullopt};
        return {};
    }
    case SmokeStatus::done: break;
    }
    return {};
}

// The difference is rounded to whole minutes before it is judged, so the tolerance really ends at
// 4.5 minutes: 269 seconds off rounds to 4 and is on time, 270 rounds to 5 and is reported. A run
// of 3 h 10 min against a plan of 3 h differs by 600 seconds and reads as 10 minutes over.
std::optional<QString> againstPlanText(const Smoke &smoke, const SmokeSchedule &schedule)
{
    if (!schedule.actualStart || !schedule.actualEnd || smoke.phases.isEmpty())
        return std::nullopt;
    const double difference = secondsBetween(*schedule.actualStart, *schedule.actualEnd) - schedule.plannedDuration;
    const double minutes = std::round(std::abs(difference) / 60);
    if (minutes < 5)
        return u"On time"_s;
    return SmokeTimeText::durationText(minutes * 60) + (difference > 0 ? u" over"_s : u" under"_s);
}

// Without the right to edit, the button is still described but disabled. A finished smoke gets an
// empty map, meaning no button.
QVariantMap primaryAction(const Smoke &smoke, const SmokeSchedule &schedule)
{
    const bool enabled = smoke.canEdit;
    switch (schedule.status) {
    case SmokeStatus::planned: {
        if (schedule.phases.isEmpty())
            return action(u"Add Phase"_s, u"plus"_s, enabled, {{u"kind"_s, u"sheet"_s}, {u"sheet"_s, sheetOf(u"editSchedule"_s)}});
        const SmokePhase &first = schedule.phases.first().phase;
        return action(u"Start "_s + first.name, actionSymbol(first.kind), enabled,
                      {{u"kind"_s, u"startPhase"_s}, {u"phaseID"_s, first.id}}, u"Started Earlier…"_s,
                      sheetOf(u"startedEarlier"_s, first.id));
    }
    case SmokeStatus::active: {
        const PhaseTiming *next = schedule.nextPhaseTiming();
        // Moving on takes both a running phase and one after it. Every other active case falls
        // through to finishing the smoke.
        if (next && schedule.activePhaseTiming()) {
            return action(u"Done · Start "_s + next->phase.name, actionSymbol(next->phase.kind), enabled,
                          {{u"kind"_s, u"startPhase"_s}, {u"phaseID"_s, next->phase.id}}, u"Started Earlier…"_s,
                          sheetOf(u"startedEarlier"_s, next->phase.id));
        }
        // "Done" refers to a phase, so it is dropped when the smoke has none. The earlier variant
        // opens the sheet for the whole smoke's times and therefore passes no phase ID.
        return action(smoke.phases.isEmpty() ? u"Finish"_s : u"Done · Finish"_s, u"checkmark.circle.fill"_s, enabled,
                      {{u"kind"_s, u"finish"_s}}, u"Finished Earlier…"_s, sheetOf(u"logTimes"_s));
    }
    case SmokeStatus::done: break;
    }
    return {};
}

QVariantMap nextStep(const Smoke &smoke, const SmokeSchedule &schedule, Date now)
{
    QVariantMap step{{u"cap"_s, schedule.status == SmokeStatus::done ? u"Result"_s : u"Next"_s}};
    const StatusLines lines = smokeStatusLines(smoke, schedule, now);
    if (lines.first) {
        step.insert(u"title"_s, *lines.first);
        // The title is left out if neither branch applies, but wherever there is a title the
        // subtitle is present too, as an empty string if need be.
        step.insert(u"subtitle"_s, lines.second.value_or(QString()));
    } else if (schedule.actualStart && schedule.actualEnd) {
        step.insert(u"title"_s, u"Took "_s + SmokeTimeText::durationText(secondsBetween(*schedule.actualStart, *schedule.actualEnd)));
        step.insert(u"subtitle"_s, againstPlanText(smoke, schedule).value_or(QString()));
    }
    return step;
}

// The view gets only "shown" when no finish is overdue, so it must check that key before reading
// the others. The moment is passed in milliseconds since 1970, the unit pageMoment() takes back.
QVariantMap finishPrompt(const Smoke &smoke, const SmokeSchedule &schedule, Date now)
{
    const std::optional<Date> expected = schedule.overdueFinish(now, smoke);
    if (!expected)
        return {{u"shown"_s, false}};
    return {{u"shown"_s, true},
            {u"finishAtTitle"_s, u"Finish at "_s + SmokeTimeText::forSmoke(smoke).clockTime(*expected)},
            {u"at"_s, double(millisecondsSince1970(*expected))}};
}

QVariantMap scheduleTable(const Smoke &smoke, const SmokeSchedule &schedule, Date now)
{
    const SmokeTimeText text = SmokeTimeText::forSmoke(smoke);
    const bool planned = schedule.status == SmokeStatus::planned;
    // The anchored end of the plan serves as the reference for every row, so all start times are
    // written relative to the same date.
    const Date reference = smoke.anchor == ScheduleAnchor::start ? schedule.plannedStart : schedule.plannedEnd;
    const bool withZone = text.needsZoneLabel(schedule);
    QVariantList rows;
    for (const PhaseTiming &timing : schedule.phases) {
        QString start;
        if (timing.actualStart) {
            start = text.dayAndTime(*timing.actualStart, reference, withZone);
        } else {
            // A projection, where there is one, replaces the planned start. The sign marks
            // estimates once the smoke has begun and real start times can stand beside them;
            // before that all times are plans and none is marked.
            start = text.dayAndTime(timing.projectedStart.value_or(timing.plannedStart), reference, withZone);
            if (!planned)
                start.prepend(u"≈ "_s);
        }
        QString actual = u"—"_s;
        bool strong = false;
        bool muted = false;
        switch (timing.status) {
        case PhaseStatus::active:
            // A running phase shows the time elapsed so far, and keeps the dash when its start
            // isn't known.
            if (timing.actualStart)
                actual = SmokeTimeText::durationText(secondsBetween(*timing.actualStart, now));
            break;
        case PhaseStatus::done:
            if (timing.actualStart && timing.actualEnd) {
                const double took = secondsBetween(*timing.actualStart, *timing.actualEnd);
                actual = SmokeTimeText::durationText(took);
                // Compared in unrounded seconds: a phase planned for 3600 stands out from 3900 on,
                // but not at 3899. One that ended early never does.
                strong = took - timing.phase.plannedDuration >= overrunSeconds;
            }
            break;
        case PhaseStatus::skipped:
            actual = u"Skipped"_s;
            muted = true;
            break;
        case PhaseStatus::upcoming:
            muted = true;
            break;
        }
        // Done and upcoming phases share "other"; the separate "upcoming" key below tells them
        // apart.
        const QString state = timing.status == PhaseStatus::active    ? u"active"_s
                              : timing.status == PhaseStatus::skipped ? u"skipped"_s
                                                                      : u"other"_s;
        rows.append(QVariantMap{{u"id"_s, timing.phase.id},
                                {u"name"_s, timing.phase.name},
                                {u"state"_s, state},
                                {u"start"_s, start},
                                {u"planned"_s, SmokeTimeText::durationText(timing.phase.plannedDuration)},
                                {u"actual"_s, actual},
                                {u"actualStrong"_s, strong},
                                {u"actualMuted"_s, muted},
                                {u"upcoming"_s, timing.status == PhaseStatus::upcoming}});
    }
    return {{u"startHeader"_s, planned ? u"Starts"_s : u"Started"_s}, {u"showsActual"_s, !planned}, {u"rows"_s, rows}};
}

// The header action names the anchored time, and is empty for a finished smoke or one the user
// can't edit. The wide layout drops the edit buttons but keeps that action.
QVariantMap scheduleSection(const Smoke &smoke, const SmokeSchedule &schedule, const QString &layout)
{
    QString headerAction;
    if (smoke.canEdit && schedule.status != SmokeStatus::done) {
        const SmokeTimeText text = SmokeTimeText::forSmoke(smoke);
        headerAction = smoke.anchor == ScheduleAnchor::start ? u"Start at "_s + text.clockTime(schedule.plannedStart)
                                                             : u"Serve at "_s + text.clockTime(schedule.plannedEnd);
    }
    const bool edits = smoke.canEdit && layout != u"wide";
    // Times can be corrected only once the smoke has left the planned state, and only where the
    // edit buttons show.
    return {{u"headerAction"_s, headerAction},
            {u"showsEditButtons"_s, edits},
            {u"showsCorrectTimes"_s, edits && schedule.status != SmokeStatus::planned}};
}

QVariantMap aboutSection(const Smoke &smoke, const QString &viewerZoneID)
{
    QVariantList foods;
    for (const FoodItem &food : smoke.foods) {
        QString detail = food.typeName();
        if (food.weight)
            detail += u" · "_s + weightText(platform::json::rawValue(food.weightUnit), *food.weight);
        foods.append(QVariantMap{{u"name"_s, food.displayName()}, {u"detail"_s, detail}, {u"notes"_s, food.notes}});
    }
    QString zone;
    // The zone stays empty when the smoke's ID equals the viewer's, so it is named only where it
    // differs.
    if (smoke.timeZoneID != viewerZoneID) {
        const QTimeZone named(smoke.timeZoneID.toUtf8());
        // An ID Qt doesn't know is shown under the system zone's name. The generic form names the
        // zone without saying standard or daylight time, and the raw ID stands in if there is no
        // such name.
        const QTimeZone shown = named.isValid() ? named : QTimeZone::systemTimeZone();
        zone = shown.displayName(QTimeZone::GenericTime, QTimeZone::LongName, QLocale());
        if (zone.isEmpty())
            zone = smoke.timeZoneID;
    }
    // While any device records, deletion is disabled and the hint is set. Whether the delete
    // button appears at all is decided separately, by canDelete.
    const bool recording = !smoke.recordingDevices().isEmpty();
    QVariantMap about{{u"foods"_s, foods},
                      {u"notes"_s, smoke.notes},
                      {u"canRate"_s, smoke.canEdit},
                      {u"reminders"_s, remindersText(smoke.reminders)},
                      {u"timeZone"_s, zone},
                      {u"canEdit"_s, smoke.canEdit},
                      // Deleting is the service's right to give, never implied by the right to edit.
                      {u"showsDelete"_s, smoke.canDelete},
                      {u"deleteEnabled"_s, !recording},
                      {u"recordingHint"_s, recording}};
    // An unrated smoke has no "rating" key, which keeps it distinct from any rating value.
    if (smoke.rating)
        about.insert(u"rating"_s, int(*smoke.rating));
    return about;
}

} // namespace cinderly
