/*
 * Looks up cooks and smokes by id in borrowed tables and returns pointers into them, or null when
 * the table or the entry is absent.
 */
#include "Cinderly/Analysis/FleetRecords.h"

namespace cinderly {

const Cook *FleetRecords::cook(const SmokeDevice &device) const
{
    if (!device.cookID || !cooks)
        return nullptr;
    const auto found = cooks->constFind(*device.cookID);
    return found == cooks->cend() ? nullptr : &*found;
}

const Smoke *FleetRecords::smoke(const QString &id) const
{
    if (!smokes)
        return nullptr;
    const auto found = smokes->constFind(id);
    return found == smokes->cend() ? nullptr : &*found;
}

} // namespace cinderly
