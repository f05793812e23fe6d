#pragma once

// Durations in words for assistive technologies; plain digits, independent of the locale.

#include <QtCore/qstring.h>

namespace cinderly {

// "2 hours 3 minutes", "1 hour", "0 minutes". Callers pass a finite number of seconds.
QString spokenDuration(double seconds);

} // namespace cinderly
