/*
 * Turns the store's records of one device into the property maps, lists and status row that QML
 * binds to. Store signals and changed keys lead to refresh(), which looks the records up again,
 * builds one map from nothing, splits it into reading values, lists and the rest, and publishes
 * the parts that differ from the last pass. A new tick takes a shorter path and rebuilds the
 * status row alone. refresh() ends with that row too, because the row reads `found` from the
 * stored page. Looked-up records are used within one call and not kept, since they point into the
 * store's containers.
 */
#include "Cinderly/LiveDevice/DeviceLiveModel.h"

#include "Cinderly/Analysis/CookSummary.h"
#include "Cinderly/Analysis/DurationText.h"
#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Analysis/SmokeTimeText.h"
#include "Cinderly/Analysis/TemperatureText.h"
#include "Cinderly/DesignSystem/CommandStatusLook.h"
#include "Cinderly/DesignSystem/StatusBadgeLook.h"
#include "Cinderly/Domain/GrillErrors.h"
#include "Cinderly/Domain/Smoke.h"
#include "Cinderly/Domain/Smoker.h"
#include "Cinderly/Fleet/RecordValues.h"
#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/StoreValues.h"
#include "Cinderly/LiveDevice/LiveTexts.h"

#include <QtCore/qstringlist.h>
#include <QtQml/qjsengine.h>
#include <QtQml/qqmlpropertymap.h>

using namespace Qt::StringLiterals;

// The keys of `page`; those in parentheses are lists of their own properties, and those marked
// * are in `reading` instead:
//   found                        the smoke holds the device
//   title, capText, capSymbol    the device's name; "Smoker · Brisket night" and its symbol
//   deviceState                  "scheduled", "recording", "stopped", "failed" or "unknown"
//   content                      "note", "live", "recorded", "failed" or "scheduled"
//   noteText                     the one line of the "note" content
//   smokeID, cookID, smokerID, canEdit, startPhaseID, stopPhaseID
//   failureText, scheduledText
//   (alerts                      up to two, each { id, title, body, symbol, timeSensitive })
//   errorBanner*                 "Backyard reported: Fan error", or empty
//   notice*                      { text, symbol, tone }, or undefined
//   passwordNotice               the grill refused the saved password
//   grillText*, grillDimmed*, grillAccessible*
//   showsCapsule*, capsuleDisabled*, setpointText*, setpointSpoken*, capsuleAccessible*
//   commandsDisabled*            the light and power buttons wait, as the capsule does
//   commandLine*                 "status" (the setpoint command's line), "explanation" or empty
//   commandLook*                 the setpoint command's line, with "status"
//   explanationText*
//   hasLight, lightOn*, lightText*, lightSymbol*, lightValue*, showsTurnOff*
//   autoStopText, errorLine*, (stateLabels: { text, symbol, on })
//   chartWindow                  for the live chart, with (pins); undefined after recording
//   recordedText, tiles          ({ label, value, symbol, accessible })
//   (menu                        { title, symbol, action, destructive }; actions "simulator",
//                                "dontUse", "retry", "autoStop", "stop", "powerOff", "remove")
//   removeNeedsConfirmation, stopTitle, powerOffTitle, removeTitle

