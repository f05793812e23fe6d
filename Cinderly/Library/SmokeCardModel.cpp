/*
 * Computes what a smoke's card shows and tells the views only when it differs from before. Setters
 * and the filtered store signals lead to update(), which builds a new Shown and Progress, lets one
 * of three helpers fill them by the smoke's status, and compares them with the stored pair. The
 * helpers are const and write only to the values passed in, so nothing visible changes until
 * update() swaps both. Shown is announced by changed(), Progress by progressed().
 */
#include "Cinderly/Library/SmokeCardModel.h"

#include "Cinderly/Analysis/CurveSampling.h"
#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/PhaseLanes.h"
#include "Cinderly/Analysis/SmokeHeadlineText.h"
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Library/LibraryText.h"
#include "Cinderly/Library/NowFacts.h"
#include "Cinderly/Library/NowThumb.h"

#include <QtCore/qlocale.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

QDateTime dateTime(Date date)
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(date), Qt::UTC);
}

// Preheating and smoking have wordings of their own; other kinds use the phase's name, so one
// named "Rest" gives "Start Rest".
QString phaseStartLabel(const SmokePhase &phase)
{
    switch (phase.kind) {
    case PhaseKind::preheat:
        return u"Start preheating"_s;
    case PhaseKind::smoke:
        return u"Start smoking"_s;
    default:
        break;
    }
    return u"Start "_s + phase.name;
}

TemperatureUnit unitNamed(const QString &unit)
{
    return unit == u"C" ? TemperatureUnit::celsius : TemperatureUnit::fahrenheit;
}

} // namespace

SmokeCardModel::SmokeCardModel(QObject *parent)
    : QObject(parent)
{
}

SmokeCardModel::~SmokeCardModel() = default;

void SmokeCardModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    QObject *context = m_following.follow(store, [this] { update(); });
    if (store) {
        // Cooks of other smokes are passed over before any work is done.
        connect(store, &FleetStore::cookChanged, context, [this](const QString &id) {
            if (recordsCook(id))
                update();
        });
        // Alerts feed only the card of a smoke in progress.
        connect(store, &FleetStore::alertsChanged, context, [this] {
            if (m_shown.status == u"active")
                update();
        });
        // The clock moves the plan and the time left, but a finished card need not be built again
        // at each tick.
        connect(store, &FleetStore::nowChanged, context, [this] {
            if (m_shown.status != u"done")
                update();
        });
    }
    // Comes before the signal, so that a view woken by storeChanged() already reads values from
    // the new store.
    update();
    Q_EMIT storeChanged();
}

void SmokeCardModel::setSmoke(const SmokeValue &smoke)
{
    if (m_smoke == smoke)
        return;
    m_smoke = smoke;
    update();
    Q_EMIT smokeChanged();
}

void SmokeCardModel::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    update();
    Q_EMIT unitChanged();
}

QString SmokeCardModel::statusLabel() const
{
    // Whatever is neither active nor done reads "Upcoming", including the blank status before the
    // first update().
    return m_shown.status == u"active" ? u"In progress"_s : m_shown.status == u"done" ? u"Past smoke"_s : u"Upcoming"_s;
}

QString SmokeCardModel::statusSymbol() const
{
    return m_shown.status == u"active" ? u"flame"_s : m_shown.status == u"done" ? u"checkmark.circle"_s : u"calendar"_s;
}

bool SmokeCardModel::recordsCook(const QString &cookID) const
{
    return m_smoke.record().recordsCook(cookID);
}

// Starts from blank values each time, so that fields of a former status do not linger: once a
// smoke is done, its alarm label is empty again and hasAlarm() is false.
void SmokeCardModel::update()
{
    Shown shown;
    Progress progress;
    const Smoke &smoke = m_smoke.record();
    const SmokeStatus status = smokeStatus(smoke);
    shown.status = status == SmokeStatus::active ? u"active"_s : status == SmokeStatus::done ? u"done"_s : u"planned"_s;
    shown.foodSymbol = foodSymbolName(smoke.foodTypes.isEmpty() ? std::nullopt : std::optional(smoke.foodTypes.first()));
    shown.subtitle = smokeDisplayHeadline(smoke);
    // Without a store, or for a smoke without an ID, the card keeps just its status, food symbol
    // and subtitle.
    if (m_store && !smoke.id.isEmpty()) {
        if (status == SmokeStatus::planned)
            updatePlanned(*m_store, shown);
        else if (status == SmokeStatus::active)
            updateActive(*m_store, shown, progress);
        else
            updateDone(*m_store, shown);
    }
    // Both parts are in place before either signal, so that no view reads half an update.
    const bool shownChanged = shown != m_shown;
    const bool progressChanged = progress != m_progress;
    m_shown = std::move(shown);
    m_progress = std::move(progress);
    if (shownChanged)
        Q_EMIT changed();
    if (progressChanged)
        Q_EMIT progressed();
}

