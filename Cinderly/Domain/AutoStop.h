#pragma once

// The arithmetic of a recording's automatic stop: a whole number of hours after the start, at
// most 72, extended four hours at a time.

#include <QtCore/qlist.h>

#include <cstdint>
#include <optional>

namespace cinderly {

// The hours the auto-stop sheet offers, of 4, 8, 12, 24, 48 and 72, that still lie ahead.
QList<std::int64_t> autoStopChoices(double elapsedSeconds);

// The auto-stop hours after extending by four: at least the hours started so far plus four, at
// most 72. None when the recording is already at the ceiling.
std::optional<std::int64_t> autoStopExtension(std::int64_t currentHours, double elapsedSeconds);

} // namespace cinderly
