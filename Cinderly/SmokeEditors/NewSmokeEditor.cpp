/*
 * Keeps one smoke draft as the single source of truth and mirrors it into three list models for
 * phases, foods and devices. Edits made in those models come back through a handler or a changed
 * signal, are written into the draft, and go out again through refresh, which also recomputes the
 * planned starts. A draft is installed by begin and altered by the setters. On save a copy is
 * checked, adjusted to its mode and handed to a coroutine that awaits the store. The present
 * moment comes from m_now, so a replaced clock governs the whole sheet.
 */
#include "Cinderly/SmokeEditors/NewSmokeEditor.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeText.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Domain/TextRules.h"
#include "Cinderly/Fleet/ScriptRecords.h"
#include "Cinderly/FleetStore/FailureText.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/ServePlanning/PlanAnswer.h"
#include "Cinderly/SmokeEditors/PastSmokeTiming.h"
#include "Cinderly/SmokeService/SmokeTimingLog.h"

#include "Platform/Json/RawValues.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"
#include "TesselCore/TesselLogger.h"

#include <QtCore/quuid.h>
#include <QtQml/qjsvalue.h>

#include <algorithm>
#include <cmath>

namespace cinderly {

namespace {

// Script numbers are doubles, so instants arrive as milliseconds since 1970 and are rounded to a
// whole one: 1500.6 becomes 1501. NaN and infinity become 0, the epoch, because llround has no
// defined result for them.
Date instantFrom(double value)
{
    return Date(std::chrono::milliseconds(std::isfinite(value) ? std::llround(value) : 0));
}

} // namespace

QString modeWord(SmokeDraft::When when)
{
    return platform::json::rawValue(when);
}

NewSmokeEditor::NewSmokeEditor(QObject *parent) : QObject(parent), m_now(currentDate)
{
    // The phase list doesn't apply its own edits once a handler is set. It passes the proposed
    // list here, and the accepted, perhaps re-timed list returns through refresh.
    m_phases.setEditHandler([this](QList<SmokePhase> edited) { phasesEdited(std::move(edited)); });
    connect(&m_foods, &FoodListModel::changed, this, [this] {
        // While refresh is filling the models, their signals must not lead back into refresh. The
        // comparison also drops signals that leave the foods as the draft already has them.
        if (m_syncing || m_foods.foods() == m_draft.foods)
            return;
        m_draft.foods = m_foods.foods();
        refresh();
    });
    connect(&m_devices, &DeviceDraftListModel::changed, this, [this] {
        if (m_syncing || m_devices.devices() == m_draft.devices)
            return;
        m_draft.devices = m_devices.devices();
        refresh();
    });
    refresh();
}

NewSmokeEditor::~NewSmokeEditor() = default;

// The food and device models get the same store as the editor. The closing refresh is needed
// because logbookFoodType reads the store but announces itself through changed, not storeChanged.
// The pointer is a QPointer and turns null when the store is destroyed, so its users test it
// first.
void NewSmokeEditor::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    m_foods.setHistory(store);
    m_devices.setStore(store);
    Q_EMIT storeChanged();
    refresh();
}

void NewSmokeEditor::setCelsius(bool celsius)
{
    if (m_celsius == celsius)
        return;
    m_celsius = celsius;
    m_foods.setCelsius(celsius);
    Q_EMIT changed();
}

void NewSmokeEditor::setClock(std::function<Date()> now)
{
    m_now = std::move(now);
    // Passes m_now and not the parameter, which has just been moved from. Sharing the clock keeps
    // the start stamps of the phase list in step with this editor.
    m_phases.setClock(m_now);
    refresh();
}

bool NewSmokeEditor::begin(const QVariant &draft, const QString &preselectedSmokerID)
{
    std::optional<SmokeDraft> given;
    // A script object arrives as a JavaScript value or already as a map.
    const QVariant object = draft.metaType() == QMetaType::fromType<QJSValue>()
        ? draft.value<QJSValue>().toVariant(QJSValue::ConvertJSObjects)
        : draft;
    if (object.typeId() == QMetaType::QVariantMap) {
        SmokeDraft read;
        // Reading goes into a local draft that is handed on only when nothing was thrown, so a
        // partly read object is never used. A failed read is logged and then treated like no draft
        // at all.
        try {
            script::fromScript(object, read, QString());
            given = std::move(read);
        } catch (const script::InputError &error) {
            smokesLog().warning(QStringLiteral("New Smoke draft not read: ") + error.member());
        }
    }
    const std::optional<QString> preselected =
        preselectedSmokerID.isEmpty() ? std::nullopt : std::optional<QString>(preselectedSmokerID);
    begin(std::move(given), preselected);
    // Moving from an optional leaves it engaged, so given still tells here whether a draft was
    // read.
    return !given && preselected;
}

