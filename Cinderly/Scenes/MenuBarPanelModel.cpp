/*
 * Builds the maps and rows the popup binds to, and carries its clicks back to the store. The
 * store's change signals and the setters for store, unit, followed smoker and chosen smoker lead
 * to recompute, which picks the content with menuBarPanelContent, rebuilds the values from scratch
 * and then emits contentChanged. The helpers above the class turn a smoke into one row by way of
 * NowFacts, while cardOf fills the larger card. Both the card and the next row are laid over a
 * blank map, so their keys exist even when nothing is shown. The actions work on the smoke and
 * smoker IDs that the last recompute left behind.
 */
#include "Cinderly/Scenes/MenuBarPanelModel.h"

#include "Cinderly/Analysis/CurveSampling.h"
#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/FleetRecords.h"
#include "Cinderly/Analysis/ProbeEstimate.h"
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeText.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/Charts/ChartValues.h"
#include "Cinderly/Charts/EmberCharts.h"
#include "Cinderly/DesignSystem/CommandStatusLook.h"
#include "Cinderly/DesignSystem/StatusBadgeLook.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/Library/NowFacts.h"
#include "Cinderly/Library/NowThumb.h"
#include "Cinderly/Scenes/MenuBarTitle.h"

#include "CinderlyModels/Presentation/LocaleText.h"
#include "CinderlyModels/Presentation/PhaseTimeFormatter.h"

#include "Platform/Tasks/TaskHandle.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace cinderly {

