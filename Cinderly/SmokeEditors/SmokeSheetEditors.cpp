/*
 * Copies one smoke out of the fleet store into a sheet's own fields and writes the differences
 * back. Setting the store or the smoke id loads the smoke and passes it to the subclass's loaded
 * hook. Setters change only the sheet's fields and emit changed, which QML bindings follow. A save
 * compares those fields with the smoke held by the base class and gives a send coroutine to run,
 * which holds the saving flag and emits finished only when the coroutine returns true. An earlier
 * start bypasses run: it is launched on the store and the sheet closes at once.
 */
#include "Cinderly/SmokeEditors/SmokeSheetEditors.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeText.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Domain/TextRules.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/ServePlanning/PlanAnswer.h"

#include "Platform/Json/RawValues.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/qlocale.h>

#include <algorithm>
#include <cmath>

namespace cinderly {

namespace {

// QML hands over instants as doubles. They are rounded to whole milliseconds, so 1500.6 becomes
// 1501; NaN and infinity become 0, the 1970 epoch, because llround has no defined result for them.
Date sheetInstant(double value)
{
    return Date(std::chrono::milliseconds(std::isfinite(value) ? std::llround(value) : 0));
}

} // namespace

SmokeSheetEditor::SmokeSheetEditor(QObject *parent) : QObject(parent), m_now(currentDate) {}

SmokeSheetEditor::~SmokeSheetEditor() = default;

void SmokeSheetEditor::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    // Drops every connection from the old store to this sheet, so a store that was replaced can no
    // longer change what is shown.
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store) {
        // What the store knows besides the edits (other smokers, devices) follows it.
        connect(m_store, &FleetStore::smokersChanged, this, &SmokeSheetEditor::changed);
        connect(m_store, &FleetStore::smokeChanged, this, [this](const QString &id) {
            // The smoke stays as it was while a save runs. Otherwise the newer one replaces it,
            // but loaded isn't called, so the user's edits remain in the fields.
            if (id == m_smokeID && m_store && !m_saving) {
                m_smoke = m_store->smoke(id);
                Q_EMIT changed();
            }
        });
    }
    load();
}

void SmokeSheetEditor::setSmokeID(const QString &id)
{
    if (m_smokeID == id)
        return;
    m_smokeID = id;
    load();
}

// Starts the edits over from the store's smoke. When there is none, loaded isn't called: the
// fields keep their values and found turns false.
void SmokeSheetEditor::load()
{
    m_smoke = m_store ? m_store->smoke(m_smokeID) : std::nullopt;
    if (m_smoke)
        loaded(*m_smoke);
    Q_EMIT changed();
}

void SmokeSheetEditor::run(std::function<platform::Task<bool>()> save)
{
    // A second Save during a running one is dropped, not queued.
    if (m_saving || !m_store || !m_smoke)
        return;
    // Raised before the task is launched, so that a call arriving in between already meets the
    // guard above.
    m_saving = true;
    Q_EMIT changed();
    platform::launch(this, [this, save = std::move(save)]() -> platform::Task<void> {
        bool done = false;
        try {
            done = co_await save();
        } catch (const platform::CancellationError &) {
            // Cancellation passes on to whoever runs the task and isn't counted as a failed save.
            throw;
        } catch (const std::exception &) {
            done = false;
        }
        // Lowered before finished goes out, so listeners of either signal see the sheet as no
        // longer saving.
        m_saving = false;
        Q_EMIT changed();
        if (done)
            Q_EMIT finished();
    });
}

// The operation holds its own copies of the id and the changes, so later edits don't alter what is
// sent. A value returned by attempt means failure.
platform::Task<bool> SmokeSheetEditor::update(SmokeChanges changes)
{
    QPointer<FleetStore> store = m_store;
    const QString id = m_smokeID;
    std::function<platform::Task<void>()> operation = [store, id, changes] { return store->updateSmoke(id, changes); };
    const std::optional<QString> failed = co_await store->attempt(QStringLiteral("Your changes weren't saved."), operation);
    co_return !failed;
}

// The schedule.

EditScheduleEditor::EditScheduleEditor(QObject *parent)
    : SmokeSheetEditor(parent)
    , m_anchorAt(currentDate())
    , m_zoneID(QString::fromUtf8(QTimeZone::systemTimeZoneId()))
{
    // Storing the list alone would leave the rows with the planned starts of the old durations or
    // order, so each edit also refreshes the schedule.
    m_phases.setEditHandler([this](QList<SmokePhase> edited) {
        m_phases.setPhases(std::move(edited));
        refresh();
    });
}

