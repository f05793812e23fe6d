/*
 * Computes the numbers at the top of the smoke page as maps for the view: the status block, the
 * finished smoke's facts row, the summary cells and the note from the source smoke. The schedule's
 * status picks the branch in each of them. An active smoke shows temperatures when liveDevice
 * finds a cook, and falls back to phase times otherwise; a finished one draws on DoneFacts and the
 * actual start and end. Absent values mostly leave their entry out, while the first probe and the
 * grill keep their place.
 */
#include "Cinderly/SmokeDetail/SmokeFacts.h"

#include "Cinderly/Analysis/DoneFacts.h"
#include "Cinderly/Analysis/SmokeText.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/DesignSystem/EmberText.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/SmokeDetail/SmokeSections.h"

#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"
#include "Platform/Json/RawValues.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// Negative when the second instant is the earlier one; callers that measure up to now clamp the
// result at zero.
double secondsFrom(Date from, Date to)
{
    return double((to - from).count()) / 1000.0;
}

// The list is taken by value so that it can be sorted here without touching the smoke. Devices
// without a cook id, or whose cook the store does not have, are passed over, so the result always
// carries a cook.
std::optional<LiveDevice> firstWithCook(const FleetStore &store, QList<SmokeDevice> devices)
{
    std::stable_sort(devices.begin(), devices.end(), [](const SmokeDevice &a, const SmokeDevice &b) { return a.position < b.position; });
    for (const SmokeDevice &device : devices) {
        if (!device.cookID)
            continue;
        if (std::optional<Cook> cook = store.cook(*device.cookID))
            return LiveDevice{device, std::move(*cook)};
    }
    return std::nullopt;
}

// A missing reading and a reading with fewer probes than the cook has labels both count as no
// value.
std::optional<double> probeValue(const Reading *reading, qsizetype index)
{
    if (!reading || index >= reading->probes.size())
        return std::nullopt;
    return reading->probes.at(index);
}

// The probe's label, with its food's target after an arrow.
QString probeCap(const Cook &cook, qsizetype index, TemperatureUnit unit)
{
    QString label = cook.probeLabel(index);
    // The arrow and target appear only when a food is set for this probe and has a target;
    // otherwise the cap is the bare label.
    const FoodItem *food = cook.foodItem(index);
    if (food && food->target)
        label += u" \u2192 "_s + degreesText(food->target, unit);
    return label;
}

QVariantMap liveTemperatures(const LiveDevice &live, TemperatureUnit unit)
{
    const Cook &cook = live.cook;
    const Reading *last = cook.latestReading();
    // Probe 0 is the primary number and is kept even without a value, unlike the other probes,
    // which are skipped.
    const std::optional<double> primary = probeValue(last, 0);

    QVariantList readings;
    QStringList spoken;
    QStringList summary{live.device.name + u", "_s + cook.probeLabel(0) + u", probe 1"_s, spokenTemperature(primary, unit)};
    if (const FoodItem *food = cook.foodItem(0); food && food->target) {
        // The target is spoken only if it converts to whole degrees in the chosen unit.
        if (const std::optional<std::int64_t> degrees = displayDegrees(food->target, unit))
            summary.append(u"target "_s + QString::number(*degrees));
    }
    spoken.append(summary.join(u", "_s));
    // Puts a reading in the visible list and the spoken one together, so the two keep the same
    // order after the primary summary.
    auto add = [&](const QString &label, std::optional<double> value, int series) {
        readings.append(QVariantMap{{u"label"_s, label}, {u"value"_s, degreesText(value, unit)}, {u"series"_s, series}});
        spoken.append(live.device.name + u", "_s + label + u", "_s + spokenTemperature(value, unit));
    };
    // Starts at 1 because probe 0 is already the primary. Series numbers wrap after four: probe 5
    // gets 5 % 4 = 1.
    for (qsizetype index = 1; index < cook.probeLabels.size(); ++index) {
        if (const std::optional<double> value = probeValue(last, index))
            add(cook.probeLabel(index), value, int(index % 4));
    }
    // The grill comes last and is added even when there is no reading; -1 marks it as no probe.
    add(u"Grill"_s, last ? last->grill : std::nullopt, -1);

    return {{u"kind"_s, u"live"_s},
            {u"primary"_s, QVariantMap{{u"label"_s, probeCap(cook, 0, unit)}, {u"value"_s, degreesText(primary, unit)}}},
            {u"readings"_s, readings},
            {u"dimmed"_s, showsDimmed(cook.state)},
            {u"accessibleName"_s, spoken.join(u". "_s)}};
}

