/*
 * Fills the fixtures' stores with made-up smokers, cooks and smokes for the tray popup. Small
 * builders make the single records, linked to each other by their ids, and the two constructors
 * apply the smokers first, then the cooks, then the smokes that refer to both. Times are offsets
 * from the store's own clock, read once at the start, so ages and remaining times come out the
 * same whenever the gallery is opened.
 */
#include "Cinderly/Scenes/Gallery/MenuBarGalleryFixture.h"

#include "Cinderly/FleetStore/FleetStore.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

Smoker menuBarSmoker(const QString &id, const QString &name)
{
    Smoker smoker;
    smoker.id = id;
    smoker.name = name;
    smoker.isOwner = true;
    smoker.profile.setpointMin = 180;
    smoker.profile.setpointMax = 500;
    smoker.profile.setpointStep = 5;
    return smoker;
}

// Three hours of readings a minute apart up to `end`, the probe climbing towards `towards`.
Cook menuBarCook(const QString &id, const Smoker &smoker, CookState state, Date end, double towards)
{
    Cook cook;
    cook.id = id;
    cook.smokerID = smoker.id;
    cook.smokerName = smoker.name;
    cook.state = state;
    cook.startedAt = end - 3h;
    cook.probeLabels = {u"Probe 1"_s};
    // Both ends are included, which makes 181 readings, the last one exactly at `end`.
    for (int minute = 0; minute <= 180; ++minute) {
        Reading reading;
        reading.time = cook.startedAt + minute * 1min;
        // The grill swings between 245 and 255 around its setpoint, one full wave in about 44
        // minutes.
        reading.grill = 250 + 5 * std::sin(minute / 7.0);
        reading.setpoint = 250;
        // The probe starts at 40 and closes in on `towards` without reaching it: after 180 minutes
        // about 92% of the way is done, so 172 ends near 162 and 150 near 142.
        reading.probes = {40 + (towards - 40) * (1 - std::exp(-minute / 70.0))};
        cook.readings.append(reading);
    }
    return cook;
}

Smoke menuBarSmoke(const QString &id, const QString &title, Date anchor, SmokeStatus status)
{
    Smoke smoke;
    smoke.id = id;
    smoke.title = title;
    smoke.serverStatus = status;
    smoke.timeZoneID = u"UTC"_s;
    smoke.anchor = ScheduleAnchor::start;
    smoke.anchorAt = anchor;
    smoke.canEdit = true;
    return smoke;
}

SmokeDevice menuBarDevice(const QString &id, const Smoker &smoker, const Cook &cook)
{
    // The device joins a smoke to its grill and its recording by their ids and takes its start
    // from the cook, so the two cannot disagree.
    SmokeDevice device;
    device.id = id;
    device.kind = u"smoker"_s;
    device.name = smoker.name;
    device.smokerID = smoker.id;
    device.cookID = cook.id;
    device.state = DeviceState::recording;
    device.startedAt = cook.startedAt;
    return device;
}

SmokePhase menuBarPhase(const QString &id, PhaseKind kind, const QString &name, double hours,
                        std::optional<Date> startedAt = std::nullopt)
{
    SmokePhase phase;
    phase.id = id;
    phase.kind = kind;
    phase.name = name;
    // Planned durations are in seconds: 1.5 hours become 5400. Without `startedAt` the phase has
    // not begun.
    phase.plannedDuration = hours * 3600;
    phase.startedAt = startedAt;
    return phase;
}

} // namespace

