#pragma once

#include "CinderlyModels/Foundation/Timestamp.h"
#include "Platform/Json/RawValues.h"

#include <optional>

namespace cinderly::models {

// The age class of a smoker's newest reading.
enum class Freshness { fresh, stale, offline, none };

constexpr auto jsonRawValues(Freshness)
{
    using enum Freshness;
    return platform::json::rawValues<Freshness>({{fresh, "fresh"}, {stale, "stale"}, {offline, "offline"}, {none, "none"}});
}

// By the age on the service's clock: under 3 minutes fresh (a reading stamped in the future
// too), under 10 stale, else offline; none without a reading.
Freshness freshness(std::optional<Timestamp> latest, Timestamp now);

} // namespace cinderly::models
