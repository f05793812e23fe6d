#pragma once

// Durations as short texts and in words for assistive technologies; plain digits, independent of
// the locale.

#include <QtCore/qstring.h>

namespace cinderly {

// "2 hours 3 minutes", "1 hour", "0 minutes". Callers pass a finite number of seconds.
QString spokenDuration(double seconds);

// Whole minutes, negative as none: "45 min", "2 h", "2 h 5 min".
QString compactDurationText(double seconds);

// Whole seconds since an event, negative as none: "59 s ago", "1 min ago", "1 h 0 min ago".
QString agoText(double seconds);

} // namespace cinderly
