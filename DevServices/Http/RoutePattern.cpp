/*
 * Splits a route's pattern once, then compares request paths with it segment by segment.
 */
#include "DevServices/Http/RoutePattern.h"

#include <QtCore/qurl.h>

using namespace Qt::StringLiterals;

namespace devhttp {

RoutePattern::RoutePattern(QByteArray method, QString pattern)
    : m_method(std::move(method))
    , m_pattern(std::move(pattern))
    , m_segments(m_pattern.split(u'/'))
{
}

std::optional<QStringList> RoutePattern::match(QByteArrayView method, const QString &encodedPath) const
{
    if (method != m_method)
        return std::nullopt;
    // Split before decoding, so an encoded slash stays within its segment: "a%2Fb" is captured as
    // "a/b".
    const QStringList segments = encodedPath.split(u'/');
    if (segments.size() != m_segments.size())
        return std::nullopt;
    QStringList captures;
    for (qsizetype index = 0; index < segments.size(); ++index) {
        // An empty segment matches too: "smokers//live" fits "smokers/{}/live" and captures an
        // empty string.
        if (m_segments.at(index) == u"{}"_s)
            captures.append(QUrl::fromPercentEncoding(segments.at(index).toLatin1()));
        else if (m_segments.at(index) != segments.at(index))
            return std::nullopt;
    }
    return captures;
}

} // namespace devhttp
