// The one place where the areas of the Tessel development service join it.

#include "DevServices/Tessel/AppleSignInArea.h"
#include "DevServices/Tessel/AppsArea.h"
#include "DevServices/Tessel/DeviceAccountArea.h"
#include "DevServices/Tessel/DiagnosticsArea.h"
#include "DevServices/Tessel/HealthArea.h"
#include "DevServices/Tessel/SpaceAreas.h"
#include "DevServices/Tessel/SupportArea.h"
#include "DevServices/Tessel/TesselDevService.h"

namespace devservices {

void TesselDevService::registerAreas()
{
    addArea(std::make_unique<HealthArea>());
    addArea(std::make_unique<DeviceAccountArea>());
    addArea(std::make_unique<AppleSignInArea>());
    addArea(std::make_unique<DiagnosticsArea>());
    addArea(std::make_unique<AppsArea>());
    addArea(std::make_unique<SupportArea>());
    addSpaceAreas(*this);
}

} // namespace devservices
