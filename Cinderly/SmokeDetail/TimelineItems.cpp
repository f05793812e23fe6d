/*
 * Builds the timeline of a smoke in two steps: timelineItems() collects and sorts the moments,
 * then timelineGroups() cuts the sorted list wherever timelineGroupTitle() gives a different
 * title. The same title rule feeds the wording for a note's moment, so a note is described by the
 * group it would fall into. Headings go the other way and look a phase up by the group's title.
 * Phase items come from starts recorded in the smoke, while grouping uses the schedule, which can
 * fall back to projected or planned starts.
 */
#include "Cinderly/SmokeDetail/TimelineItems.h"

#include "Cinderly/Analysis/SmokeTimeText.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// A user's mark this close to another item says the same thing again.
constexpr std::chrono::milliseconds markEchoWindow = 120s;
// How far a moment may lie before a phase's start and still belong to it.
constexpr std::chrono::milliseconds phaseTolerance = 1s;

QString phaseKindSymbol(PhaseKind kind)
{
    switch (kind) {
    case PhaseKind::preheat: return u"flame"_s;
    case PhaseKind::smoke: return u"smoke"_s;
    case PhaseKind::tenderize: return u"shippingbox"_s;
    case PhaseKind::rest: return u"bed.double"_s;
    case PhaseKind::custom: break;
    }
    return u"circle.dotted"_s;
}

// The best known start wins: actual, then projected, then planned. Every phase therefore has a
// start to compare with, even before it has begun.
Date phaseStart(const PhaseTiming &timing)
{
    if (timing.actualStart)
        return *timing.actualStart;
    if (timing.projectedStart)
        return *timing.projectedStart;
    return timing.plannedStart;
}

// The bound is exclusive: marks 119 s apart are near, marks exactly 120 s apart are not. The order
// of the two dates does not matter.
bool isNear(Date a, Date b)
{
    return std::chrono::abs(a - b) < markEchoWindow;
}

} // namespace

// The prefixes keep items apart that come from the same source: one device yields both "start-"
// and "stop-" with the same id behind them.
QString TimelineItem::id() const
{
    switch (kind) {
    case Kind::note: return u"note-"_s + note.id;
    case Kind::phaseStart: return u"phase-"_s + phase.id;
    case Kind::finish: return u"finish"_s;
    case Kind::deviceStart: return u"start-"_s + device.id;
    case Kind::deviceStop: return u"stop-"_s + device.id;
    case Kind::event: break;
    }
    return u"event-"_s + mark.mark.id;
}

QString TimelineItem::symbol() const
{
    switch (kind) {
    case Kind::note:
        // The plain note preset counts as no preset, so such a note gets the photo or text symbol.
        // Hidden photos are gone by then in items from timelineItems(): a note whose photos are
        // all hidden shows the text symbol.
        if (note.preset && *note.preset != MarkPreset::note)
            return cinderly::symbol(*note.preset);
        return note.photos.isEmpty() ? u"note.text"_s : u"photo"_s;
    case Kind::phaseStart: return phaseKindSymbol(phase.kind);
    case Kind::finish: return u"checkmark.circle"_s;
    case Kind::deviceStart: return device.kind == u"smoker" ? u"flame"_s : u"sensor"_s;
    case Kind::deviceStop: return u"stop.circle"_s;
    case Kind::event: break;
    }
    return markKindSymbol(mark.mark.kind);
}

QString TimelineItem::title() const
{
    switch (kind) {
    case Kind::note: return note.title();
    case Kind::phaseStart: return phase.name + u" started"_s;
    case Kind::finish: return u"Finished"_s;
    case Kind::deviceStart: return device.name + u" started recording"_s;
    case Kind::deviceStop: return device.name + u" stopped recording"_s;
    case Kind::event: break;
    }
    return deviceName + u" · "_s + mark.mark.displayTitle();
}

bool TimelineItem::isSecondary() const
{
    if (kind == Kind::note)
        return false;
    if (kind == Kind::event)
        return mark.mark.isAutomatic;
    return true;
}

bool TimelineItem::hasSmallTitle() const
{
    return kind == Kind::deviceStart || kind == Kind::deviceStop || kind == Kind::event;
}