QString activeCap(const SmokeSchedule &schedule)
{
    const PhaseTiming *active = schedule.activePhaseTiming();
    return u"Left in "_s + (active ? active->phase.name : u"phase"_s);
}

// Past a day the clock times repeat: a serve on a later day than the start carries its weekday.
QString servedAt(const Smoke &smoke, Date start, Date end)
{
    // The start is needed only to decide which day the end is told against.
    return SmokeTimeText::forSmoke(smoke).recordingTime(end, recordingDayReference(start, end));
}

// The stall on the first probe: the open one, else its first.
std::optional<Stall> firstProbeStall(const Cook &cook)
{
    if (const Stall *open = cook.stall(0))
        return *open;
    const auto found = std::find_if(cook.stalls.cbegin(), cook.stalls.cend(), [](const Stall &stall) { return stall.probeIndex == 0; });
    if (found == cook.stalls.cend())
        return std::nullopt;
    return *found;
}

QVariantMap cell(const QString &kind, const QString &label)
{
    // The kind tells the view which other keys to expect; the helpers below add them to this base.
    return {{u"kind"_s, kind}, {u"label"_s, label}};
}

QVariantMap durationCell(const QString &label, double seconds, const QString &size)
{
    QVariantMap made = cell(u"duration"_s, label);
    made.insert(u"seconds"_s, seconds);
    made.insert(u"size"_s, size);
    return made;
}

QVariantMap numeralCell(const QString &label, const QString &value)
{
    QVariantMap made = cell(u"numeral"_s, label);
    made.insert(u"value"_s, value);
    made.insert(u"size"_s, u"standard"_s);
    return made;
}

QVariantMap deviceCell(const QString &label, const QString &value, const QString &size, int series, bool dimmed)
{
    QVariantMap made = cell(u"device"_s, label);
    made.insert(u"value"_s, value);
    made.insert(u"size"_s, size);
    made.insert(u"series"_s, series);
    made.insert(u"dimmed"_s, dimmed);
    return made;
}

std::optional<DoneFacts> doneFacts(const FleetStore &store, const Smoke &smoke, const SmokeSchedule &schedule)
{
    if (schedule.status != SmokeStatus::done)
        return std::nullopt;
    // The cook is optional here: DoneFacts gets a null pointer when no device has one. The local
    // keeps the cook alive during the call.
    const std::optional<LiveDevice> live = liveDevice(store, smoke);
    return DoneFacts::fromSmoke(smoke, schedule, live ? &live->cook : nullptr);
}

} // namespace

std::optional<LiveDevice> liveDevice(const FleetStore &store, const Smoke &smoke)
{
    // A device that is recording now wins over an earlier position that has only a cook. With
    // device 0 stopped and device 1 recording, device 1 is chosen, provided the store has its
    // cook.
    if (std::optional<LiveDevice> recording = firstWithCook(store, smoke.recordingDevices()))
        return recording;
    return firstWithCook(store, smoke.devicesWithCooks());
}

