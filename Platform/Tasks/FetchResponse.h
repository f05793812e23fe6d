#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>
#include <QtCore/qlist.h>

#include <optional>
#include <utility>

namespace platform {

// An HTTP answer as fetch() received it, whatever its status.
struct FetchResponse
{
    using Header = std::pair<QByteArray, QByteArray>;

    int status = 0;
    // As received, in order; names keep their case.
    QList<Header> headers;
    // The body; empty when it went to a sink.
    QByteArray body;
    // The body's length, also when it went to a sink.
    qint64 bodyBytes = 0;
    // True when the body went to the sink instead of `body`.
    bool streamed = false;

    // The first header of that name, matched without regard to case.
    std::optional<QByteArray> header(QByteArrayView name) const
    {
        for (const auto &[key, value] : headers) {
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return std::nullopt;
    }
};

} // namespace platform