// Replaces the whole draft and clears what an earlier save left behind. The preselected smoker
// counts only when no draft is given, and it takes precedence over the account's sole smoker.
void NewSmokeEditor::begin(std::optional<SmokeDraft> draft, const std::optional<QString> &preselectedSmokerID)
{
    const bool fresh = !draft;
    m_draft = draft ? std::move(*draft) : SmokeDraft();
    if (fresh) {
        m_draft.anchorAt = SmokeDraft::defaultAnchorAt(m_now());
        if (preselectedSmokerID) {
            m_draft.devices = {DeviceDraft{QUuid::createUuid(), preselectedSmokerID}};
            m_draft.when = SmokeDraft::When::now;
        } else if (m_store) {
            if (const std::optional<Smoker> only = m_store->soleSmoker())
                m_draft.devices = {DeviceDraft{QUuid::createUuid(), only->id}};
        }
    }
    // Keeps at least one device row, even for a given draft without devices. The row has no smoker
    // yet, and save doesn't count such rows as recording.
    if (m_draft.devices.isEmpty())
        m_draft.devices = {DeviceDraft{QUuid::createUuid(), std::nullopt}};
    m_saving = false;
    m_problem.reset();
    refresh();
    logTiming(QStringLiteral("opened.") + modeWord(m_draft.when));
}

QString NewSmokeEditor::mode() const
{
    return modeWord(m_draft.when);
}

void NewSmokeEditor::setMode(const QString &mode)
{
    if (const std::optional<SmokeDraft::When> when = platform::json::fromRawValue<SmokeDraft::When>(mode))
        setWhen(*when);
}

// Entering alreadyHappened gives each phase a start; leaving it erases the starts and the finish
// but keeps the durations. The early return matters: choosing the same mode again would otherwise
// overwrite times the user has entered.
void NewSmokeEditor::setWhen(SmokeDraft::When when)
{
    if (when == m_draft.when)
        return;
    m_draft.when = when;
    if (when == SmokeDraft::When::alreadyHappened) {
        // The first guess is that the smoke ended an hour ago. At 15:30:40 the finish becomes
        // 14:30, and phases of 30 minutes and 4 hours then start at 10:00 and 10:30.
        const Date finish = PastSmokeTiming::truncatedToMinute(m_now() - std::chrono::hours(1));
        m_draft.phases = PastSmokeTiming::markAllStarted(m_draft.phases, finish);
        m_draft.finishedAt = finish;
    } else {
        for (SmokePhase &phase : m_draft.phases)
            phase.startedAt.reset();
        m_draft.finishedAt.reset();
    }
    refresh();
    logTiming(QStringLiteral("mode.") + modeWord(when));
}

void NewSmokeEditor::setTitle(const QString &title)
{
    // Cutting before comparing means that typing past the 100th character changes nothing and
    // emits nothing.
    const QString cut = firstCharacters(title, 100);
    if (cut == m_draft.title)
        return;
    m_draft.title = cut;
    Q_EMIT changed();
}

QString NewSmokeEditor::titlePlaceholder() const
{
    if (m_draft.foods.isEmpty())
        return QStringLiteral("Such as Sunday brisket");
    const FoodItem &first = m_draft.foods.front();
    return first.label.isEmpty() ? first.typeName() : first.label;
}

QString NewSmokeEditor::anchor() const
{
    return platform::json::rawValue(m_draft.anchor);
}

void NewSmokeEditor::setAnchor(const QString &anchor)
{
    const std::optional<ScheduleAnchor> read = platform::json::fromRawValue<ScheduleAnchor>(anchor);
    if (!read || *read == m_draft.anchor)
        return;
    m_draft.anchor = *read;
    refresh();
}

double NewSmokeEditor::anchorAt() const
{
    return double(millisecondsSince1970(m_draft.anchorAt));
}

void NewSmokeEditor::setAnchorAt(double instant)
{
    const Date at = instantFrom(instant);
    if (at == m_draft.anchorAt)
        return;
    m_draft.anchorAt = at;
    refresh();
}

void NewSmokeEditor::setTimeZoneID(const QString &id)
{
    if (id == m_draft.timeZoneID)
        return;
    m_draft.timeZoneID = id;
    refresh();
}

// Outside alreadyHappened the draft normally has no finish, and the present moment stands in for
// it.
double NewSmokeEditor::finishedAt() const
{
    return double(millisecondsSince1970(m_draft.finishedAt.value_or(m_now())));
}