namespace {

// The date's tick count goes in as milliseconds since the epoch, so Date must keep millisecond
// ticks; a count of 60000 is one minute after the epoch. The result is in local time.
QDateTime panelDateTime(Date date)
{
    return QDateTime::fromMSecsSinceEpoch(date.time_since_epoch().count());
}

// Ticks are milliseconds here too, so a difference of 1500 gives 1.5. The result is negative when
// `to` is earlier than `from`; callers that need an age clamp it themselves.
double secondsBetween(Date from, Date to)
{
    return double((to - from).count()) / 1000.0;
}

// The time of day, without the date, in the short style.
QString panelClockTime(Date date)
{
    return models::localeText::shortTime(panelDateTime(date).time(), QLocale());
}

// The records point at the store's own cooks and smokes, and the alert lookup holds the store by
// reference, so the store has to outlive this call. Rows and the card pass the store's now, not
// the system clock, which keeps their texts consistent with each other.
NowFacts factsOf(const FleetStore &store, const Smoke &smoke, Date now)
{
    const FleetRecords fleet{&store.cooks(), &store.smokes(), now};
    return NowFacts::make(fleet, [&store](const QString &smokerID) { return store.alerts(smokerID); }, smoke, now);
}

// Looks at position 0 only. For probes of (none, 150) it gives nothing, where firstProbeWithValue
// would give position 1; cardOf then falls back to the smoke's facts.
std::optional<double> firstProbeValue(const Cook &cook)
{
    const Reading *last = cook.latestReading();
    if (!last || last->probes.isEmpty())
        return std::nullopt;
    return last->probes.first();
}

// The newest time-sensitive alert of the cook's smoker.
std::optional<ActiveAlert> alarmOf(const FleetStore &store, const QString &smokerID)
{
    // The first match is the newest only as long as the store lists its alerts newest first;
    // nothing is sorted here.
    for (const ActiveAlert &alert : store.alerts(smokerID)) {
        if (alert.level == AlertLevel::timeSensitive)
            return alert;
    }
    return std::nullopt;
}

// The serving time is added only for an active smoke that has phases and a next phase still to
// come. In other cases the headline stands alone.
QString cardSubtitle(const NowFacts &facts)
{
    const QString headline = facts.headline();
    const SmokeSchedule &schedule = facts.schedule;
    if (facts.smoke.phases.isEmpty() || schedule.status != SmokeStatus::active || !schedule.nextPhaseTiming())
        return headline;
    Date serve = schedule.projectedEnd;
    // The last phase's own projected end, when it has one, takes precedence over the end projected
    // for the whole schedule.
    if (!schedule.phases.isEmpty() && schedule.phases.last().projectedEnd)
        serve = *schedule.phases.last().projectedEnd;
    return headline + u" \u00B7 serve about "_s + facts.words.text.dayAndTime(serve, facts.now);
}

// Lets a view read a number in both cases: an absent value becomes NaN, which cannot be mistaken
// for a real temperature as 0 could.
QVariant notANumberUnless(std::optional<double> value)
{
    return value ? *value : std::numeric_limits<double>::quiet_NaN();
}

// The subtitle has three forms: the headline when no cook leads the smoke, the device's name with
// the length of the stall when the lead cook is monitored and its first probe has stalled, and
// otherwise the device's name with the facts' subline if that is not empty.
QVariantMap otherRow(const Smoke &smoke, const FleetStore &store, TemperatureUnit unit, Date now)
{
    const NowFacts facts = factsOf(store, smoke, now);
    QVariantMap row;
    row[u"smokeID"_s] = smoke.id;
    row[u"title"_s] = smoke.title;
    const Cook *leadCook = facts.lead ? &facts.lead->second : nullptr;
    QString subtitle;
    if (!leadCook) {
        subtitle = facts.headline();
    } else if (const Stall *stall = leadCook->stall(0); stall && isMonitoring(leadCook->state)) {
        // A stall that starts after the store's now would give a negative length, so it is held at
        // 0. The formatter is given milliseconds.
        subtitle = facts.lead->first.name + u" \u00B7 stalled "_s
                   + models::PhaseTimeFormatter::phaseDurationText(std::max<std::int64_t>(0, (now - stall->startedAt).count()));
    } else {
        subtitle = facts.lead->first.name;
        if (const QString line = facts.subline(); !line.isEmpty())
            subtitle += u" \u00B7 "_s + line;
    }
    row[u"subtitle"_s] = subtitle;
    QString alarm;
    if (facts.alarm) {
        // Lost contact gets a fixed wording in place of the alert's title. The age is in seconds,
        // unlike the stall's milliseconds, and is also held at 0 for an alert dated ahead of now.
        alarm = (facts.alarm->kind == u"connection-lost" ? u"Lost contact"_s : facts.alarm->title) + u" \u00B7 "_s
                + agoText(std::max(0.0, secondsBetween(facts.alarm->firedAt, now)));
    }
    row[u"alarm"_s] = alarm;
    const std::optional<double> value = facts.latestReading();
    // Kept apart from the text, so that a view can tell a missing temperature without reading the
    // formatted string.
    row[u"hasTemperature"_s] = value.has_value();
    row[u"temperature"_s] = degreesText(value, unit);
    row[u"lostContact"_s] = facts.lostContact();
    row[u"spoken"_s] = facts.spokenSummary(unit);

    const NowThumb thumb = NowThumb::of(facts);
    row[u"thumbKind"_s] = thumb.kind;
    row[u"thumbPoints"_s] = QVariant::fromValue(thumb.points);
    row[u"thumbStart"_s] = panelDateTime(thumb.start);
    row[u"thumbEnd"_s] = panelDateTime(thumb.end);
    row[u"thumbNow"_s] = panelDateTime(thumb.now);
    row[u"thumbDimmed"_s] = thumb.dimmed;
    row[u"thumbLane"_s] = QVariant::fromValue(ChartLane{thumb.lane});
    row[u"thumbSymbol"_s] = thumb.symbol;
    return row;
}

// Describes a planned smoke by the start of its first phase, or just as "Planned" when the
// schedule has no phases. The start shown is the planned one, not a projected one.
QVariantMap nextRowOf(const Smoke &smoke, const FleetStore &store, Date now)
{
    QVariantMap row;
    row[u"smokeID"_s] = smoke.id;
    row[u"title"_s] = smoke.title;
    const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, now);
    if (schedule.phases.isEmpty()) {
        row[u"subtitle"_s] = u"Planned"_s;
    } else {
        const PhaseTiming &first = schedule.phases.first();
        const SmokeTimeText text = SmokeTimeText::forSmoke(smoke);
        // The formatter takes the wire model's phase kind, so the kind is carried over through its
        // raw text. One that the wire model does not know is labelled as a custom phase.
        const models::PhaseKind kind = wirePhaseKindFromRaw(platform::json::rawValue(first.phase.kind))
                                           .value_or(models::PhaseKind::custom);
        const QDateTime start = panelDateTime(first.plannedStart);
        row[u"subtitle"_s] = models::PhaseTimeFormatter::phaseStartLabel(kind, first.phase.name) + u" at "_s
                             + text.clockTime(first.plannedStart) + u' '
                             + QLocale().dayName(start.toLocalTime().date().dayOfWeek(), QLocale::ShortFormat);
    }
    // The ghost curve comes from the smoke this one was planned from. It stays empty, with 0
    // hours, when there is no such smoke or the store no longer finds it.
    QList<QPointF> ghost;
    double hours = 0;
    if (smoke.sourceSmokeID) {
        if (const std::optional<Smoke> source = store.smoke(*smoke.sourceSmokeID)) {
            const FleetRecords fleet{&store.cooks(), &store.smokes(), now};
            const SmokeThumbnail thumbnail = smokeThumbnailCurve(fleet, *source);
            ghost = thumbnail.curve;
            hours = thumbnail.hours;
        }
    }
    row[u"points"_s] = QVariant::fromValue(ghost);
    row[u"hours"_s] = hours;
    return row;
}

