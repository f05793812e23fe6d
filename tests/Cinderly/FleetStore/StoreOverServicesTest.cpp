#include "StoreOverServices.h"

#include "DevServices/Cinderly/SmokesArea.h"

namespace fleettest {
namespace {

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

TEST_F(StoreOverServices, AFirstSmokeListThatFailsIsALoadProblemUntilALoadSucceeds)
{
    cinderlyService.failNext("GET", QStringLiteral("api/v1/smokes"), {.status = 503, .code = QStringLiteral("unavailable")});
    run(service->start());
    EXPECT_FALSE(fleet->smokesLoaded());
    ASSERT_TRUE(fleet->loadProblem());
    EXPECT_EQ(*fleet->loadProblem(), cinderly::ServiceError::serverError().errorDescription());

    run(service->refresh(true));
    EXPECT_TRUE(fleet->smokesLoaded());
    EXPECT_FALSE(fleet->loadProblem());
}

} // namespace
} // namespace fleettest