void NewSmokeEditor::setFinishedAt(double instant)
{
    // Allows a finish up to five minutes ahead of the clock, then drops the seconds. At 15:30:40
    // the latest possible finish is 15:35.
    const Date finish = PastSmokeTiming::truncatedToMinute(
        std::min(instantFrom(instant), m_now() + std::chrono::seconds(300)));
    m_draft.finishedAt = finish;
    // The durations stay and the starts move along: with a last phase of 4 hours, moving the
    // finish from 14:30 to 15:00 moves its start from 10:30 to 11:00.
    m_draft.phases = PastSmokeTiming::fillStartsBackward(m_draft.phases, finish);
    m_problem.reset();
    refresh();
    logTiming(QStringLiteral("finished.changed"));
}

QString NewSmokeEditor::reminders() const
{
    return platform::json::rawValue(m_draft.reminders);
}

void NewSmokeEditor::setReminders(const QString &reminders)
{
    const std::optional<SmokeReminders> read = platform::json::fromRawValue<SmokeReminders>(reminders);
    if (!read || *read == m_draft.reminders)
        return;
    m_draft.reminders = *read;
    Q_EMIT changed();
}

// Receives the complete list as the user's edit would leave it. For a smoke in the past the times
// are first made to fit the fixed finish; in the other modes the list is taken as it is.
void NewSmokeEditor::phasesEdited(QList<SmokePhase> edited)
{
    if (m_draft.when == SmokeDraft::When::alreadyHappened && m_draft.finishedAt) {
        // Must be worked out before the next line overwrites the old list, as the kind comes from
        // comparing the old list with the edited one.
        const PastSmokeTiming::EditKind kind = PastSmokeTiming::editKind(m_draft.phases, edited);
        m_draft.phases = PastSmokeTiming::retime(m_draft.phases, std::move(edited), *m_draft.finishedAt);
        // A new name or phase kind counts as unchanged here. The edit is still kept and refreshed
        // below, but it isn't logged and a shown problem stays.
        if (kind != PastSmokeTiming::EditKind::unchanged) {
            m_problem.reset();
            refresh();
            logTiming(QStringLiteral("phase.") + PastSmokeTiming::editKindName(kind));
            return;
        }
    } else {
        m_draft.phases = std::move(edited);
    }
    refresh();
}

// Computed afresh against the clock on each call, unlike m_problem, which holds the outcome of the
// last save attempt.
std::optional<QString> NewSmokeEditor::timesProblem() const
{
    if (m_draft.when != SmokeDraft::When::alreadyHappened)
        return std::nullopt;
    return phaseTimesProblem(m_draft.phases, m_draft.finishedAt, m_now());
}

QVariantMap NewSmokeEditor::planAnswer() const
{
    if (m_draft.when == SmokeDraft::When::alreadyHappened)
        return {};
    // Starting now overrides the anchor for the answer only. The draft keeps its own anchor and
    // time for a switch back to planning ahead.
    const bool now = m_draft.when == SmokeDraft::When::now;
    return PlanAnswer::make(m_draft.phases, now ? ScheduleAnchor::start : m_draft.anchor,
                            now ? m_now() : m_draft.anchorAt, smokeTimeZone(m_draft.timeZoneID), now, m_now())
        .toVariant();
}

QString NewSmokeEditor::logbookFoodType() const
{
    if (m_draft.foods.isEmpty() || !m_store)
        return {};
    const QString type = m_draft.foods.front().foodType;
    const QList<Smoke> past = m_store->pastSmokes();
    // Offers the first food's type only when at least one past smoke contains it, so the result is
    // empty for a type without history.
    const bool known = std::any_of(past.begin(), past.end(), [&](const Smoke &smoke) { return smoke.foodTypes.contains(type); });
    return known ? type : QString();
}

QString NewSmokeEditor::confirmTitle() const
{
    return m_draft.when == SmokeDraft::When::now ? QStringLiteral("Start") : QStringLiteral("Save");
}

bool NewSmokeEditor::confirmDisabled() const
{
    // An empty phase list blocks only a start right now; a plan may be saved without phases.
    if (m_draft.when == SmokeDraft::When::now && m_draft.phases.isEmpty())
        return true;
    return timesProblem().has_value();
}