// Every key a view reads, so that a popup without a smoke binds no undefined value.
QVariantMap blankCard()
{
    QVariantMap card;
    for (const char16_t *key : {u"smokeID", u"title", u"subtitle", u"hint", u"alarmTitle", u"alarmSymbol", u"numbers",
                                u"leadCap", u"leadCapEnd", u"leadText", u"aboutLine", u"leadSpoken", u"timeLeftCap", u"smokerName",
                                u"setpointText", u"setpointName", u"setpointSpoken", u"toastText", u"toastSymbol"})
        card[QString::fromUtf16(key)] = QString();
    for (const char16_t *key : {u"hasCook", u"chipsEnabled", u"hasAlarm", u"showsBadge", u"dimmed", u"live",
                                u"lostContact", u"setpointDisabled", u"hasCommand"})
        card[QString::fromUtf16(key)] = false;
    card[u"badge"_s] = QVariant::fromValue(StatusBadgeLook());
    card[u"command"_s] = QVariant::fromValue(CommandStatusLook());
    card[u"points"_s] = QVariant::fromValue(QList<QPointF>());
    card[u"sideRows"_s] = QVariantList();
    // NaN stands for no target and an invalid date-time for no arrival, the same values cardOf
    // gives for a cook without them. The empty smokeID above is what makes hasCard false.
    card[u"target"_s] = std::numeric_limits<double>::quiet_NaN();
    card[u"eta"_s] = QDateTime();
    card[u"now"_s] = QDateTime();
    card[u"leadValue"_s] = 0.0;
    card[u"timeLeftSeconds"_s] = 0.0;
    card[u"setpointValue"_s] = 0.0;
    return card;
}

// A key added to nextRowOf belongs here as well, or a view would bind an undefined value while no
// smoke is planned. hasNext is false for this row because its smokeID is empty.
QVariantMap blankNextRow()
{
    return {{u"smokeID"_s, QString()}, {u"title"_s, QString()}, {u"subtitle"_s, QString()},
            {u"points"_s, QVariant::fromValue(QList<QPointF>())}, {u"hours"_s, 0.0}};
}

} // namespace

MenuBarPanelModel::MenuBarPanelModel(QObject *parent) : QObject(parent)
{
    // Fills the card and next row with their blank keys before a store is set, so that the first
    // bindings find them.
    recompute();
}

void MenuBarPanelModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    // Without this the former store, if still alive, would go on triggering recompute after it was
    // replaced, and setting it again later would connect it twice.
    for (const QMetaObject::Connection &connection : std::as_const(m_storeConnections))
        disconnect(connection);
    m_storeConnections.clear();
    m_store = store;
    if (store) {
        for (auto signal : {&FleetStore::cooksChanged, &FleetStore::smokesChanged, &FleetStore::alertsChanged,
                            &FleetStore::commandsChanged, &FleetStore::toastChanged, &FleetStore::nowChanged,
                            &FleetStore::smokersChanged})
            m_storeConnections.append(connect(store, signal, this, &MenuBarPanelModel::recompute));
        // A braced list in a range-for takes a single pointer type, so signals with a different
        // signature need a loop of their own. recompute takes no arguments and ignores what they
        // carry.
        for (auto signal : {&FleetStore::cookChanged, &FleetStore::smokeChanged, &FleetStore::commandChanged})
            m_storeConnections.append(connect(store, signal, this, &MenuBarPanelModel::recompute));
    }
    Q_EMIT storeChanged();
    recompute();
}

QString MenuBarPanelModel::unitText() const
{
    return platform::json::rawValue(m_unit);
}

