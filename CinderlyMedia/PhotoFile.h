#pragma once

// A photo file the user chose or dropped, read whole: a regular file only, and no open that can
// block. Opening a FIFO waits for a writer that may never come, and a device can answer forever;
// the path is checked before the open, the open does not wait, and the opened file is checked again
// in case another was put in its place. Runs on any thread; read it on a worker.

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

#include <optional>

namespace cinderly::media {

struct PhotoFile
{
    PhotoFile() = delete;

    // Larger files are refused before they are read.
    static constexpr qint64 largestFile = 50 * 1024 * 1024;

    enum class Refusal {
        unreadable, // missing, not permitted, or failing to read
        folder,
        notRegular, // a FIFO, socket or device
        tooLarge,
    };

    struct Read
    {
        QByteArray bytes;
        std::optional<Refusal> refusal;
    };

    static Read read(const QString &path);
};

} // namespace cinderly::media
