#pragma once

// Every photo is decoded through here, picked or downloaded: only a JPEG or PNG whose header Qt's
// reader reads as ours does, only with that format's reader (never one chosen by content), upright,
// only at a size whose decode stays within decodeBudget, and only from the bytes decoderInput()
// leaves (Platform/ImageHeader.h). Runs on any thread; one decoder reads once.

#include "Platform/ImageHeader.h"

#include <QtCore/qbuffer.h>
#include <QtGui/qimage.h>
#include <QtGui/qimagereader.h>

#include <optional>

namespace cinderly::media {

class PhotoDecoder
{
public:
    explicit PhotoDecoder(const QByteArray &bytes);
    PhotoDecoder(const PhotoDecoder &) = delete;
    PhotoDecoder &operator=(const PhotoDecoder &) = delete;

    // None for bytes that are no photo of ours.
    const std::optional<platform::ImageHeader> &header() const { return m_header; }
    // The EXIF orientation turns the picture a quarter: its upright size is the stored one transposed.
    bool turnsQuarter() const;
    QSize uprightSize() const;

    // Upright, decoded at `stored` (stored orientation; an empty size for the picture's own); a null
    // image when the decode would pass the budget or fails.
    QImage read(QSize stored);

private:
    QBuffer m_buffer;
    QImageReader m_reader;
    std::optional<platform::ImageHeader> m_header;
};

} // namespace cinderly::media
