#include "LiveServiceFixture.h"

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/LiveFleetService.h"
#include "Cinderly/SmokeService/SmokeService.h"

#include "CinderlyMedia/PhotoCache.h"
#include "DevServices/Cinderly/SmokesArea.h"
#include "TestSupport/TemporaryFolder.h"

#include <memory>

namespace fleettest {
namespace {

using cinderly::FleetStore;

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
        fleet = std::make_unique<FleetStore>(*storeService, FleetStore::Environment{&clock, [this] { return wallNow; }, defaults});
    }
    ~StoreOverServices() override
    {
        fleet.reset();
        service->setSmokeService(nullptr);
        smokes.reset();
    }

    testsupport::TemporaryFolder folder;
    cinderly::media::PhotoCache photos;
    std::unique_ptr<cinderly::SmokeService> smokes;
    std::unique_ptr<cinderly::LiveFleetService> storeService;
    std::unique_ptr<FleetStore> fleet;
};

TEST_F(StoreOverServices, ADeviceChangeSendsBothPhasesNullWhereAbsentAndShowsTheAnsweredSmoke)
{
    const QString smokeID = cinderlyService.area<devservices::SmokesArea>().addSmoke(accountID, QStringLiteral("Brisket")).smoke.id;
    const auto &grill = addSmoker(QStringLiteral("Left"), false);
    run(fleet->addSmokeDevice(smokeID, grill.id, std::nullopt, std::nullopt));
    ASSERT_TRUE(fleet->smoke(smokeID));
    ASSERT_EQ(fleet->smoke(smokeID)->devices.size(), 1);

    cinderly::SmokeDevice device = fleet->smoke(smokeID)->devices.first();
    device.startPhaseID.reset();
    device.stopPhaseID.reset();
    run(fleet->updateSmokeDevice(smokeID, device));
    const auto patches = cinderlyService.received("PATCH", QStringLiteral("api/v1/smokes/%1/devices/%2").arg(smokeID, device.id));
    ASSERT_EQ(patches.size(), 1u);
    EXPECT_EQ(patches.back().body, QByteArray(R"({"startPhaseId":null,"stopPhaseId":null})"));
    ASSERT_TRUE(fleet->toast());
    EXPECT_TRUE(fleet->toast()->text.startsWith(device.name)) << fleet->toast()->text.toStdString();
    EXPECT_NE(fleet->toast()->symbol, QStringLiteral("exclamationmark.triangle"));
}

TEST_F(StoreOverServices, SmokesReloadIntoTheStore)
{
    cinderlyService.area<devservices::SmokesArea>().addSmoke(accountID, QStringLiteral("Ribs"));
    run(fleet->reloadSmokes());
    EXPECT_TRUE(fleet->smokesLoaded());
    ASSERT_EQ(fleet->smokes().size(), 1);
    EXPECT_EQ(fleet->smokes().begin()->title, QStringLiteral("Ribs"));
}

} // namespace
} // namespace fleettest
