#pragma once

#include "Platform/Tasks/Clock.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qiodevice.h>
#include <QtCore/qlist.h>
#include <QtCore/qurl.h>

#include <memory>
#include <optional>
#include <utility>

class QNetworkAccessManager;

namespace platform {

// One HTTP exchange for fetch() (Fetch.h): what to send and the limits that end it. Move-only when
// it carries an upload device.
struct FetchRequest
{
    using Header = std::pair<QByteArray, QByteArray>;

    // https anywhere; plain http only on loopback.
    QUrl url;
    QByteArray method = QByteArrayLiteral("GET");
    // Sent as given, in this order; a name or value with CR, LF or NUL is refused.
    QList<Header> headers;

    // At most one of the two. None sends no body; an empty body is still a body.
    std::optional<QByteArray> body;
    // Read as it is sent, never held whole: open for reading; its size comes from a Content-Length
    // header or, for a device that is not sequential, from the device.
    std::unique_ptr<QIODevice> upload;

    // The largest answer body taken, in bytes. Checked against the declared length when the
    // headers arrive and counted as the bytes arrive (after decompression). Every request names
    // one: a negative limit is refused before sending.
    qint64 maxBytes = -1;
    // The longest stretch without any upload or download progress.
    std::optional<Clock::Duration> idle;
    // The whole exchange, from sending to the last byte.
    std::optional<Clock::Duration> total;
    // Both time limits run on it; the suspending clock when none is given.
    Clock *clock = nullptr;

    // The manager to send through, on the calling task's thread. None: one of the exchange's own,
    // so that nothing (connections, credentials) carries over to another exchange.
    QNetworkAccessManager *network = nullptr;
};

} // namespace platform
