/*
 * Encodes text with libqrencode and enlarges the resulting module grid to a greyscale image in one
 * pass over the pixels.
 */
#include "TesselPromo/QRCode.h"

#include <qrencode.h>

#include <memory>

namespace tessel {

std::optional<QImage> QRCode::image(const QString &text, int scale)
{
    if (scale <= 0)
        return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets the library choose the smallest symbol that holds the bytes.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    // Dividing avoids overflow in width * scale: at scale 10 the limit is 819 modules, giving 8190
    // pixels.
    if (!code || code->width <= 0 || code->width > maximumSide / scale)
        return std::nullopt;
    const int modules = code->width;
    const int side = modules * scale;
    QImage image(side, side, QImage::Format_Grayscale8);
    for (int y = 0; y < side; ++y) {
        uchar *row = image.scanLine(y);
        // Integer division repeats modules: at scale 4, pixel rows 4 to 7 read module row 1.
        const unsigned char *moduleRow = code->data + std::size_t(y / scale) * modules;
        // The lowest bit of a module byte says dark; the other bits carry unrelated flags.
        for (int x = 0; x < side; ++x)
            row[x] = (moduleRow[x / scale] & 1) ? 0 : 255;
    }
    return image;
}

} // namespace tessel
