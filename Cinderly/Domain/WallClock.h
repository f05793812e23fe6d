#pragma once

#include "Cinderly/Domain/Date.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qtimezone.h>

#include <optional>

namespace cinderly {

// The instant a wall clock in the zone shows `time` on `day`. Where the clocks skip that time, the
// next time that exists (the instant of the change); where they show it twice, the first. None for
// a day or time that is not valid.
std::optional<Date> firstInstant(QDate day, QTime time, const QTimeZone &zone);

} // namespace cinderly
