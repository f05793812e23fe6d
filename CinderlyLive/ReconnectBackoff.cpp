/*
 * Turns a list of steps and a relative jitter into successive waits. nextDelay picks the step for
 * the current attempt and then moves the count on, so one object has to be kept across failures,
 * and reset() leads back to the first step. Equality and the hash cover the count as well as the
 * settings.
 */
#include "CinderlyLive/ReconnectBackoff.h"

#include <QtCore/qhashfunctions.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace cinderly::live {

namespace {

std::vector<Duration> stepsOrOneSecond(std::vector<Duration> steps)
{
    if (steps.empty())
        steps.push_back(std::chrono::seconds(1));
    return steps;
}

} // namespace

ReconnectBackoff::ReconnectBackoff(std::vector<Duration> steps, double jitter)
    : steps(stepsOrOneSecond(std::move(steps)))
    , jitter(jitter)
{
}

ReconnectBackoff::ReconnectBackoff(const LiveOptions &options)
    : ReconnectBackoff(options.backoffSteps, options.jitter)
{
}

std::chrono::milliseconds ReconnectBackoff::nextDelay(const std::function<double()> &random)
{
    // A list emptied after construction behaves as the one-second default.
    const Duration step = steps.empty()
        ? Duration(std::chrono::seconds(1))
        : steps[static_cast<std::size_t>(std::min<std::int64_t>(attempt, static_cast<std::int64_t>(steps.size()) - 1))];
    ++attempt;
    double factor = random ? random() : 0.0;
    // std::clamp would pass NaN on, since both of its comparisons are false for it.
    if (std::isnan(factor))
        factor = 0.0;
    factor = std::clamp(factor, -1.0, 1.0);
    const auto stepMilliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(step).count();
    // With a step of 2000 ms and a jitter of 0.25, a factor of -1 gives 1500 ms and a factor of 1
    // gives 2500 ms.
    const double spread = static_cast<double>(stepMilliseconds) * (1.0 + jitter * factor);
    // The negated test also catches NaN, which an infinite jitter times a zero factor yields; the
    // cast further down is undefined for it.
    if (!(spread > 0))
        return std::chrono::milliseconds(0);
    // Far beyond any configured step, but held at the end of the range rather than overflowing.
    if (spread >= static_cast<double>(std::numeric_limits<std::int64_t>::max()))
        return std::chrono::milliseconds(std::numeric_limits<std::int64_t>::max());
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::trunc(spread)));
}

size_t qHash(const ReconnectBackoff &backoff, size_t seed)
{
    seed = qHashMulti(seed, backoff.jitter, backoff.attempt);
    for (const Duration step : backoff.steps)
        seed = qHashMulti(seed, step.count());
    return seed;
}

} // namespace cinderly::live