void MenuBarPanelModel::setUnitText(const QString &unit)
{
    // Text that is not a known unit is read as Fahrenheit. If Fahrenheit is already set, such text
    // changes nothing and emits nothing.
    const TemperatureUnit read = platform::json::fromRawValue<TemperatureUnit>(unit).value_or(TemperatureUnit::fahrenheit);
    if (read == m_unit)
        return;
    m_unit = read;
    Q_EMIT unitChanged();
    recompute();
}

void MenuBarPanelModel::setMenuBarSmokerID(const QString &id)
{
    if (id == m_menuBarSmokerID)
        return;
    m_menuBarSmokerID = id;
    Q_EMIT menuBarSmokerIDChanged();
    recompute();
}

// Picking a smoker overrides the followed one in menuBarPanelContent; setting an empty ID lifts
// that. The new card is in place when this returns, since recompute runs directly.
void MenuBarPanelModel::setChosenID(const QString &id)
{
    if (id == m_chosenID)
        return;
    m_chosenID = id;
    Q_EMIT chosenIDChanged();
    recompute();
}

QColor MenuBarPanelModel::background(bool dark)
{
    QColor color = dark ? QColor(0x22, 0x22, 0x32) : QColor(0xFA, 0xFA, 0xFC);
    color.setAlphaF(0.9f);
    return color;
}

double MenuBarPanelModel::arrivalInterval(double secondsToTarget)
{
    return roundedEstimateSeconds(secondsToTarget);
}

// Starts over on each call and emits contentChanged without comparing old and new. The card's IDs
// are cleared first, so with no card stepSetpoint and addMark do nothing, and the new ones are set
// before the signal, so a handler that calls an action reaches the card it was told about.
void MenuBarPanelModel::recompute()
{
    m_card.clear();
    m_otherRows.clear();
    m_nextRow.clear();
    QVariantMap card = blankCard();
    QVariantMap next = blankNextRow();
    m_cardSmokeID.clear();
    m_cardSmokerID.clear();
    if (m_store) {
        // An empty ID means that nobody was picked. Passed on as a present but empty value, an
        // empty chosen ID would still displace the followed smoker in menuBarPanelContent.
        const auto optionalID = [](const QString &id) { return id.isEmpty() ? std::nullopt : std::optional(id); };
        const MenuBarPanelContent content = menuBarPanelContent(*m_store, optionalID(m_chosenID), optionalID(m_menuBarSmokerID));
        if (content.cardSmoke) {
            // insert replaces the blank values key by key, and keys that cardOf leaves out keep
            // theirs: without a cook, for instance, sideRows remains an empty list.
            card.insert(cardOf(content));
            m_cardSmokeID = content.cardSmoke->id;
            if (content.cook)
                m_cardSmokerID = content.cook->smokerID;
        }
        for (const Smoke &smoke : content.otherSmokes)
            m_otherRows.append(otherRow(smoke, *m_store, m_unit, m_store->now()));
        if (content.nextSmoke)
            next.insert(nextRowOf(*content.nextSmoke, *m_store, m_store->now()));
    }
    m_card = std::move(card);
    m_nextRow = std::move(next);
    Q_EMIT contentChanged();
}

