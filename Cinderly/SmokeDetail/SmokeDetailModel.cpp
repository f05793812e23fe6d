/*
 * Turns one smoke of the store into the values its page shows, and sends the page's actions to the
 * store. A new store, smoke, unit or layout, a change in the store that concerns the smoke, and
 * each tick lead to update(), which sets one moment for page and chart, has read() refill m_page
 * and signals pageChanged only if it differs. update() also calls restartTasks(), which matches
 * two background tasks to the smoke: load() fetches it from the service while the page is active,
 * and tick() moves the moment on. Actions run as launched tasks that carry their own copies of the
 * IDs and values they need.
 */
#include "Cinderly/SmokeDetail/SmokeDetailModel.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeText.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/FleetStore/FleetService.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/SmokeDetail/SmokePageClock.h"
#include "Cinderly/SmokeDetail/SmokeDevices.h"
#include "Cinderly/SmokeDetail/SmokeFacts.h"
#include "Cinderly/SmokeDetail/SmokeSections.h"
#include "Cinderly/SmokeDetail/SmokeSheet.h"

#include "Platform/Json/RawValues.h"
#include "Platform/Tasks/Cancellation.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>
#include <QtCore/qtimezone.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

// A running smoke moves its moment every 30 seconds and is fetched every 60, so its times advance
// about twice between two fetches. For any other status the moment moves every ten minutes.
constexpr auto reloadInterval = 60s;
constexpr auto activeTick = 30s;
constexpr auto idleTick = 600s;

QVariantMap menuItem(const QString &id, const QString &title, const QString &symbol, bool enabled = true,
                     bool destructive = false)
{
    return {{u"id"_s, id}, {u"title"_s, title}, {u"symbol"_s, symbol}, {u"enabled"_s, enabled},
            {u"destructive"_s, destructive}};
}

// Returns the cap's text and writes its symbol through the reference; a done smoke leaves the
// switch and is handled below it.
QString statusCap(const Smoke &smoke, const SmokeSchedule &schedule, const SmokeTimeText &text, QString &symbol)
{
    switch (schedule.status) {
    case SmokeStatus::planned:
        symbol = u"calendar.badge.clock"_s;
        return smoke.source ? u"Planned · from "_s + smoke.source->title : u"Planned"_s;
    case SmokeStatus::active:
        symbol = u"hourglass"_s;
        return schedule.actualStart ? u"In progress · since "_s + text.clockTime(*schedule.actualStart) : u"In progress"_s;
    case SmokeStatus::done: break;
    }
    symbol = u"checkmark.circle"_s;
    // A done smoke without a recorded start is dated by smokeStartDate instead.
    const Date day = schedule.actualStart.value_or(smokeStartDate(smoke));
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(day)).toLocalTime();
    return u"Done · "_s + QLocale().toString(local.date(), u"dddd, MMMM d"_s);
}

// Joins only the facts that exist, so a smoke without any gives an empty string. A planned smoke
// adds its duration if it has phases and its serving time if it is anchored to its end; an active
// one adds a snippet of its notes; a done one has the food alone.
QString factsLine(const Smoke &smoke, const SmokeSchedule &schedule, const SmokeTimeText &text)
{
    QStringList facts;
    if (const std::optional<QString> food = smokeFoodLine(smoke))
        facts.append(*food);
    if (schedule.status == SmokeStatus::planned) {
        if (!smoke.phases.isEmpty())
            facts.append(SmokeTimeText::durationText(schedule.plannedDuration));
        if (smoke.anchor == ScheduleAnchor::end) {
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(millisecondsSince1970(schedule.plannedEnd)).toLocalTime();
            facts.append(u"serve "_s + QLocale().toString(local.date(), u"ddd"_s) + u' ' + text.clockTime(schedule.plannedEnd));
        }
    } else if (schedule.status == SmokeStatus::active) {
        if (const std::optional<QString> teaser = smokeNotesSnippet(smoke))
            facts.append(*teaser);
    }
    return facts.join(u" · "_s);
}

} // namespace

SmokeDetailModel::SmokeDetailModel(QObject *parent) : QObject(parent) {}

SmokeDetailModel::~SmokeDetailModel()
{
    // A destructor's body runs before the members are destroyed, so the tasks are closed while
    // m_store and m_page, which the coroutines below use, still exist.
    m_tasks.close();
}

void SmokeDetailModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    // The chart has the new store before update() sets its moment, so that step already rebuilds
    // it from the right smokes.
    m_chart.setStore(store);
    follow();
    update();
    Q_EMIT storeChanged();
}

