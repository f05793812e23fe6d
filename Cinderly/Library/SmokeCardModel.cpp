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

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

QDateTime dateTime(Date date)
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(date), Qt::UTC);
}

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
        connect(store, &FleetStore::cookChanged, context, [this](const QString &id) {
            if (recordsCook(id))
                update();
        });
        connect(store, &FleetStore::alertsChanged, context, [this] {
            if (m_status == u"active")
                update();
        });
        connect(store, &FleetStore::nowChanged, context, [this] {
            if (m_status != u"done")
                update();
        });
    }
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
    return m_status == u"active" ? u"In progress"_s : m_status == u"done" ? u"Past smoke"_s : u"Upcoming"_s;
}

QString SmokeCardModel::statusSymbol() const
{
    return m_status == u"active" ? u"flame"_s : m_status == u"done" ? u"checkmark.circle"_s : u"calendar"_s;
}

bool SmokeCardModel::recordsCook(const QString &cookID) const
{
    const QList<SmokeDevice> &devices = m_smoke.record().devices;
    return std::any_of(devices.begin(), devices.end(), [&](const SmokeDevice &device) { return device.cookID == cookID; });
}

void SmokeCardModel::clear()
{
    m_planKind.clear();
    m_startLabel.clear();
    m_startTime.clear();
    m_startDay.clear();
    m_planLane = {};
    m_planStart = m_planEnd = {};
    m_alarmLabel.clear();
    m_alarmSymbol.clear();
    m_readoutKind.clear();
    m_probeName.clear();
    m_readingText.clear();
    m_lostContact = false;
    m_remainingLabel.clear();
    m_remainingSeconds = 0;
    m_headline.clear();
    m_thumbKind.clear();
    m_thumbPoints.clear();
    m_thumbStart = m_thumbEnd = m_thumbNow = {};
    m_thumbLane = {};
    m_dateText.clear();
    m_rating = 0;
    m_ghostPoints.clear();
    m_durationText.clear();
}

void SmokeCardModel::update()
{
    clear();
    const Smoke &smoke = m_smoke.record();
    const SmokeStatus status = smokeStatus(smoke);
    m_status = status == SmokeStatus::active ? u"active"_s : status == SmokeStatus::done ? u"done"_s : u"planned"_s;
    m_foodSymbol = foodSymbolName(smoke.foodTypes.isEmpty() ? std::nullopt : std::optional(smoke.foodTypes.first()));
    m_subtitle = smokeDisplayHeadline(smoke);
    if (m_store && !smoke.id.isEmpty()) {
        if (status == SmokeStatus::planned)
            updatePlanned(*m_store);
        else if (status == SmokeStatus::active)
            updateActive(*m_store);
        else
            updateDone(*m_store);
    }
    Q_EMIT changed();
}

void SmokeCardModel::updatePlanned(const FleetStore &store)
{
    const Smoke &smoke = m_smoke.record();
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, store.now());
    const SmokeTimeText text = SmokeTimeText::forSmoke(smoke);
    if (!schedule.phases.isEmpty()) {
        const PhaseTiming &first = schedule.phases.first();
        m_planKind = u"first phase"_s;
        m_startLabel = phaseStartLabel(first.phase);
        m_startTime = text.clockTime(first.plannedStart, text.needsZoneLabel(schedule));
        m_startDay = text.formatter.dayText(millisecondsSince1970(first.plannedStart));
        m_planLane.segments = cinderly::planLane(schedule);
        if (!m_planLane.segments.isEmpty()) {
            m_planStart = dateTime(m_planLane.segments.first().start);
            m_planEnd = dateTime(m_planLane.segments.last().end);
        }
    } else if (smoke.isLoaded || !smoke.summary) {
        m_planKind = u"hint"_s;
    } else {
        m_planKind = u"summary"_s;
        m_startTime = text.clockTime(smoke.summary->startAt);
        m_startDay = text.formatter.dayText(millisecondsSince1970(smoke.summary->startAt));
    }
}

void SmokeCardModel::updateActive(const FleetStore &store)
{
    const Smoke &smoke = m_smoke.record();
    const Date now = store.now();
    const FleetRecords fleet{&store.cooks(), &store.smokes(), now};
    const NowFacts facts = NowFacts::make(
        fleet, [&store](const QString &smokerID) { return store.alerts(smokerID); }, smoke, now);
    const TemperatureUnit unit = unitNamed(m_unit);

    if (facts.alarm) {
        m_alarmLabel = facts.alarm->kind == u"connection-lost" ? u"Lost contact"_s : facts.alarm->title;
        m_alarmSymbol = facts.alarm->symbol;
    }
    m_lostContact = facts.lostContact();
    std::optional<double> remaining = facts.words.activePhaseRemaining();
    if (!remaining && !smoke.isLoaded && smoke.summary && smoke.summary->activePhaseEndsAt)
        remaining = std::max(0.0, double((*smoke.summary->activePhaseEndsAt - now).count()) / 1000.0);
    if (const std::optional<double> reading = facts.latestReading()) {
        m_readoutKind = u"reading"_s;
        m_probeName = facts.probeName().value_or(u"Food"_s);
        m_readingText = degreesText(*reading, unit);
    } else if (remaining) {
        m_readoutKind = u"remaining"_s;
        QString phase = u"phase"_s;
        if (const PhaseTiming *active = facts.schedule.activePhaseTiming())
            phase = active->phase.name;
        else if (smoke.summary && smoke.summary->activePhaseName)
            phase = *smoke.summary->activePhaseName;
        m_remainingLabel = u"Left in "_s + phase;
        m_remainingSeconds = *remaining;
    } else {
        m_readoutKind = u"plain"_s;
    }
    m_headline = !smoke.isLoaded && smoke.summary && smoke.summary->activePhaseName ? *smoke.summary->activePhaseName
                                                                                     : facts.headline();

    const NowThumb thumb = NowThumb::of(facts);
    m_thumbKind = thumb.kind;
    m_thumbPoints = thumb.points;
    m_thumbStart = dateTime(thumb.start);
    m_thumbEnd = dateTime(thumb.end);
    m_thumbNow = dateTime(thumb.now);
    m_thumbLane.segments = thumb.lane;
}

void SmokeCardModel::updateDone(const FleetStore &store)
{
    const Smoke &smoke = m_smoke.record();
    const QDate day = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(smokeStartDate(smoke))).toLocalTime().date();
    m_dateText = QLocale().toString(day, u"MMM d, yyyy"_s);
    m_rating = smoke.rating ? int(*smoke.rating) : 0;
    const FleetRecords fleet{&store.cooks(), &store.smokes(), store.now()};
    const SmokeThumbnail thumbnail = smokeThumbnailCurve(fleet, smoke);
    if (thumbnail.curve.size() >= 2)
        m_ghostPoints = thumbnail.curve;
    if (smoke.summary)
        m_durationText = compactDurationText(smoke.summary->duration);
}

} // namespace cinderly

#include "moc_SmokeCardModel.cpp"
