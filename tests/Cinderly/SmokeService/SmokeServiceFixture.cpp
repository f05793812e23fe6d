/*
 * Builds the smoke service and its photo cache on top of the base fixture's live service, and has
 * both services publish into one recording store.
 */
#include "SmokeServiceFixture.h"

#include "DevServices/Cinderly/CinderlyDevService.h"

using namespace Qt::StringLiterals;

namespace smoketest {

SmokeServiceTest::SmokeServiceTest()
    : photos(std::make_unique<cinderly::media::PhotoCache>(folder.filePath(u"Photos"_s), 16 * 1024 * 1024))
{
    cinderly::SmokeService::Environment environment;
    environment.photoCache = photos.get();
    environment.exportFolder = folder.filePath(u"Exports"_s);
    smokes = std::make_unique<cinderly::SmokeService>(*service, environment);
    service->setStore(&smokeStore);
    smokes->setStore(&smokeStore);
    service->setSmokeService(smokes.get());
}

SmokeServiceTest::~SmokeServiceTest()
{
    // The live service holds a raw pointer and outlives this destructor, so the pointer is cleared
    // before the smoke service is destroyed.
    service->setSmokeService(nullptr);
    smokes.reset();
}

devservices::SmokesArea &SmokeServiceTest::smokesArea()
{
    return cinderlyService.area<devservices::SmokesArea>();
}

QString SmokeServiceTest::addServiceSmoke(const QString &title)
{
    return smokesArea().addSmoke(accountID, title).smoke.id;
}

cinderly::Smoke SmokeServiceTest::loadIntoStore(const QString &smokeID)
{
    run(smokes->loadSmoke(smokeID));
    return smokeStore.smokes.value(smokeID);
}

} // namespace smoketest
