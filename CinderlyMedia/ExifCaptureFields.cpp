#include "CinderlyMedia/ExifCaptureFields.h"

#include "Platform/ImageDecode/ExifOrientation.h"

namespace cinderly::media {

namespace {

constexpr quint16 exifIFDPointerTag = 0x8769;
constexpr quint16 dateTimeOriginalTag = 0x9003;
constexpr quint16 offsetTimeOriginalTag = 0x9011;
constexpr quint16 tiffASCII = 2;
constexpr quint16 tiffLong = 4;
constexpr quint16 tiffIFD = 13;

struct ExifDamaged
{
};

// The TIFF structure inside the EXIF block: offsets count from its header, in its byte order.
class TiffBytes
{
public:
    explicit TiffBytes(QByteArrayView bytes) : m_bytes(bytes)
    {
        if (bytes.startsWith(QByteArrayView("II*\0", 4)))
            m_bigEndian = false;
        else if (bytes.startsWith(QByteArrayView("MM\0*", 4)))
            m_bigEndian = true;
        else
            throw ExifDamaged{};
    }

    QByteArrayView slice(qint64 offset, qint64 length) const
    {
        if (offset < 0 || length < 0 || offset > m_bytes.size() || length > m_bytes.size() - offset)
            throw ExifDamaged{};
        return m_bytes.sliced(offset, length);
    }
    quint16 u16(qint64 offset) const
    {
        const QByteArrayView b = slice(offset, 2);
        const quint16 first = quint8(b[0]), second = quint8(b[1]);
        return m_bigEndian ? quint16(first << 8 | second) : quint16(second << 8 | first);
    }
    quint32 u32(qint64 offset) const
    {
        const quint32 first = u16(offset), second = u16(offset + 2);
        return m_bigEndian ? first << 16 | second : second << 16 | first;
    }

    // The entry of a tag in the directory at `offset`, as the offset of its 12 bytes.
    std::optional<qint64> findEntry(qint64 offset, quint16 tag) const
    {
        const quint16 count = u16(offset);
        for (qint64 index = 0; index < count; ++index) {
            const qint64 entry = offset + 2 + index * 12;
            if (u16(entry) == tag)
                return entry;
        }
        return std::nullopt;
    }

    std::optional<QByteArray> asciiValue(qint64 directory, quint16 tag) const
    {
        const std::optional<qint64> entry = findEntry(directory, tag);
        if (!entry || u16(*entry + 2) != tiffASCII)
            return std::nullopt;
        const quint32 count = u32(*entry + 4);
        // Up to four bytes sit in the entry itself; longer values elsewhere, at the offset it holds.
        const QByteArrayView value = count <= 4 ? slice(*entry + 8, count) : slice(u32(*entry + 8), count);
        const qsizetype end = value.indexOf('\0');
        return (end < 0 ? value : value.first(end)).toByteArray();
    }

private:
    QByteArrayView m_bytes;
    bool m_bigEndian = false;
};

} // namespace

ExifCaptureFields ExifCaptureFields::read(QByteArrayView jpeg)
{
    const std::optional<QByteArrayView> block = platform::firstExifBlock(jpeg);
    if (!block)
        return {};
    ExifCaptureFields fields;
    try {
        const TiffBytes tiff(*block);
        if (tiff.u16(2) != 42)
            return {};
        const std::optional<qint64> pointer = tiff.findEntry(tiff.u32(4), exifIFDPointerTag);
        if (!pointer)
            return {};
        const quint16 type = tiff.u16(*pointer + 2);
        if ((type != tiffLong && type != tiffIFD) || tiff.u32(*pointer + 4) != 1)
            return {};
        const qint64 exifDirectory = tiff.u32(*pointer + 8);
        fields.dateTimeOriginal = tiff.asciiValue(exifDirectory, dateTimeOriginalTag);
        fields.offsetTimeOriginal = tiff.asciiValue(exifDirectory, offsetTimeOriginalTag);
    } catch (const ExifDamaged &) {
        // What was read before the damage stands; a field that could not be read is absent.
    }
    return fields;
}

} // namespace cinderly::media
