/*
 * Draws test pictures, encodes them through encodedWith, and lays out JPEG and PNG headers byte by
 * byte, with segment adding the JPEG markers and lengths. Other helpers read a result back, as a
 * PNG's chunk types or the colour of one decoded pixel. When encoding or decoding fails, a test
 * failure is recorded and an empty value returned, so the calling test runs on.
 */
#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <QtCore/qrandom.h>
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
    // The side is a fifth of the shorter edge but at least 8 pixels: a 64 by 48 picture gets 48 /
    // 5 = 9. In a very narrow picture the green block, painted last, covers part of the red one.
    const int block = std::max(8, std::min(size.width(), size.height()) / 5);
    painter.fillRect(0, 0, block, block, Qt::red);
    painter.fillRect(size.width() - block, 0, block, block, Qt::green);
    return image;
}

QImage noisePicture(QSize size, quint32 seed)
{
    // The same seed gives the same pixels on each run, so sizes measured from this picture can be
    // repeated.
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
    QByteArray bytes = encodedWith(image, format, quality, progressive);
    if (bytes.isEmpty())
        ADD_FAILURE() << "cannot encode the test picture";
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
    // JPEG stores the height before the width, high byte first: a side of 16000 is 0x3E80 and
    // becomes 3E 80.
    for (int side : {fields.size.height(), fields.size.width()}) {
        frame.append(char(side >> 8 & 0xFF));
        frame.append(char(side & 0xFF));
    }
    frame.append(char(fields.sampling.size()));
    for (qsizetype index = 0; index < fields.sampling.size(); ++index)
        frame.append(char(index + 1)).append(char(fields.sampling[index])).append(char(0));
    QByteArray scan;
    scan.append(char(fields.scanComponents));
    // Ids count from 1 as they do in the frame, so a scan over fewer components names the first
    // ones.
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
    // The interlace method is the last of IHDR's 13 data bytes: 8 of signature, 4 of length, 4 of
    // type and 12 of data come before it, which makes 28.
    pngHeader[28] = '\1';
    return pngHeader;
}

QByteArray insertPNGChunks(const QByteArray &png, const QByteArray &beforePixels, const QByteArray &afterPixels)
{
    // Each type is found at its chunk's fifth byte; the length comes before it.
    QByteArray result = png;
    // Stepping back 4 bytes over the length puts the new chunks between two whole ones. IEND is
    // searched from the end, because compressed pixels may happen to hold the same letters. The
    // PNG must have both chunks.
    result.insert(result.lastIndexOf("IEND") - 4, afterPixels);
    result.insert(result.indexOf("IDAT") - 4, beforePixels);
    return result;
}

QList<QByteArray> pngChunkTypes(const QByteArray &png)
{
    QList<QByteArray> types;
    // Starts past the 8-byte signature. Each step is the data plus 12 bytes of length, type and
    // CRC, so an IHDR of 13 bytes leads from 8 to 33.
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const quint32 length = quint32(quint8(png[at])) << 24 | quint32(quint8(png[at + 1])) << 16 | quint32(quint8(png[at + 2])) << 8
            | quint8(png[at + 3]);
        types.append(png.sliced(at + 4, 4));
        at += 12 + qsizetype(length);
    }
    return types;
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
    // Each channel is compared by itself and the tolerance is inclusive: with 40, a red of 215
    // still passes for 255, and 214 does not. Alpha is ignored.
    return std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QString fixturePath(const QString &name)
{
    return QStringLiteral(CINDERLY_MEDIA_FIXTURES "/") + name;
}

} // namespace mediatest