QVariantMap statusFacts(const FleetStore &store, const Smoke &smoke, const SmokeSchedule &schedule, Date now,
                        TemperatureUnit unit)
{
    switch (schedule.status) {
    case SmokeStatus::planned: {
        // This check must stay ahead of the call to first() below, which needs a phase in the
        // list.
        if (schedule.phases.isEmpty())
            return {{u"kind"_s, u"text"_s}, {u"text"_s, u"No phases yet"_s}};
        const PhaseTiming &first = schedule.phases.first();
        // A kind that this version does not recognise is labelled like a custom phase.
        const models::PhaseKind kind = wirePhaseKindFromRaw(platform::json::rawValue(first.phase.kind)).value_or(models::PhaseKind::custom);
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(first.plannedStart)).toLocalTime();
        QString countdown;
        // Once the planned start has passed the countdown stays empty, so no negative time is
        // shown.
        if (first.plannedStart > now)
            countdown = u"in "_s + models::PhaseTimeFormatter::phaseDurationText((first.plannedStart - now).count());
        return {{u"kind"_s, u"start"_s},
                {u"cap"_s, models::PhaseTimeFormatter::phaseStartLabel(kind, first.phase.name)},
                {u"time"_s, SmokeTimeText::forSmoke(smoke).clockTime(first.plannedStart)},
                {u"date"_s, QLocale().toString(local.date(), u"dddd, MMM d"_s)},
                {u"countdown"_s, countdown}};
    }
    case SmokeStatus::active: {
        // Temperatures come first, then the time left in the active phase, then the time since the
        // start.
        if (const std::optional<LiveDevice> live = liveDevice(store, smoke))
            return liveTemperatures(*live, unit);
        const SmokeText words{smoke, schedule, now, SmokeTimeText::forSmoke(smoke)};
        if (const std::optional<double> remaining = words.activePhaseRemaining())
            return {{u"kind"_s, u"duration"_s}, {u"cap"_s, activeCap(schedule)}, {u"seconds"_s, *remaining}};
        // A smoke without an actual start counts from zero, and a start later than now is held at
        // zero as well.
        const double elapsed = schedule.actualStart ? secondsFrom(*schedule.actualStart, now) : 0;
        return {{u"kind"_s, u"duration"_s}, {u"cap"_s, u"In progress"_s}, {u"seconds"_s, std::max(0.0, elapsed)}};
    }
    case SmokeStatus::done: break;
    }
    // Both ends are dereferenced below, so a finished smoke that lacks either gets the plain word
    // instead.
    if (!schedule.actualStart || !schedule.actualEnd)
        return {{u"kind"_s, u"text"_s}, {u"text"_s, u"Done"_s}};
    return {{u"kind"_s, u"took"_s},
            {u"seconds"_s, secondsFrom(*schedule.actualStart, *schedule.actualEnd)},
            {u"againstPlan"_s, againstPlanText(smoke, schedule).value_or(QString())},
            {u"servedAt"_s, u"Served at "_s + servedAt(smoke, *schedule.actualStart, *schedule.actualEnd)}};
}

QVariantList doneFactsRow(const FleetStore &store, const Smoke &smoke, const SmokeSchedule &schedule,
                          TemperatureUnit unit)
{
    // Empty unless the schedule is done. Each fact below is added only if it is known, so the row
    // can be shorter or empty.
    const std::optional<DoneFacts> facts = doneFacts(store, smoke, schedule);
    if (!facts)
        return {};
    QVariantList row;
    auto add = [&](const QString &label, const QString &value) { row.append(QVariantMap{{u"label"_s, label}, {u"value"_s, value}}); };
    if (facts->stall)
        add(u"Stall"_s, shortDurationText(*facts->stall));
    if (facts->wrappedAt)
        add(u"Wrapped"_s, degreesText(facts->wrappedAt, unit));
    if (facts->pulledAt)
        add(u"Pulled"_s, degreesText(facts->pulledAt, unit));
    if (facts->rested)
        add(u"Rested"_s, shortDurationText(*facts->rested));
    return row;
}

