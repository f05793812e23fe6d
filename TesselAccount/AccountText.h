#pragma once

#include <QtCore/qstring.h>

#include <exception>

namespace tessel::accounttext {

// "true" or "false", as the log lines spell flags.
QString flag(bool value);

// The first `count` characters (not code units) of a text; the whole text when it is shorter.
// Account ids appear in log lines only this way.
QString leadingCharacters(const QString &text, int count = 8);

// The sentence for the user that an error carries (its localized description); a generic one for
// errors that carry none.
QString userText(const std::exception_ptr &error);

// Whether the error is the Tessel service refusing with this HTTP status.
bool isHTTPStatus(const std::exception_ptr &error, int status);

bool isCancellation(const std::exception_ptr &error);

} // namespace tessel::accounttext