void EditScheduleEditor::loaded(const Smoke &smoke)
{
    m_anchor = smoke.anchor;
    m_anchorAt = smoke.anchorAt;
    m_zoneID = smoke.timeZoneID;
    m_reminders = smoke.reminders;
    // The anchor, its time and the zone are set before this, and the phases before refresh, which
    // reads them all.
    m_phases.setPhases(smoke.phases);
    refresh();
}

// Recomputes the planned start of each phase from the edited anchor and durations and hands them
// to the rows, keyed by phase id. Setters that affect the plan must end here, not just emit
// changed.
void EditScheduleEditor::refresh()
{
    const SmokeSchedule preview = SmokeSchedule::fromPhases(m_phases.phases(), m_anchor, m_anchorAt, std::nullopt, now());
    QHash<QString, Date> starts;
    for (const PhaseTiming &timing : preview.phases)
        starts.insert(timing.phase.id, timing.plannedStart);
    m_phases.setDisplay(false, m_zoneID, std::nullopt, std::nullopt, std::move(starts));
    Q_EMIT changed();
}

QString EditScheduleEditor::anchor() const
{
    return platform::json::rawValue(m_anchor);
}

void EditScheduleEditor::setAnchor(const QString &anchor)
{
    const std::optional<ScheduleAnchor> read = platform::json::fromRawValue<ScheduleAnchor>(anchor);
    if (!read || *read == m_anchor)
        return;
    // Computed with the old anchor, so it must come before m_anchor changes. If the plan runs from
    // 08:00 to 18:00 and the anchor goes from end to start, the anchor time becomes 08:00 and the
    // plan stays where it was.
    const SmokeSchedule shown = SmokeSchedule::fromPhases(m_phases.phases(), m_anchor, m_anchorAt, std::nullopt, now());
    m_anchorAt = *read == ScheduleAnchor::start ? shown.plannedStart : shown.plannedEnd;
    m_anchor = *read;
    refresh();
}

void EditScheduleEditor::setAnchorAt(double instant)
{
    m_anchorAt = sheetInstant(instant);
    refresh();
}

void EditScheduleEditor::setTimeZoneID(const QString &id)
{
    // The anchor is an instant, so a new zone doesn't move it.
    m_zoneID = id;
    refresh();
}

QString EditScheduleEditor::reminders() const
{
    return platform::json::rawValue(m_reminders);
}

void EditScheduleEditor::setReminders(const QString &reminders)
{
    // An unknown raw name leaves the choice as it is.
    if (const std::optional<SmokeReminders> read = platform::json::fromRawValue<SmokeReminders>(reminders)) {
        m_reminders = *read;
        Q_EMIT changed();
    }
}

QVariantMap EditScheduleEditor::planAnswer() const
{
    return PlanAnswer::make(m_phases.phases(), m_anchor, m_anchorAt, smokeTimeZone(m_zoneID), false, now()).toVariant();
}

void EditScheduleEditor::save()
{
    if (!smoke())
        return;
    const Smoke &shown = *smoke();
    SmokeChanges changes;
    if (m_anchor != shown.anchor)
        changes.anchor = m_anchor;
    // The time goes along whenever the anchor changes, even if the instant is equal, because it
    // then names the other end of the plan.
    if (m_anchorAt != shown.anchorAt || m_anchor != shown.anchor)
        changes.anchorAt = m_anchorAt;
    if (m_zoneID != shown.timeZoneID)
        changes.timeZoneID = m_zoneID;
    if (m_reminders != shown.reminders)
        changes.reminders = m_reminders;
    run([this, shown, phases = m_phases.phases(), changes] { return send(shown, phases, changes); });
}

platform::Task<bool> EditScheduleEditor::send(Smoke smoke, QList<SmokePhase> phases, SmokeChanges changes)
{
    // Phases have their own store call and go first; if it fails, the other changes aren't sent.
    if (phases != smoke.phases) {
        const std::optional<QString> failed = co_await m_store->replacePhases(smoke.id, phases);
        if (failed)
            co_return false;
    }
    // Nothing else differs: true closes the sheet without another request.
    if (changes == SmokeChanges{})
        co_return true;
    co_return co_await update(changes);
}

// The details.

EditDetailsEditor::EditDetailsEditor(QObject *parent) : SmokeSheetEditor(parent)
{
    // The food list is a separate object, so its edits are passed on as changes of the sheet.
    connect(&m_foods, &FoodListModel::changed, this, &SmokeSheetEditor::changed);
}

void EditDetailsEditor::loaded(const Smoke &smoke)
{
    m_title = smoke.title;
    m_notes = smoke.notes;
    m_rating = smoke.rating;
    m_foods.setFoods(smoke.foods);
}

void EditDetailsEditor::setTitle(const QString &title)
{
    m_title = firstCharacters(title, 100);
    Q_EMIT changed();
}

