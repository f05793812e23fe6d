/*
 * Joins two development services to one set of state files: their parts are handed over first,
 * then their change signals are wired.
 */
#include "DevServices/Cinderly/KeptDoubles.h"

#include "DevServices/Cinderly/CinderlyDevService.h"
#include "DevServices/Http/StateFiles.h"
#include "DevServices/Tessel/TesselDevService.h"

namespace devservices {

void keepBoth(devhttp::StateFiles &state, TesselDevService &tessel, CinderlyDevService &cinderly)
{
    for (devhttp::StatePart &part : tessel.stateParts())
        state.add(std::move(part));
    for (devhttp::StatePart &part : cinderly.stateParts())
        state.add(std::move(part));
    // Connected after all parts are added, so no change reaches the state through these signals
    // while its list is incomplete.
    QObject::connect(&tessel, &TesselDevService::stateChanged, &state, &devhttp::StateFiles::changed);
    QObject::connect(&cinderly, &CinderlyDevService::stateChanged, &state, &devhttp::StateFiles::changed);
}

} // namespace devservices
