#pragma once

// Picture files made for the media tests and the decode paths' measuring program, most byte by byte:
// PNG chunks, PNGs of any colour type and depth, flat JPEGs of any size, EXIF blocks. Qt and zlib
// only, and no test framework, so that a measuring program builds them too.

#include <QtCore/qbytearray.h>
#include <QtCore/qsize.h>
#include <QtGui/qimage.h>

#include <optional>

namespace mediatest {

// The image as Qt's writer encodes it at the quality (-1 for the writer's own); empty when it
// cannot.
QByteArray encodedWith(const QImage &image, const char *format, int quality = -1, bool progressive = false);

// A PNG chunk with its length and CRC.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data);

// A zlib stream of the data, as zTXt, iTXt and iCCP carry it.
QByteArray deflated(const QByteArray &data);

// A PNG of any colour type and depth: with a transparent colour (of a palette, its first entry
// see-through), or interlaced. Its samples are a pattern of their place, or all zero in a stream
// made for pictures at the plan's edge, as long as they are: long copies, quick to inflate.
struct PNGKind
{
    int depth = 8;
    int colourType = 2;
    bool transparent = false;
    bool interlaced = false;
};
QByteArray kindPNG(const PNGKind &kind, QSize size, bool zeros = false);
// A PNG of the kind whose header claims `size` over the pixels of one: as good as the real one for
// planning a decode, at no cost.
QByteArray kindPNGClaiming(const PNGKind &kind, QSize size);

// A JPEG of one flat grey in colour (4:2:0), written by hand, so that a picture of any size costs
// next to nothing to make: baseline, each block a DC difference of nothing and its end, a bit each;
// or progressive, in four scans (the DC of all, then the rest of each component, one run of empty
// blocks after another).
QByteArray flatJPEG(QSize size, bool progressive = false);

// An APP1 block of EXIF fields, in either byte order.
struct ExifFields
{
    std::optional<quint16> orientation;
    std::optional<QByteArray> dateTimeOriginal;
    std::optional<QByteArray> offsetTimeOriginal;
    bool withGPS = false;
    bool bigEndian = false;
};
QByteArray exifSegment(const ExifFields &fields);
// A marker segment with its length: 0xFF, the code, two bytes of length, the payload.
QByteArray segment(quint8 marker, const QByteArray &payload);
// The JPEG with the blocks put in right after its SOI.
QByteArray insertAfterSOI(const QByteArray &jpeg, const QByteArray &blocks);

} // namespace mediatest
