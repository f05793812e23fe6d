/*
 * Finds, replaces and adds entries in a request's header list, and names the request for log
 * lines. Lookup and replacement share one case-insensitive comparison, so a list filled only
 * through setHeader() holds one entry per name.
 */
#include "TesselTransport/TesselRequest.h"

#include "TesselCore/LogSafeText.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tessel {

namespace {

bool sameName(QByteArrayView left, QByteArrayView right)
{
    return left.compare(right, Qt::CaseInsensitive) == 0;
}

} // namespace

bool TesselRequest::hasHeader(QByteArrayView name) const
{
    return std::any_of(headers.cbegin(), headers.cend(), [&](const Header &header) { return sameName(header.first, name); });
}

std::optional<QByteArray> TesselRequest::header(QByteArrayView name) const
{
    for (const auto &[key, value] : headers) {
        if (sameName(key, name))
            return value;
    }
    return std::nullopt;
}

void TesselRequest::setHeader(const QByteArray &name, const QByteArray &value)
{
    for (Header &header : headers) {
        if (sameName(header.first, name)) {
            // Only the value changes: setting "accept" after "Accept" keeps the first spelling and
            // its position.
            header.second = value;
            return;
        }
    }
    headers.append({name, value});
}

QString TesselRequest::label() const
{
    // With neither method nor URL set, the label is built from "GET ?".
    const QString path = url.isEmpty() ? u"?"_s : url.path(QUrl::FullyEncoded);
    return logSafeText(QString::fromLatin1(effectiveMethod()) + u' ' + path);
}

} // namespace tessel
