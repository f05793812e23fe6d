/*
 * Gives a nearby grill its display texts and its hash.
 */
#include "CinderlySetup/NearbyGrill.h"

#include "CinderlySetup/DansonsBoard.h"

using namespace Qt::StringLiterals;

namespace cinderly::setup {

QString NearbyGrill::title() const
{
    return u"Pit Boss "_s + board + u" controller"_s;
}

QString NearbyGrill::maskedControllerID() const
{
    return DansonsBoard::maskedControllerID(controllerID);
}

size_t qHash(const NearbyGrill &grill, size_t seed)
{
    // connectable goes in as two values so that absent and false hash differently. rssi counts
    // too, so a grill's hash changes with its signal.
    seed = qHashMulti(seed, grill.id, grill.controllerID, grill.board, grill.unlistedBoard, grill.rssi,
                      grill.connectable.has_value(), grill.connectable.value_or(false));
    return models::qHash(grill.support, seed);
}

} // namespace cinderly::setup
