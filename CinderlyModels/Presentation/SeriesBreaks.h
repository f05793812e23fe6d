#pragma once

// Where a temperature line is cut: after a step longer than the reading interval allows, or
// across a recorded stretch without readings. Shared by the cook chart and the comparison
// overlay.

#include <cstdint>
#include <utility>
#include <vector>

namespace cinderly::models {

// The longest step that keeps a line unbroken: two and a half reading intervals, at least 30 s.
// An interval so large that the product leaves the int64 range never breaks by length.
std::int64_t breakThreshold(std::int64_t intervalMs);

// Whether some gap lies between two neighbouring points: it starts before the later point and
// ends after the earlier one. Pairs asked in ascending order are answered with one pass over the
// gaps sorted by start; any other order falls back to looking at every gap.
class GapCrossing
{
public:
    struct Span
    {
        std::int64_t from;
        std::int64_t to;   // INT64_MAX while the gap is open
    };

    explicit GapCrossing(std::vector<Span> gaps);

    bool crosses(std::int64_t previous, std::int64_t current);

private:
    std::vector<Span> m_gaps;
    std::size_t m_next = 0;                 // gaps before this one start before the last `current`
    std::int64_t m_reach;                   // the latest end among them
    std::int64_t m_lastCurrent;
};

} // namespace cinderly::models
