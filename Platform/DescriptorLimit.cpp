/*
 * Raises the soft descriptor limit to the hard one at most once and keeps the limit found before,
 * which startingDescriptorLimit() hands out; without such a record it reads the current limit.
 */
#include "Platform/DescriptorLimit.h"

#include <atomic>

namespace platform {

namespace {

std::atomic<bool> s_raised{false};
rlimit s_starting{};

} // namespace

void raiseDescriptorLimit()
{
    rlimit limit{};
    if (s_raised.load() || ::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return;
    // Stored before the flag, so whoever sees the flag set reads a filled value.
    s_starting = limit;
    s_raised = true;
    if (limit.rlim_cur == limit.rlim_max)
        return;
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

rlimit startingDescriptorLimit()
{
    if (s_raised.load())
        return s_starting;
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    return limit;
}

} // namespace platform
