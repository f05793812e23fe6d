/*
 * Backs the choice of a serve time for repeating a smoke. The model holds a source id, a chosen
 * day and a chosen serve instant, and rebuilds its plan whenever the store reports a change to
 * that smoke. The getters compute their result from these on each call, and a single changed
 * signal tells QML to read them again. begin() comes first, because it sets the day and time that
 * the slots and answers build on. After that the user picks days and times, then saves through the
 * service or takes a draft to edit.
 */
#include "Cinderly/ServePlanning/ServeTimeModel.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Charts/ChartValues.h"
#include "Cinderly/Fleet/ScriptRecords.h"
#include "Cinderly/FleetStore/FailureText.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/ServePlanning/ZonedTime.h"

#include "Platform/Json/RawValues.h"
#include "Platform/Tasks/TaskErrors.h"
#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/qlocale.h>

#include <algorithm>
#include <cmath>

namespace cinderly {

namespace {

// The same origin as nearestQuarterHour() uses, so a suggested time falls exactly on the start of
// a slot.
constexpr std::int64_t slotEpochMs = 978'307'200'000;

// Takes milliseconds as QML passes them. NaN and infinity become 0, because llround has no defined
// result for them.
Date serveInstant(double value)
{
    return Date(std::chrono::milliseconds(std::isfinite(value) ? std::llround(value) : 0));
}

// Numbers the quarter hour an instant lies in, rounding down on both sides of the origin: 899,999
// ms after it is slot 0 and 1 ms before it is slot -1. Plain division would put both in slot 0.
std::int64_t slotKey(Date at)
{
    const std::int64_t since = millisecondsSince1970(at) - slotEpochMs;
    return since >= 0 ? since / 900'000 : -((-since + 899'999) / 900'000);
}

// The first moment of the day in that zone, which isn't midnight where a clock change skips
// midnight.
Date startOfDay(Date at, const QTimeZone &zone)
{
    const QDate date = wallTime(at, zone).date;
    return Date(std::chrono::milliseconds(date.startOfDay(zone).toMSecsSinceEpoch()));
}

// refresh() gives the plan the system zone, so the plan's zone and the viewer's are normally the
// same.
SmokeTimeText planTimes(const ServePlan &plan)
{
    return SmokeTimeText{models::PhaseTimeFormatter(plan.zone, QTimeZone::systemTimeZone(), QLocale())};
}

QString remindersText(SmokeReminders reminders)
{
    switch (reminders) {
    case SmokeReminders::first:
        return QStringLiteral("First phase only");
    case SmokeReminders::off:
        return QStringLiteral("Off");
    case SmokeReminders::all:
        break;
    }
    // Reached for "all", and also for a value outside the enum, so the function returns a text in
    // every case.
    return QStringLiteral("Every phase");
}

QString startLabel(const SmokePhase &phase)
{
    const std::optional<models::PhaseKind> kind = wirePhaseKindFromRaw(platform::json::rawValue(phase.kind));
    return models::PhaseTimeFormatter::phaseStartLabel(kind.value_or(models::PhaseKind::custom), phase.name);
}

} // namespace

// The model reads the time through m_now, so its past and future checks share one clock.
ServeTimeModel::ServeTimeModel(QObject *parent) : QObject(parent), m_now(currentDate) {}

ServeTimeModel::~ServeTimeModel() = default;

void ServeTimeModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    // The id is compared when the signal arrives, so changing the source needs no new connection.
    // Changes to other smokes are ignored.
    if (m_store)
        connect(m_store, &FleetStore::smokeChanged, this, [this](const QString &id) {
            if (id == m_sourceID)
                refresh();
        });
    refresh();
}

// Swaps the plan but leaves the day and serve time alone; a new suggestion needs begin().
void ServeTimeModel::setSourceSmokeID(const QString &id)
{
    if (m_sourceID == id)
        return;
    m_sourceID = id;
    refresh();
}

// The plan holds its own copy of the smoke, so it has to be rebuilt to see later edits. The chosen
// day and time survive, and changed is emitted even if the smoke wasn't found.
void ServeTimeModel::refresh()
{
    const std::optional<Smoke> source = m_store ? m_store->smoke(m_sourceID) : std::nullopt;
    m_plan = source ? std::optional<ServePlan>(ServePlan{*source, QTimeZone::systemTimeZone()}) : std::nullopt;
    Q_EMIT changed();
}

