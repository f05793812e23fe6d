#pragma once

#include <chrono>

namespace tessel {

// How often a signed-in application checks in, and how it backs off after failed check-ins.
struct CheckInSchedule
{
    static constexpr std::chrono::seconds interval{86'400};

    // 5 minutes after the first failure (or any count below 1), doubling per further failure up
    // to one hour from the fifth on.
    static std::chrono::seconds retryDelay(int afterFailures);
};

} // namespace tessel
