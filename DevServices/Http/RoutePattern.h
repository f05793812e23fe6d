#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <optional>

namespace devhttp {

// A route of a development double: a method and a path pattern where "{}" stands for exactly one
// segment ("smokers/{}/live"). Paths are matched still percent-encoded, segment by segment.
class RoutePattern
{
public:
    RoutePattern(QByteArray method, QString pattern);

    const QByteArray &method() const { return m_method; }
    const QString &pattern() const { return m_pattern; }

    // The decoded values of the "{}" segments, in order, when the request is of this route.
    std::optional<QStringList> match(QByteArrayView method, const QString &encodedPath) const;

private:
    QByteArray m_method;
    QString m_pattern;
    QStringList m_segments;
};

} // namespace devhttp