void EditDetailsEditor::setNotes(const QString &notes)
{
    m_notes = firstCharacters(notes, 10'000);
    Q_EMIT changed();
}

void EditDetailsEditor::chooseStar(int star)
{
    if (star < 1 || star > 5)
        return;
    // With a rating of 4, star 4 clears it and star 2 makes it 2.
    m_rating = m_rating == star ? std::nullopt : std::optional<std::int64_t>(star);
    Q_EMIT changed();
}

void EditDetailsEditor::save()
{
    if (!smoke())
        return;
    const Smoke &shown = *smoke();
    SmokeChanges changes;
    if (m_title != shown.title)
        changes.title = m_title;
    if (m_notes != shown.notes)
        changes.notes = m_notes;
    if (m_rating != shown.rating)
        changes.rating = m_rating;
    // No value means the foods are unchanged. An empty list means that all were removed, and is
    // still sent.
    std::optional<QList<FoodItem>> foods;
    if (m_foods.foods() != shown.foods)
        foods = m_foods.foods();
    run([this, id = shown.id, changes, foods] { return send(id, changes, foods); });
}

platform::Task<bool> EditDetailsEditor::send(QString smokeID, SmokeChanges changes, std::optional<QList<FoodItem>> foods)
{
    if (changes != SmokeChanges{}) {
        const bool updated = co_await update(changes);
        if (!updated)
            co_return false;
    }
    if (foods) {
        const std::optional<QString> failed = co_await m_store->saveFood(smokeID, *foods);
        if (failed)
            co_return false;
    }
    co_return true;
}

// The corrected times.

void CorrectTimesEditor::loaded(const Smoke &smoke)
{
    m_phases = smoke.phases;
    m_finished = smoke.finishedAt.has_value();
    // A smoke without a finish gets the current time for the picker; m_finished alone decides
    // whether it is used.
    m_finishedAt = smoke.finishedAt.value_or(now());
}

QVariantList CorrectTimesEditor::rows() const
{
    QVariantList rows;
    for (const SmokePhase &phase : m_phases) {
        QVariantMap row{{QStringLiteral("id"), phase.id},
                        {QStringLiteral("name"), phase.name},
                        {QStringLiteral("symbol"), PhaseListEditing::kindSymbol(phase.kind)},
                        {QStringLiteral("started"), phase.startedAt.has_value()}};
        // The key is absent for a phase that hasn't started.
        if (phase.startedAt)
            row.insert(QStringLiteral("startMs"), double(millisecondsSince1970(*phase.startedAt)));
        rows.append(row);
    }
    return rows;
}

void CorrectTimesEditor::setFinished(bool finished)
{
    // The finish time is kept when switched off, so switching back on restores it.
    m_finished = finished;
    Q_EMIT changed();
}

void CorrectTimesEditor::setFinishedAt(double instant)
{
    m_finishedAt = sheetInstant(instant);
    Q_EMIT changed();
}

double CorrectTimesEditor::latest() const
{
    return double(millisecondsSince1970(now() + std::chrono::seconds(300)));
}

// Switching on a phase that already has a start keeps that start. Switching it off discards the
// time, so switching on again gives the current one.
void CorrectTimesEditor::setStarted(int index, bool started)
{
    if (index < 0 || index >= m_phases.size())
        return;
    if (!started)
        m_phases[index].startedAt.reset();
    else if (!m_phases[index].startedAt)
        m_phases[index].startedAt = now();
    Q_EMIT changed();
}

void CorrectTimesEditor::setStart(int index, double instant)
{
    if (index < 0 || index >= m_phases.size())
        return;
    // Picking a time also marks a phase that hadn't started as started.
    m_phases[index].startedAt = sheetInstant(instant);
    Q_EMIT changed();
}

void CorrectTimesEditor::save()
{
    if (!smoke() || saving())
        return;
    const std::optional<Date> finish = m_finished ? std::optional<Date>(m_finishedAt) : std::nullopt;
    // Stored and announced before the return, so the sheet shows a new problem or drops the one
    // from an earlier try.
    m_problem = phaseTimesProblem(m_phases, finish, now());
    Q_EMIT changed();
    if (m_problem)
        return;
    run([this, shown = *smoke(), phases = m_phases, finish] { return send(shown, phases, finish); });
}

platform::Task<bool> CorrectTimesEditor::send(Smoke smoke, QList<SmokePhase> phases, std::optional<Date> finish)
{
    if (phases != smoke.phases) {
        const std::optional<QString> failed = co_await m_store->replacePhases(smoke.id, phases);
        if (failed)
            co_return false;
    }
    if (finish == smoke.finishedAt)
        co_return true;
    SmokeChanges changes;
    changes.finishedAt = finish;
    co_return co_await update(changes);
}

// An earlier start.

StartedEarlierEditor::StartedEarlierEditor(QObject *parent) : SmokeSheetEditor(parent), m_time(currentDate()) {}

// The phase id and the time belong to the sheet, not the smoke, so a reload leaves them alone.
void StartedEarlierEditor::loaded(const Smoke &) {}

void StartedEarlierEditor::setPhaseID(const QString &id)
{
    m_phaseID = id;
    Q_EMIT changed();
}

void StartedEarlierEditor::setTime(double instant)
{
    m_time = sheetInstant(instant);
    Q_EMIT changed();
}

double StartedEarlierEditor::earliest() const
{
    std::optional<Date> latestAhead;
    if (smoke()) {
        const QList<SmokePhase> &phases = smoke()->phases;
        const auto found = std::find_if(phases.begin(), phases.end(), [&](const SmokePhase &phase) { return phase.id == m_phaseID; });
        // Takes the greatest start, not the last one: 10:30 followed by 08:00 gives 10:30. An
        // unknown phase id makes the range empty, which leads to the seven-day fallback.
        for (auto it = phases.begin(); it != (found == phases.end() ? phases.begin() : found); ++it) {
            if (it->startedAt && (!latestAhead || *it->startedAt > *latestAhead))
                latestAhead = it->startedAt;
        }
    }
    return double(millisecondsSince1970(latestAhead.value_or(now() - std::chrono::hours(24 * 7))));
}

double StartedEarlierEditor::latest() const
{
    return double(millisecondsSince1970(now()));
}

QString StartedEarlierEditor::capText() const
{
    const SmokePhase *phase = smoke() ? smoke()->phase(m_phaseID) : nullptr;
    return (phase ? phase->name : QStringLiteral("Phase")) + QStringLiteral(" started at");
}

QString StartedEarlierEditor::symbol() const
{
    const SmokePhase *phase = smoke() ? smoke()->phase(m_phaseID) : nullptr;
    return phase ? PhaseListEditing::kindSymbol(phase->kind) : QString();
}

QString StartedEarlierEditor::clockText() const
{
    if (!smoke())
        return {};
    return SmokeTimeText::forSmoke(*smoke()).clockTime(m_time);
}

QString StartedEarlierEditor::dateText() const
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(m_time));
    return QLocale().toString(local.date(), QStringLiteral("dddd, MMM d"));
}