void SmokeDetailModel::setSmokeID(const QString &smokeID)
{
    if (m_smokeID == smokeID)
        return;
    m_smokeID = smokeID;
    m_chart.setSmokeID(smokeID);
    update();
    Q_EMIT smokeIDChanged();
}

void SmokeDetailModel::setWidth(double width)
{
    if (m_width == width)
        return;
    // layout() is computed from m_width and m_largeText, so the old name must be taken before
    // either changes; relayout() compares it with the new one.
    const QString before = layout();
    m_width = width;
    Q_EMIT widthChanged();
    relayout(before);
}

void SmokeDetailModel::setLargeText(bool large)
{
    if (m_largeText == large)
        return;
    const QString before = layout();
    m_largeText = large;
    Q_EMIT largeTextChanged();
    relayout(before);
}

// Refills the page only when the layout's name changes, because the toolbar and some sections
// depend on it. From 700 to 900 the layout stays "column" and nothing is read; from 900 to 1000,
// without large text, it becomes "wide".
void SmokeDetailModel::relayout(const QString &before)
{
    if (layout() == before)
        return;
    update();
    Q_EMIT layoutChanged();
}

void SmokeDetailModel::setUnit(const QString &unit)
{
    const TemperatureUnit chosen = unit == u"C" ? TemperatureUnit::celsius : TemperatureUnit::fahrenheit;
    if (m_unit == chosen)
        return;
    m_unit = chosen;
    m_chart.setUnit(unit);
    update();
    Q_EMIT unitChanged();
}

void SmokeDetailModel::retryDevice(const QString &deviceID)
{
    sendDevice(deviceID, &FleetStore::updateSmokeDevice);
}

void SmokeDetailModel::stopDevice(const QString &deviceID)
{
    sendDevice(deviceID, &FleetStore::stopSmokeDevice);
}

// Looks the device up in the store at the moment of the call. An unknown smoke or device, or a
// smoke the user can't edit, ends it without a signal.
void SmokeDetailModel::sendDevice(const QString &deviceID, DeviceAction action)
{
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(m_smokeID) : std::nullopt;
    const SmokeDevice *device = smoke ? smoke->device(deviceID) : nullptr;
    if (!device || !smoke->canEdit)
        return;
    QPointer<FleetStore> store = m_store;
    const QString id = m_smokeID;
    // `smoke` is a local that ends with this call while the task may still be running, so the task
    // gets the device by value.
    const SmokeDevice chosen = *device;
    platform::launch(this, [store, id, chosen, action]() -> platform::Task<void> { co_await (store->*action)(id, chosen); });
}

void SmokeDetailModel::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    // Being active decides only whether load() runs; the page's values don't depend on it, so no
    // update() is needed.
    restartTasks();
    Q_EMIT activeChanged();
}

QString SmokeDetailModel::layout() const
{
    return layoutFor(m_width, m_largeText);
}

QString SmokeDetailModel::layoutFor(double width, bool largeText)
{
    // Large text rules out "wide" but not "column": a width of 1200 gives "wide", with large text
    // "column", and 599 gives "phone" either way.
    if (width >= 1000 && !largeText)
        return u"wide"_s;
    if (width >= 600)
        return u"column"_s;
    return u"phone"_s;
}

QString SmokeDetailModel::sheetID(const QVariant &sheet)
{
    return smokeSheetID(sheet);
}

QVariant SmokeDetailModel::sheet(const QVariant &sheet)
{
    return smokeSheet(sheet);
}

void SmokeDetailModel::follow()
{
    QObject *context = m_following.follow(m_store, [this] { update(); });
    if (!context)
        return;
    connect(m_store, &FleetStore::smokesChanged, context, [this] { update(); });
    // The page reads only the cooks its smoke's devices record: another smoker's readings would
    // move its moment and rebuild its chart and timeline for nothing.
    connect(m_store, &FleetStore::cookChanged, context, [this](const QString &id) {
        // The ghost's cook, from the smoke this one was copied from, doesn't pass this test. The
        // chart listens for it on its own connection to the store.
        if (recordsCook(id))
            update();
    });
}

bool SmokeDetailModel::recordsCook(const QString &cookID) const
{
    const std::optional<Smoke> smoke = m_store ? m_store->smoke(m_smokeID) : std::nullopt;
    return smoke && smoke->recordsCook(cookID);
}

