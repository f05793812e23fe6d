/*
 * Lower-cases header names when an answer is built, so that header() needs a single map lookup
 * with the lower-cased name.
 */
#include "TesselTransport/TransportResponse.h"

namespace tessel {

TransportResponse::TransportResponse(qint64 status, const Headers &headers, QByteArray body)
    : status(status)
    , body(std::move(body))
{
    // The pairs come in the source map's order, where capitals sort before small letters: of
    // "ETag" and "etag", the value of "ETag" stays.
    for (const auto &[name, value] : lowercasedHeaderPairs(headers)) {
        if (!this->headers.contains(name))
            this->headers.insert(name, value);
    }
}

std::optional<QString> TransportResponse::header(const QString &name) const
{
    const auto found = headers.constFind(name.toLower());
    if (found == headers.cend())
        return std::nullopt;
    return found.value();
}

QList<std::pair<QString, QString>> lowercasedHeaderPairs(const TransportResponse::Headers &headers)
{
    QList<std::pair<QString, QString>> pairs;
    pairs.reserve(headers.size());
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        pairs.append({it.key().toLower(), it.value()});
    return pairs;
}

} // namespace tessel
