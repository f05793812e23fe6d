#pragma once

#include <chrono>
#include <optional>

namespace tessel {

// The system clock counts nanoseconds, so it spans only about 292 years either side of 1970.
// A time read from a file, a setting or an answer is checked against that span before it is
// converted, since the conversion would overflow beyond it. Not a number gives none as well.
template<class Rep, class Period>
std::optional<std::chrono::system_clock::time_point> systemTime(std::chrono::duration<Rep, Period> sinceEpoch)
{
    using Span = std::chrono::duration<Rep, Period>;
    constexpr Span limit = std::chrono::duration_cast<Span>(std::chrono::system_clock::duration::max());
    if (!(sinceEpoch < limit && sinceEpoch > -limit))
        return std::nullopt;
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

} // namespace tessel