MenuBarGalleryFixture::MenuBarGalleryFixture(QObject *parent) : LiveDeviceFixture(parent)
{
    FleetStore &fleet = *store();
    const Date now = fleet.now();

    const Smoker shed = menuBarSmoker(u"smoker-shed"_s, u"Shed"_s);
    const Smoker dock = menuBarSmoker(u"smoker-dock"_s, u"Dock"_s);
    fleet.apply(shed);
    fleet.apply(dock);
    // The readings end 25 minutes ago, which gives the offline grill a real gap since its last
    // report.
    const Cook quiet = menuBarCook(u"cook-shed"_s, shed, CookState::offline, now - 25min, 172);
    const Cook hot = menuBarCook(u"cook-dock"_s, dock, CookState::live, now, 150);
    fleet.apply(quiet);
    fleet.apply(hot);

    Smoke ribs = menuBarSmoke(u"smoke-ribs"_s, u"Spare ribs"_s, now - 3h, SmokeStatus::active);
    ribs.devices = {menuBarDevice(u"ribs-shed"_s, shed, quiet)};
    Smoke wings = menuBarSmoke(u"smoke-wings"_s, u"Wings for the game"_s, now - 3h, SmokeStatus::active);
    wings.devices = {menuBarDevice(u"wings-dock"_s, dock, hot)};
    // There is no device here, so the phases alone carry this row. Smoke began two hours ago for
    // 1.5 hours and so ends just as Crisp begins, 30 minutes ago; Crisp has another 30 minutes to
    // go.
    Smoke chicken = menuBarSmoke(u"smoke-chicken"_s, u"Chicken thighs"_s, now - 2h, SmokeStatus::active);
    chicken.phases = {menuBarPhase(u"chicken-smoke"_s, PhaseKind::smoke, u"Smoke"_s, 1.5, now - 2h),
                      menuBarPhase(u"chicken-crisp"_s, PhaseKind::custom, u"Crisp"_s, 1, now - 30min)};
    // The anchor lies four hours ahead and the phase has no start, in keeping with the planned
    // status.
    Smoke supper = menuBarSmoke(u"smoke-supper"_s, u"Pork butt for supper"_s, now + 4h, SmokeStatus::planned);
    supper.phases = {menuBarPhase(u"supper-smoke"_s, PhaseKind::smoke, u"Smoke"_s, 8)};
    fleet.mergeSmokes({ribs, wings, chicken, supper}, false);

    ActiveAlert alert;
    alert.id = u"alert-dock"_s;
    alert.kind = u"probe-target-reached"_s;
    // The ids tie the alert to the Dock grill and its cook, the same ones the wings' device names.
    alert.smokerID = dock.id;
    alert.cookID = hot.id;
    alert.title = u"Wings done"_s;
    alert.level = AlertLevel::timeSensitive;
    alert.firedAt = now - 4min;
    alert.symbol = u"checkmark.circle.fill"_s;
    // Adding to a copy of the store's list keeps the alerts that are already there.
    QList<ActiveAlert> alerts = fleet.alerts();
    alerts.append(alert);
    fleet.setAlerts(alerts);
    fleet.setNow(now);
}

// Starts from an idle fleet at the current time and adds one grill whose cook is six minutes old.
MenuBarNewSmokeFixture::MenuBarNewSmokeFixture(QObject *parent) : IdleFleetFixture(currentDate(), parent)
{
    FleetStore &fleet = *store();
    const Date now = fleet.now();
    const Smoker yard = menuBarSmoker(u"smoker-yard"_s, u"Backyard"_s);
    fleet.apply(yard);
    Cook cook;
    cook.id = u"cook-yard"_s;
    cook.smokerID = yard.id;
    cook.smokerName = yard.name;
    cook.state = CookState::live;
    cook.startedAt = now - 6min;
    cook.probeLabels = {u"Probe 1"_s, u"Probe 2"_s};
    // Seven readings, from minute 0 to 6: the grill climbs from 120 to 210, still short of 225,
    // while the probes barely move, from 40 to 44.8 and from 39 to 43.2.
    for (int minute = 0; minute <= 6; ++minute) {
        Reading reading;
        reading.time = cook.startedAt + minute * 1min;
        reading.grill = 120 + 15 * minute;
        reading.setpoint = 225;
        reading.probes = {40 + 0.8 * minute, 39 + 0.7 * minute};
        cook.readings.append(reading);
    }
    // One food item for each probe, matched by index and named "butt-0" and "butt-1". They must be
    // in the cook before it is applied below.
    for (const std::int64_t probe : {0, 1}) {
        FoodItem butt;
        butt.id = u"butt-"_s + QString::number(probe);
        butt.label = probe == 0 ? u"Pork butt, bone in"_s : u"Pork butt"_s;
        butt.probeIndex = probe;
        if (probe == 0)
            butt.target = 115;
        cook.foodItems.append(butt);
    }
    fleet.apply(cook);
    // The smoke is anchored at the cook's start, so both are six minutes old.
    Smoke smoke = menuBarSmoke(u"smoke-butts"_s, u"Pork butts"_s, cook.startedAt, SmokeStatus::active);
    smoke.devices = {menuBarDevice(u"butts-yard"_s, yard, cook)};
    fleet.mergeSmokes({smoke}, false);
    fleet.setNow(now);
}

} // namespace cinderly

#include "moc_MenuBarGalleryFixture.cpp"
