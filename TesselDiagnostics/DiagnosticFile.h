#pragma once

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

namespace tessel {

// A built diagnostic archive: where it is, its size and the SHA-256 of its bytes.
struct DiagnosticFile
{
    QString url; // a local file path
    qint64 byteCount = 0;
    QString sha256; // 64 lower-case hexadecimal digits

    // Writes the bytes atomically (a temporary file renamed over the target) and describes them.
    // Throws DomainError when the write fails.
    static DiagnosticFile write(const QByteArray &bytes, const QString &url);

    bool operator==(const DiagnosticFile &) const = default;
};

} // namespace tessel
