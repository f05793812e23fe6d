/*
 * Builders for the records that scene tests put in a store, plus the fixture that owns the wiring
 * of that store. Each builder fills a fixed set of fields and leaves the rest at their defaults,
 * so a test changes only what it is about. Hours pass through at(), which keeps all times on one
 * scale.
 */
#include "SceneFixtures.h"

using namespace Qt::StringLiterals;

namespace scenestest {

cinderly::Smoker smoker(const QString &id, const QString &name)
{
    cinderly::Smoker made;
    made.id = id;
    made.name = name;
    // Setpoints run from 180 to 500 in steps of 5, which is 64 steps from end to end.
    made.profile.setpointMin = 180;
    made.profile.setpointMax = 500;
    made.profile.setpointStep = 5;
    return made;
}

cinderly::Cook cook(const QString &id, const QString &smokerID, cinderly::CookState state, double startHour)
{
    cinderly::Cook made;
    made.id = id;
    made.smokerID = smokerID;
    // Derived from the id, not looked up: smokerID "g" gives "Grill g" whatever name the smoker
    // itself was given.
    made.smokerName = u"Grill "_s + smokerID;
    made.state = state;
    made.startedAt = at(startHour);
    made.probeLabels = {u"Probe 1"_s, u"Probe 2"_s, u"Probe 3"_s};
    return made;
}

cinderly::Reading reading(double hour, std::optional<double> grill, QList<std::optional<double>> probes)
{
    cinderly::Reading made;
    made.time = at(hour);
    made.grill = grill;
    made.probes = std::move(probes);
    return made;
}

cinderly::ActiveAlert alert(const QString &id, const QString &smokerID, cinderly::AlertLevel level, double firedHour,
                            const QString &title)
{
    cinderly::ActiveAlert made;
    made.id = id;
    made.smokerID = smokerID;
    made.level = level;
    made.firedAt = at(firedHour);
    made.title = title;
    made.symbol = u"thermometer.high"_s;
    return made;
}

// The device always starts out recording and of kind "smoker"; a test that needs another kind or
// state overwrites it afterwards.
cinderly::SmokeDevice grillDevice(const QString &id, std::int64_t position, const QString &cookID, const QString &smokerID)
{
    cinderly::SmokeDevice device;
    device.id = id;
    device.position = position;
    device.kind = u"smoker"_s;
    device.name = u"Grill "_s + smokerID;
    device.smokerID = smokerID;
    device.cookID = cookID;
    device.state = cinderly::DeviceState::recording;
    return device;
}

cinderly::Smoke runningSmoke(const QString &id, double startHour, const QList<QString> &cookIDs, cinderly::SmokeStatus status)
{
    cinderly::Smoke smoke;
    smoke.id = id;
    smoke.title = u"Smoke "_s + id;
    smoke.serverStatus = status;
    smoke.headline = u"Brisket"_s;
    smoke.timeZoneID = u"UTC"_s;
    smoke.anchorAt = at(startHour);
    smoke.anchor = cinderly::ScheduleAnchor::start;
    smoke.canEdit = true;
    // Device and smoker ids derive from the inputs: id "s" with cook "c1" gives device "s-d0" at
    // position 0 on smoker "c1-grill". An empty list gives no devices.
    for (qsizetype index = 0; index < cookIDs.size(); ++index)
        smoke.devices.append(grillDevice(id + u"-d"_s + QString::number(index), index, cookIDs[index], cookIDs[index] + u"-grill"_s));
    return smoke;
}

SceneStoreTest::SceneStoreTest()
    : store(service, cinderly::FleetStore::Environment{nullptr, [this] { return wallNow; }, defaults})
{
}

void SceneStoreTest::load(QList<cinderly::Smoker> smokers, QList<cinderly::Cook> cooks, QList<cinderly::ActiveAlert> alerts)
{
    store.applyLoaded(std::move(smokers), std::move(cooks), std::move(alerts), {}, std::nullopt);
}

// Goes through the store's own merge call instead of touching its data directly.
void SceneStoreTest::setSmokes(QList<cinderly::Smoke> smokes)
{
    store.mergeSmokes(std::move(smokes), true);
}

} // namespace scenestest
