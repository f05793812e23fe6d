#pragma once

// The clocks of the smoke page: the wall clock its moments are read from and the clock its reloads
// sleep on. Tests set both.

#include "Cinderly/Domain/Date.h"

#include "Platform/Tasks/Clock.h"

#include <functional>

namespace cinderly {

class FleetStore;
struct Smoke;
struct SmokeSchedule;

struct SmokePageClock
{
    // The continuous clock and the system's time unless set; empty arguments restore them.
    static void set(platform::Clock *sleeps, std::function<Date()> now);
    static platform::Clock &sleeps();
    static Date now();
};

// The smoke's schedule at the moment, timed by the cook of its first device that has one.
SmokeSchedule pageSchedule(const FleetStore &store, const Smoke &smoke, Date now);

// Milliseconds since 1970 as a view passes them; none (or 0) means the page clock's now.
Date pageMoment(double milliseconds);

} // namespace cinderly
