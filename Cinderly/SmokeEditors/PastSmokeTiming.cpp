/*
 * Fits the phase times of a finished smoke to its fixed finish. An edit is first classified by
 * comparing the old and new lists, and retime then picks the direction: either the durations hold
 * and the starts are laid back from the finish, or the starts hold and the durations are derived
 * from them. A missing start marks a skipped phase, which both directions pass over. The functions
 * share no state and return new values.
 */
#include "Cinderly/SmokeEditors/PastSmokeTiming.h"

#include <QtCore/qset.h>

#include <algorithm>

namespace cinderly::PastSmokeTiming {

namespace {

std::chrono::milliseconds durationOf(const SmokePhase &phase)
{
    return std::chrono::milliseconds(phase.plannedMilliseconds());
}

double seconds(std::chrono::milliseconds span)
{
    return static_cast<double>(span.count()) / 1000.0;
}

// Each started phase lasts until the next started one begins; the last until the finish.
QList<SmokePhase> durationsFromStarts(QList<SmokePhase> phases, Date finish)
{
    // Index of the nearest started phase after i, or -1 while none has been met. With starts at
    // 10:00 and 12:00 and a finish at 14:00, both phases get 7200 seconds, and a skipped one
    // between them keeps its length.
    qsizetype later = -1;
    for (qsizetype i = phases.size() - 1; i >= 0; --i) {
        if (!phases[i].startedAt)
            continue;
        const Date end = later >= 0 ? *phases[later].startedAt : finish;
        phases[i].plannedDuration = seconds(end - *phases[i].startedAt);
        later = i;
    }
    return phases;
}

} // namespace

QString editKindName(EditKind kind)
{
    switch (kind) {
    case EditKind::structure:
        return QStringLiteral("structure");
    case EditKind::duration:
        return QStringLiteral("duration");
    case EditKind::participation:
        return QStringLiteral("participation");
    case EditKind::start:
        return QStringLiteral("start");
    case EditKind::unchanged:
        break;
    }
    return QStringLiteral("unchanged");
}

Date truncatedToMinute(Date instant)
{
    const std::int64_t ms = millisecondsSince1970(instant);
    // Integer division rounds towards zero, which would move instants before 1970 forwards.
    // Rounding the magnitude up avoids that: -1 ms gives minute -1, while exactly -60'000 ms also
    // stays at -1.
    const std::int64_t minutes = ms >= 0 ? ms / 60'000 : -((-ms + 59'999) / 60'000);
    return Date(std::chrono::milliseconds(minutes * 60'000));
}

// The first difference found decides, so an edit that alters both a duration and a start counts as
// duration. The loops index both lists together, which is valid only because equal sizes and ids
// were established first. Differences in name or phase kind yield unchanged.
EditKind editKind(const QList<SmokePhase> &from, const QList<SmokePhase> &to)
{
    const bool sameIDs = from.size() == to.size()
        && std::equal(from.begin(), from.end(), to.begin(), [](const SmokePhase &a, const SmokePhase &b) { return a.id == b.id; });
    if (!sameIDs)
        return EditKind::structure;
    for (qsizetype i = 0; i < from.size(); ++i) {
        if (from[i].plannedDuration != to[i].plannedDuration)
            return EditKind::duration;
    }
    if (from.isEmpty())
        return EditKind::unchanged;
    for (qsizetype i = 0; i < from.size(); ++i) {
        if (from[i].startedAt.has_value() != to[i].startedAt.has_value())
            return EditKind::participation;
    }
    for (qsizetype i = 0; i < from.size(); ++i) {
        if (from[i].startedAt && to[i].startedAt && *from[i].startedAt != *to[i].startedAt)
            return EditKind::start;
    }
    return EditKind::unchanged;
}

QList<SmokePhase> fillStartsBackward(QList<SmokePhase> phases, Date finish)
{
    // Holds the start of the phase laid last, which is the end of the one before it. With a finish
    // at 14:00 and phases of 1 and 3 hours, it goes to 11:00 and then 10:00.
    Date cursor = finish;
    for (qsizetype i = phases.size() - 1; i >= 0; --i) {
        if (!phases[i].startedAt)
            continue;
        cursor -= durationOf(phases[i]);
        phases[i].startedAt = cursor;
    }
    return phases;
}

QList<SmokePhase> markAllStarted(QList<SmokePhase> phases, Date finish)
{
    for (SmokePhase &phase : phases)
        phase.startedAt = finish;
    return fillStartsBackward(std::move(phases), finish);
}

DateInterval startRange(qsizetype position, const QList<SmokePhase> &phases, Date finish)
{
    std::optional<Date> previous;
    // The nearest started neighbour counts, however many skipped phases lie between. The min keeps
    // a position past the end of the list from reading outside it.
    for (qsizetype i = std::min(position, phases.size()) - 1; i >= 0 && !previous; --i)
        previous = phases[i].startedAt;
    std::optional<Date> next;
    for (qsizetype i = position + 1; i < phases.size() && !next; ++i)
        next = phases[i].startedAt;
    const Date following = next.value_or(finish);

    // With a previous start at 10:00 and the next at 14:00 the same day, the range runs from 10:01
    // to 13:59.
    Date lower = std::max(following - maximumPhase, finish - maximumSpan);
    Date upper = following - minimumPhase;
    if (previous) {
        lower = std::max(lower, *previous + minimumPhase);
        upper = std::min(upper, *previous + maximumPhase);
    }
    // Neighbours only a minute apart leave no room: 10:00 and 10:01 give a lower bound of 10:01
    // and an upper one of 10:00. The single instant returned below keeps start no later than end,
    // which std::clamp in retime requires.
    if (lower <= upper)
        return {lower, upper};
    const bool known = position >= 0 && position < phases.size() && phases[position].startedAt;
    const Date only = known ? *phases[position].startedAt : finish;
    return {only, only};
}

QList<SmokePhase> retime(const QList<SmokePhase> &previous, QList<SmokePhase> edited, Date finish)
{
    switch (editKind(previous, edited)) {
    case EditKind::structure: {
        QSet<QString> known;
        for (const SmokePhase &phase : previous)
            known.insert(phase.id);
        for (SmokePhase &phase : edited) {
            // An added phase counts as having taken place, so it gets a provisional start that the
            // backward pass overwrites. A known phase without a start stays skipped.
            if (!known.contains(phase.id))
                phase.startedAt = finish;
        }
        return fillStartsBackward(std::move(edited), finish);
    }
    case EditKind::duration:
    case EditKind::participation:
        return fillStartsBackward(std::move(edited), finish);
    case EditKind::start:
        for (qsizetype i = 0; i < edited.size(); ++i) {
            if (!edited[i].startedAt || edited[i].startedAt == previous[i].startedAt)
                continue;
            // The bounds come from the list before the edit, where the neighbours still have their
            // old times. Using the same index is valid because a start edit implies equal ids in
            // equal order.
            const DateInterval range = startRange(i, previous, finish);
            // Truncation comes before the clamp; the other way round it could push the start below
            // the lower bound.
            edited[i].startedAt = std::clamp(truncatedToMinute(*edited[i].startedAt), range.start, range.end);
        }
        // Starts at 10:00 and 12:00 with a finish at 14:00: moving the second to 12:30 makes the
        // durations 2.5 and 1.5 hours.
        return durationsFromStarts(std::move(edited), finish);
    case EditKind::unchanged:
        break;
    }
    return edited;
}

} // namespace cinderly::PastSmokeTiming
