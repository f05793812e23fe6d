#pragma once

#include <QtCore/qstring.h>
#include <QtGui/qimage.h>

#include <optional>

namespace tessel {

// QR code pictures of addresses, for the destinations a device cannot open itself.
struct QRCode
{
    // The largest picture made, in pixels per side.
    static constexpr int maximumSide = 8192;

    // The UTF-8 bytes of the text at error correction level M, each module a square of scale pixels,
    // black on white, without a quiet zone (the sheet draws its own white margin). None for a scale
    // of zero or less, a text the code cannot hold, or a picture past maximumSide.
    static std::optional<QImage> image(const QString &text, int scale);
};

} // namespace tessel
