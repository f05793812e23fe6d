#include "SmokeServiceFixture.h"

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/LiveFleetService.h"

using namespace Qt::StringLiterals;
using smoketest::SmokeServiceTest;

namespace {

using FleetStoreWiringTest = SmokeServiceTest;

// The application's wiring: the fleet store's smoke actions reach the smoke service, and what it
// loads lands in the fleet store.
TEST_F(FleetStoreWiringTest, TheStoresSmokeActionsReachTheSmokeService)
{
    cinderly::LiveFleetService fleetService(*service, *smokes);
    cinderly::FleetStore fleet(fleetService);
    const QString id = addServiceSmoke(u"Brisket"_s);

    run(fleetService.listSmokes(true));
    ASSERT_TRUE(fleet.smoke(id));
    EXPECT_FALSE(fleet.smoke(id)->isLoaded);

    cinderly::SmokeChanges changes;
    changes.title = u"Brisket for Sunday"_s;
    run(fleetService.updateSmoke(id, changes));
    EXPECT_EQ(fleet.smoke(id)->title, u"Brisket for Sunday"_s);
    EXPECT_TRUE(fleet.smoke(id)->isLoaded);
    service->setStore(nullptr);
}

} // namespace
