/*
 * Keeps sleepers in order of deadline and ties the two real clocks to the current scheduler's
 * timers. A sleeper and its queue point at each other, so whichever goes first clears the link.
 * SleepAwaiter hands itself to its clock only when its deadline is still ahead.
 */
#include "Platform/Tasks/Clock.h"

#include "Platform/Tasks/detail/Scheduler.h"
#include "Platform/Tasks/detail/TimerQueue.h"

#include <time.h>

namespace platform {

namespace detail {

void Sleeper::unschedule()
{
    if (m_queue)
        m_queue->remove(*this);
}

SleeperQueue::~SleeperQueue()
{
    for (auto &[deadline, sleeper] : m_sleepers)
        sleeper->m_queue = nullptr;
}

bool SleeperQueue::add(Sleeper &sleeper, Clock::Instant deadline)
{
    // Leaves any earlier queue first, so a sleeper is in one queue at most and adding it again
    // moves it.
    sleeper.unschedule();
    sleeper.m_position = m_sleepers.emplace(deadline, &sleeper);
    sleeper.m_queue = this;
    // Equal deadlines keep their order of arrival, so a tie with the earliest gives false.
    return sleeper.m_position == m_sleepers.begin();
}

void SleeperQueue::remove(Sleeper &sleeper)
{
    if (sleeper.m_queue != this)
        return;
    m_sleepers.erase(sleeper.m_position);
    sleeper.m_queue = nullptr;
}

std::optional<Clock::Instant> SleeperQueue::earliest() const
{
    if (m_sleepers.empty())
        return std::nullopt;
    return m_sleepers.begin()->first;
}

bool SleeperQueue::wakeNext(Clock::Instant now)
{
    if (m_sleepers.empty() || m_sleepers.begin()->first > now)
        return false;
    Sleeper *sleeper = m_sleepers.begin()->second;
    // Taken out before wake(), which may destroy the sleeper or schedule it again; it is not
    // touched afterwards.
    remove(*sleeper);
    sleeper->wake();
    return true;
}

} // namespace detail

ContinuousClock &ContinuousClock::shared()
{
    static ContinuousClock clock;
    return clock;
}

Clock::Instant ContinuousClock::now() const
{
    return detail::TimerQueue::now(CLOCK_BOOTTIME);
}

void ContinuousClock::schedule(detail::Sleeper &sleeper, Instant deadline)
{
    detail::Scheduler::current()->timers(CLOCK_BOOTTIME).add(sleeper, deadline);
}

SuspendingClock &SuspendingClock::shared()
{
    static SuspendingClock clock;
    return clock;
}

Clock::Instant SuspendingClock::now() const
{
    return detail::TimerQueue::now(CLOCK_MONOTONIC);
}

void SuspendingClock::schedule(detail::Sleeper &sleeper, Instant deadline)
{
    detail::Scheduler::current()->timers(CLOCK_MONOTONIC).add(sleeper, deadline);
}

bool SleepAwaiter::await_suspend(std::coroutine_handle<> handle)
{
    if (!begin(handle))
        return parked();
    // A deadline equal to now counts as passed, and returning false resumes the task without
    // suspending.
    if (m_deadline <= m_clock->now()) {
        endAtOnce();
        return false;
    }
    m_clock->schedule(*this, m_deadline);
    return true;
}

} // namespace platform