void SmokeDetailModel::update()
{
    // Page and chart both take their time from this one value, so a countdown and the chart can't
    // disagree about the moment.
    m_now = double(millisecondsSince1970(SmokePageClock::now()));
    m_chart.setNow(m_now);
    Q_EMIT nowChanged();
    const Page before = m_page;
    const std::optional<Smoke> found = m_store ? m_store->smoke(m_smokeID) : std::nullopt;
    // When the smoke is gone only `found` changes; the other values stay as last read, and
    // restartTasks() below stops both tasks.
    m_page.found = found.has_value();
    if (found)
        read(*found);
    // Must follow read(): the tick's key contains the status that read() has just written.
    restartTasks();
    if (m_page != before)
        Q_EMIT pageChanged();
}

void SmokeDetailModel::read(const Smoke &smoke)
{
    const Date now = pageMoment(m_now);
    const SmokeSchedule schedule = pageSchedule(*m_store, smoke, now);
    const SmokeTimeText text = SmokeTimeText::forSmoke(smoke);
    // Two statuses are in use. `own` comes from the smoke alone and decides the device offers, the
    // photo button and the tick; schedule.status belongs to the schedule made for this moment and
    // decides the cap, the facts and the rating.
    const SmokeStatus own = cinderly::smokeStatus(smoke);
    const bool recording = !smoke.recordingDevices().isEmpty();
    const QString layout = this->layout();

    m_page.smokeStatus = platform::json::rawValue(own);
    m_page.status = platform::json::rawValue(schedule.status);
    m_page.smoke = {{u"title"_s, smoke.title},
                    {u"canEdit"_s, smoke.canEdit},
                    {u"canDelete"_s, smoke.canDelete},
                    {u"hasPhases"_s, !smoke.phases.isEmpty()},
                    {u"photoCount"_s, int(smoke.photoCount)},
                    {u"deviceCount"_s, int(smoke.devices.size())},
                    {u"recording"_s, recording},
                    {u"hasRecordings"_s, !smoke.devicesWithCooks().isEmpty()}};

    QString capSymbol;
    // A statement of its own, because it fills capSymbol, which the map below reads.
    const QString cap = statusCap(smoke, schedule, text, capSymbol);
    m_page.header = {{u"capText"_s, cap}, {u"capSymbol"_s, capSymbol}, {u"facts"_s, factsLine(smoke, schedule, text)}};
    if (schedule.status == SmokeStatus::done && smoke.rating)
        m_page.header.insert(u"rating"_s, int(*smoke.rating));

    m_page.chips.clear();
    for (const SmokeDevice &device : devicesInOrder(smoke))
        m_page.chips.append(device.id);
    m_page.showsAddDeviceChip = smoke.devices.isEmpty() && smoke.canEdit && own != SmokeStatus::done;
    m_page.showsPreviousSmokes = cinderly::showsPreviousSmokes(smoke);
    // A count of 0 or less gives an empty string, 1 gives "1 photo" and 4 gives "4 photos".
    m_page.photoChip = smoke.photoCount <= 0 ? QString()
                       : smoke.photoCount == 1 ? u"1 photo"_s
                                               : QString::number(smoke.photoCount) + u" photos"_s;

    m_page.toolbar = {menuItem(u"addNote"_s, u"Add Note"_s, u"square.and.pencil"_s, smoke.canEdit)};
    // The wide layout offers Photos once the smoke is no longer planned, even with none taken; the
    // narrower ones wait for the first photo. Export joins the toolbar only in those, while the
    // More menu has it in each layout.
    const bool showsPhotos = layout == u"wide" ? own != SmokeStatus::planned : smoke.photoCount >= 1;
    if (showsPhotos)
        m_page.toolbar.append(menuItem(u"photos"_s, u"Photos"_s, u"photo.on.rectangle"_s));
    if (layout != u"wide")
        m_page.toolbar.append(menuItem(u"export"_s, u"Export"_s, u"square.and.arrow.up"_s));

    m_page.moreMenu = {menuItem(u"smokeThisAgain"_s, u"Smoke This Again"_s, u"repeat"_s),
                       menuItem(u"openInNewWindow"_s, u"Open in New Window"_s, u"macwindow"_s)};
    if (smoke.canEdit) {
        m_page.moreMenu.append(menuItem(u"editSchedule"_s, u"Edit Schedule"_s, u"calendar"_s));
        m_page.moreMenu.append(menuItem(u"logTimes"_s, u"Correct Times"_s, u"clock.arrow.circlepath"_s));
        m_page.moreMenu.append(menuItem(u"editAbout"_s, u"Edit Details"_s, u"pencil"_s));
        // With three devices a fourth may still be added; with four the item is left out.
        if (smoke.devices.size() <= 3 && own != SmokeStatus::done)
            m_page.moreMenu.append(menuItem(u"addDevice"_s, u"Add Device"_s, u"plus.circle"_s));
    }
    m_page.moreMenu.append(menuItem(u"export"_s, u"Export"_s, u"square.and.arrow.up"_s));
    // Deleting is the service's right to give: a smoke the user may only edit offers no Delete.
    if (smoke.canDelete) {
        m_page.moreMenu.append(menuItem(u"divider"_s, QString(), QString()));
        // Shown but disabled while a device records or a deletion is under way; deleteSmoke()
        // calls update() after setting m_deleting so that this takes effect.
        m_page.moreMenu.append(menuItem(u"delete"_s, u"Delete"_s, u"trash"_s, !recording && !m_deleting, true));
    }

    const StatusLines lines = smokeStatusLines(smoke, schedule, now);
    // m_page is reused from one read to the next, so the section is emptied first; otherwise lines
    // of an earlier status would remain when there are none now.
    m_page.sections[statusLinesSection] = {};
    if (lines.first)
        m_page.sections[statusLinesSection] = {{u"first"_s, *lines.first}, {u"second"_s, lines.second.value_or(QString())}};
    m_page.sections[primaryActionSection] = cinderly::primaryAction(smoke, schedule);
    m_page.sections[nextStepSection] = cinderly::nextStep(smoke, schedule, now);
    m_page.sections[finishPromptSection] = cinderly::finishPrompt(smoke, schedule, now);
    m_page.sections[scheduleTableSection] = cinderly::scheduleTable(smoke, schedule, now);
    m_page.sections[scheduleSectionSection] = cinderly::scheduleSection(smoke, schedule, layout);
    m_page.sections[aboutSection] = cinderly::aboutSection(smoke, QString::fromUtf8(QTimeZone::systemTimeZoneId()));
    m_page.sections[devicesSectionValue] = cinderly::devicesSection(*m_store, smoke, schedule, now, m_unit, layout == u"wide");
    m_page.sections[factsSection] = {{u"status"_s, statusFacts(*m_store, smoke, schedule, now, m_unit)},
                                     {u"done"_s, doneFactsRow(*m_store, smoke, schedule, m_unit)},
                                     {u"cells"_s, summaryCells(*m_store, smoke, schedule, now, m_unit)},
                                     {u"lastTimeNote"_s, lastTimeNote(*m_store, smoke, schedule).value_or(QString())}};

    m_page.deleteTitle = u"Delete "_s + smoke.title + u'?';
    m_page.deleteMessage = smoke.devicesWithCooks().isEmpty()
                               ? u"Its notes and photos are deleted. It can't be undone."_s
                               : u"Its notes, photos, and recorded temperatures are deleted. It can't be undone."_s;
}

