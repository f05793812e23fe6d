/*
 * Fills a fleet store with made-up smokers, cooks, an alert and one smoke, all dated from a single
 * instant read off the store. Each smoker is built first, then a cook from it, then a device from
 * both, so that ids, names and start times are copied down the chain and agree. Smokers, cooks and
 * the alert go into the store before the smoke whose devices refer to them, and the store's time
 * is set last, to the instant the records were dated from.
 */
#include "Cinderly/LiveDevice/Gallery/LiveDeviceFixture.h"

#include "Cinderly/FleetStore/FleetStore.h"

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace cinderly {

namespace {

Smoker fixtureSmoker(const QString &id, const QString &name, int probes)
{
    Smoker smoker;
    smoker.id = id;
    smoker.name = name;
    smoker.isOwner = true;
    smoker.grillPassword = GrillPasswordState::saved;
    smoker.profile.brand = u"Pit Boss"_s;
    smoker.profile.modelCode = u"PB1150"_s;
    smoker.profile.modelName = u"Pro Series 1150"_s;
    smoker.profile.setpointMin = 180;
    smoker.profile.setpointMax = 500;
    smoker.profile.setpointStep = 5;
    smoker.profile.hasLight = true;
    smoker.profile.canPowerOff = true;
    // Channels count from 0 and their labels from 1: two probes give channel 0 "Probe 1" and
    // channel 1 "Probe 2".
    for (int probe = 0; probe < probes; ++probe)
        smoker.profile.probes.append(ProbeChannel{probe, u"Probe "_s + QString::number(probe + 1), 32, 572, false});
    return smoker;
}

// Two hours of readings every 15 seconds up to `end`: the grill near its setpoint, each probe
// climbing from the 40s towards the 160s. A hot grill ends far above its setpoint, with a fan error.
Cook fixtureCook(const QString &id, const Smoker &smoker, CookState state, Date end, bool hot = false)
{
    Cook cook;
    cook.id = id;
    cook.smokerID = smoker.id;
    cook.smokerName = smoker.name;
    cook.modelName = smoker.profile.modelName;
    cook.title = u"Brisket"_s;
    cook.state = state;
    cook.startedAt = end - 2h;
    cook.autoStopHours = 24;
    for (const ProbeChannel &channel : smoker.profile.probes)
        cook.probeLabels.append(channel.label);
    FoodItem brisket;
    brisket.id = id + u"-brisket"_s;
    brisket.foodType = u"brisket"_s;
    brisket.label = u"Brisket"_s;
    brisket.probeIndex = 0;
    brisket.target = 203;
    cook.foodItems = {brisket};
    // 480 steps; the loop includes both ends, so there are 481 readings, the last exactly at
    // `end`.
    constexpr int count = 2 * 3600 / 15;
    for (int index = 0; index <= count; ++index) {
        Reading reading;
        reading.time = cook.startedAt + index * 15s;
        const double progress = double(index) / count;
        // A swing of 6° about the setpoint, less a warm-up dip that fades: the first reading is
        // 225 + 0 - 30 = 195, and by index 100 the dip is only about 0.2°.
        reading.grill = 225 + 6 * std::sin(index / 9.0) - 30 * std::exp(-index / 20.0);
        reading.setpoint = 225;
        // Each probe runs 6° above the one before it. Probe 0 goes from 44 to about 151, so the
        // brisket on it is still short of its target of 203.
        for (qsizetype probe = 0; probe < smoker.profile.probes.size(); ++probe)
            reading.probes.append(44 + probe * 6 + 120 * (1 - std::exp(-2.2 * progress)));
        reading.power = true;
        reading.fan = index % 3 != 0;
        reading.auger = index % 4 == 0;
        reading.igniter = false;
        reading.light = false;
        // Only the last reading jumps, as it is the one taken for the current state. 268 is 43
        // above the setpoint of 225, the figures the alert's text quotes: change them together.
        if (hot && index == count) {
            reading.grill = 268;
            reading.errors = QList<QString>{u"fan"_s};
        }
        cook.readings.append(reading);
    }
    return cook;
}

// The device comes out as recording, with no stop time; the constructor overwrites this for the
// stopped and the failed one.
SmokeDevice fixtureDevice(const QString &id, int position, const Smoker &smoker, const Cook &cook)
{
    SmokeDevice device;
    device.id = id;
    device.position = position;
    device.kind = u"smoker"_s;
    device.name = smoker.name;
    device.kindLabel = u"Smoker"_s;
    device.smokerID = smoker.id;
    device.cookID = cook.id;
    device.state = DeviceState::recording;
    device.startedAt = cook.startedAt;
    return device;
}

} // namespace

LiveDeviceFixture::LiveDeviceFixture(QObject *parent) : LiveDeviceFixture(false, parent) {}

LiveDeviceFixture::LiveDeviceFixture(bool withRecorded, QObject *parent)
    : IdleFleetFixture(currentDate(), parent)
{
    const Date now = store()->now();

    const Smoker backyard = fixtureSmoker(u"smoker-backyard"_s, u"Backyard"_s, 4);
    const Smoker patio = fixtureSmoker(u"smoker-patio"_s, u"Patio"_s, 1);
    const Smoker garage = fixtureSmoker(u"smoker-garage"_s, u"Garage"_s, 2);
    const Smoker deck = fixtureSmoker(u"smoker-deck"_s, u"Deck"_s, 2);
    const Cook four = fixtureCook(u"cook-backyard"_s, backyard, CookState::live, now);
    const Cook one = fixtureCook(u"cook-patio"_s, patio, CookState::live, now);
    // This cook's readings run from 2 h 20 min to 20 min ago, which leaves a gap before now.
    const Cook offline = fixtureCook(u"cook-garage"_s, garage, CookState::offline, now - 20min);
    const Cook alarm = fixtureCook(u"cook-deck"_s, deck, CookState::live, now, true);

    ActiveAlert alert;
    alert.id = u"alert-deck"_s;
    alert.kind = u"pitHigh"_s;
    alert.smokerID = deck.id;
    alert.cookID = alarm.id;
    alert.title = u"Deck is running hot"_s;
    alert.body = u"The grill reads 268°F, 43° above its setpoint."_s;
    alert.level = AlertLevel::timeSensitive;
    alert.firedAt = now - 1min;
    alert.symbol = u"exclamationmark.triangle.fill"_s;

    QList<Smoker> smokers{backyard, patio, garage, deck};
    QList<Cook> cooks{four, one, offline, alarm};
    const Smoker porch = fixtureSmoker(u"smoker-porch"_s, u"Porch"_s, 2);
    Cook stopped = fixtureCook(u"cook-porch"_s, porch, CookState::stopped, now - 30min);
    // Equal to the time of the last reading, so the recording stops where its data does.
    stopped.stoppedAt = now - 30min;
    if (withRecorded) {
        smokers.append(porch);
        cooks.append(stopped);
    }
    store()->applyLoaded(smokers, cooks, {alert}, {}, std::nullopt);

    Smoke smoke;
    smoke.id = smokeID();
    smoke.title = u"Brisket night"_s;
    smoke.timeZoneID = u"UTC"_s;
    smoke.anchorAt = now + 8h;
    smoke.canEdit = true;
    smoke.devices = {fixtureDevice(u"four-probes"_s, 0, backyard, four), fixtureDevice(u"one-probe"_s, 1, patio, one),
                     fixtureDevice(u"offline"_s, 2, garage, offline), fixtureDevice(u"alarm"_s, 3, deck, alarm)};
    if (withRecorded) {
        SmokeDevice recorded = fixtureDevice(u"recorded"_s, 4, porch, stopped);
        recorded.state = DeviceState::stopped;
        recorded.stoppedAt = stopped.stoppedAt;
        smoke.devices.append(recorded);
        // Busy with another smoke when this one started: nothing recorded, so no cook.
        SmokeDevice failed = fixtureDevice(u"failed"_s, 5, porch, stopped);
        // Made from Porch's records and then altered: the smoker id and start time remain Porch's.
        failed.name = u"Side yard"_s;
        failed.cookID.reset();
        failed.state = DeviceState::failed;
        failed.issue = u"smoker_busy"_s;
        smoke.devices.append(failed);
    }
    SmokeNote spritz;
    spritz.id = u"note-spritz"_s;
    spritz.time = now - 40min;
    spritz.text = u"Spritzed"_s;
    smoke.smokeNotes = {spritz};
    store()->mergeSmokes({smoke}, true);
    store()->setNow(now);
}

LiveDeviceFixture::~LiveDeviceFixture() = default;

RecordedDeviceFixture::RecordedDeviceFixture(QObject *parent) : LiveDeviceFixture(true, parent) {}

// The constructor gives the smoke this same id, so a page that looks up `smokeID` in the store
// finds it.
QString LiveDeviceFixture::smokeID()
{
    return u"smoke-gallery"_s;
}

} // namespace cinderly

#include "moc_LiveDeviceFixture.cpp"
