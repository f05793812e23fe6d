#pragma once

#include "CinderlyModels/Foundation/Timestamp.h"

#include <boost/describe/class.hpp>

#include <chrono>
#include <cstdint>

namespace cinderly {

// A point in time in the application's records, to the millisecond, as the service and the
// container files carry it. Millisecond ticks reach far enough that "long ago" needs no special case.
using Date = std::chrono::sys_time<std::chrono::milliseconds>;

// The system clock, rounded half away from zero to the millisecond.
Date currentDate();

// 0001-01-01T00:00:00Z: stands for a date that is not known where a date must be compared.
inline constexpr Date distantPast{std::chrono::milliseconds(-62'135'596'800'000)};

// How far from 1970 a date read from a file may lie, as a service's may. A damaged file may hold any
// 64-bit count, and arithmetic on one near either end would overflow.
inline constexpr std::chrono::milliseconds storedDateReach{models::dateReachMilliseconds};

inline constexpr bool isStorableDate(Date date)
{
    // Compared, not made absolute: the least 64-bit count has no absolute value.
    return date.time_since_epoch() >= -storedDateReach && date.time_since_epoch() <= storedDateReach;
}

inline std::int64_t millisecondsSince1970(Date date)
{
    return date.time_since_epoch().count();
}

// A span of time, such as a gap in a cook's readings.
struct DateInterval
{
    Date start;
    Date end;

    bool operator==(const DateInterval &) const = default;
};

BOOST_DESCRIBE_STRUCT(DateInterval, (), (start, end))
size_t qHash(const DateInterval &value, size_t seed = 0);

} // namespace cinderly
