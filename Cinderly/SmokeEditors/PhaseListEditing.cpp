/*
 * Presents a list of phases as rows for the sheet and turns index-based edits into proposals for a
 * whole new list. The setters funnel through edit, which changes a copy and gives it to the
 * owner's handler, or applies it directly when there is none. An owner answers by calling
 * setPhases with the list it accepted and setDisplay with the times to show. Rows are built on
 * demand from those two inputs.
 */
#include "Cinderly/SmokeEditors/PhaseListEditing.h"

#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Domain/TextRules.h"
#include "Cinderly/SmokeEditors/PastSmokeTiming.h"

#include "Platform/Json/RawValues.h"

#include <algorithm>
#include <cmath>

namespace cinderly {

QString PhaseListEditing::kindSymbol(PhaseKind kind)
{
    switch (kind) {
    case PhaseKind::preheat:
        return QStringLiteral("flame");
    case PhaseKind::smoke:
        return QStringLiteral("smoke");
    case PhaseKind::tenderize:
        return QStringLiteral("shippingbox");
    case PhaseKind::rest:
        return QStringLiteral("bed.double");
    case PhaseKind::custom:
        break;
    }
    return QStringLiteral("circle.dotted");
}

namespace {

constexpr PhaseKind allKinds[] = {PhaseKind::preheat, PhaseKind::smoke, PhaseKind::tenderize, PhaseKind::rest,
                                  PhaseKind::custom};

std::int64_t wholeMinutes(double seconds)
{
    // Drops the part of a minute: 5399 seconds are 89 minutes. Non-finite input gives 0, as
    // converting it to an integer would be undefined.
    return std::isfinite(seconds) ? std::int64_t(std::trunc(seconds / 60)) : 0;
}

} // namespace

PhaseListEditing::PhaseListEditing(QObject *parent) : QObject(parent), m_now(currentDate) {}

// Installs the list without calling the edit handler, so an owner can send back its result without
// starting another round. An equal list emits nothing.
void PhaseListEditing::setPhases(QList<SmokePhase> phases)
{
    if (phases == m_phases)
        return;
    m_phases = std::move(phases);
    Q_EMIT changed();
}

// Supplies what the phases alone don't tell: whether actual or planned times are shown, the zone,
// the finish and the planned starts by phase id. It emits without comparing, so each call makes
// the rows be read again.
void PhaseListEditing::setDisplay(bool showsActualTimes, const QString &zoneID, std::optional<Date> finishedAt,
                                std::optional<QString> timingProblem, QHash<QString, Date> plannedStarts)
{
    m_showsActualTimes = showsActualTimes;
    m_zoneID = zoneID;
    m_finishedAt = finishedAt;
    m_timingProblem = std::move(timingProblem);
    m_plannedStarts = std::move(plannedStarts);
    Q_EMIT changed();
}

QVariantList PhaseListEditing::kinds() const
{
    QVariantList list;
    for (const PhaseKind kind : allKinds)
        list.append(QVariantMap{{QStringLiteral("kind"), platform::json::rawValue(kind)},
                                {QStringLiteral("title"), defaultName(kind)},
                                {QStringLiteral("symbol"), kindSymbol(kind)}});
    return list;
}

QString PhaseListEditing::footer() const
{
    return m_showsActualTimes
        ? QStringLiteral("Finished stays fixed. Changing a duration moves earlier phases. Changing a start time "
                         "adjusts the durations next to it.")
        : QStringLiteral("Each phase ends when the next one starts. Changing a duration moves the phases away from "
                         "the time you set.");
}

// A row's place in the result is the index that the setters expect. Rows are copies, so changing
// one doesn't change a phase.
QVariantList PhaseListEditing::rows() const
{
    const models::PhaseTimeFormatter formatter(smokeTimeZone(m_zoneID), QTimeZone::systemTimeZone(), QLocale());
    QVariantList rows;
    for (qsizetype i = 0; i < m_phases.size(); ++i) {
        const SmokePhase &phase = m_phases[i];
        const QString kind = platform::json::rawValue(phase.kind);
        const std::int64_t total = wholeMinutes(phase.plannedDuration);
        std::optional<Date> start = phase.startedAt;
        // An actual start wins over a planned one. For a skipped phase of a past smoke the editor
        // supplies no planned start, so the row has none.
        if (!start && m_plannedStarts.contains(phase.id))
            start = m_plannedStarts.value(phase.id);
        // The duration appears both as a total and split: 5430 seconds give totalMinutes 90, hours
        // 1 and minutes 30. A missing start means skipped only when actual times are shown; in a
        // plan it is normal.
        QVariantMap row{{QStringLiteral("id"), phase.id},
                        {QStringLiteral("kind"), kind},
                        {QStringLiteral("kindTitle"), defaultName(phase.kind)},
                        {QStringLiteral("symbol"), kindSymbol(phase.kind)},
                        {QStringLiteral("name"), phase.name},
                        {QStringLiteral("shownName"), phase.name.isEmpty() ? defaultName(phase.kind) : phase.name},
                        {QStringLiteral("durationText"), SmokeTimeText::durationText(phase.plannedDuration)},
                        {QStringLiteral("spokenDuration"), QStringLiteral("Duration, ") + spokenDuration(phase.plannedDuration)},
                        {QStringLiteral("totalMinutes"), int(total)},
                        {QStringLiteral("hours"), int(total / 60)},
                        {QStringLiteral("minutes"), int(total % 60)},
                        {QStringLiteral("started"), phase.startedAt.has_value()},
                        {QStringLiteral("skipped"), m_showsActualTimes && !phase.startedAt},
                        {QStringLiteral("hasStart"), start.has_value()},
                        {QStringLiteral("identifier"), QStringLiteral("phase-row-") + kind},
                        {QStringLiteral("first"), i == 0},
                        {QStringLiteral("last"), i == m_phases.size() - 1}};
        // These keys are absent without a start, so a reader has to look at hasStart first.
        if (start) {
            row.insert(QStringLiteral("startMs"), double(millisecondsSince1970(*start)));
            row.insert(QStringLiteral("startTime"), formatter.clockTime(millisecondsSince1970(*start)));
            row.insert(QStringLiteral("dayText"), m_showsActualTimes ? formatter.dayText(millisecondsSince1970(*start)) : QString());
        }
        rows.append(row);
    }
    return rows;
}

// The single way from a setter to the list. With a handler, m_phases stays as it is until the
// owner calls setPhases, possibly with other times than proposed.
void PhaseListEditing::edit(const std::function<void(QList<SmokePhase> &)> &change)
{
    QList<SmokePhase> edited = m_phases;
    change(edited);
    // Also catches setters given an index outside the list: they leave the copy alone, so neither
    // the handler nor a signal is triggered.
    if (edited == m_phases)
        return;
    if (m_edit)
        m_edit(std::move(edited));
    else
        setPhases(std::move(edited));
}

SmokePhase PhaseListEditing::applyingKind(SmokePhase phase, PhaseKind kind)
{
    // A default name follows the kind, while a name the user typed is kept. The test needs the old
    // kind, so it has to come before the kind is replaced.
    if (phase.name.isEmpty() || phase.name == defaultName(phase.kind))
        phase.name = defaultName(kind);
    phase.kind = kind;
    return phase;
}

// Replaces the hours and keeps the minutes past the hour: 5400 seconds with 3 hours become 12'600,
// or 3:30. The result stays between one minute and 72 hours, so 72 hours with 30 minutes left over
// end at 259'200 seconds, and 0 hours with 0 minutes become 60.
double PhaseListEditing::withHours(double seconds, int hours)
{
    const std::int64_t total = wholeMinutes(seconds);
    return double(std::clamp<std::int64_t>((std::int64_t(hours) * 60 + total % 60) * 60, 60, 259'200));
}

// Takes the whole length in minutes, not the part past the hour as withHours keeps it: 90 gives
// 5400 seconds.
double PhaseListEditing::withMinutes(int totalMinutes)
{
    return double(std::clamp<std::int64_t>(std::int64_t(totalMinutes) * 60, 60, 259'200));
}

void PhaseListEditing::setKind(int index, const QString &kind)
{
    const std::optional<PhaseKind> read = platform::json::fromRawValue<PhaseKind>(kind);
    if (!read)
        return;
    edit([&](QList<SmokePhase> &list) {
        if (index >= 0 && index < list.size())
            list[index] = applyingKind(list[index], *read);
    });
}

// An empty name is accepted; the row then shows the default name of the kind.
void PhaseListEditing::setName(int index, const QString &name)
{
    edit([&](QList<SmokePhase> &list) {
        if (index >= 0 && index < list.size())
            list[index].name = firstCharacters(name, nameLimit);
    });
}

void PhaseListEditing::setHours(int index, int hours)
{
    edit([&](QList<SmokePhase> &list) {
        // The hours are limited before the calculation, and withHours limits the sum once more
        // because the kept minutes can carry it past 72 hours.
        if (index >= 0 && index < list.size())
            list[index].plannedDuration = withHours(list[index].plannedDuration, std::clamp(hours, 0, 72));
    });
}

void PhaseListEditing::setMinutes(int index, int totalMinutes)
{
    edit([&](QList<SmokePhase> &list) {
        if (index >= 0 && index < list.size())
            list[index].plannedDuration = withMinutes(std::clamp(totalMinutes, 1, 4320));
    });
}

// Clearing the start marks the phase as skipped. Marking a phase that already has a start leaves
// its time alone. The present moment is provisional for a past smoke, where retime lays the start
// back from the finish.
void PhaseListEditing::setStarted(int index, bool started)
{
    edit([&](QList<SmokePhase> &list) {
        if (index < 0 || index >= list.size())
            return;
        if (!started)
            list[index].startedAt.reset();
        else if (!list[index].startedAt)
            list[index].startedAt = m_now();
    });
}

// Accepts any finite instant without checking it against startRange; for a past smoke, retime
// clamps it. A non-finite value leaves the phase as it was.
void PhaseListEditing::setStart(int index, double millisecondsSince1970)
{
    edit([&](QList<SmokePhase> &list) {
        if (index >= 0 && index < list.size() && std::isfinite(millisecondsSince1970))
            list[index].startedAt = Date(std::chrono::milliseconds(std::llround(millisecondsSince1970)));
    });
}

// The target is the index the phase has afterwards: moving 0 to 2 turns A, B, C into B, C, A. Both
// indexes are checked because QList::move requires them to be in the list.
void PhaseListEditing::move(int from, int to)
{
    edit([&](QList<SmokePhase> &list) {
        if (from >= 0 && from < list.size() && to >= 0 && to < list.size())
            list.move(from, to);
    });
}

void PhaseListEditing::remove(int index)
{
    edit([&](QList<SmokePhase> &list) {
        if (index >= 0 && index < list.size())
            list.removeAt(index);
    });
}

void PhaseListEditing::add(const QString &kind)
{
    const std::optional<PhaseKind> read = platform::json::fromRawValue<PhaseKind>(kind);
    // An unknown kind or a refusal by canAdd ends here, before the handler is involved.
    if (!read || !canAdd())
        return;
    edit([&](QList<SmokePhase> &list) { list.append(SmokePhase::newPhase(*read)); });
}

// Gives the limits for picking a start. Once a finish is set they are the ones retime clamps to,
// so a picked time within them isn't shifted except for dropped seconds.
QVariantMap PhaseListEditing::startRange(int index) const
{
    // Used without a finish or for an index outside the list: any past moment up to five minutes
    // from now.
    DateInterval range{distantPast, m_now() + std::chrono::seconds(300)};
    if (m_finishedAt && index >= 0 && index < m_phases.size())
        range = PastSmokeTiming::startRange(index, m_phases, *m_finishedAt);
    return {{QStringLiteral("from"), double(millisecondsSince1970(range.start))},
            {QStringLiteral("to"), double(millisecondsSince1970(range.end))}};
}

} // namespace cinderly

#include "moc_PhaseListEditing.cpp"
