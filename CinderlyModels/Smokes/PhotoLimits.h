#pragma once

#include "CinderlyModels/Foundation/RecordHash.h"
#include "Platform/Json/Json.h"

#include <cstdint>

namespace cinderly::models {

// How many photos, and bytes of photos, the account holds and may hold. The counts are not
// checked against each other: a count above the maximum is what the service says.
struct PhotoLimits
{
    std::int64_t count = 0;
    std::int64_t bytes = 0;
    std::int64_t maxCount = 0;
    std::int64_t maxBytes = 0;
    std::int64_t perSmoke = 0;
    std::int64_t perEntry = 0;

    bool operator==(const PhotoLimits &) const = default;
};

BOOST_DESCRIBE_STRUCT(PhotoLimits, (), (count, bytes, maxCount, maxBytes, perSmoke, perEntry))

} // namespace cinderly::models

// Compiled once, in PhotoLimits.cpp.
PLATFORM_JSON_EXTERN_CODERS(cinderly::models::PhotoLimits);
