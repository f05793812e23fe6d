/*
 * Hashes a scan event from its alternative and that alternative's content, in step with its
 * equality.
 */
#include "CinderlySetup/BluetoothScanEvent.h"

namespace cinderly::setup {

size_t qHash(const BluetoothScanEvent &event, size_t seed)
{
    // The index keeps found and updated apart when both carry the same grill; finished has nothing
    // else to add.
    seed = qHashMulti(seed, event.value.index());
    if (const auto *availability = std::get_if<BluetoothScanEvent::Availability>(&event.value))
        return qHash(availability->state, seed);
    if (const auto *found = std::get_if<BluetoothScanEvent::Found>(&event.value))
        return qHash(found->grill, seed);
    if (const auto *updated = std::get_if<BluetoothScanEvent::Updated>(&event.value))
        return qHash(updated->grill, seed);
    return seed;
}

} // namespace cinderly::setup
