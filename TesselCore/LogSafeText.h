#pragma once

#include <QtCore/qstring.h>
#include <QtCore/qstringview.h>

namespace tessel {

// Text from outside (service fields, ids, paths, user input) as it may stand inside a log line:
// line breaks, tabs, every other control character and the Unicode line and paragraph separators
// written as escapes ("\n", "\r", "\t", "\u001B"), and the backslash doubled so that an escape
// cannot be forged either. The log sent to support then holds exactly the lines that were logged.
QString logSafeText(QStringView text);

} // namespace tessel
