#include "Platform/Tasks/TestClock.h"

#include "Platform/Tasks/TaskHandle.h"

#include <algorithm>

namespace platform {

void TestClock::schedule(detail::Sleeper &sleeper, Instant deadline)
{
    m_sleepers.add(sleeper, deadline);
}

// Held at the clock's last instant, as the deadlines of the real clocks are.
void TestClock::advance(Duration by)
{
    advanceTo(detail::deadlineAfter(m_now, by));
}

void TestClock::advanceTo(Instant instant)
{
    runPendingTasks();
    while (const std::optional<Instant> next = m_sleepers.earliest()) {
        if (*next > instant)
            break;
        m_now = std::max(m_now, *next);
        while (m_sleepers.wakeNext(m_now)) {
        }
        runPendingTasks();
    }
    m_now = std::max(m_now, instant);
}

} // namespace platform
