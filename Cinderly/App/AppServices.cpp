/*
 * Builds a chain of services in which each takes references to those made before it, and takes the
 * chain down in reverse so that no reference outlives its target.
 */
#include "Cinderly/App/AppServices.h"

#include "CinderlyTessel/TesselAccountSource.h"

namespace cinderly {

AppServices::AppServices(std::shared_ptr<api::TesselAccountSource> accountSource,
                         std::optional<api::CinderlyClient> client, LiveService::Environment liveEnvironment,
                         SmokeService::Environment smokesEnvironment, FleetStore::Environment storeEnvironment)
    : account(std::move(accountSource))
{
    // Reads the member, since the parameter has been moved from.
    live = std::make_unique<LiveService>(account, std::move(client), std::move(liveEnvironment));
    smokes = std::make_unique<SmokeService>(*live, std::move(smokesEnvironment));
    // The live service exists before the smoke service, so this link back is set afterwards and
    // cleared in the destructor before the smoke service goes.
    live->setSmokeService(smokes.get());
    fleet = std::make_unique<LiveFleetService>(*live, *smokes);
    store = std::make_unique<FleetStore>(*fleet, std::move(storeEnvironment));
}

AppServices::~AppServices()
{
    // The store first: it holds the service interface, which holds both services.
    unwire();
    store.reset();
    fleet.reset();
    live->setSmokeService(nullptr);
    smokes.reset();
    live.reset();
}

void AppServices::unwire()
{
    if (!store)
        return;
    store->setOnChange({});
    store->setPresentsAlarm({});
    store->setAnnouncer(nullptr);
}

} // namespace cinderly
