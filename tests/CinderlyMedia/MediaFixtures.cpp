#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qrandom.h>
#include <QtGui/qimagewriter.h>
#include <QtGui/qpainter.h>

#include <cstdlib>

namespace mediatest {

QImage markedPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb(40, 60 + 120 * x / size.width(), 200 - 100 * y / size.height());
    }
    QPainter painter(&image);
    const int block = std::max(8, std::min(size.width(), size.height()) / 5);
    painter.fillRect(0, 0, block, block, Qt::red);
    painter.fillRect(size.width() - block, 0, block, block, Qt::green);
    return image;
}

QImage noisePicture(QSize size, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    return image;
}

namespace {

QByteArray encodeWith(const QImage &image, const char *format, int quality, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        ADD_FAILURE() << "cannot encode the test picture: " << writer.errorString().toStdString();
    return bytes;
}

} // namespace

QByteArray encodeJPEG(const QImage &image, int quality)
{
    return encodeWith(image, "jpeg", quality);
}

QByteArray encodeProgressiveJPEG(const QImage &image, int quality)
{
    return encodeWith(image, "jpeg", quality, true);
}

QByteArray encodePNG(const QImage &image)
{
    return encodeWith(image, "png", -1);
}

QByteArray jpegHeader(const JPEGHeaderFields &fields)
{
    QByteArray frame;
    frame.append(char(fields.precision));
    for (int side : {fields.size.height(), fields.size.width()}) {
        frame.append(char(side >> 8 & 0xFF));
        frame.append(char(side & 0xFF));
    }
    frame.append(char(fields.sampling.size()));
    for (qsizetype index = 0; index < fields.sampling.size(); ++index)
        frame.append(char(index + 1)).append(char(fields.sampling[index])).append(char(0));
    QByteArray scan;
    scan.append(char(fields.scanComponents));
    for (int index = 0; index < fields.scanComponents; ++index)
        scan.append(char(index + 1)).append(char(0));
    scan.append(QByteArray::fromHex("003f00"));
    // Entropy-coded bytes, a stuffed 0xFF and a restart marker between scans: none of them starts one.
    const QByteArray coded = QByteArray::fromHex("12ff0034ffd056");
    QByteArray bytes = QByteArray::fromHex("ffd8") + segment(fields.frame, frame);
    for (int index = 0; index < fields.scans; ++index)
        bytes += segment(0xDA, scan) + coded;
    return bytes + QByteArray::fromHex("ffd9");
}

QByteArray pngHeader(QSize size, int bitDepth, int colourType)
{
    QByteArray header = QByteArray::fromHex("89504e470d0a1a0a0000000d") + "IHDR";
    for (int side : {size.width(), size.height()}) {
        for (int shift : {24, 16, 8, 0})
            header.append(char(side >> shift & 0xFF));
    }
    if (colourType < 0)
        colourType = bitDepth == 16 ? 6 : 2;
    header.append(char(bitDepth)).append(char(colourType)).append(QByteArray(3, '\0'));
    // The chunk's CRC, which no header check reads.
    return header + QByteArray(4, '\0');
}

QByteArray interlaced(QByteArray pngHeader)
{
    pngHeader[28] = '\1';
    return pngHeader;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk;
    for (int shift : {24, 16, 8, 0})
        chunk.append(char(data.size() >> shift & 0xFF));
    chunk.append(type).append(data);
    // CRC-32 of the type and data, bit by bit: the fixtures are small.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : QByteArrayView(chunk).sliced(4)) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    crc ^= 0xFFFFFFFFu;
    for (int shift : {24, 16, 8, 0})
        chunk.append(char(crc >> shift & 0xFF));
    return chunk;
}

QByteArray deflated(const QByteArray &data)
{
    // qCompress writes the length first, then the zlib stream.
    return qCompress(data, 9).sliced(4);
}

QByteArray insertPNGChunks(const QByteArray &png, const QByteArray &beforePixels, const QByteArray &afterPixels)
{
    // Each type is found at its chunk's fifth byte; the length comes before it.
    QByteArray result = png;
    result.insert(result.lastIndexOf("IEND") - 4, afterPixels);
    result.insert(result.indexOf("IDAT") - 4, beforePixels);
    return result;
}

QList<QByteArray> pngChunkTypes(const QByteArray &png)
{
    QList<QByteArray> types;
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const quint32 length = quint32(quint8(png[at])) << 24 | quint32(quint8(png[at + 1])) << 16 | quint32(quint8(png[at + 2])) << 8
            | quint8(png[at + 3]);
        types.append(png.sliced(at + 4, 4));
        at += 12 + qsizetype(length);
    }
    return types;
}

namespace {

// A TIFF structure written front to back; offsets count from its first byte.
class TiffWriter
{
public:
    explicit TiffWriter(bool bigEndian) : m_bigEndian(bigEndian) {}

