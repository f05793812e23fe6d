#pragma once

// Pictures and JPEG pieces the media tests build: encoded with Qt, with metadata blocks written
// here byte by byte, so each test shows the bytes it is about.

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>

#include <optional>

#include "MadePictures.h"

namespace mediatest {

// A smooth picture that compresses well, with a red block at its stored top left and a green
// block at its stored top right, so a test can tell where each corner went.
QImage markedPicture(QSize size);
// Random pixels: the worst case for JPEG size.
QImage noisePicture(QSize size, quint32 seed = 7);

QByteArray encodeJPEG(const QImage &image, int quality = 90);
QByteArray encodeProgressiveJPEG(const QImage &image, int quality = 90);
QByteArray encodePNG(const QImage &image);

// The header of a JPEG as a decoder meets it, with no tables or pixels behind it: the frame
// (0xC0 baseline, 0xC2 progressive) with one sampling byte per component (0x22 for 2 by 2), the
// first scan over `scanComponents` of them, and `scans` scans in all.
struct JPEGHeaderFields
{
    quint8 frame = 0xC0;
    QSize size;
    QList<quint8> sampling{0x22, 0x11, 0x11};
    int scanComponents = 3;
    int scans = 1;
    int precision = 8;
};
QByteArray jpegHeader(const JPEGHeaderFields &fields);
// The signature and IHDR chunk of a PNG; colour type 2 (RGB) for 8 bits, 6 (RGBA) for 16 unless
// given.
QByteArray pngHeader(QSize size, int bitDepth = 8, int colourType = -1);
// The PNG header with its rows interlaced (Adam7).
QByteArray interlaced(QByteArray pngHeader);

// The PNG with chunks put in right before its first IDAT and right before its IEND.
QByteArray insertPNGChunks(const QByteArray &png, const QByteArray &beforePixels, const QByteArray &afterPixels);
// The types of a PNG's chunks in file order.
QList<QByteArray> pngChunkTypes(const QByteArray &png);


// The colour at a point, decoded from JPEG bytes.
QColor colourAt(const QByteArray &jpeg, QPoint point);
bool isNear(QColor actual, QColor expected, int tolerance = 40);

QString fixturePath(const QString &name);

} // namespace mediatest