void ServeTimeModel::begin()
{
    refresh();
    if (!m_plan)
        return;
    // Suggested from what the store has now. If the smoke's details load later, refresh() updates
    // the plan but this time stays, so a choice made meanwhile isn't overwritten.
    m_serveAt = m_plan->suggestedServeAt(m_now());
    // The day follows from the serve time, so the selected chip and the slot list match the
    // suggestion from the start.
    m_day = startOfDay(m_serveAt, QTimeZone::systemTimeZone());
    Q_EMIT changed();
    if (!m_plan->source.isLoaded) {
        // What the load brings arrives through the store; a failure leaves the plan as it is.
        platform::launch(this, [this, id = m_sourceID]() -> platform::Task<void> {
            try {
                // Cancellation has its own handler ahead of the general one, so it travels on
                // instead of being swallowed as a failed load.
                co_await m_store->service().loadSmoke(id);
            } catch (const platform::CancellationError &) {
                throw;
            } catch (const std::exception &) {
            }
        });
    }
}

QString ServeTimeModel::tookLine() const
{
    if (!m_plan)
        return {};
    // The last serve is told in the earlier smoke's own zone, unlike the other times here, which
    // use the plan's.
    const SmokeTimeText sourceTimes = SmokeTimeText::forSmoke(m_plan->source);
    return m_plan->source.title + QStringLiteral(" took ")
        + models::PhaseTimeFormatter::phaseDurationText(std::llround(m_plan->tookDuration(m_now()) * 1000))
        + QStringLiteral(". Last time you served at ") + sourceTimes.clockTime(m_plan->lastServedAt(m_now()))
        + QStringLiteral(".");
}

QVariantList ServeTimeModel::chips() const
{
    const QTimeZone here = QTimeZone::systemTimeZone();
    const QLocale locale;
    const QDate today = wallTime(m_now(), here).date;
    // Chips are matched by calendar date rather than by instant. If the chosen day lies outside
    // the seven days from today, none is selected.
    const QDate chosen = wallTime(m_day, here).date;
    QVariantList chips;
    for (int n = 0; n < 7; ++n) {
        const QDate date = today.addDays(n);
        const QString weekday = locale.toString(date, QStringLiteral("ddd"));
        // The first two chips have a word as title and the weekday as detail; the other five have
        // the weekday as title and no detail. "day" is the value chooseDay() expects back.
        chips.append(QVariantMap{
            {QStringLiteral("title"), n == 0 ? QStringLiteral("Today") : n == 1 ? QStringLiteral("Tomorrow") : weekday},
            {QStringLiteral("detail"), n < 2 ? weekday : QString()},
            {QStringLiteral("selected"), date == chosen},
            {QStringLiteral("label"), locale.toString(date, QStringLiteral("dddd, MMMM d"))},
            {QStringLiteral("day"), double(date.startOfDay(here).toMSecsSinceEpoch())}});
    }
    return chips;
}

// Gives 96 quarter hours, from minute 0 to minute 1425, which is 23:45 on an ordinary day. The
// steps are elapsed time from the start of the day, so when the clocks change the clock times skip
// or repeat.
std::vector<Date> ServeTimeModel::slotTimes() const
{
    const QDateTime dayStart = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(m_day), QTimeZone::systemTimeZone());
    std::vector<Date> times;
    times.reserve(96);
    for (int minutes = 0; minutes <= 1425; minutes += 15) {
        const QDateTime slot = dayStart.addSecs(minutes * 60);
        if (slot.isValid())
            times.push_back(Date{std::chrono::milliseconds(slot.toMSecsSinceEpoch())});
    }
    return times;
}

QVariantList ServeTimeModel::serveSlots() const
{
    if (!m_plan)
        return {};
    const SmokeTimeText times = planTimes(*m_plan);
    const auto total = std::chrono::milliseconds(std::llround(m_plan->totalDuration() * 1000));
    const std::int64_t selected = slotKey(m_serveAt);
    QVariantList list;
    for (const Date at : slotTimes()) {
        // Each slot's start is counted back by the whole plan: with ten hours of phases, serving
        // at 18:00 means starting at 08:00.
        const Date start = at - total;
        const QString clock = times.clockTime(at);
        list.append(QVariantMap{{QStringLiteral("at"), double(millisecondsSince1970(at))},
                                 {QStringLiteral("clock"), clock},
                                 {QStringLiteral("start"), QStringLiteral("start ") + times.dayAndTime(start, at)},
                                 {QStringLiteral("tooEarly"), start < m_now()},
                                 {QStringLiteral("selected"), slotKey(at) == selected},
                                 {QStringLiteral("label"), QStringLiteral("Serve at ") + clock + QStringLiteral(", start ")
                                                               + times.clockTime(start)}});
    }
    return list;
}