// Each task has a key naming what it runs for. An equal key leaves the task alone, so frequent
// updates don't start its wait over; a changed key cancels it, and an empty one starts no
// successor.
void SmokeDetailModel::restartTasks()
{
    const bool shown = m_store && m_page.found;
    const QString loadKey = shown && m_active ? m_smokeID : QString();
    if (loadKey != m_loading) {
        m_load.cancel();
        m_loading = loadKey;
        if (!loadKey.isEmpty())
            m_load = platform::launch(this, load());
    }
    // The status is part of the key because tick() picks its interval before it sleeps. When a
    // planned smoke starts, "id|planned" becomes "id|active" and the ten-minute wait is replaced
    // by one of 30 seconds.
    const QString tickKey = shown ? m_smokeID + u'|' + m_page.smokeStatus : QString();
    if (tickKey != m_ticking) {
        m_tick.cancel();
        m_ticking = tickKey;
        if (!tickKey.isEmpty())
            m_tick = platform::launch(this, tick());
    }
}

// Fetches once whatever the status, then keeps on only while the smoke is active. The status is
// read after each fetch, since the fetch may have changed it.
platform::Task<void> SmokeDetailModel::load()
{
    const QString id = m_smokeID;
    co_await reload();
    for (;;) {
        const std::optional<Smoke> smoke = m_store ? m_store->smoke(id) : std::nullopt;
        if (!smoke || cinderly::smokeStatus(*smoke) != SmokeStatus::active)
            co_return;
        co_await SmokePageClock::sleeps().sleep(reloadInterval);
        co_await reload();
    }
}

platform::Task<void> SmokeDetailModel::reload()
{
    QPointer<FleetStore> store = m_store;
    if (!store)
        co_return;
    try {
        // Cancellation is passed on so that it ends the loop in load(); swallowed like the other
        // failures, it would let a cancelled task go on to its next round.
        co_await store->service().loadSmoke(m_smokeID);
    } catch (const platform::CancellationError &) {
        throw;
    } catch (...) {
        // The page keeps what the store holds; an active smoke is tried again later.
    }
}

