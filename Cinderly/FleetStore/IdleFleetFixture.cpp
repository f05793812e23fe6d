/*
 * Builds the store on a service that does no work, and passes a lent live service through to it.
 */
#include "Cinderly/FleetStore/IdleFleetFixture.h"

#include "Cinderly/FleetStore/FleetStore.h"
#include "Cinderly/FleetStore/IdleFleetService.h"

#include "Platform/UserDefaults.h"

namespace cinderly {

IdleFleetFixture::IdleFleetFixture(Date now, QObject *parent)
    : QObject(parent)
    , m_service(std::make_unique<IdleFleetService>())
    , m_store(std::make_unique<FleetStore>(
          *m_service, FleetStore::Environment{nullptr, [now] { return now; }, std::make_shared<platform::UserDefaults>()}))
{
}

// Defaulted here because the unique pointers need both complete types; the store goes before the
// service it refers to.
IdleFleetFixture::~IdleFleetFixture() = default;

void IdleFleetFixture::setLiveService(LiveService *service)
{
    m_service->setLiveService(service);
}

} // namespace cinderly

#include "moc_IdleFleetFixture.cpp"
