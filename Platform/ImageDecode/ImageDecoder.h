#pragma once

// Every picture from outside is decoded through here, photos and promoted apps' icons: only a JPEG
// or PNG whose header Qt's reader reads as ours does, only with that format's reader (never one
// chosen by content), upright, only at a size whose decode stays within decodeBudget, and only
// from the bytes decoderInput() leaves (Platform/ImageHeader.h). The plan comes first: a picture no
// decode could take is refused before decoderInput() looks at a byte past its header, and a PNG's
// pixel stream is inflated for its check only for a decode whose plan fits. Runs on any thread;
// one decoder reads once.

#include "Platform/ImageHeader.h"

#include <QtCore/qbuffer.h>
#include <QtGui/qimage.h>
#include <QtGui/qimagereader.h>

#include <optional>

namespace platform {

// Qt's own limit on what an image reader allocates, a second line behind the plan. It holds for
// the whole process: set once at a program's start, before any decode, never per decode.
void limitImageReaderAllocations();

class ImageDecoder
{
public:
    explicit ImageDecoder(const QByteArray &bytes);
    // Refusing, as early, a picture stored larger than `largest` on either side.
    ImageDecoder(const QByteArray &bytes, QSize largest);
    ImageDecoder(const ImageDecoder &) = delete;
    ImageDecoder &operator=(const ImageDecoder &) = delete;

    // None for bytes that are no picture of ours. A PNG whose pixel stream fails its check is
    // found out at read(), which then gives a null image.
    const std::optional<ImageHeader> &header() const { return m_header; }
    // The EXIF orientation turns the picture a quarter: its upright size is the stored one transposed.
    bool turnsQuarter() const;
    QSize uprightSize() const;

    // Upright, decoded at `stored` (stored orientation; an empty size for the picture's own); a null
    // image when the decode would pass the budget or fails.
    QImage read(QSize stored);

private:
    bool openReader(const QByteArray &bytes, const CheckedImage &checked);

    // A PNG's bytes and walk until its reader opens.
    QByteArray m_bytes;
    std::optional<CheckedImage> m_checked;
    QBuffer m_buffer;
    QImageReader m_reader;
    std::optional<ImageHeader> m_header;
};

} // namespace platform
