#pragma once

#include <QtCore/qhashfunctions.h>
#include <QtCore/qstring.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <compare>
#include <cstdint>
#include <limits>
#include <ratio>
#include <type_traits>

namespace platform::json {
class Element;
class Writer;
} // namespace platform::json

namespace cinderly::models {

// How far from 1970 a date may lie: 100,000,000 days either way, as far as JavaScript's dates reach.
inline constexpr std::int64_t dateReachMilliseconds = 8'640'000'000'000'000;

// A point in time on the wire: milliseconds since 1970-01-01T00:00:00Z, negative before.
struct Timestamp
{
    std::int64_t milliseconds = 0;

    using Date = std::chrono::sys_time<std::chrono::milliseconds>;

    static Timestamp now();
    // Seconds since 1970 as a double, times 1000, rounded half away from zero.
    static Timestamp fromDate(std::chrono::system_clock::time_point date);
    // Held within the reach of a date: the wire may carry any 64-bit count, and the application's
    // arithmetic on dates would overflow near either end.
    Date date() const
    {
        return Date(std::chrono::milliseconds(std::clamp(milliseconds, -dateReachMilliseconds, dateReachMilliseconds)));
    }

    // Both stop at the ends of the int64 range rather than wrap.
    template<class Rep, class Period>
    Timestamp advanced(std::chrono::duration<Rep, Period> by) const;
    std::chrono::milliseconds duration(Timestamp since) const;

    QString description() const { return QString::number(milliseconds); }

    auto operator<=>(const Timestamp &) const = default;
};

inline size_t qHash(Timestamp value, size_t seed = 0)
{
    return ::qHash(value.milliseconds, seed);
}

// A duration in whole milliseconds, truncated toward zero. One beyond the int64 range of
// milliseconds (hours or seconds counted near their own limit) stops at its end instead of
// overflowing in the conversion.
template<class Rep, class Period>
std::int64_t wholeMilliseconds(std::chrono::duration<Rep, Period> duration)
{
    using Limits = std::numeric_limits<std::int64_t>;
    using Factor = std::ratio_divide<Period, std::milli>;
    if constexpr (std::is_floating_point_v<Rep>) {
        const long double milliseconds = std::trunc(static_cast<long double>(duration.count()) * Factor::num / Factor::den);
        if (std::isnan(milliseconds))
            return 0;
        if (milliseconds >= static_cast<long double>(Limits::max()))
            return Limits::max();
        if (milliseconds <= static_cast<long double>(Limits::min()))
            return Limits::min();
        return static_cast<std::int64_t>(milliseconds);
    } else {
        const auto count = static_cast<std::int64_t>(duration.count());
        std::int64_t scaled = 0;
        if (__builtin_mul_overflow(count, static_cast<std::int64_t>(Factor::num), &scaled))
            return count < 0 ? Limits::min() : Limits::max();
        return scaled / static_cast<std::int64_t>(Factor::den);
    }
}

template<class Rep, class Period>
double secondsValue(std::chrono::duration<Rep, Period> duration)
{
    return std::chrono::duration<double>(duration).count();
}

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b);

template<class Rep, class Period>
Timestamp Timestamp::advanced(std::chrono::duration<Rep, Period> by) const
{
    return Timestamp{saturatingAdd(milliseconds, wholeMilliseconds(by))};
}

void jsonEncode(platform::json::Writer &writer, const Timestamp &value);
// An integer as it is; a number with a fraction rounded half away from zero; refused when not
// finite or outside the int64 range.
void jsonDecode(const platform::json::Element &element, Timestamp &value);

} // namespace cinderly::models
