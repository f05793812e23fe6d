/*
 * Finds the EXIF block of a JPEG and reads the orientation from its TIFF directories.
 * exifOrientation() takes the block from firstExifBlock(), which walks the segments, and hands it
 * to orientationIn(), which follows the chain of directories through a TiffReader set to the
 * block's byte order. Nothing is kept between calls. A malformed or truncated block gives 0, the
 * same as a picture without an orientation.
 */
#include "Platform/ImageDecode/ExifOrientation.h"

#include "Platform/ImageHeader.h"
#include "Platform/JPEGSegments.h"

#include <optional>

namespace platform {

namespace {

constexpr quint16 orientationTag = 0x0112;
constexpr quint16 tiffShort = 3;

class TiffReader
{
public:
    TiffReader(QByteArrayView bytes, bool bigEndian) : m_bytes(bytes), m_bigEndian(bigEndian) {}

    // Gathers the bytes from most to least significant in either order: 12 01 in a little-endian
    // block is read from its end and gives 0x0112. The 64-bit offset keeps `at + width` from
    // wrapping for any 32-bit offset found in the block.
    std::optional<quint32> read(qint64 at, int width) const
    {
        if (at < 0 || at + width > m_bytes.size())
            return std::nullopt;
        quint32 value = 0;
        for (int index = 0; index < width; ++index) {
            const quint32 byte = quint8(m_bytes[at + (m_bigEndian ? index : width - 1 - index)]);
            value = value << 8 | byte;
        }
        return value;
    }

private:
    QByteArrayView m_bytes;
    bool m_bigEndian;
};

// 1 to 8, or 0 for none.
int orientationIn(QByteArrayView tiff)
{
    if (tiff.size() < 8)
        return 0;
    bool bigEndian = false;
    if (tiff.startsWith("MM"))
        bigEndian = true;
    else if (!tiff.startsWith("II"))
        return 0;
    const TiffReader reader(tiff, bigEndian);
    if (reader.read(2, 2) != 0x2Au)
        return 0;
    // The size check above covers bytes 4 to 7, so this read has a value.
    qint64 directory = *reader.read(4, 4);
    // Where the reader stands: past the header, and past each directory it has read.
    qint64 at = 8;
    while (at < tiff.size()) {
        // Never backwards, so every file ends the walk.
        if (directory < at)
            return 0;
        const std::optional<quint32> entries = reader.read(directory, 2);
        if (!entries)
            return 0;
        // With a first directory at 8 and two entries, the entries start at 10, the link is at 34
        // and the next directory may start no earlier than 38.
        at = directory + 2;
        for (quint32 index = 0; index < *entries; ++index, at += 12) {
            const std::optional<quint32> tag = reader.read(at, 2);
            // A SHORT sits in the first two bytes of the entry's four-byte value field, in either
            // byte order.
            const std::optional<quint32> value = reader.read(at + 8, 2);
            if (!tag || !value)
                return 0;
            if (*tag == orientationTag) {
                if (reader.read(at + 4, 4) != 1u || reader.read(at + 2, 2) != tiffShort || *value < 1 || *value > 8)
                    return 0;
                return int(*value);
            }
        }
        const std::optional<quint32> next = reader.read(at, 4);
        if (!next || *next == 0)
            return 0;
        at += 4;
        directory = *next;
    }
    return 0;
}

} // namespace

std::optional<QByteArrayView> firstExifBlock(QByteArrayView jpeg)
{
    static constexpr QByteArrayView exifHeader("Exif\0\0", 6);
    try {
        JPEGSegments::Walk walk(jpeg);
        for (int count = 0; count < largestSegmentCount; ++count) {
            const std::optional<JPEGSegments::Segment> segment = walk.next();
            if (!segment)
                break;
            if (segment->marker != 0xE1)
                continue;
            // The range begins with fill bytes and the marker, then two bytes of length.
            qint64 code = segment->range.lowerBound;
            // For FF FF E1 this stops at E1, so the payload starts three bytes further on.
            while (quint8(jpeg[code]) == 0xFF)
                ++code;
            const QByteArrayView payload = jpeg.sliced(code + 3, segment->range.upperBound - code - 3);
            // The decoder is given only the first EXIF block; any other APP1 is left out.
            if (payload.startsWith(exifHeader))
                return payload.sliced(exifHeader.size());
        }
    } catch (const JPEGSegments::Problem &) {
    }
    return std::nullopt;
}

int exifOrientation(QByteArrayView jpeg)
{
    const std::optional<QByteArrayView> block = firstExifBlock(jpeg);
    return block ? orientationIn(*block) : 0;
}

} // namespace platform
