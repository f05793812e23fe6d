#pragma once

#include "Platform/Json/ExternCoders.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>

namespace tessel {

// One shared space as this device sees it. The three versions are unsigned 64-bit numbers on the
// wire: the codec reads the whole range exactly and refuses negative or larger values.
struct SpaceState
{
    QString spaceID;
    std::uint64_t deviceListVersion = 0;
    std::uint64_t keyGeneration = 0;
    std::uint64_t blobRevision = 0;
    QString role;
    QString realmID;
    qint64 joinRequests = 0;
    QList<QString> goneDevices;
    std::optional<qint64> maxBlobBytes;

    bool operator==(const SpaceState &) const = default;
};
BOOST_DESCRIBE_STRUCT(SpaceState, (),
                      (spaceID, deviceListVersion, keyGeneration, blobRevision, role, realmID, joinRequests,
                       goneDevices, maxBlobBytes))

} // namespace tessel

// Compiled once, in SpaceState.cpp.
PLATFORM_JSON_EXTERN_CODERS(tessel::SpaceState);