// Needs a store and a content.cardSmoke, both dereferenced unchecked; recompute tests them first.
// The cook is optional and need not belong to the card's smoke, so texts taken from `facts`
// describe the smoke while those taken from `cook` describe the followed cook.
QVariantMap MenuBarPanelModel::cardOf(const MenuBarPanelContent &content) const
{
    const FleetStore &store = *m_store;
    const Smoke &smoke = *content.cardSmoke;
    const Date now = store.now();
    const std::optional<Cook> &cook = content.cook;
    const NowFacts facts = factsOf(store, smoke, now);

    QVariantMap card;
    card[u"smokeID"_s] = smoke.id;
    card[u"title"_s] = smoke.title;
    card[u"subtitle"_s] = cardSubtitle(facts);
    card[u"hint"_s] = u"Opens "_s + smoke.title + u" in Cinderly."_s;
    card[u"hasCook"_s] = cook.has_value();
    card[u"chipsEnabled"_s] = smoke.canEdit;

    const std::optional<ActiveAlert> alarm = cook ? alarmOf(store, cook->smokerID) : std::nullopt;
    card[u"hasAlarm"_s] = alarm.has_value();
    card[u"alarmTitle"_s] = alarm ? alarm->title : QString();
    card[u"alarmSymbol"_s] = alarm ? alarm->symbol : QString();
    // The alarm takes the badge's place, so at most one of the two is shown.
    card[u"showsBadge"_s] = cook && !alarm;
    card[u"badge"_s] = QVariant::fromValue(cook ? StatusBadgeLook::of(cook->state) : StatusBadgeLook());

    // The lead value: the card cook's first probe, else the smoke's lead cook's.
    std::optional<double> leadValue;
    if (cook) {
        leadValue = firstProbeValue(*cook);
        if (!leadValue)
            leadValue = facts.latestReading();
    }
    QString numbers;
    // Temperatures need both a cook and a lead value. A cook that has no value yet goes to the
    // branch below and shows the time left instead, if there is any.
    if (cook && leadValue) {
        numbers = u"temperature"_s;
        const Reading *last = cook->latestReading();
        const bool dimmed = showsDimmed(cook->state);
        std::optional<Date> arrival;
        const CookProbeEstimate estimate = probeEstimate(*cook, 0);
        if (const auto *toTarget = std::get_if<CookProbeEstimate::Estimate>(&estimate.value)) {
            const auto interval = std::chrono::milliseconds(std::llround(arrivalInterval(toTarget->secondsToTarget) * 1000));
            // The estimate counts from the last reading, not from now, so the arrival does not
            // slide later while no readings come in. A rounded estimate of 300 s becomes 300000
            // ms, and with a last reading at 14:00 the arrival is 14:05.
            arrival = (last ? last->time : now) + interval;
        }
        const ProbeLine leadLine = facts.probeLine(m_unit).value_or(ProbeLine{cook->probeLabel(0), QString()});
        card[u"leadCap"_s] = leadLine.text();
        card[u"leadCapEnd"_s] = leadLine.end;
        card[u"leadText"_s] = degreesText(leadValue, m_unit);
        card[u"leadValue"_s] = *leadValue;
        card[u"dimmed"_s] = dimmed;
        QString line;
        // A dimmed state gives no arrival in this line even when one was estimated; the last
        // contact's time takes over, and without that the line is empty.
        if (arrival && !dimmed)
            line = u"about "_s + panelClockTime(*arrival);
        else if (const std::optional<Date> lastContact = facts.lastContactAt())
            line = u"last reading "_s + panelClockTime(*lastContact);
        card[u"aboutLine"_s] = line;
        const FoodItem *food = cook->foodItem(0);
        QString spoken = cook->smokerName + u", "_s + cook->probeLabel(0) + u", "_s + spokenTemperature(leadValue, m_unit);
        if (food && food->target)
            spoken += u", target "_s + QString::number(displayDegrees(food->target, m_unit).value_or(0));
        if (arrival)
            spoken += u", about "_s + panelClockTime(*arrival);
        card[u"leadSpoken"_s] = spoken;
        card[u"points"_s] = QVariant::fromValue(probeCurvePoints(&*cook, 0));
        card[u"target"_s] = notANumberUnless(food ? food->target : std::nullopt);
        card[u"eta"_s] = arrival ? panelDateTime(*arrival) : QDateTime();
        card[u"now"_s] = panelDateTime(now);
        card[u"live"_s] = cook->state == CookState::live;
        card[u"lostContact"_s] = facts.lostContact();

        QVariantList rows;
        // Finds at most one further probe, because the loop ends once a row exists. With three
        // labels and probes of (150, none, 165), position 1 is skipped and position 2 becomes the
        // row. Testing `last` first keeps the body from reading a missing reading, and the size
        // check covers readings with fewer probes than labels.
        for (qsizetype index = 1; last && index < cook->probeLabels.size() && rows.isEmpty(); ++index) {
            if (index >= last->probes.size() || !last->probes[index])
                continue;
            QString label = cook->probeLabels[index];
            // The first food item on this probe names the row; the probe's label is the fallback
            // passed to displayName, and stays when no item uses the probe.
            for (const FoodItem &item : cook->foodItems) {
                if (item.probeIndex == index) {
                    label = item.displayName(label);
                    break;
                }
            }
            rows.append(QVariantMap{{u"label"_s, label}, {u"text"_s, degreesText(last->probes[index], m_unit)},
                                    {u"series"_s, int(index)}, {u"dimmed"_s, dimmed},
                                    {u"spoken"_s, cook->smokerName + u", "_s + label + u", "_s
                                                      + spokenTemperature(last->probes[index], m_unit)}});
        }
        const std::optional<double> grill = last ? last->grill : std::nullopt;
        // The grill row is added even without a grill value, so the list holds one or two rows and
        // the grill comes last. Its series of -1 cannot clash with a probe, whose series is its
        // position.
        rows.append(QVariantMap{{u"label"_s, u"Grill"_s}, {u"text"_s, degreesText(grill, m_unit)}, {u"series"_s, -1},
                                {u"dimmed"_s, dimmed},
                                {u"spoken"_s, cook->smokerName + u", Grill, "_s + spokenTemperature(grill, m_unit)}});
        card[u"sideRows"_s] = rows;
    } else {
        // Reached without a cook or without a lead value. If no phase time remains either,
        // `numbers` stays empty and the view has neither form to show.
        if (const std::optional<double> remaining = facts.words.activePhaseRemaining()) {
            numbers = u"timeLeft"_s;
            const PhaseTiming *active = facts.schedule.activePhaseTiming();
            card[u"timeLeftCap"_s] = u"Left in "_s + (active ? active->phase.name : u"phase"_s);
            card[u"timeLeftSeconds"_s] = *remaining;
        }
    }
    card[u"numbers"_s] = numbers;

    if (cook) {
        const std::optional<double> setpoint = store.setpoint(cook->smokerID);
        card[u"smokerName"_s] = cook->smokerName;
        card[u"setpointText"_s] = u"Set "_s + degreesText(setpoint, m_unit);
        card[u"setpointValue"_s] = setpoint.value_or(0);
        // The step buttons' state depends on the cook, while the setpoint itself comes from the
        // store and may be absent; setpointValue is then 0 and only the text tells the difference.
        card[u"setpointDisabled"_s] = cook->state == CookState::offline || cook->grillReportsPowerOff();
        card[u"setpointName"_s] = cook->smokerName + u", setpoint"_s;
        card[u"setpointSpoken"_s] = spokenTemperature(setpoint, m_unit);
        // Looks up the smoker's setpoint command alone, so a command of another kind does not
        // appear in the setpoint row.
        const auto command = store.commands().constFind(FleetStore::commandKey(cook->smokerID, CommandKind::setpoint, std::nullopt));
        card[u"hasCommand"_s] = command != store.commands().cend();
        if (command != store.commands().cend())
            card[u"command"_s] = QVariant::fromValue(CommandStatusLook::of(*command, m_unit));
    }
    // The line reads a look even while it is hidden.
    if (!card.contains(u"command"_s))
        card[u"command"_s] = QVariant::fromValue(CommandStatusLook());
    if (const std::optional<FleetStore::Toast> &toast = store.toast()) {
        card[u"toastText"_s] = toast->text;
        card[u"toastSymbol"_s] = toast->symbol;
    }
    return card;
}

