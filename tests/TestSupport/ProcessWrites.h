#pragma once

// What this process has written, for the tests and measurements of how much a save writes.

#include <QtCore/qfile.h>

namespace testsupport {

// Bytes this process has handed to write() so far (Linux: "wchar" of /proc/self/io); 0 where it
// cannot be read.
inline qint64 bytesWritten()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("wchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return 0;
}

} // namespace testsupport
