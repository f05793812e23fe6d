#pragma once

#include <QtCore/qbytearray.h>

#include <chrono>
#include <optional>

namespace cinderly::media {

// A picked picture made ready for upload: the two JPEG renditions, stripped of their metadata, and
// what the note records about them.
struct PreparedPhoto
{
    QByteArray display;
    QByteArray thumbnail;
    // Of the upright display image.
    qint64 width = 0;
    qint64 height = 0;
    qint64 thumbWidth = 0;
    qint64 thumbHeight = 0;
    // When the picture was taken, from its EXIF fields; absent when unknown.
    std::optional<std::chrono::system_clock::time_point> captureTime;
    // The JPEG quality (0 to 1) and the long edge asked for in the accepted row of the display ladder.
    double displayQuality = 0;
    qint64 displayLongEdge = 0;

    bool operator==(const PreparedPhoto &) const = default;
};

} // namespace cinderly::media
