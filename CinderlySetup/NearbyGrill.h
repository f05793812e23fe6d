#pragma once

#include "CinderlySetup/SignalStrength.h"

#include "CinderlyModels/Smokers/DiscoveredGrill.h"

#include <QtCore/qstring.h>
#include <QtCore/quuid.h>

#include <optional>

namespace cinderly::setup {

// A Pit Boss controller heard over Bluetooth. The application's own record of a nearby grill, for
// its screens, is another type.
struct NearbyGrill
{
    // The grill's peripheral identifier on this computer; also its identity in lists.
    QUuid id;
    // The name the controller advertises.
    QString controllerID;
    QString board;
    // Recognised only by the general name pattern, not from the known boards.
    bool unlistedBoard = false;
    // dBm; -100 until one is reported.
    int rssi = -100;
    // Absent until an advertisement says.
    std::optional<bool> connectable;
    models::GrillSupport support;

    SignalStrength signal() const { return signalStrength(rssi); }
    // "Pit Boss PBM2 controller".
    QString title() const;
    QString maskedControllerID() const;

    bool operator==(const NearbyGrill &) const = default;
};

size_t qHash(const NearbyGrill &grill, size_t seed = 0);

} // namespace cinderly::setup