// The index counts in slotTimes(), the same order as serveSlots(), so it can be used as a row
// number there. It is -1 when the chosen time isn't on the shown day.
int ServeTimeModel::selectedSlot() const
{
    if (!m_plan)
        return -1;
    const std::vector<Date> times = slotTimes();
    const std::int64_t selected = slotKey(m_serveAt);
    // Compared by quarter hour rather than by exact instant, so a serve time a few minutes past a
    // slot still selects it.
    const auto chosen = std::find_if(times.cbegin(), times.cend(), [&](Date at) { return slotKey(at) == selected; });
    return chosen == times.cend() ? -1 : int(chosen - times.cbegin());
}

QString ServeTimeModel::answerLine() const
{
    if (!m_plan)
        return {};
    // Anchored at the end, so the phases are laid out backwards from the serve time and the first
    // one's planned start is the answer.
    const SmokeSchedule schedule = SmokeSchedule::fromPhases(m_plan->phases(), ScheduleAnchor::end, m_serveAt, std::nullopt, m_now());
    if (schedule.phases.isEmpty())
        return {};
    const PhaseTiming &first = schedule.phases.front();
    return startLabel(first.phase) + QStringLiteral(" at ") + planTimes(*m_plan).clockTime(first.plannedStart);
}

QString ServeTimeModel::answerDate() const
{
    if (!m_plan)
        return {};
    const SmokeSchedule schedule = SmokeSchedule::fromPhases(m_plan->phases(), ScheduleAnchor::end, m_serveAt, std::nullopt, m_now());
    if (schedule.phases.isEmpty())
        return {};
    // Read in the system's local time, the zone refresh() gives the plan, so the date fits the
    // clock times.
    const QDate startDay = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(schedule.plannedStart)).date();
    return QLocale().toString(startDay, QStringLiteral("dddd, MMM d")) + QStringLiteral(" · serve at ")
        + planTimes(*m_plan).clockTime(m_serveAt);
}

// Shared by canContinue() and continueNote(), so the two judge the same instant.
std::optional<Date> ServeTimeModel::plannedStart() const
{
    if (!m_plan)
        return std::nullopt;
    const SmokeSchedule schedule = SmokeSchedule::fromPhases(m_plan->phases(), ScheduleAnchor::end, m_serveAt, std::nullopt, m_now());
    return schedule.phases.isEmpty() ? std::nullopt : std::optional(schedule.plannedStart);
}

bool ServeTimeModel::canContinue() const
{
    const std::optional<Date> start = plannedStart();
    // A start at exactly this moment still counts. Without a plan or phases this is false, while
    // continueNote() stays empty because there is no past start to explain.
    return start && *start >= m_now();
}

QString ServeTimeModel::continueNote() const
{
    const std::optional<Date> start = plannedStart();
    return start && *start < m_now() ? QStringLiteral("That start is in the past. Choose a later time or day.") : QString();
}