// Pushes the draft into the models and announces the derived properties. It doesn't alter the
// draft, so it can follow any change. Setters whose value has no part in the models or the
// schedule, such as the title, emit changed directly instead.
void NewSmokeEditor::refresh()
{
    // Silences the food and device handlers while their models are filled. The phase list needs no
    // such guard, since setPhases doesn't call the edit handler.
    m_syncing = true;
    m_phases.setPhases(m_draft.phases);
    m_foods.setFoods(m_draft.foods);
    m_devices.setDevices(m_draft.devices);
    m_syncing = false;

    const bool happened = m_draft.when == SmokeDraft::When::alreadyHappened;
    QHash<QString, Date> starts;
    if (!happened) {
        const bool now = m_draft.when == SmokeDraft::When::now;
        const SmokeSchedule preview = SmokeSchedule::fromPhases(m_draft.phases, now ? ScheduleAnchor::start : m_draft.anchor,
                                                                now ? m_now() : m_draft.anchorAt, std::nullopt, m_now());
        // Keyed by phase id, so a row finds its start whatever its position. The map stays empty
        // for a past smoke, whose phases carry their actual starts.
        for (const PhaseTiming &timing : preview.phases)
            starts.insert(timing.phase.id, timing.plannedStart);
    }
    m_phases.setDisplay(happened, m_draft.timeZoneID, happened ? m_draft.finishedAt : std::nullopt, timesProblem(),
                        std::move(starts));
    Q_EMIT changed();
}

void NewSmokeEditor::logTiming(const QString &action) const
{
    smokesLog().info(QStringLiteral("New Smoke action=") + action + QStringLiteral(" zone=") + m_draft.timeZoneID
                     + u' ' + phaseTimingSummary(m_draft.phases, m_draft.finishedAt));
}

void NewSmokeEditor::save()
{
    // One save at a time: m_saving stays set until create has finished or failed.
    if (m_saving || !m_store)
        return;
    // Works on a copy, so the draft on screen keeps its anchor and devices if the save fails. The
    // clock is read once, so the check and the stored start use the same moment.
    SmokeDraft prepared = m_draft;
    const Date now = m_now();
    switch (prepared.when) {
    case SmokeDraft::When::now:
        prepared.anchor = ScheduleAnchor::start;
        prepared.anchorAt = now;
        break;
    case SmokeDraft::When::planAhead:
        break;
    case SmokeDraft::When::alreadyHappened: {
        // Checked again here because save can be called whatever confirmDisabled last reported,
        // and time has passed since then.
        if (const std::optional<QString> problem = phaseTimesProblem(prepared.phases, prepared.finishedAt, now)) {
            m_problem = problem;
            smokesLog().warning(QStringLiteral("New Smoke validation rejected: ") + *problem);
            Q_EMIT changed();
            return;
        }
        prepared.anchor = ScheduleAnchor::start;
        // The smoke begins with the first phase in the list that took place. If the first was
        // skipped and the second began at 10:30, the anchor is 10:30; with no started phase it is
        // the finish.
        const auto started = std::find_if(prepared.phases.begin(), prepared.phases.end(),
                                          [](const SmokePhase &phase) { return phase.startedAt.has_value(); });
        prepared.anchorAt = started != prepared.phases.end() ? *started->startedAt : prepared.finishedAt.value_or(now);
        // A smoke that is already over is created without devices.
        prepared.devices.clear();
        break;
    }
    }
    // Set before the task is launched, so a second call is refused while the first one is pending.
    m_saving = true;
    m_problem.reset();
    Q_EMIT changed();
    const auto recording = std::count_if(prepared.devices.begin(), prepared.devices.end(),
                                         [](const DeviceDraft &device) { return device.smokerID.has_value(); });
    smokesLog().notice(QStringLiteral("Saving smoke mode=%1 zone=%2 foods=%3 devices=%4 ")
                           .arg(modeWord(prepared.when), prepared.timeZoneID)
                           .arg(prepared.foods.size())
                           .arg(recording)
                       + phaseTimingSummary(prepared.phases, prepared.finishedAt));
    // The move comes last because the log line above still reads the copy.
    platform::launch(this, create(std::move(prepared)));
}

// Takes the draft by value so that it lives in the coroutine's own frame; a reference to save's
// local would dangle once save returns.
platform::Task<void> NewSmokeEditor::create(SmokeDraft prepared)
{
    try {
        const QString id = co_await m_store->createSmoke(std::move(prepared));
        // Cleared before created is emitted, so a receiver may begin or save again at once.
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT created(id);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (const std::exception &error) {
        smokesLog().error(QStringLiteral("New Smoke save failed."), error);
        // current_exception refers to this error only inside the handler, so the text has to be
        // built here.
        m_problem = QStringLiteral("The smoke wasn't saved. ") + failureDescription(std::current_exception());
        m_saving = false;
        Q_EMIT changed();
    }
}

} // namespace cinderly

#include "moc_NewSmokeEditor.cpp"
