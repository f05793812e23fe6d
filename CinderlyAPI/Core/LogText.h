#pragma once

#include <QtCore/qstring.h>

namespace cinderly::api {

// Outside text made safe for one log line: a backslash and every control character are escaped
// ("\n", "\r", "\t", "\u001b"), so that no value can start a line of its own.
QString escapedForLog(const QString &text);

} // namespace cinderly::api