// Collects everything the answer page shows from one schedule, so the rows, the serve line and the
// chart can't disagree. "cap", "bigTime", "weekday" and "monthDay" are present only when there are
// phases, and "smoker" only when the source has one; QML has to cope with their absence.
QVariantMap ServeTimeModel::answer() const
{
    if (!m_plan)
        return {};
    const SmokeSchedule schedule = SmokeSchedule::fromPhases(m_plan->phases(), ScheduleAnchor::end, m_serveAt, std::nullopt, m_now());
    const SmokeTimeText times = planTimes(*m_plan);
    const QLocale locale;
    QVariantList rows;
    for (const PhaseTiming &timing : schedule.phases) {
        const QString duration = SmokeTimeText::durationText(timing.phase.plannedDuration);
        const QString start = times.dayAndTime(timing.plannedStart, m_serveAt);
        rows.append(QVariantMap{{QStringLiteral("id"), timing.phase.id},
                                {QStringLiteral("name"), timing.phase.name},
                                {QStringLiteral("duration"), duration},
                                {QStringLiteral("start"), start},
                                {QStringLiteral("durationAndStart"), duration + QStringLiteral(" · starts ") + start}});
    }
    QVariantMap answer{{QStringLiteral("rows"), rows},
                       {QStringLiteral("note"), m_plan->durationSource()},
                       {QStringLiteral("reminders"), remindersText(m_plan->source.reminders)},
                       {QStringLiteral("serveLine"), QStringLiteral("Serve at ") + times.clockTime(m_serveAt) + QStringLiteral(" · ")
                                                         + SmokeTimeText::durationText(schedule.plannedDuration)
                                                         + QStringLiteral(" · from ") + m_plan->source.title}};
    if (!schedule.phases.isEmpty()) {
        const PhaseTiming &first = schedule.phases.front();
        const QDate startDay = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(first.plannedStart)).date();
        answer.insert(QStringLiteral("cap"), startLabel(first.phase));
        answer.insert(QStringLiteral("bigTime"), times.clockTime(first.plannedStart));
        answer.insert(QStringLiteral("weekday"), locale.toString(startDay, QStringLiteral("dddd")));
        answer.insert(QStringLiteral("monthDay"), locale.toString(startDay, QStringLiteral("MMM d")));
    }
    if (const auto smoker = m_plan->smokerRow())
        answer.insert(QStringLiteral("smoker"), QVariantMap{{QStringLiteral("name"), smoker->first},
                                                            {QStringLiteral("value"), smoker->second}});
    answer.insert(QStringLiteral("plan"), QVariant::fromValue(ChartPlan{schedule}));
    answer.insert(QStringLiteral("zoneID"), QString::fromUtf8(m_plan->zone.id()));
    answer.insert(QStringLiteral("serveLabel"), QStringLiteral("Serve ") + times.clockTime(m_serveAt));
    return answer;
}

void ServeTimeModel::chooseDay(double day)
{
    const QTimeZone here = QTimeZone::systemTimeZone();
    // The clock time comes from the old serve time and moves to the new day: 18:15 on Saturday
    // becomes 18:15 on Sunday. If no valid time can be read, 17:00 is used.
    const WallTime current = wallTime(m_serveAt, here);
    m_day = serveInstant(day);
    const QDate date = wallTime(m_day, here).date;
    const QTime time = current.time.isValid() ? current.time : QTime(17, 0);
    // Built from date and clock time rather than by adding days in milliseconds, which would shift
    // the hour across a clock change.
    m_serveAt = zonedInstant(date, time, here);
    Q_EMIT changed();
}

// Expects the "at" value of a slot. m_day isn't touched, so the slot list stays the same and only
// the selection moves.
void ServeTimeModel::chooseTime(double at)
{
    m_serveAt = serveInstant(at);
    Q_EMIT changed();
}

void ServeTimeModel::save()
{
    // m_saving keeps a second press from creating a second smoke while the first copy is under
    // way.
    if (m_saving || !m_plan || !m_store)
        return;
    m_saving = true;
    // The last failure is cleared before changed is emitted, so its message disappears as soon as
    // a new attempt starts.
    m_problem.reset();
    Q_EMIT changed();
    platform::launch(this, copy(m_sourceID, m_serveAt, QString::fromUtf8(m_plan->zone.id())));
}

// The arguments are taken by value because the coroutine outlives the call in save(); references
// would dangle once it suspends. It also means that picking another time during the save doesn't
// affect this copy.
platform::Task<void> ServeTimeModel::copy(QString sourceID, Date serveAt, QString zoneID)
{
    try {
        // Only the source, the serve time and the zone are sent, not the phases shown here.
        const QString id = co_await m_store->service().copySmoke(sourceID, ScheduleAnchor::end, serveAt, zoneID);
        // Reset and announced before created, so a handler of created finds the model no longer
        // saving.
        m_saving = false;
        Q_EMIT changed();
        Q_EMIT created(id);
    } catch (const platform::CancellationError &) {
        // Passed on, so a cancelled save doesn't show a problem to the user.
        throw;
    } catch (const std::exception &) {
        // std::current_exception() has to be read inside the handler, where the exception is still
        // the current one.
        m_problem = QStringLiteral("The smoke wasn't planned. ") + failureDescription(std::current_exception());
        m_saving = false;
        Q_EMIT changed();
    }
}

// Each call makes a new draft with fresh food, phase and device ids, so a caller should take it
// once and keep it rather than compare two results.
QVariantMap ServeTimeModel::editDraft() const
{
    if (!m_plan)
        return {};
    return script::toScript(m_plan->draft(m_serveAt)).toMap();
}

} // namespace cinderly

#include "moc_ServeTimeModel.cpp"
