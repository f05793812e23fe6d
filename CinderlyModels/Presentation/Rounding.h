#pragma once

// Integer arithmetic of the presentation logic. Times and spans come from the service, so every
// sum, difference and conversion stops at the ends of the int64 range or reports that it
// cannot be done, instead of overflowing.

#include <cstdint>
#include <optional>

namespace cinderly::models {

// Half away from zero; none when not finite or outside the int64 range.
std::optional<std::int64_t> roundedHalfAway(double value);
// The same, but stopping at the ends of the range; not-a-number gives 0.
std::int64_t saturatingRounded(double value);
// Truncated toward zero; none when not finite or outside the int64 range.
std::optional<std::int64_t> truncatedInteger(double value);

std::int64_t saturatingSubtract(std::int64_t a, std::int64_t b);
// saturatingAdd is declared with Timestamp.

// Whole minutes of a span, truncated toward zero.
constexpr std::int64_t wholeMinutes(std::int64_t milliseconds)
{
    return milliseconds / 60'000;
}

// Whole minutes, but 0 for spans under one minute, negative ones included.
constexpr std::int64_t clampedMinutes(std::int64_t milliseconds)
{
    return milliseconds < 60'000 ? 0 : milliseconds / 60'000;
}

// A span rounded to whole minutes, half away from zero, stopping at the ends of the range.
std::int64_t roundedToMinutes(std::int64_t milliseconds);

} // namespace cinderly::models
