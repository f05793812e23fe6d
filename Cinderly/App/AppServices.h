#pragma once

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/LiveFleetService.h"
#include "Cinderly/LiveService/LiveService.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include <memory>
#include <optional>

namespace cinderly::api {
class TesselAccountSource;
}

namespace cinderly {

// One live service with its smoke service and the fleet store over them: made together for one
// account, and dropped together when the signed-in account changes.
class AppServices
{
public:
    AppServices(std::shared_ptr<api::TesselAccountSource> account, std::optional<api::CinderlyClient> client,
                LiveService::Environment live, SmokeService::Environment smokes, FleetStore::Environment store);
    ~AppServices();
    AppServices(const AppServices &) = delete;
    AppServices &operator=(const AppServices &) = delete;

    // The store's callbacks cleared: nothing it does from now on reaches the application.
    void unwire();

    std::shared_ptr<api::TesselAccountSource> account;
    std::unique_ptr<LiveService> live;
    std::unique_ptr<SmokeService> smokes;
    std::unique_ptr<LiveFleetService> fleet;
    std::unique_ptr<FleetStore> store;
};

} // namespace cinderly
