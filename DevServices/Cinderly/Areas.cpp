/*
 * Creates the areas of the development service and hands each over as a unique_ptr, so ownership
 * passes from here with the call to addArea.
 */
#include "DevServices/Cinderly/AccountArea.h"
#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Cinderly/CooksArea.h"
#include "DevServices/Cinderly/DevicesArea.h"
#include "DevServices/Cinderly/LiveSocketArea.h"
#include "DevServices/Cinderly/ExportsArea.h"
#include "DevServices/Cinderly/OwnershipChallengesArea.h"
#include "DevServices/Cinderly/SimulatorsArea.h"
#include "DevServices/Cinderly/SmokersArea.h"
#include "DevServices/Cinderly/VendorArea.h"
#include "DevServices/Cinderly/SmokesArea.h"

namespace devservices {

void CinderlyDevService::registerAreas()
{
    // make_unique needs the complete class, hence the include of each area's header above. A new
    // area needs both its include and a line here.
    addArea(std::make_unique<AccountArea>());
    addArea(std::make_unique<DevicesArea>());
    addArea(std::make_unique<SmokersArea>());
    addArea(std::make_unique<CooksArea>());
    addArea(std::make_unique<VendorArea>());
    addArea(std::make_unique<OwnershipChallengesArea>());
    addArea(std::make_unique<SmokesArea>());
    addArea(std::make_unique<LiveSocketArea>());
    addArea(std::make_unique<ExportsArea>());
    addArea(std::make_unique<SimulatorsArea>());
}

} // namespace devservices