// Notes, phases, finish and devices go in first, because the marks added last are checked against
// their times. Phases without a recorded start give no item, and a device gives none, one or two.
QList<TimelineItem> timelineItems(const Smoke &smoke, const QSet<QString> &hiddenNoteIDs,
                                  const QSet<QString> &hiddenPhotoIDs, bool showsAutomatic)
{
    using Kind = TimelineItem::Kind;
    QList<TimelineItem> items;
    for (const SmokeNote &stored : smoke.smokeNotes) {
        if (hiddenNoteIDs.contains(stored.id))
            continue;
        TimelineItem item{Kind::note, stored.time};
        item.note = stored;
        // Works on the item's own copy, so the smoke keeps its full list of photos.
        item.note.photos.removeIf([&](const SmokePhoto &photo) { return hiddenPhotoIDs.contains(photo.id); });
        items.append(std::move(item));
    }
    for (const SmokePhase &phase : smoke.phases) {
        if (!phase.startedAt)
            continue;
        TimelineItem item{Kind::phaseStart, *phase.startedAt};
        item.phase = phase;
        items.append(std::move(item));
    }
    if (smoke.finishedAt)
        items.append(TimelineItem{Kind::finish, *smoke.finishedAt});
    for (const SmokeDevice &device : smoke.devices) {
        if (device.startedAt) {
            TimelineItem item{Kind::deviceStart, *device.startedAt};
            item.device = device;
            items.append(std::move(item));
        }
        if (device.stoppedAt) {
            TimelineItem item{Kind::deviceStop, *device.stoppedAt};
            item.device = device;
            items.append(std::move(item));
        }
    }

    // Taken before any mark is added, so marks are compared with the other items but not with each
    // other. Two user marks 30 s apart both stay, unless a note or another of these items is near.
    QList<Date> references;
    references.reserve(items.size());
    for (const TimelineItem &item : std::as_const(items))
        references.append(item.date);

    for (const DeviceMark &deviceMark : smoke.deviceMarks) {
        const Mark &mark = deviceMark.mark;
        if (mark.isAutomatic) {
            // Dropped even when automatic marks are shown.
            if (mark.kind == u"cook-started" || mark.kind == u"cook-stopped")
                continue;
            // Alerts and grill errors stay visible with automatic marks switched off. Automatic
            // marks also skip the nearness check below, so an alert 10 s after a note is kept.
            const bool always = mark.kind == u"alert" || mark.kind == u"grill-error";
            if (!always && !showsAutomatic)
                continue;
        } else if (std::any_of(references.cbegin(), references.cend(), [&](Date date) { return isNear(mark.time, date); })) {
            continue;
        }
        TimelineItem item{Kind::event, mark.time};
        item.mark = deviceMark;
        // Stays in place when no device of the smoke carries the mark's cook.
        item.deviceName = u"Smoker"_s;
        for (const SmokeDevice &device : smoke.devices) {
            if (device.cookID == deviceMark.cookID) {
                item.deviceName = device.name;
                break;
            }
        }
        items.append(std::move(item));
    }

    // The sort must be stable: the order of insertion above decides between equal dates.
    std::stable_sort(items.begin(), items.end(), [](const TimelineItem &a, const TimelineItem &b) { return a.date < b.date; });
    return items;
}

QString timelineGroupTitle(Date moment, const SmokeSchedule &schedule)
{
    // Skipped phases neither open the smoke nor take in moments.
    const auto counted = [](const PhaseTiming &timing) { return timing.status != PhaseStatus::skipped; };
    const auto first = std::find_if(schedule.phases.cbegin(), schedule.phases.cend(), counted);
    if (first == schedule.phases.cend())
        return u"Notes"_s;
    // With a first phase starting at 10:00:00, a moment at 9:59:59 still belongs to the smoke and
    // one at 9:59:58 is "Before".
    if (phaseStart(*first) - moment > phaseTolerance)
        return u"Before"_s;
    // Applies only once the smoke has an actual end. Until then, late moments fall into the last
    // phase begun.
    if (schedule.actualEnd && moment - *schedule.actualEnd > phaseTolerance)
        return u"After"_s;
    // Walks from the last phase back and takes the first one that has begun. With starts at 8:00,
    // 12:00 and 15:00, a moment at 13:00 passes over the third phase and lands in the second.
    for (auto timing = schedule.phases.crbegin(); timing != schedule.phases.crend(); ++timing) {
        if (counted(*timing) && phaseStart(*timing) - moment <= phaseTolerance)
            return timing->phase.name;
    }
    return u"Notes"_s;
}

// Expects items sorted by date. Each title is compared with the last group only, so unsorted input
// would split a phase into several runs.
QList<TimelineGroup> timelineGroups(const QList<TimelineItem> &items, const SmokeSchedule &schedule)
{
    QList<TimelineGroup> groups;
    for (const TimelineItem &item : items) {
        const QString title = timelineGroupTitle(item.date, schedule);
        if (groups.isEmpty() || groups.last().title != title)
            groups.append(TimelineGroup{title, {}});
        groups.last().items.append(item);
    }
    return groups;
}

QString timelineGroupHeading(const QString &title, const SmokeSchedule &schedule, const Smoke &smoke,
                             std::optional<Date> dayReference)
{
    // Titles that match no phase name, and phases that have not actually started, keep the bare
    // title. If phases share a name, the first one supplies the times.
    const auto timing = std::find_if(schedule.phases.cbegin(), schedule.phases.cend(),
                                     [&](const PhaseTiming &each) { return each.phase.name == title; });
    if (timing == schedule.phases.cend() || !timing->actualStart)
        return title;
    const SmokeTimeText text = SmokeTimeText::forSmoke(smoke);
    if (timing->actualEnd)
        return title + u" · "_s + text.recordingTime(*timing->actualStart, dayReference) + u" to "_s
               + text.recordingTime(*timing->actualEnd, dayReference);
    return title + u" · since "_s + text.recordingTime(*timing->actualStart, dayReference);
}

std::optional<QString> noteMomentLabel(Date moment, const SmokeSchedule &schedule)
{
    const QString title = timelineGroupTitle(moment, schedule);
    if (title == u"Notes")
        return std::nullopt;
    if (title == u"Before")
        return u"before the smoke"_s;
    if (title == u"After")
        return u"after the smoke"_s;
    return u"during "_s + title;
}

// Food counts as being on the smoker once a note with that preset exists or a phase of kind smoke
// has started. The other presets keep the order of allCases, and the plain note is left out.
QList<MarkPreset> quickNotePresets(const Smoke &smoke)
{
    const bool onSmokerNoted = std::any_of(smoke.smokeNotes.cbegin(), smoke.smokeNotes.cend(), [](const SmokeNote &note) {
        return note.preset == MarkPreset::onSmoker;
    });
    const bool smokeStarted = std::any_of(smoke.phases.cbegin(), smoke.phases.cend(), [](const SmokePhase &phase) {
        return phase.kind == PhaseKind::smoke && phase.startedAt.has_value();
    });
    QList<MarkPreset> presets;
    for (const MarkPreset preset : markPresets::allCases) {
        if (preset == MarkPreset::note)
            continue;
        if (preset == MarkPreset::onSmoker && (onSmokerNoted || smokeStarted))
            continue;
        presets.append(preset);
    }
    return presets;
}

} // namespace cinderly