platform::Task<void> SmokeDetailModel::tick()
{
    for (;;) {
        // Sleeps first, because the update() that launched this task has just set the moment. If
        // the update() after the sleep finds a new status, restartTasks() cancels this very task
        // and launches its successor.
        co_await SmokePageClock::sleeps().sleep(m_page.smokeStatus == u"active" ? activeTick : idleTick);
        update();
    }
}

void SmokeDetailModel::deleteSmoke()
{
    if (m_deleting || !m_store || !m_page.found)
        return;
    // Set before the task is launched, so a second call returns above while the first deletion is
    // still running.
    m_deleting = true;
    Q_EMIT deletingChanged();
    update();
    platform::launch(this, remove(m_smokeID));
}

// Takes the ID by value: the coroutine goes on after deleteSmoke() has returned, and m_smokeID may
// name another smoke by then.
platform::Task<void> SmokeDetailModel::remove(QString id)
{
    QPointer<FleetStore> store = m_store;
    const std::optional<QString> failure = co_await store->deleteSmoke(id);
    m_deleting = false;
    Q_EMIT deletingChanged();
    // No value means success, and `deleted` tells the page so. After a failure the smoke is still
    // shown, and update() reads the page again with m_deleting cleared, which can enable Delete
    // once more.
    if (!failure)
        Q_EMIT deleted();
    else
        update();
}

void SmokeDetailModel::refresh()
{
    platform::launch(this, [this]() -> platform::Task<void> {
        co_await reload();
        // Also reached after a failed fetch, as reload() lets only cancellation through, so
        // whoever waits for the refresh to end isn't left waiting.
        Q_EMIT refreshed();
    });
}

void SmokeDetailModel::runPrimaryAction()
{
    if (!m_store || !m_page.found)
        return;
    // A missing `run` map converts to an empty one and its kind to an empty string, which matches
    // neither branch, so nothing is sent.
    const QVariantMap run = primaryAction().value(u"run"_s).toMap();
    const QString kind = run.value(u"kind"_s).toString();
    QPointer<FleetStore> store = m_store;
    const QString id = m_smokeID;
    if (kind == u"startPhase") {
        const QString phaseID = run.value(u"phaseID"_s).toString();
        platform::launch(this, [store, id, phaseID]() -> platform::Task<void> { co_await store->startPhase(id, phaseID); });
    } else if (kind == u"finish") {
        finishNow();
    }
}

void SmokeDetailModel::finishAtExpectedEnd()
{
    const QVariantMap prompt = finishPrompt();
    if (!m_store || !prompt.value(u"shown"_s).toBool())
        return;
    QPointer<FleetStore> store = m_store;
    const QString id = m_smokeID;
    // The prompt carries its moment as a double of milliseconds; it is rounded to a whole number
    // for the clock type. finishNow() passes no moment at all.
    const Date at(std::chrono::milliseconds(std::llround(prompt.value(u"at"_s).toDouble())));
    platform::launch(this, [store, id, at]() -> platform::Task<void> { co_await store->finishSmoke(id, at); });
}

void SmokeDetailModel::finishNow()
{
    if (!m_store || !m_page.found)
        return;
    QPointer<FleetStore> store = m_store;
    const QString id = m_smokeID;
    platform::launch(this, [store, id]() -> platform::Task<void> { co_await store->finishSmoke(id); });
}

void SmokeDetailModel::setRating(const QVariant &rating)
{
    if (!m_store || !m_page.found)
        return;
    SmokeChanges changes;
    // A null or undefined value gives an empty optional rather than the 0 that toLongLong() would
    // return for it, which keeps "no rating" apart from a rating of 0.
    changes.rating = rating.isNull() || !rating.isValid() ? std::optional<std::int64_t>() : std::optional<std::int64_t>(rating.toLongLong());
    QPointer<FleetStore> store = m_store;
    const QString id = m_smokeID;
    platform::launch(this, [store, id, changes]() -> platform::Task<void> {
        // attempt() takes a function that makes the task, not a task already made. The local name
        // hides the member update() inside this lambda.
        const std::function<platform::Task<void>()> update = [store, id, changes] { return store->updateSmoke(id, changes); };
        co_await store->attempt(u"Your changes weren't saved."_s, update);
    });
}

} // namespace cinderly

#include "moc_SmokeDetailModel.cpp"
