/*
 * Adds the signing keys to the service first and then the space store, which is handed a reference
 * to them.
 */
#include "DevServices/Tessel/SpaceAreas.h"

#include "DevServices/Tessel/SigningKeysArea.h"
#include "DevServices/Tessel/SpaceStoreArea.h"
#include "DevServices/Tessel/TesselDevService.h"

namespace devservices {

void addSpaceAreas(TesselDevService &service)
{
    auto signingKeys = std::make_unique<SigningKeysArea>();
    // Taken before the move empties the pointer. The move does not relocate the area itself, so
    // the reference holds for as long as the service keeps the area.
    const SigningKeysArea &keys = *signingKeys;
    service.addArea(std::move(signingKeys));
    service.addArea(std::make_unique<SpaceStoreArea>(keys));
}

} // namespace devservices
