#pragma once

#include "Platform/Tasks/Clock.h"

#include <memory>

class QSocketNotifier;

namespace platform::detail {

// The sleepers of one real clock on one thread, behind a single timerfd armed for the earliest
// deadline. An absolute timerfd on CLOCK_BOOTTIME also fires for a deadline that passed while the
// machine slept, the moment it wakes.
class TimerQueue
{
public:
    explicit TimerQueue(int clockId);
    ~TimerQueue();
    TimerQueue(const TimerQueue &) = delete;
    TimerQueue &operator=(const TimerQueue &) = delete;

    static Clock::Instant now(int clockId);

    void add(Sleeper &sleeper, Clock::Instant deadline);

private:
    void fired();
    void arm();

    int m_clockId;
    int m_fd = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    SleeperQueue m_sleepers;
    std::optional<Clock::Instant> m_armedFor;
};

} // namespace platform::detail
