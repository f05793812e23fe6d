#pragma once

#include "CinderlySetup/BluetoothAvailability.h"
#include "CinderlySetup/NearbyGrill.h"

#include <variant>

namespace cinderly::setup {

// What a scan reports, in order: the radio's state, grills heard for the first time, grills heard
// again whose signal band or connectability changed, and the end of the scan's time.
struct BluetoothScanEvent
{
    struct Availability
    {
        BluetoothAvailability state;
        bool operator==(const Availability &) const = default;
    };
    struct Found
    {
        NearbyGrill grill;
        bool operator==(const Found &) const = default;
    };
    struct Updated
    {
        NearbyGrill grill;
        bool operator==(const Updated &) const = default;
    };
    struct Finished
    {
        bool operator==(const Finished &) const = default;
    };

    std::variant<Availability, Found, Updated, Finished> value;

    static BluetoothScanEvent availability(BluetoothAvailability state) { return {Availability{state}}; }
    static BluetoothScanEvent found(NearbyGrill grill) { return {Found{std::move(grill)}}; }
    static BluetoothScanEvent updated(NearbyGrill grill) { return {Updated{std::move(grill)}}; }
    static BluetoothScanEvent finished() { return {Finished{}}; }

    bool operator==(const BluetoothScanEvent &) const = default;
};

size_t qHash(const BluetoothScanEvent &event, size_t seed = 0);

} // namespace cinderly::setup
