#include "Cinderly/Domain/AutoStop.h"

#include <algorithm>
#include <cmath>

namespace cinderly {

namespace {

constexpr std::int64_t autoStopCeilingHours = 72;
constexpr std::int64_t autoStopExtensionHours = 4;

} // namespace

QList<std::int64_t> autoStopChoices(double elapsedSeconds)
{
    QList<std::int64_t> choices;
    for (const std::int64_t hours : {4, 8, 12, 24, 48, 72}) {
        if (double(hours) * 3600 > elapsedSeconds)
            choices.append(hours);
    }
    return choices;
}

std::optional<std::int64_t> autoStopExtension(std::int64_t currentHours, double elapsedSeconds)
{
    if (currentHours > autoStopCeilingHours - 1)
        return std::nullopt;
    // The hours started so far, held to the ceiling before converting so that any elapsed time,
    // however large, converts safely; a negative one counts as none started.
    const double started = std::ceil(elapsedSeconds / 3600);
    const std::int64_t larger = started > double(currentHours)
        ? std::int64_t(std::min(started, double(autoStopCeilingHours)))
        : currentHours;
    return std::min(larger + autoStopExtensionHours, autoStopCeilingHours);
}

} // namespace cinderly
