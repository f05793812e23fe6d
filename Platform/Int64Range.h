#pragma once

namespace platform {

// Whether a whole number held in a double converts to std::int64_t without undefined
// behaviour: the range is [-2^63, 2^63), both ends exact in a double; NaN lies outside.
constexpr bool fitsInt64(double whole)
{
    return whole >= -0x1p63 && whole < 0x1p63;
}

} // namespace platform
