/*
 * Holds one pair of clocks for the whole process and builds the page's schedules and moments. Each
 * read looks the pair up again, so a call to set() takes effect from the next read.
 */
#include "Cinderly/SmokeDetail/SmokePageClock.h"

#include "Cinderly/Analysis/SmokeSchedule.h"
#include "Cinderly/Domain/Cook.h"
#include "Cinderly/FleetStore/FleetStore.h"

#include <cmath>

namespace cinderly {

namespace {

struct PageClocks
{
    platform::Clock *sleeps = nullptr;
    std::function<Date()> now;
};

PageClocks &pageClocks()
{
    static PageClocks clocks;
    return clocks;
}

} // namespace

void SmokePageClock::set(platform::Clock *sleeps, std::function<Date()> now)
{
    // The clock is kept as a plain pointer and isn't owned, so it must outlive its use here.
    pageClocks() = PageClocks{sleeps, std::move(now)};
}

platform::Clock &SmokePageClock::sleeps()
{
    platform::Clock *clock = pageClocks().sleeps;
    return clock ? *clock : platform::ContinuousClock::shared();
}

Date SmokePageClock::now()
{
    const std::function<Date()> &now = pageClocks().now;
    return now ? now() : currentDate();
}

SmokeSchedule pageSchedule(const FleetStore &store, const Smoke &smoke, Date now)
{
    const QList<SmokeDevice> recorded = smoke.devicesWithCooks();
    std::optional<Cook> cook;
    // If the store lacks this device's cook, later devices aren't tried and the schedule is made
    // without one.
    if (!recorded.isEmpty())
        cook = store.cook(recorded.first());
    return SmokeSchedule::forSmoke(smoke, now, cook ? &*cook : nullptr);
}

Date pageMoment(double milliseconds)
{
    // Rounding NaN or infinity has no defined result, so both count as no moment given.
    if (!std::isfinite(milliseconds) || milliseconds == 0)
        return SmokePageClock::now();
    return Date(std::chrono::milliseconds(std::llround(milliseconds)));
}

} // namespace cinderly
