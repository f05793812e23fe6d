#pragma once

#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace cinderly::models {

// The temperature channels of a smoker. A channel stays a plain string on the wire: "pit" for
// the grill chamber and "food-" plus the probe number, counted from 1, for each food probe.
namespace Channels {

inline constexpr QStringView pit = u"pit";

QString food(std::int64_t probe);

// The probe number of a food channel, or nothing for any other text. Accepts a sign, as the
// inverse of food() must for every number.
std::optional<std::int64_t> foodIndex(QStringView channel);

} // namespace Channels

} // namespace cinderly::models
