#pragma once

#include "TesselCore/DomainError.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <stdexcept>

namespace tessel {

// An id or code that cannot stand as one path segment of a request: empty, "." or "..", or text
// that is not valid UTF-16. Nothing is sent.
class PathSegmentError : public std::invalid_argument, public SafeLoggable
{
public:
    PathSegmentError();
    QString safeDescription() const override;
};

// Text from outside (an id from the service or the caller) made into exactly one percent-encoded
// path segment: everything but ASCII letters, digits, "-", ".", "_", "~" and the characters of
// alsoLiteral is encoded as UTF-8, "/" always. Throws PathSegmentError for text that would name
// another path.
QString encodedPathSegment(const QString &text, const QByteArray &alsoLiteral = {});

// Refuses what no encoding makes a safe segment; for encoders of another character set.
void checkPathSegment(const QString &text);

} // namespace tessel
