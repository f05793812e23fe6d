#pragma once

#include <QtCore/qstring.h>

#include <exception>

namespace tessel {

// The one way an error reaches a log line: its own safe description when it has one, else its type
// name with a system domain and code (another domain shows as "code"), never its message.
QString safeLogDescription(const std::exception &error);
// The same for whatever a catch-all caught.
QString safeLogDescription(const std::exception_ptr &error);

} // namespace tessel
