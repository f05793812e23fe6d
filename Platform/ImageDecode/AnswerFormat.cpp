#include "Platform/ImageDecode/AnswerFormat.h"

#include <algorithm>
#include <optional>

namespace platform {

namespace {

quint32 bigEndian(QByteArrayView bytes, qint64 at, int width)
{
    quint32 value = 0;
    for (int index = 0; index < width; ++index)
        value = value << 8 | quint8(bytes[at + index]);
    return value;
}

struct Transparency
{
    // The first PLTE's entries before the pixels, and the first tRNS's data when libpng keeps it:
    // before the pixels, of the length its colour type takes, a palette's after the palette.
    qint64 paletteEntries = -1;
    std::optional<QByteArrayView> kept;
};

Transparency transparencyOf(QByteArrayView bytes, int colourType)
{
    Transparency found;
    bool seen = false;
    qint64 at = 8;
    while (at + 12 <= bytes.size()) {
        const qint64 length = bigEndian(bytes, at, 4);
        const QByteArrayView type = bytes.sliced(at + 4, 4);
        if (length > bytes.size() - at - 12 || type == QByteArrayView("IDAT") || type == QByteArrayView("IEND"))
            break;
        const QByteArrayView data = bytes.sliced(at + 8, length);
        if (type == QByteArrayView("PLTE") && found.paletteEntries < 0) {
            found.paletteEntries = length / 3;
        } else if (type == QByteArrayView("tRNS") && !std::exchange(seen, true)) {
            const bool fits = colourType == 0 ? length == 2
                : colourType == 2             ? length == 6
                : colourType == 3             ? found.paletteEntries > 0 && length > 0 && length <= found.paletteEntries
                                              : false;
            if (fits)
                found.kept = data;
        }
        at += 12 + length;
    }
    return found;
}

QImage::Format pngFormat(QByteArrayView bytes, const ImageHeader &header, QSize plannedSize)
{
    if (bytes.size() < 8 + 8 + 13)
        return QImage::Format_Invalid;
    const int depth = quint8(bytes[24]);
    const int colourType = quint8(bytes[25]);
    const Transparency transparency = transparencyOf(bytes, colourType);
    const bool masked = transparency.kept.has_value();
    // Otherwise read into a colour table, answered in direct colour.
    bool alpha = false;
    switch (colourType) {
    case 0:
        if (depth == 16)
            return masked ? QImage::Format_RGBA64 : QImage::Format_Grayscale16;
        if (depth == 8 && !masked)
            return QImage::Format_Grayscale8;
        // The transparent grey, when it names an entry of the table of greys.
        alpha = masked && bigEndian(*transparency.kept, 0, 2) < (depth < 8 ? 1u << depth : 256u);
        break;
    case 2:
        if (depth == 16)
            return masked ? QImage::Format_RGBA64 : QImage::Format_RGBX64;
        return masked ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    case 3:
        alpha = masked && std::any_of(transparency.kept->begin(), transparency.kept->end(), [](char entry) { return quint8(entry) != 0xFF; });
        break;
    case 4:
    case 6:
        return depth == 16 ? QImage::Format_RGBA64 : QImage::Format_ARGB32;
    default:
        return QImage::Format_Invalid;
    }
    if (plannedSize != header.size)
        return QImage::Format_ARGB32_Premultiplied;
    return alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
}

} // namespace

QImage::Format answerFormat(QByteArrayView bytes, const ImageHeader &header, QSize plannedSize)
{
    if (header.format == ImageFormat::jpeg)
        // The check marks a JPEG of one component, grey, as one that scaling converts.
        return header.convertsToScale ? QImage::Format_Grayscale8 : QImage::Format_RGB32;
    return pngFormat(bytes, header, plannedSize);
}

} // namespace platform