// Answers an empty text when there is no store or the smoke is unknown. For "choose", setChosenID
// has already rebuilt the card before the answer returns, so the caller has nothing more to load.
QString MenuBarPanelModel::activateRow(const QString &smokeID)
{
    if (!m_store)
        return QString();
    const std::optional<Smoke> smoke = m_store->smoke(smokeID);
    if (!smoke)
        return QString();
    const NowFacts facts = factsOf(*m_store, *smoke, m_store->now());
    if (facts.lead && isMonitoring(facts.lead->second.state)) {
        setChosenID(facts.lead->second.smokerID);
        return u"choose"_s;
    }
    return u"open"_s;
}

void MenuBarPanelModel::stepSetpoint(int steps)
{
    if (!m_store || m_cardSmokerID.isEmpty())
        return;
    // The smoker is the one on the card at the last recompute. The step is worked out from the
    // store's setpoint, not from the card's text, so rounding for display does not enter into it.
    stepShownSetpoint(*m_store, m_cardSmokerID, steps);
}

void MenuBarPanelModel::addMark(const QString &preset)
{
    const std::optional<MarkPreset> read = markPreset(preset);
    if (!m_store || m_cardSmokeID.isEmpty() || !read)
        return;
    // The mark carries no text, only the preset, and is dated with the current time rather than
    // the store's now. An unknown preset has already been dropped above.
    platform::launch(m_store.data(), m_store->addNote(m_cardSmokeID, NewNote{QString(), *read, currentDate(), {}}));
}

} // namespace cinderly

#include "moc_MenuBarPanelModel.cpp"