// Doesn't wait for the result, so a failed start can't keep the sheet open.
void StartedEarlierEditor::start()
{
    if (m_store && smoke()) {
        // The store reports the outcome; the start outlives the sheet.
        platform::launch(m_store.data(), m_store->startPhase(smoke()->id, m_phaseID, m_time));
    }
    Q_EMIT finished();
}

// Another device.

AddDeviceEditor::AddDeviceEditor(QObject *parent) : SmokeSheetEditor(parent) {}

void AddDeviceEditor::loaded(const Smoke &)
{
    // A choice made for one smoke doesn't carry over to the next load.
    m_smokerID.reset();
}

QList<Smoker> AddDeviceEditor::available() const
{
    return m_store ? m_store->availableSmokers(smoke()) : QList<Smoker>();
}

void AddDeviceEditor::setSmokerID(const QString &id)
{
    m_smokerID = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
    Q_EMIT changed();
}

QString AddDeviceEditor::note() const
{
    if (smoke() && smokeStatus(*smoke()) == SmokeStatus::active)
        return QStringLiteral("Recording starts now and continues until you finish the smoke or its recording limit is reached.");
    return QStringLiteral("Recording starts with the smoke and continues until you finish it or its recording limit is reached.");
}

// Tells apart a store whose smokers are all unavailable from one without smokers; no store counts
// as the latter.
QString AddDeviceEditor::emptyText() const
{
    return m_store && !m_store->smokers().isEmpty() ? QStringLiteral("Every smoker is already on this smoke.")
                                                    : QStringLiteral("No smokers yet.");
}

void AddDeviceEditor::add()
{
    if (!m_smokerID || !smoke())
        return;
    run([this, id = smoke()->id, smokerID = *m_smokerID] { return send(id, smokerID); });
}

// Calls the store directly, without attempt, so it composes the failure text and shows it itself.
// A ServiceError adds its own description.
platform::Task<bool> AddDeviceEditor::send(QString smokeID, QString smokerID)
{
    QString failure;
    try {
        co_await m_store->addSmokeDevice(smokeID, smokerID, std::nullopt, std::nullopt);
        co_return true;
    } catch (const ServiceError &error) {
        failure = QStringLiteral("The device wasn't added. ") + error.errorDescription();
    } catch (const platform::CancellationError &) {
        throw;
    } catch (const std::exception &) {
        failure = QStringLiteral("The device wasn't added.");
    }
    m_store->showFailure(failure);
    co_return false;
}

} // namespace cinderly

#include "moc_SmokeSheetEditors.cpp"
