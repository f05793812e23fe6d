#pragma once

// Clocks and sleeping. Code that waits takes a `Clock &` (default: one of the real clocks below) so that
// tests hand it a TestClock and drive every wait, time limit and back-off by hand.

#include "Platform/Tasks/detail/Wait.h"

#include <chrono>
#include <cstdint>
#include <map>

namespace platform {

namespace detail {
class Sleeper;
}

class SleepAwaiter;

class Clock
{
public:
    using rep = std::int64_t;
    using period = std::nano;
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, std::chrono::nanoseconds>;
    using Duration = duration;
    using Instant = time_point;

    virtual ~Clock() = default;

    virtual Instant now() const = 0;

    // Suspends the calling task for `duration`, or until `deadline`; a deadline that has passed does not
    // suspend. Throws CancellationError when the task is cancelled, also while it sleeps.
    [[nodiscard]] SleepAwaiter sleep(Duration duration);
    [[nodiscard]] SleepAwaiter sleepUntil(Instant deadline);

    // Calls sleeper.wake() on this thread once `deadline` has come; used by the awaitables.
    virtual void schedule(detail::Sleeper &sleeper, Instant deadline) = 0;

protected:
    Clock() = default;
    Clock(const Clock &) = default;
    Clock &operator=(const Clock &) = default;
};

// Counts on while the machine sleeps (CLOCK_BOOTTIME): a 24-hour wait ends 24 hours later, however
// long the lid was closed, and a wait whose deadline passed during sleep ends at wake-up.
class ContinuousClock final : public Clock
{
public:
    static ContinuousClock &shared();
    Instant now() const override;
    void schedule(detail::Sleeper &sleeper, Instant deadline) override;
};

// Stands still while the machine sleeps (CLOCK_MONOTONIC).
class SuspendingClock final : public Clock
{
public:
    static SuspendingClock &shared();
    Instant now() const override;
    void schedule(detail::Sleeper &sleeper, Instant deadline) override;
};

namespace detail {

// `duration` after `from`, held at the ends of the clock's range instead of running past them: a
// limit of Duration::max() never runs out.
inline Clock::Instant deadlineAfter(Clock::Instant from, Clock::Duration duration)
{
    Clock::rep ticks = 0;
    if (__builtin_add_overflow(from.time_since_epoch().count(), duration.count(), &ticks))
        return duration.count() > 0 ? Clock::Instant::max() : Clock::Instant::min();
    return Clock::Instant(Clock::Duration(ticks));
}

class SleeperQueue;

// Something waiting for an instant of a clock. It leaves its queue when destroyed.
class Sleeper
{
public:
    Sleeper() = default;
    Sleeper(const Sleeper &) = delete;
    Sleeper &operator=(const Sleeper &) = delete;

    bool isScheduled() const { return m_queue != nullptr; }
    void unschedule();
    virtual void wake() = 0;

protected:
    ~Sleeper() { unschedule(); }

private:
    friend class SleeperQueue;
    SleeperQueue *m_queue = nullptr;
    std::multimap<Clock::Instant, Sleeper *>::iterator m_position;
};

// Sleepers in deadline order; the real clocks keep one per thread, a TestClock its own.
class SleeperQueue
{
public:
    SleeperQueue() = default;
    ~SleeperQueue();
    SleeperQueue(const SleeperQueue &) = delete;
    SleeperQueue &operator=(const SleeperQueue &) = delete;

    // True when the sleeper is now the earliest.
    bool add(Sleeper &sleeper, Clock::Instant deadline);
    void remove(Sleeper &sleeper);
    std::optional<Clock::Instant> earliest() const;
    // Wakes the earliest sleeper whose deadline is not after `now`; false when there is none.
    bool wakeNext(Clock::Instant now);
    std::size_t size() const { return m_sleepers.size(); }

private:
    std::multimap<Clock::Instant, Sleeper *> m_sleepers;
};

} // namespace detail

class [[nodiscard]] SleepAwaiter final : public detail::Wait, private detail::Sleeper
{
public:
    SleepAwaiter(Clock &clock, Clock::Instant deadline) : m_clock(&clock), m_deadline(deadline) {}
    SleepAwaiter(SleepAwaiter &&other) noexcept : detail::Wait(std::move(other)), m_clock(other.m_clock), m_deadline(other.m_deadline) {}
    ~SleepAwaiter() { unschedule(); }

    bool await_suspend(std::coroutine_handle<> handle);
    void await_resume() const { rethrowIfFailed(); }

private:
    void wake() override { end(); }
    void release() override { unschedule(); }

    Clock *m_clock;
    Clock::Instant m_deadline;
};

inline SleepAwaiter Clock::sleep(Duration duration)
{
    return SleepAwaiter(*this, detail::deadlineAfter(now(), duration));
}

inline SleepAwaiter Clock::sleepUntil(Instant deadline)
{
    return SleepAwaiter(*this, deadline);
}

} // namespace platform