namespace cinderly {

// What one lookup found. `device` is set only with `smoke`, and `cook` and `smoker` only with
// `device`, so a test of `device` covers `smoke` too, while the other two need tests of their own.
struct DeviceLiveModel::Records
{
    const Smoke *smoke = nullptr;
    const SmokeDevice *device = nullptr;
    const Cook *cook = nullptr;
    // Held by value, unlike the pointers above, which point at entries of the store.
    std::optional<Smoker> smoker;
};

namespace {

// The switch has no default, so a compiler that checks enum switches can report a state added
// later. A value outside the enum leaves the switch and reads as "unknown".
QString deviceStateWord(DeviceState state)
{
    switch (state) {
    case DeviceState::scheduled: return u"scheduled"_s;
    case DeviceState::recording: return u"recording"_s;
    case DeviceState::stopped: return u"stopped"_s;
    case DeviceState::failed: return u"failed"_s;
    case DeviceState::unknown: break;
    }
    return u"unknown"_s;
}

QVariantMap menuItem(const QString &title, const QString &symbol, const QString &action, bool destructive = false)
{
    return {{u"title"_s, title}, {u"symbol"_s, symbol}, {u"action"_s, action}, {u"destructive"_s, destructive}};
}

// False without a cook, without a reading, or when the latest reading doesn't say that the power
// is on. The Turn Off menu item and `showsTurnOff` both rest on this answer.
bool reportsPower(const Cook *cook)
{
    const Reading *latest = cook ? cook->latestReading() : nullptr;
    return latest && latest->power == true;
}

// Gives the map's properties the values of `now` (a key `now` lacks reads as undefined), `found`
// and `content` last, so that what they show is in place when they change; each property
// notifies only when its value changed.
void publish(QQmlPropertyMap &values, const QVariantMap &before, const QVariantMap &now)
{
    // A QQmlPropertyMap can't drop a key, so one that is gone is cleared to undefined. A `notice`
    // shown for one reading and absent from the next would otherwise stay on the page.
    for (auto key = before.keyBegin(); key != before.keyEnd(); ++key) {
        if (!now.contains(*key))
            values.clear(*key);
    }
    // The order counts: `content` is set before `found`, and both after the other values, so a
    // view switched by either finds its texts already there.
    static const QStringList last{u"content"_s, u"found"_s};
    for (auto value = now.cbegin(); value != now.cend(); ++value) {
        if (!last.contains(value.key()))
            values.insert(value.key(), value.value());
    }
    for (const QString &key : last) {
        if (now.contains(key))
            values.insert(key, now.value(key));
    }
}

} // namespace

DeviceLiveModel::DeviceLiveModel(QObject *parent)
    : QObject(parent)
    , m_pageValues(std::make_unique<QQmlPropertyMap>())
    , m_readingValues(std::make_unique<QQmlPropertyMap>())
{
    // The map and its published form start out equal. A refresh without a store builds this same
    // single key, so it publishes nothing and emits no pageChanged().
    m_page.insert(u"found"_s, false);
    m_pageValues->insert(u"found"_s, false);
    // Script never owns them: they live as long as the model.
    QJSEngine::setObjectOwnership(m_pageValues.get(), QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(m_readingValues.get(), QJSEngine::CppOwnership);
}

// Defined here because the header only forward-declares QQmlPropertyMap, and the unique_ptr
// members need the whole class to delete it. The two getters below need it as well, for the
// conversion to QObject.
DeviceLiveModel::~DeviceLiveModel() = default;

QObject *DeviceLiveModel::pageValues() const
{
    return m_pageValues.get();
}

QObject *DeviceLiveModel::readingValues() const
{
    return m_readingValues.get();
}

void DeviceLiveModel::setStore(FleetStore *store)
{
    if (m_store == store)
        return;
    m_store = store;
    // The returned object is the context of the connections below, so they end when it is
    // destroyed.
    QObject *context = m_following.follow(store, [this] { refresh(); });
    if (store) {
        // A reading of another smoker's cook changes nothing here.
        connect(store, &FleetStore::cookChanged, context, [this](const QString &id) {
            // The page carries the device's cook id even while the store lacks that cook, so the
            // change that first brings the cook passes this test and ends the waiting note.
            if (m_page.value(u"cookID"_s).toString() == id)
                refresh();
        });
        // The braced list needs signals of one common type, which is why cookChanged(), with its
        // argument, is connected apart. nowChanged() belongs here because the cook's notice and
        // the projected start are worked out from the store's clock.
        for (auto signal : {&FleetStore::smokesChanged, &FleetStore::smokersChanged, &FleetStore::commandsChanged,
                            &FleetStore::alertsChanged, &FleetStore::nowChanged})
            connect(store, signal, context, [this] { refresh(); });
    }
    // Runs for a null store too, which empties the page. It comes before the signal, so a handler
    // of storeChanged() already reads the new store's values.
    refresh();
    Q_EMIT storeChanged();
}

// The smoke and device ids are set one at a time, each with its own refresh. Between the two calls
// the model may look for the old device on the new smoke, find none and publish an empty page for
// that moment.
void DeviceLiveModel::setSmokeID(const QString &id)
{
    if (m_smokeID == id)
        return;
    m_smokeID = id;
    refresh();
    Q_EMIT keyChanged();
}

void DeviceLiveModel::setDeviceID(const QString &id)
{
    if (m_deviceID == id)
        return;
    m_deviceID = id;
    refresh();
    Q_EMIT keyChanged();
}

// The maps hold finished temperature texts rather than numbers, so a new unit needs a full refresh
// to write them again.
void DeviceLiveModel::setUnit(const QString &unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    refresh();
    Q_EMIT keyChanged();
}

void DeviceLiveModel::setTick(double tick)
{
    if (m_tick == tick)
        return;
    m_tick = tick;
    // Nothing on the page depends on the tick, so a running timer costs one small map and not a
    // new page.
    refreshStatusRow();
    Q_EMIT tickChanged();
}

// Goes from the smoke to its device and on to the cook and smoker, and stops at the first missing
// step with what it has so far. The pointers hold only as long as the store's containers don't
// change, so callers look up again each time.
DeviceLiveModel::Records DeviceLiveModel::lookUp() const
{
    Records records;
    if (!m_store)
        return records;
    const auto smoke = m_store->smokes().constFind(m_smokeID);
    if (smoke == m_store->smokes().cend())
        return records;
    records.smoke = &*smoke;
    records.device = smoke->device(m_deviceID);
    if (!records.device)
        return records;
    // A cook id doesn't mean that the store has the cook. If it doesn't, `cook` stays null and a
    // recording device shows the waiting note.
    if (records.device->cookID) {
        const auto cook = m_store->cooks().constFind(*records.device->cookID);
        if (cook != m_store->cooks().cend())
            records.cook = &*cook;
    }
    if (records.device->smokerID)
        records.smoker = m_store->smoker(*records.device->smokerID);
    return records;
}

// Builds the page as one flat map first and splits it afterwards, so the code for each state
// needn't know which property a key ends up in. Each part is compared with its last value, which
// makes it harmless to call this for a signal that changed nothing here.
void DeviceLiveModel::refresh()
{
    const Records records = lookUp();
    QVariantMap page;
    // Without a device this is the page's only key: the other properties are cleared, and the
    // reading and the lists turn empty.
    page.insert(u"found"_s, records.device != nullptr);
    if (records.device) {
        const Smoke &smoke = *records.smoke;
        const SmokeDevice &device = *records.device;
        const Cook *cook = records.cook;
        const TemperatureUnit unit = temperatureUnit(m_unit);
        page.insert(u"title"_s, device.name);
        page.insert(u"capText"_s, device.kindLabel + u" \u00B7 "_s + smoke.title);
        page.insert(u"capSymbol"_s, device.kind == u"smoker" ? u"flame"_s : u"sensor"_s);
        page.insert(u"deviceState"_s, deviceStateWord(device.state));
        page.insert(u"smokeID"_s, smoke.id);
        // Falls back to the device's own id when the store lacks the cook; the cookChanged()
        // handler compares against this value.
        page.insert(u"cookID"_s, cook ? cook->id : device.cookID.value_or(QString()));
        page.insert(u"smokerID"_s, device.smokerID.value_or(QString()));
        page.insert(u"canEdit"_s, smoke.canEdit);
        // No phase is stored as an invalid QVariant, which script reads as undefined, so it can't
        // be mistaken for a phase with an empty id.
        page.insert(u"startPhaseID"_s, device.startPhaseID ? QVariant(*device.startPhaseID) : QVariant());
        page.insert(u"stopPhaseID"_s, device.stopPhaseID ? QVariant(*device.stopPhaseID) : QVariant());
        page.insert(u"menu"_s, menu(records));
        // Follows the same test as the menu's wording: with a cook id the item reads "Remove and
        // Delete Its Data" and asks first.
        page.insert(u"removeNeedsConfirmation"_s, device.cookID.has_value());
        page.insert(u"stopTitle"_s, u"Stop recording with "_s + device.name + u"?"_s);
        page.insert(u"powerOffTitle"_s, u"Turn off "_s + device.name + u"?"_s);
        page.insert(u"removeTitle"_s, u"Remove "_s + device.name + u" and delete what it recorded?"_s);
        QVariantList pins;
        for (const SmokeNote &note : smoke.smokeNotes)
            pins.append(scriptTime(note.time));
        page.insert(u"pins"_s, pins);

        // Stays "note" for an unknown state, and for a recording or stopped device whose records
        // aren't there; those branches set `noteText` instead.
        QString content = u"note"_s;
        switch (device.state) {
        case DeviceState::recording:
            // livePage() dereferences both the cook and the smoker, so both must be there.
            if (cook && records.smoker) {
                content = u"live"_s;
                // Merges the live keys into the page; a key present in both would take the live
                // value.
                page.insert(livePage(records));
            } else {
                page.insert(u"noteText"_s, u"Waiting for the first reading."_s);
            }
            break;
        case DeviceState::stopped:
            if (cook) {
                content = u"recorded"_s;
                // Without a stop time `recordedText` is left out and reads as undefined, while the
                // tiles are still made.
                if (cook->stoppedAt) {
                    page.insert(u"recordedText"_s,
                                u"Recorded "_s
                                    + compactDurationText(
                                        std::chrono::duration<double>(*cook->stoppedAt - cook->startedAt).count())
                                    + u" \u00B7 stopped at "_s + SmokeTimeText::forSmoke(smoke).clockTime(*cook->stoppedAt));
                }
                QVariantList tiles;
                for (const CookSummary::Metric &metric : CookSummary::fromCook(*cook).metrics(unit)) {
                    tiles.append(QVariantMap{{u"label"_s, metric.label},
                                             {u"value"_s, metric.value},
                                             {u"symbol"_s, metric.symbol},
                                             {u"accessible"_s, device.name + u", "_s + metric.label + u", "_s + metric.value}});
                }
                page.insert(u"tiles"_s, tiles);
            } else {
                page.insert(u"noteText"_s, u"Not used for this smoke."_s);
            }
            break;
        case DeviceState::failed: {
            content = u"failed"_s;
            std::optional<QString> busyWith;
            if (device.smokerID) {
                // Only another smoke counts as keeping the smoker busy. If the smoker's current
                // smoke is this one, `busyWith` stays empty, so the failure text doesn't name the
                // very smoke the page shows.
                const std::optional<Smoke> current = m_store->currentSmoke(*device.smokerID);
                if (current && current->id != smoke.id)
                    busyWith = current->title;
            }
            page.insert(u"failureText"_s, failedDeviceState(device, busyWith));
            break;
        }
        case DeviceState::scheduled: {
            content = u"scheduled"_s;
            // Stays as it is when the device has no start phase, or when the schedule has no
            // timing for that phase.
            QString text = u"Starts with the smoke"_s;
            if (device.startPhaseID) {
                const SmokeSchedule schedule = SmokeSchedule::forSmoke(smoke, m_store->now());
                if (const PhaseTiming *timing = schedule.timingForPhase(*device.startPhaseID)) {
                    // The projection wins over the plan: a phase planned for 14:00 but projected
                    // for 14:20 shows the clock time of 14:20. Without a projection it shows
                    // 14:00.
                    text = u"Starts at "_s
                        + SmokeTimeText::forSmoke(smoke).clockTime(timing->projectedStart.value_or(timing->plannedStart));
                }
            }
            page.insert(u"scheduledText"_s, text);
            break;
        }
        case DeviceState::unknown:
            page.insert(u"noteText"_s, u"This kind of device needs a newer version of Cinderly."_s);
            break;
        }
        page.insert(u"content"_s, content);
    }
    // What a reading changes goes to `reading`.
    static const QStringList readingKeys{
        u"grillText"_s, u"grillDimmed"_s, u"grillAccessible"_s, u"showsCapsule"_s, u"capsuleDisabled"_s,
        u"commandsDisabled"_s, u"setpointText"_s, u"setpointSpoken"_s, u"capsuleAccessible"_s, u"commandLine"_s, u"commandLook"_s,
        u"explanationText"_s, u"errorBanner"_s, u"notice"_s, u"lightOn"_s, u"lightText"_s, u"lightSymbol"_s,
        u"lightValue"_s, u"showsTurnOff"_s, u"errorLine"_s};
    QVariantMap reading;
    // Moves the keys out of the page, so a new grill temperature alone leaves `page` equal to its
    // last value. livePage() is the only source of these keys, so in the other contents `reading`
    // is empty and its properties are cleared. A missing key is not added, which keeps it
    // undefined.
    for (const QString &key : readingKeys) {
        if (page.contains(key))
            reading.insert(key, page.take(key));
    }
    if (reading != m_reading) {
        // Needs the old map to find the keys to clear, so m_reading is replaced only afterwards.
        // The reading goes out before the page: when `content` turns "live", the grill and control
        // values are in place.
        publish(*m_readingValues, m_reading, reading);
        m_reading = std::move(reading);
        Q_EMIT readingChanged();
    }
    // The lists leave the map before the comparison below. Left inside, a changed state label
    // would make the whole page count as changed.
    takeList(page, u"menu"_s, menuList);
    takeList(page, u"stateLabels"_s, stateLabelList);
    takeList(page, u"alerts"_s, alertList);
    takeList(page, u"pins"_s, pinList);
    if (page != m_page) {
        publish(*m_pageValues, m_page, page);
        m_page = std::move(page);
        Q_EMIT pageChanged();
    }
    // Must follow the assignment of m_page, whose `found` decides whether the row looks anything
    // up.
    refreshStatusRow();
}

void DeviceLiveModel::takeList(QVariantMap &page, const QString &key, List list)
{
    // A key the page lacks gives an empty list, so the alerts and state labels of a live page
    // vanish once the device stops recording.
    QVariantList taken = page.take(key).toList();
    if (taken == m_lists[list])
        return;
    // Stored before the signal, so that a handler reading the property gets the new list.
    m_lists[list] = std::move(taken);
    switch (list) {
    case menuList: Q_EMIT menuChanged(); break;
    case stateLabelList: Q_EMIT stateLabelsChanged(); break;
    case alertList: Q_EMIT alertsChanged(); break;
    case pinList: Q_EMIT pinsChanged(); break;
    // Only the size of m_lists, listed to complete the switch. It must not be passed in, as
    // m_lists[listCount] lies past the end.
    case listCount: break;
    }
}

// The caller must have found the device, cook and smoker. The latest reading may still be missing:
// `latest` is then null, and the values taken from it fall back to none, empty or off.
QVariantMap DeviceLiveModel::livePage(const Records &records) const
{
    const SmokeDevice &device = *records.device;
    const Cook &cook = *records.cook;
    const Smoker &smoker = *records.smoker;
    const TemperatureUnit unit = temperatureUnit(m_unit);
    const Reading *latest = cook.latestReading();
    QVariantMap page;

    QVariantList alerts;
    for (const ActiveAlert &alert : m_store->alerts(smoker.id)) {
        // Keeps the first two alerts in the store's order and leaves out the rest.
        if (alerts.size() == 2)
            break;
        alerts.append(QVariantMap{{u"id"_s, alert.id},
                                  {u"title"_s, alert.title},
                                  {u"body"_s, alert.body},
                                  {u"symbol"_s, alert.symbol},
                                  {u"timeSensitive"_s, alert.level == AlertLevel::timeSensitive}});
    }
    page.insert(u"alerts"_s, alerts);

    QString errorBanner;
    // Joins the titles of the reported codes: for a device named Backyard, two codes titled "Fan
    // error" and "Igniter error" give "Backyard reported: Fan error, Igniter error". No reading,
    // no error list and an empty one all give an empty banner.
    if (latest && latest->errors && !latest->errors->isEmpty()) {
        QStringList titles;
        for (const QString &code : *latest->errors)
            titles.append(grillErrorTitle(code));
        errorBanner = device.name + u" reported: "_s + titles.join(u", "_s);
    }
    page.insert(u"errorBanner"_s, errorBanner);
    // Unlike the banner, the key is left out when there is no notice, so publish() clears the
    // property to undefined.
    if (const std::optional<CookNotice> notice = cookNotice(cook, smoker, m_store->now())) {
        page.insert(u"notice"_s, QVariantMap{{u"text"_s, notice->text},
                                             {u"symbol"_s, notice->symbol},
                                             {u"tone"_s, int(notice->tone)}});
    }
    page.insert(u"passwordNotice"_s, smoker.grillPassword == GrillPasswordState::notAccepted);

    const std::optional<double> grill = latest ? latest->grill : std::nullopt;
    page.insert(u"grillText"_s, degreesText(grill, unit));
    page.insert(u"grillDimmed"_s, showsDimmed(cook.state));
    page.insert(u"grillAccessible"_s, device.name + u", grill, "_s + spokenTemperature(grill, unit));

    // Either reason disables the controls: the cook is offline, or the grill itself reports that
    // it is off. A waiting cook is handled apart, by hiding the capsule.
    const bool disabled = cook.state == CookState::offline || cook.grillReportsPowerOff();
    const std::optional<double> setpoint = m_store->setpoint(smoker.id);
    page.insert(u"showsCapsule"_s, cook.state != CookState::waiting);
    page.insert(u"capsuleDisabled"_s, disabled);
    // The light and power commands go to the grill too, so they wait with the setpoint.
    page.insert(u"commandsDisabled"_s, disabled);
    page.insert(u"setpointText"_s, setpointText(setpoint, smoker.profile, unit));
    page.insert(u"setpointSpoken"_s, spokenTemperature(setpoint, unit));
    page.insert(u"capsuleAccessible"_s, device.name + u", setpoint"_s);
    QString commandLine;
    // Looks for the setpoint command alone, so a light or power command doesn't fill this line. A
    // command found here wins over the explanation: an offline grill with one shows "status"
    // beside its disabled capsule, and without one it shows "explanation".
    const auto command = m_store->commands().constFind(FleetStore::commandKey(smoker.id, CommandKind::setpoint, std::nullopt));
    if (command != m_store->commands().cend()) {
        commandLine = u"status"_s;
        page.insert(u"commandLook"_s, QVariant::fromValue(CommandStatusLook::of(*command, unit)));
    } else if (disabled && cook.state != CookState::waiting) {
        // While the cook waits the capsule is hidden, so there is no disabled control to explain.
        commandLine = u"explanation"_s;
        page.insert(u"explanationText"_s, cook.state == CookState::offline
                                             ? u"Controls return when the grill reports again."_s
                                             : u"Turn the grill on to change this."_s);
    }
    page.insert(u"commandLine"_s, commandLine);

    // Without a reading the light counts as off. The text and the value describe what a press
    // would do, the symbol what is now: a lit lamp gives "Light Off", 0 and the filled bulb, an
    // unlit one "Light", 1 and the outline.
    const bool lightOn = latest && latest->light == true;
    page.insert(u"hasLight"_s, smoker.profile.hasLight);
    page.insert(u"lightOn"_s, lightOn);
    page.insert(u"lightText"_s, lightOn ? u"Light Off"_s : u"Light"_s);
    page.insert(u"lightSymbol"_s, lightOn ? u"lightbulb.fill"_s : u"lightbulb"_s);
    page.insert(u"lightValue"_s, lightOn ? 0 : 1);
    // The same two conditions put Turn Off in the menu, so the button and the menu item come and
    // go together.
    page.insert(u"showsTurnOff"_s, smoker.profile.canPowerOff && reportsPower(&cook));

    // Counted from the start of the cook, not from now: a start at 09:00 with a limit of 12 hours
    // gives the clock time of 21:00.
    page.insert(u"autoStopText"_s,
                u"Stops recording by "_s + shortClockTime(cook.startedAt + std::chrono::hours(cook.autoStopHours)));
    QVariantList labels;
    for (const GrillStateLabel &label : grillStateLabels(latest))
        labels.append(QVariantMap{{u"text"_s, label.text}, {u"symbol"_s, label.symbol}, {u"on"_s, label.on}});
    page.insert(u"stateLabels"_s, labels);
    page.insert(u"errorLine"_s, grillErrorLine(latest));
    page.insert(u"chartWindow"_s, 7200);
    // Comes from the smoker's profile and not from a reading, so it stays in `page`.
    page.insert(u"probeCount"_s, int(smoker.profile.probes.size()));
    return page;
}

// The order of the appends is the order of the menu: simulator controls first, then the actions of
// the state, removal last. A recording device with its cook, a grill that is on and can be turned
// off, and an editable smoke gets Recording Limit, Stop Recording, Turn Off and Remove and Delete
// Its Data, the last two marked destructive.
QVariantList DeviceLiveModel::menu(const Records &records) const
{
    const SmokeDevice &device = *records.device;
    QVariantList items;
    const std::optional<Smoker> &smoker = records.smoker;
    // The smoker can be missing, as when the device has no smoker id, so it is tested before its
    // profile is read.
    if (smoker && smoker->profile.modelCode == u"simulator" && smoker->isOwner)
        items.append(menuItem(u"Simulator Controls"_s, u"waveform.path"_s, u"simulator"_s));
    switch (device.state) {
    case DeviceState::scheduled:
        items.append(menuItem(u"Don't Use"_s, u"nosign"_s, u"dontUse"_s));
        break;
    case DeviceState::failed:
        items.append(menuItem(u"Try Again"_s, u"arrow.clockwise"_s, u"retry"_s));
        items.append(menuItem(u"Don't Use"_s, u"nosign"_s, u"dontUse"_s));
        break;
    case DeviceState::recording:
        // The limit belongs to the cook, so the item waits for it, while stopping is offered even
        // before the cook is there.
        if (records.cook)
            items.append(menuItem(u"Recording Limit\u2026"_s, u"alarm"_s, u"autoStop"_s));
        items.append(menuItem(u"Stop Recording"_s, u"stop.circle"_s, u"stop"_s));
        if (smoker && smoker->profile.canPowerOff && records.cook && reportsPower(records.cook))
            items.append(menuItem(u"Turn Off\u2026"_s, u"power"_s, u"powerOff"_s, true));
        break;
    case DeviceState::stopped:
    case DeviceState::unknown:
        break;
    }
    if (records.smoke->canEdit) {
        items.append(menuItem(device.cookID ? u"Remove and Delete Its Data"_s : u"Remove from Smoke"_s, u"trash"_s,
                              u"remove"_s, true));
    }
    return items;
}

// Runs at each tick and at the end of each refresh, and builds the whole row anew for the instant
// in m_tick.
void DeviceLiveModel::refreshStatusRow()
{
    QVariantMap row;
    // An empty page skips the lookup. Otherwise the records are looked up again, and may be gone
    // since the last refresh; the tests below then hide the row.
    const Records records = m_page.value(u"found"_s).toBool() ? lookUp() : Records{};
    const bool shown = records.device && records.device->state == DeviceState::recording && records.cook;
    // A hidden row holds this key alone, so its texts and symbols read as undefined.
    row.insert(u"shown"_s, shown);
    if (shown) {
        const Cook &cook = *records.cook;
        // The badge and the duration are both worked out from this one instant, so they agree with
        // each other. A cook started at 10:00 and a tick at 11:30 give 5400 seconds to the
        // duration text.
        const Date tick = dateFromScript(m_tick);
        const StatusBadgeLook look = StatusBadgeLook::of(cook.state);
        row.insert(u"badgeLabel"_s, liveBadgeLabel(cook, tick));
        row.insert(u"badgeSymbol"_s, look.symbol);
        row.insert(u"badgeTone"_s, int(look.tone));
        row.insert(u"recordingText"_s,
                   u"Recording "_s + compactDurationText(std::chrono::duration<double>(tick - cook.startedAt).count()));
    }
    // A tick that leaves each text as it was emits nothing, so the bindings don't run again.
    if (row != m_statusRow) {
        m_statusRow = std::move(row);
        Q_EMIT statusRowChanged();
    }
}

} // namespace cinderly

#include "moc_DeviceLiveModel.cpp"
