/*
 * Builds domain smokes from short specs and fills a fleet store whose clock and present moment the
 * test controls. Smokes are replaced as a whole map on each call, while a cook is added to a copy
 * of the store's current cooks, so earlier cooks stay.
 */
#include "LibraryFixture.h"

using namespace Qt::StringLiterals;

namespace librarytest {

cinderly::Smoke makeSmoke(const SmokeSpec &spec)
{
    cinderly::Smoke smoke;
    smoke.id = spec.id;
    smoke.title = spec.title;
    smoke.serverStatus = spec.status;
    smoke.foodTypes = spec.foods;
    smoke.rating = spec.rating;
    smoke.canDelete = true;
    smoke.canEdit = true;
    const Date start = fixtureNow + std::chrono::hours(spec.startHours);
    smoke.anchorAt = start;
    cinderly::SmokeSummary summary;
    summary.startAt = start;
    // Six hours in both forms: the 21,600 seconds below must agree with this end. A start of -48
    // hours ends 42 hours before fixtureNow.
    summary.endAt = start + 6h;
    summary.duration = 6 * 3600;
    smoke.summary = summary;
    if (spec.recorded || spec.recording) {
        cinderly::SmokeDevice device;
        device.id = u"device-"_s + spec.id;
        device.position = 1;
        device.kind = u"smoker"_s;
        device.name = u"Backyard"_s;
        device.kindLabel = u"Smoker"_s;
        device.smokerID = u"smoker-1"_s;
        device.cookID = u"cook-"_s + spec.id;
        // Recording wins when a spec sets both flags.
        device.state = spec.recording ? cinderly::DeviceState::recording : cinderly::DeviceState::stopped;
        smoke.devices.append(device);
    }
    return smoke;
}

StoreFixture::StoreFixture()
{
    cinderly::FleetStore::Environment environment;
    environment.clock = &clock;
    environment.now = [] { return fixtureNow; };
    environment.defaults = std::make_shared<platform::UserDefaults>();
    store = std::make_unique<cinderly::FleetStore>(service, environment);
    store->setNow(fixtureNow);
}

StoreFixture::~StoreFixture() = default;

void StoreFixture::setSmokes(const QList<SmokeSpec> &specs, bool loaded)
{
    cinderly::FleetStore::SmokeMap smokes;
    // The map is keyed by id, so of two specs with the same id the later one stays.
    for (const SmokeSpec &spec : specs)
        smokes.insert(spec.id, makeSmoke(spec));
    store->setSmokes(smokes);
    store->setSmokesLoaded(loaded);
}

void StoreFixture::setCook(const cinderly::Cook &cook)
{
    cinderly::FleetStore::CookMap cooks = store->cooks();
    cooks.insert(cook.id, cook);
    store->setCooks(cooks);
}

} // namespace librarytest
