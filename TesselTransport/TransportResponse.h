#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qmap.h>
#include <QtCore/qstring.h>

#include <optional>
#include <utility>

namespace tessel {

// One HTTP answer of the Tessel service, whatever its status. Header names are lower-case.
struct TransportResponse
{
    using Headers = QMap<QString, QString>;

    TransportResponse() = default;
    // Lower-cases every name; of names that differ only in case, the first met wins.
    TransportResponse(qint64 status, const Headers &headers, QByteArray body);

    qint64 status = 0;
    Headers headers;
    QByteArray body;

    // The value of a header, its name matched without regard to case.
    std::optional<QString> header(const QString &name) const;

    bool isSuccess() const { return status >= 200 && status <= 299; }

    bool operator==(const TransportResponse &) const = default;
};

// The entries of a header map in its own order, names lower-cased and values unchanged.
QList<std::pair<QString, QString>> lowercasedHeaderPairs(const TransportResponse::Headers &headers);

} // namespace tessel
