#pragma once

#include "LiveServiceFixture.h"

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/LiveFleetService.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "CinderlyMedia/PhotoCache.h"
#include "TestSupport/TemporaryFolder.h"

#include <memory>

namespace fleettest {

// The store as the application wires it: over the live service and its smoke service, both
// talking to the in-process Cinderly service.
class StoreOverServices : public livetest::LiveServiceTest
{
protected:
    StoreOverServices()
        : photos(folder.filePath(QStringLiteral("Photos")), 16 * 1024 * 1024)
    {
        cinderly::SmokeService::Environment environment;
        environment.photoCache = &photos;
        environment.exportFolder = folder.filePath(QStringLiteral("Exports"));
        smokes = std::make_unique<cinderly::SmokeService>(*service, environment);
        service->setSmokeService(smokes.get());
        storeService = std::make_unique<cinderly::LiveFleetService>(*service, *smokes);
        fleet = std::make_unique<cinderly::FleetStore>(*storeService, cinderly::FleetStore::Environment{&clock, [this] { return wallNow; }, defaults});
    }
    ~StoreOverServices() override
    {
        fleet.reset();
        dropServices();
    }

    // As a sign-in change does, without the store: the smoke service, then the live service.
    void dropServices()
    {
        if (service)
            service->setSmokeService(nullptr);
        smokes.reset();
        service.reset();
    }

    testsupport::TemporaryFolder folder;
    cinderly::media::PhotoCache photos;
    std::unique_ptr<cinderly::SmokeService> smokes;
    std::unique_ptr<cinderly::LiveFleetService> storeService;
    std::unique_ptr<cinderly::FleetStore> fleet;
};

} // namespace fleettest