    void u16(QByteArray &out, quint32 value) const
    {
        const char high = char(value >> 8 & 0xFF), low = char(value & 0xFF);
        out.append(m_bigEndian ? high : low);
        out.append(m_bigEndian ? low : high);
    }
    void u32(QByteArray &out, quint32 value) const
    {
        if (m_bigEndian) {
            u16(out, value >> 16);
            u16(out, value & 0xFFFF);
        } else {
            u16(out, value & 0xFFFF);
            u16(out, value >> 16);
        }
    }

private:
    bool m_bigEndian;
};

struct TiffEntry
{
    quint16 tag;
    quint16 type;
    quint32 count;
    QByteArray value; // inline when it has at most four bytes
};

// A directory at `offset` whose long values follow it; returns its bytes.
QByteArray writeDirectory(const TiffWriter &writer, quint32 offset, const QList<TiffEntry> &entries)
{
    QByteArray directory;
    QByteArray extra;
    const quint32 extraStart = offset + 2 + quint32(entries.size()) * 12 + 4;
    writer.u16(directory, quint32(entries.size()));
    for (const TiffEntry &entry : entries) {
        writer.u16(directory, entry.tag);
        writer.u16(directory, entry.type);
        writer.u32(directory, entry.count);
        if (entry.value.size() <= 4) {
            directory.append(entry.value.leftJustified(4, '\0'));
        } else {
            writer.u32(directory, extraStart + quint32(extra.size()));
            extra.append(entry.value);
        }
    }
    writer.u32(directory, 0);
    return directory + extra;
}

TiffEntry asciiEntry(quint16 tag, const QByteArray &text)
{
    const QByteArray value = text + '\0';
    return TiffEntry{tag, 2, quint32(value.size()), value};
}

} // namespace

QByteArray exifSegment(const ExifFields &fields)
{
    const TiffWriter writer(fields.bigEndian);
    QByteArray tiff = fields.bigEndian ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4);
    writer.u32(tiff, 8);

    QList<TiffEntry> exifEntries;
    if (fields.dateTimeOriginal)
        exifEntries.append(asciiEntry(0x9003, *fields.dateTimeOriginal));
    if (fields.offsetTimeOriginal)
        exifEntries.append(asciiEntry(0x9011, *fields.offsetTimeOriginal));

    QList<TiffEntry> first;
    if (fields.orientation) {
        QByteArray value;
        writer.u16(value, *fields.orientation);
        first.append(TiffEntry{0x0112, 3, 1, value});
    }
    // The pointers' values are filled in once the first directory's size is known.
    const qsizetype exifPointer = first.size();
    if (!exifEntries.isEmpty())
        first.append(TiffEntry{0x8769, 4, 1, QByteArray(4, '\0')});
    const qsizetype gpsPointer = first.size();
    if (fields.withGPS)
        first.append(TiffEntry{0x8825, 4, 1, QByteArray(4, '\0')});

    const quint32 firstSize = quint32(writeDirectory(writer, 8, first).size());
    quint32 next = 8 + firstSize;
    QByteArray exifDirectory;
    if (!exifEntries.isEmpty()) {
        QByteArray pointer;
        writer.u32(pointer, next);
        first[exifPointer].value = pointer;
        exifDirectory = writeDirectory(writer, next, exifEntries);
        next += quint32(exifDirectory.size());
    }
    QByteArray gpsDirectory;
    if (fields.withGPS) {
        QByteArray pointer;
        writer.u32(pointer, next);
        first[gpsPointer].value = pointer;
        gpsDirectory = writeDirectory(writer, next, {asciiEntry(0x0001, "N"), asciiEntry(0x0003, "W")});
    }
    tiff += writeDirectory(writer, 8, first) + exifDirectory + gpsDirectory;
    return segment(0xE1, QByteArray("Exif\0\0", 6) + tiff);
}

QByteArray segment(quint8 marker, const QByteArray &payload)
{
    const qsizetype length = payload.size() + 2;
    QByteArray bytes;
    bytes.append(char(0xFF));
    bytes.append(char(marker));
    bytes.append(char(length >> 8 & 0xFF));
    bytes.append(char(length & 0xFF));
    return bytes + payload;
}

QByteArray insertAfterSOI(const QByteArray &jpeg, const QByteArray &blocks)
{
    return jpeg.left(2) + blocks + jpeg.mid(2);
}

QColor colourAt(const QByteArray &jpeg, QPoint point)
{
    const QImage image = QImage::fromData(jpeg);
    if (image.isNull() || !image.rect().contains(point)) {
        ADD_FAILURE() << "cannot decode the rendition at the point";
        return {};
    }
    return image.pixelColor(point);
}

bool isNear(QColor actual, QColor expected, int tolerance)
{
    return std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(CINDERLY_MEDIA_FIXTURES "/") + name;
}

} // namespace mediatest
