/*
 * Computes the step length that breaks a temperature line and tells whether a step crosses a gap,
 * keeping a running position in the sorted gaps between calls.
 */
#include "CinderlyModels/Presentation/SeriesBreaks.h"

#include "Platform/Int64Range.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace cinderly::models {

std::int64_t breakThreshold(std::int64_t intervalMs)
{
    constexpr std::int64_t shortest = 30'000;
    // The product is formed in double, where it cannot overflow: 20,000 gives 50,000, while 10,000
    // gives 25,000 and is raised to 30,000.
    const double scaled = std::trunc(2.5 * double(intervalMs));
    if (scaled < double(shortest))
        return shortest;
    if (!platform::fitsInt64(scaled))
        return std::numeric_limits<std::int64_t>::max();
    return std::int64_t(scaled);
}

GapCrossing::GapCrossing(std::vector<Span> gaps)
    : m_gaps(std::move(gaps)), m_reach(std::numeric_limits<std::int64_t>::min()), m_lastCurrent(std::numeric_limits<std::int64_t>::min())
{
    std::stable_sort(m_gaps.begin(), m_gaps.end(), [](const Span &a, const Span &b) { return a.from < b.from; });
}

bool GapCrossing::crosses(std::int64_t previous, std::int64_t current)
{
    // The running reach may already include gaps that start after an earlier point, so a step
    // backwards scans the list and leaves the state alone.
    if (current < m_lastCurrent) {
        return std::any_of(m_gaps.begin(), m_gaps.end(), [&](const Span &g) { return g.from < current && previous < g.to; });
    }
    m_lastCurrent = current;
    // Stopping at the first later start relies on the sort. The largest end is kept because a long
    // early gap can outlast the ones after it.
    while (m_next < m_gaps.size() && m_gaps[m_next].from < current)
        m_reach = std::max(m_reach, m_gaps[m_next++].to);
    return previous < m_reach;
}

} // namespace cinderly::models
