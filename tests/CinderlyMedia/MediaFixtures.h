#pragma once

// Pictures and JPEG pieces the media tests build: encoded with Qt, with metadata blocks written
// here byte by byte, so each test shows the bytes it is about.

#include <QtCore/qbytearray.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>

#include <optional>

namespace mediatest {

// A smooth picture that compresses well, with a red block at its stored top left and a green
// block at its stored top right, so a test can tell where each corner went.
QImage markedPicture(QSize size);
// Random pixels: the worst case for JPEG size.
QImage noisePicture(QSize size, quint32 seed = 7);

QByteArray encodeJPEG(const QImage &image, int quality = 90);
QByteArray encodePNG(const QImage &image);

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

// The colour at a point, decoded from JPEG bytes.
QColor colourAt(const QByteArray &jpeg, QPoint point);
bool isNear(QColor actual, QColor expected, int tolerance = 40);

QString fixturePath(const QString &name);

} // namespace mediatest
