#pragma once

#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

namespace cinderly::api {

// "/api/v1/" followed by the segments, each percent-encoded as exactly one segment: only ASCII
// letters, digits and - . _ ~ ! $ & ' ( ) * + , = : @ stay literal, every other UTF-8 byte
// becomes "%XX". A segment that is empty, "." or ".." would name another resource, so it throws
// CinderlyError::invalidRequest ("Bad path segment") before any request exists.
QString encodeAPIPath(const QStringList &segments);

// The same path; the name used outside the client (the live socket, the application's own
// requests).
inline QString apiPath(const QStringList &segments)
{
    return encodeAPIPath(segments);
}

} // namespace cinderly::api
