#pragma once

#include "Platform/Tasks/Clock.h"

#include <functional>

namespace cinderly::setup {

// A pending action at an instant of a task-runtime clock: the scan's end and the link's time
// limits, so tests drive them with a TestClock. It runs on the thread that armed it; destroying
// the deadline cancels it.
class Deadline final : private platform::detail::Sleeper
{
public:
    explicit Deadline(platform::Clock &clock) : m_clock(&clock) {}
    ~Deadline() { unschedule(); }
    Deadline(const Deadline &) = delete;
    Deadline &operator=(const Deadline &) = delete;

    // Replaces whatever was armed.
    void arm(platform::Clock::Duration after, std::function<void()> action)
    {
        m_action = std::move(action);
        m_clock->schedule(*this, platform::detail::deadlineAfter(m_clock->now(), after));
    }
    void cancel()
    {
        unschedule();
        m_action = nullptr;
    }
    bool isArmed() const { return isScheduled(); }

private:
    // The action may destroy this deadline: nothing of it is touched afterwards.
    void wake() override { std::exchange(m_action, nullptr)(); }

    platform::Clock *m_clock;
    std::function<void()> m_action;
};

} // namespace cinderly::setup
