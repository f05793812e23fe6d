/*
 * Moves picture pixels into memory the caller provides, without a second whole image in between.
 * Turning and mirroring go pixel by pixel through templates picked by depth, while plain copies
 * and flips move whole lines. Palette pictures go through Qt's own conversion, one band after
 * another. The images returned wrap the caller's memory and do not own it, so that memory must
 * stay mapped as long as they are used. A null image means a depth without a template here, or a
 * failed conversion.
 */
#include "Platform/ImageDecode/Program/PixelMoves.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// Lines converted to direct colour at once: a band small beside any picture.
constexpr qsizetype bandBytes = 256 * 1024;
// Pixels turned a square at a time, so that both images are walked within the cache.
constexpr int tileSide = 32;

// Rounds a line up to whole 32-bit words, as Qt does: 5 pixels at depth 8 are 40 bits, so 71 / 32
// = 2 words, 8 bytes. The width is widened first so that the product cannot overflow an int.
qsizetype lineBytes(int width, int depth)
{
    return (qsizetype(width) * depth + 31) / 32 * 4;
}

// Each pixel of the result from the image's pixel that Qt's turn puts there: mirrored, flipped,
// then turned a quarter clockwise.
template<typename Pixel>
void turnPixels(const QImage &image, bool mirror, bool flip, bool quarter, uchar *into, qsizetype intoLine)
{
    const int width = image.width();
    const int height = image.height();
    const uchar *bits = image.constBits();
    const qsizetype line = image.bytesPerLine();
    // The loops walk the result, whose sides are swapped by a quarter turn.
    const int across = quarter ? height : width;
    const int down = quarter ? width : height;
    for (int top = 0; top < down; top += tileSide) {
        for (int left = 0; left < across; left += tileSide) {
            for (int y = top; y < std::min(top + tileSide, down); ++y) {
                auto *out = reinterpret_cast<Pixel *>(into + y * intoLine);
                for (int x = left; x < std::min(left + tileSide, across); ++x) {
                    // Works backwards from the result. For a picture 3 wide and 2 high, a quarter
                    // turn fills result pixel (0, 0) from (0, 1), the bottom left corner.
                    // Mirroring comes first in the turn, so it is undone last, on the source
                    // position: x becomes 3 - 1 - 0 = 2.
                    int fromX = quarter ? y : x;
                    int fromY = quarter ? height - 1 - x : y;
                    if (mirror)
                        fromX = width - 1 - fromX;
                    if (flip)
                        fromY = height - 1 - fromY;
                    std::memcpy(&out[x], bits + fromY * line + qsizetype(fromX) * qsizetype(sizeof(Pixel)), sizeof(Pixel));
                }
            }
        }
    }
}

template<typename Pixel>
void mirrorLine(uchar *line, int width)
{
    // Swaps inwards from both ends; the middle pixel of an odd width stays, and a width of 1
    // changes nothing.
    for (int left = 0, right = width - 1; left < right; ++left, --right) {
        Pixel a;
        Pixel b;
        std::memcpy(&a, line + qsizetype(left) * qsizetype(sizeof(Pixel)), sizeof(Pixel));
        std::memcpy(&b, line + qsizetype(right) * qsizetype(sizeof(Pixel)), sizeof(Pixel));
        std::memcpy(line + qsizetype(left) * qsizetype(sizeof(Pixel)), &b, sizeof(Pixel));
        std::memcpy(line + qsizetype(right) * qsizetype(sizeof(Pixel)), &a, sizeof(Pixel));
    }
}

} // namespace

// The image gives only the geometry; the pixels are read and written through `pixels`, which must
// therefore be where its first line starts.
QImage mirroredWhereItLies(const QImage &image, uchar *pixels, bool mirror, bool flip)
{
    const int width = image.width();
    const int height = image.height();
    const qsizetype line = image.bytesPerLine();
    const int depth = image.depth();
    if (flip) {
        std::vector<uchar> spare(static_cast<size_t>(line));
        for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
            std::memcpy(spare.data(), pixels + top * line, size_t(line));
            std::memcpy(pixels + top * line, pixels + bottom * line, size_t(line));
            std::memcpy(pixels + bottom * line, spare.data(), size_t(line));
        }
    }
    if (mirror) {
        for (int y = 0; y < height; ++y) {
            uchar *at = pixels + y * line;
            switch (depth) {
            case 8: mirrorLine<quint8>(at, width); break;
            case 16: mirrorLine<quint16>(at, width); break;
            case 32: mirrorLine<quint32>(at, width); break;
            case 64: mirrorLine<quint64>(at, width); break;
            default: return {};
            }
        }
    }
    return QImage(pixels, width, height, line, image.format());
}

QImage turnedInto(const QImage &image, QImageIOHandler::Transformations turn, uchar *into)
{
    const int depth = image.depth();
    // These three single bits make up every turn Qt has: its 270 degrees is mirror, flip and
    // quarter together.
    const bool quarter = turn.testFlag(QImageIOHandler::TransformationRotate90);
    const bool mirror = turn.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = turn.testFlag(QImageIOHandler::TransformationFlip);
    const QSize size = quarter ? image.size().transposed() : image.size();
    // The source may have another line length, so the two are stepped separately.
    const qsizetype intoLine = lineBytes(size.width(), depth);
    if (!quarter && !mirror) {
        // Whole lines, in order or bottom up.
        const qsizetype used = qsizetype(image.width()) * depth / 8;
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(into + y * intoLine, image.constScanLine(flip ? image.height() - 1 - y : y), size_t(used));
    } else {
        switch (depth) {
        case 8: turnPixels<quint8>(image, mirror, flip, quarter, into, intoLine); break;
        case 16: turnPixels<quint16>(image, mirror, flip, quarter, into, intoLine); break;
        case 32: turnPixels<quint32>(image, mirror, flip, quarter, into, intoLine); break;
        case 64: turnPixels<quint64>(image, mirror, flip, quarter, into, intoLine); break;
        default: return {};
        }
    }
    return QImage(into, size.width(), size.height(), intoLine, image.format());
}

QImage inDirectColourInto(const QImage &palette, QImage::Format format, uchar *into)
{
    const int width = palette.width();
    const int height = palette.height();
    const qsizetype line = qsizetype(width) * 4;
    // At 1000 pixels wide a line is 4000 bytes and a band 65 lines; past 65536 pixels it is one
    // line. The width must not be 0, since the line length divides here.
    const int band = int(std::max<qsizetype>(1, bandBytes / line));
    const QList<QRgb> table = palette.colorTable();
    // Going from the top down is what lets the picture lie at the end of the room. With Indexed8
    // at 1000 by 100 it starts at byte 300000; the first band writes up to 260000, and the next is
    // read from 365000.
    for (int top = 0; top < height; top += band) {
        const int lines = std::min(band, height - top);
        // The band read where it lies; converted apart before its own lines are written over.
        QImage piece(const_cast<uchar *>(palette.constScanLine(top)), width, lines, palette.bytesPerLine(), palette.format());
        // A piece made on bare memory has no colours of its own. Built from a non-const pointer,
        // it takes the table without copying its lines.
        piece.setColorTable(table);
        const QImage converted = piece.convertToFormat(format);
        // Earlier bands are already written by then, so a picture sharing the room may be partly
        // overwritten and cannot be converted again.
        if (converted.isNull())
            return {};
        for (int y = 0; y < lines; ++y)
            std::memcpy(into + (top + y) * line, converted.constScanLine(y), size_t(line));
    }
    return QImage(into, width, height, line, format);
}

} // namespace platform