// Prefers the schedule's first phase. Failing that, it uses the summary's start for a smoke not
// yet loaded, and otherwise the hint.
void SmokeCardModel::updatePlanned(const FleetStore &store, Shown &shown) const
{
    const Smoke &smoke = m_smoke.record();
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, store.now());
    const SmokeTimeText text = SmokeTimeText::forSmoke(smoke);
    if (!schedule.phases.isEmpty()) {
        const PhaseTiming &first = schedule.phases.first();
        shown.planKind = u"first phase"_s;
        shown.startLabel = phaseStartLabel(first.phase);
        shown.startTime = text.clockTime(first.plannedStart, text.needsZoneLabel(schedule));
        shown.startDay = text.formatter.dayText(millisecondsSince1970(first.plannedStart));
        shown.planLane.segments = cinderly::planLane(schedule);
        // first() and last() need a list with something in it; with no segments both plan dates
        // stay invalid.
        if (!shown.planLane.segments.isEmpty()) {
            shown.planStart = dateTime(shown.planLane.segments.first().start);
            shown.planEnd = dateTime(shown.planLane.segments.last().end);
        }
    } else if (smoke.isLoaded || !smoke.summary) {
        // A loaded smoke without phases truly has none, so a hint is right; one not loaded may
        // have phases still to come, and is a hint only if it lacks a summary too.
        shown.planKind = u"hint"_s;
    } else {
        shown.planKind = u"summary"_s;
        shown.startTime = text.clockTime(smoke.summary->startAt);
        shown.startDay = text.formatter.dayText(millisecondsSince1970(smoke.summary->startAt));
    }
}

// Values that move with time or readings go into progress, the rest into shown. One put in the
// wrong part would have the whole card evaluated again at each tick.
void SmokeCardModel::updateActive(const FleetStore &store, Shown &shown, Progress &progress) const
{
    const Smoke &smoke = m_smoke.record();
    const Date now = store.now();
    const FleetRecords fleet{&store.cooks(), &store.smokes(), now};
    const NowFacts facts = NowFacts::make(
        fleet, [&store](const QString &smokerID) { return store.alerts(smokerID); }, smoke, now);
    const TemperatureUnit unit = unitNamed(m_unit);

    if (facts.alarm) {
        shown.alarmLabel = facts.alarm->kind == u"connection-lost" ? u"Lost contact"_s : facts.alarm->title;
        shown.alarmSymbol = facts.alarm->symbol;
    }
    shown.lostContact = facts.lostContact();
    // The schedule's own remaining time comes first. The summary's end of phase fills in for a
    // smoke not yet loaded, held at zero once that end has passed.
    std::optional<double> remaining = facts.words.activePhaseRemaining();
    if (!remaining && !smoke.isLoaded && smoke.summary && smoke.summary->activePhaseEndsAt)
        remaining = std::max(0.0, double((*smoke.summary->activePhaseEndsAt - now).count()) / 1000.0);
    // A probe's reading wins over the time left; with neither, the readout is "plain" and the
    // headline has to do.
    if (const std::optional<double> reading = facts.latestReading()) {
        shown.readoutKind = u"reading"_s;
        shown.probeName = facts.probeName().value_or(u"Food"_s);
        progress.readingText = degreesText(*reading, unit);
    } else if (remaining) {
        shown.readoutKind = u"remaining"_s;
        QString phase = u"phase"_s;
        // The active phase of the schedule names the label, then the summary's, and the bare word
        // "phase" if neither knows one.
        if (const PhaseTiming *active = facts.schedule.activePhaseTiming())
            phase = active->phase.name;
        else if (smoke.summary && smoke.summary->activePhaseName)
            phase = *smoke.summary->activePhaseName;
        shown.remainingLabel = u"Left in "_s + phase;
        // The card shows whole minutes: the ticks within one minute change nothing it shows.
        progress.remainingSeconds = std::trunc(*remaining / 60) * 60;
    } else {
        shown.readoutKind = u"plain"_s;
    }
    // An unloaded smoke takes its phase name from the summary, when that has one.
    shown.headline = !smoke.isLoaded && smoke.summary && smoke.summary->activePhaseName ? *smoke.summary->activePhaseName
                                                                                         : facts.headline();

    // The kind changes seldom and goes into shown; the points, lane and axis follow the clock. The
    // thumb's symbol and dimming are not copied, as foodSymbol and lostContact already hold the
    // same values.
    const NowThumb thumb = NowThumb::of(facts);
    shown.thumbKind = thumb.kind;
    progress.thumbPoints = thumb.points;
    progress.thumbStart = dateTime(thumb.start);
    progress.thumbEnd = dateTime(thumb.end);
    progress.thumbNow = dateTime(thumb.now);
    progress.thumbLane.segments = thumb.lane;
}

// Fills the finished card from the smoke, its summary and the store's cooks. The date is the local
// calendar day of the start.
void SmokeCardModel::updateDone(const FleetStore &store, Shown &shown) const
{
    const Smoke &smoke = m_smoke.record();
    const QDate day = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(smokeStartDate(smoke))).toLocalTime().date();
    shown.dateText = QLocale().toString(day, u"MMM d, yyyy"_s);
    // 0 stands for a smoke without a rating.
    shown.rating = smoke.rating ? int(*smoke.rating) : 0;
    const FleetRecords fleet{&store.cooks(), &store.smokes(), store.now()};
    const SmokeThumbnail thumbnail = smokeThumbnailCurve(fleet, smoke);
    // A line needs two points; with fewer, ghostPoints stays empty.
    if (thumbnail.curve.size() >= 2)
        shown.ghostPoints = thumbnail.curve;
    // The duration comes from the summary alone, so the text is empty without one.
    if (smoke.summary)
        shown.durationText = compactDurationText(smoke.summary->duration);
}

} // namespace cinderly

#include "moc_SmokeCardModel.cpp"
