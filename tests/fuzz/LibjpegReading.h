#pragma once

// What libjpeg itself reads of a JPEG, driven as Qt's reader drives it: the frame jpeg_read_header
// takes, and every segment of a whole decode with the payload of each block (APPn and COM). What the
// fuzz properties hold the check's walk to: the library, not a model of its marker search.

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>
#include <QtCore/qlist.h>
#include <QtCore/qsize.h>

namespace jpegfuzz {

struct LibjpegBlock
{
    quint8 marker = 0;
    // Where its length field begins in the bytes read.
    qint64 at = 0;
    QByteArray payload;
};

struct LibjpegReading
{
    // jpeg_read_header took the file, with this frame.
    bool headerRead = false;
    QSize size;
    int components = 0;
    bool progressive = false;
    // Up to where libjpeg stopped: segments (a table segment counts once per table), scans, and
    // every block in file order.
    int segments = 0;
    int scans = 0;
    QList<LibjpegBlock> blocks;
    // Read as a decode reads it, to EOI or libjpeg's first error, not only to its first scan.
    bool decodedThrough = false;
};

// Decodes through (at an eighth, so that tiny files claiming large frames stay cheap) only a frame of
// at most `largestDecodedPixels`; a larger one is read to its first scan.
LibjpegReading readWithLibjpeg(QByteArrayView jpeg, qint64 largestDecodedPixels);

} // namespace jpegfuzz
