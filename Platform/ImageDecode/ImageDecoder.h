#pragma once

// Every picture from outside is decoded through here, photos and promoted apps' icons: only a JPEG
// or PNG whose header reads as ours does (Platform/ImageHeader.h), only at a size whose decode stays
// within decodeBudget, upright. The header check and the plan run here, early and cheaply; the
// decode itself runs in a decoder program of its own (DecoderProgram.h) under processor-time and
// memory limits, which checks and filters the bytes again, reads them with that format's reader
// (never one chosen by content) and hands the pixels back. An answer that does not match the plan
// is unreadable. Runs on any thread; one decoder reads once.

#include "Platform/ImageHeader.h"

#include <QtCore/qbytearray.h>
#include <QtGui/qimage.h>
#include <QtGui/qimageiohandler.h>

#include <chrono>
#include <optional>

namespace platform {

// How a read ended.
enum class DecodeOutcome {
    decoded,
    // The check here or the decoder's, the plan or the reader's size refused the picture.
    refused,
    // The reader failed part way.
    failed,
    pastProcessorTime,
    pastDeadline,
    // The decoder ended by itself: a fault, or a failed allocation past its memory limit.
    decoderEnded,
    // The decoder's answer did not match the plan.
    wrongAnswer,
    noDecoder,
    // The program is quitting.
    cancelled,
};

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
    DecodeOutcome outcome() const { return m_outcome; }

private:
    QByteArray m_bytes;
    std::optional<ImageHeader> m_header;
    DecodeInput m_input;
    QImageIOHandler::Transformations m_transformation = QImageIOHandler::TransformationNone;
    DecodeOutcome m_outcome = DecodeOutcome::refused;
    // The processor time the check took here, out of the picture's budget.
    std::chrono::nanoseconds m_checkTime{};
};

} // namespace platform
