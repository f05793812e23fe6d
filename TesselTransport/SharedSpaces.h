/*
 * Defines a JSON record that pairs the full state of joined spaces with a short entry for each
 * joinable one, and describes both types to the coders.
 */
#pragma once

#include "TesselTransport/SpaceState.h"

#include "Platform/Json/ExternCoders.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

#include <cstdint>

namespace tessel {

// The spaces this device belongs to and those it could join.
struct SharedSpaces
{
    struct Available
    {
        QString spaceID;
        std::uint64_t deviceListVersion;
        std::uint64_t keyGeneration;
        std::uint64_t blobRevision;

        bool operator==(const Available &) const = default;
    };

    QList<SpaceState> member;
    QList<Available> available;

    // Lists compare in order, so the same spaces in another sequence count as different.
    bool operator==(const SharedSpaces &) const = default;
};
// A member added above must be named here too, or code working from the description will not see
// it.
BOOST_DESCRIBE_STRUCT(SharedSpaces::Available, (), (spaceID, deviceListVersion, keyGeneration, blobRevision))
BOOST_DESCRIBE_STRUCT(SharedSpaces, (), (member, available))

} // namespace tessel

// Compiled once, in SharedSpaces.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::SharedSpaces::Available);
PLATFORM_JSON_EXTERN_CODERS(tessel::SharedSpaces);
