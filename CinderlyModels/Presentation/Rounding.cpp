/*
 * Converts doubles to integers and does span arithmetic without leaving the int64 range, by
 * checking before each cast and using overflow-reporting builtins. The optional results report
 * failure, while the saturating ones pick the nearer end of the range.
 */
#include "CinderlyModels/Presentation/Rounding.h"

#include "Platform/Int64Range.h"

#include <cmath>
#include <limits>

namespace cinderly::models {

namespace {

std::optional<std::int64_t> wholeInRange(double whole)
{
    // Checked before the cast: a double outside the int64 range has no defined conversion.
    if (!platform::fitsInt64(whole))
        return std::nullopt;
    return std::int64_t(whole);
}

} // namespace

std::optional<std::int64_t> roundedHalfAway(double value)
{
    return wholeInRange(std::round(value));
}

std::int64_t saturatingRounded(double value)
{
    // Not-a-number must be caught first: it fails the range check, and as it is not below zero it
    // would otherwise end as the maximum.
    if (std::isnan(value))
        return 0;
    if (const std::optional<std::int64_t> whole = roundedHalfAway(value))
        return *whole;
    return value < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

std::optional<std::int64_t> truncatedInteger(double value)
{
    return wholeInRange(std::trunc(value));
}

std::int64_t saturatingSubtract(std::int64_t a, std::int64_t b)
{
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    // A difference overflows only when the signs differ, so a negative b means the result was too
    // large and any other b that it was too small.
    return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

std::int64_t roundedToMinutes(std::int64_t milliseconds)
{
    constexpr std::int64_t minute = 60'000;
    std::int64_t minutes = milliseconds / minute;
    const std::int64_t rest = milliseconds % minute;
    // The remainder carries the sign of the span, hence two branches: 90,000 gives 1 rest 30,000
    // and becomes 120,000, and -90,000 becomes -120,000.
    if (rest >= minute / 2)
        ++minutes;
    else if (rest <= -minute / 2)
        --minutes;
    std::int64_t rounded = 0;
    // Rounding outward can pass the end of the range: INT64_MAX leaves a rest of 55,807, so its
    // minute count goes up and the product no longer fits.
    if (__builtin_mul_overflow(minutes, minute, &rounded))
        return minutes < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    return rounded;
}

} // namespace cinderly::models