QVariantList summaryCells(const FleetStore &store, const Smoke &smoke, const SmokeSchedule &schedule, Date now,
                          TemperatureUnit unit)
{
    QVariantList cells;
    switch (schedule.status) {
    case SmokeStatus::planned: {
        // This cell has only a kind and an empty label; it carries no value of its own.
        cells.append(cell(u"facts"_s, QString()));
        // The time is cut out of the status line, so "Serve at 6:00 PM" leaves "6:00 PM". The cut
        // depends on that exact wording; a line phrased differently would appear whole under the
        // label.
        if (const std::optional<QString> first = smokeStatusLines(smoke, schedule, now).first)
            cells.append(numeralCell(u"Serve"_s, QString(*first).remove(u"Serve at "_s)));
        if (!smoke.phases.isEmpty())
            cells.append(durationCell(u"In all"_s, schedule.plannedDuration, u"standard"_s));
        return cells;
    }
    case SmokeStatus::active: {
        const std::optional<LiveDevice> live = liveDevice(store, smoke);
        if (live) {
            const Cook &cook = live->cook;
            const Reading *last = cook.latestReading();
            const bool dimmed = showsDimmed(cook.state);
            // The first probe takes the hero size and is added even without a value; later probes
            // appear only with one.
            cells.append(deviceCell(probeCap(cook, 0, unit), degreesText(probeValue(last, 0), unit), u"hero"_s, 0, dimmed));
            for (qsizetype index = 1; index < cook.probeLabels.size(); ++index) {
                if (const std::optional<double> value = probeValue(last, index))
                    cells.append(deviceCell(probeCap(cook, index, unit), degreesText(value, unit), u"standard"_s, int(index % 4), dimmed));
            }
            QString grill = u"Grill"_s;
            // The set temperature joins the label rather than the value, and only if the latest
            // reading has one.
            if (last && last->setpoint)
                grill += u" · set "_s + degreesText(last->setpoint, unit);
            cells.append(deviceCell(grill, degreesText(last ? last->grill : std::nullopt, unit), u"standard"_s, -1, dimmed));
        } else {
            const SmokeText words{smoke, schedule, now, SmokeTimeText::forSmoke(smoke)};
            if (const std::optional<double> remaining = words.activePhaseRemaining())
                cells.append(durationCell(activeCap(schedule), *remaining, u"hero"_s));
        }
        if (schedule.actualStart) {
            // Time on the smoker counts from the actual start of the first smoke phase, or from
            // the smoke's own start if there is no such phase or it has not begun. With a start at
            // 8:00, smoking from 9:00 and now at 12:00, the cell gets 10800 seconds.
            std::optional<Date> start;
            const auto smoking = std::find_if(schedule.phases.cbegin(), schedule.phases.cend(),
                                              [](const PhaseTiming &timing) { return timing.phase.kind == PhaseKind::smoke; });
            if (smoking != schedule.phases.cend())
                start = smoking->actualStart;
            cells.append(durationCell(u"On the smoker"_s, std::max(0.0, secondsFrom(start.value_or(*schedule.actualStart), now)), u"standard"_s));
        }
        if (live) {
            // A stall that has not ended is measured up to now, so its cell grows with each
            // redraw; an ended one keeps its length.
            if (const std::optional<Stall> stall = firstProbeStall(live->cook))
                cells.append(durationCell(u"Stall"_s, std::max(0.0, secondsFrom(stall->startedAt, stall->endedAt.value_or(now))), u"standard"_s));
        }
        return cells;
    }
    case SmokeStatus::done: break;
    }
    // Each cell of a finished smoke stands on its own condition. With an end but no start, "Took"
    // is left out while "Served" still appears.
    if (schedule.actualStart && schedule.actualEnd)
        cells.append(durationCell(u"Took"_s, secondsFrom(*schedule.actualStart, *schedule.actualEnd), u"hero"_s));
    if (const std::optional<QString> against = againstPlanText(smoke, schedule)) {
        QVariantMap plan = cell(u"plan"_s, u"Against the plan"_s);
        plan.insert(u"value"_s, *against);
        cells.append(plan);
    }
    const std::optional<DoneFacts> facts = doneFacts(store, smoke, schedule);
    if (facts && facts->stall)
        cells.append(durationCell(u"Stall"_s, *facts->stall, u"standard"_s));
    if (facts && facts->wrappedAt)
        cells.append(numeralCell(u"Wrapped at"_s, degreesText(facts->wrappedAt, unit)));
    if (facts && facts->pulledAt)
        cells.append(numeralCell(u"Pulled at"_s, degreesText(facts->pulledAt, unit)));
    // Without a start the end serves as its own reference day.
    if (schedule.actualEnd)
        cells.append(
            numeralCell(u"Served"_s, servedAt(smoke, schedule.actualStart.value_or(*schedule.actualEnd), *schedule.actualEnd)));
    return cells;
}

std::optional<QString> lastTimeNote(const FleetStore &store, const Smoke &smoke, const SmokeSchedule &schedule)
{
    // The note belongs to planning: once the smoke is active or done it is gone, as it is for a
    // smoke that has no source.
    if (schedule.status != SmokeStatus::planned || !smoke.sourceSmokeID)
        return std::nullopt;
    const std::optional<Smoke> source = store.smoke(*smoke.sourceSmokeID);
    // The source may be absent from the store, and empty notes count as none.
    if (!source || source->notes.isEmpty())
        return std::nullopt;
    return source->notes;
}

} // namespace cinderly
