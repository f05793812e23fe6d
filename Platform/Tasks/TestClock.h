#pragma once

#include "Platform/Tasks/Clock.h"

#include <cstddef>
#include <optional>

namespace platform {

// A clock that only moves when a test moves it, so a 24-hour schedule or a back-off of minutes runs in
// no time. Use it on one thread, the tests' main thread.
class TestClock final : public Clock
{
public:
    explicit TestClock(Instant start = Instant{}) : m_now(start) {}

    Instant now() const override { return m_now; }
    void schedule(detail::Sleeper &sleeper, Instant deadline) override;

    // Moves time forward. Sleepers wake in deadline order, and what they resume runs (up to its next
    // wait) before time moves on, so a task that sleeps again within the span wakes again within it.
    void advance(Duration by);
    void advanceTo(Instant instant);

    // The earliest deadline anyone sleeps until, and how many sleep.
    std::optional<Instant> nextDeadline() const { return m_sleepers.earliest(); }
    std::size_t sleeperCount() const { return m_sleepers.size(); }

private:
    Instant m_now;
    detail::SleeperQueue m_sleepers;
};

} // namespace platform
