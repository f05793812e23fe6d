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
    // No picture of ours: the check here or the decoder's, its filter or the reader's size refused
    // the bytes.
    notAPicture,
    // A picture the plan refuses as too costly to decode: past the budget, the pixel count, the
    // scans, the side asked for or the largest input.
    pastPlan,
    // The reader failed part way.
    failed,
    pastProcessorTime,
    // Past the wall-clock deadline, or without working for the stall.
    pastDeadline,
    // An allocation failed at the decode's memory limit, and the decoder ended.
    pastMemoryLimit,
    // The decoder ended otherwise: a fault, the system's out-of-memory killer.
    decoderEnded,
    // The decoder's answer did not match the plan or the request, or came in another form.
    wrongAnswer,
    // No decoder could be started.
    noDecoder,
    // The program is quitting.
    cancelled,
};

// The outcome in a few words, for a log line: "past its processor time".
const char *describe(DecodeOutcome outcome);

class ImageDecoder
{
public:
    explicit ImageDecoder(const QByteArray &bytes);
    // Refusing, as early, a picture stored larger than `largest` on either side.
    ImageDecoder(const QByteArray &bytes, QSize largest);
    ImageDecoder(const ImageDecoder &) = delete;
    ImageDecoder &operator=(const ImageDecoder &) = delete;

    // None for bytes that are no picture of ours, and for one the plan refuses at any size; the
    // outcome says which. A PNG whose pixel stream fails its check is found out at read(), which
    // then gives a null image.
    const std::optional<ImageHeader> &header() const { return m_header; }
    // The EXIF orientation turns the picture a quarter: its upright size is the stored one transposed.
    bool turnsQuarter() const;
    QSize uprightSize() const;

    // Upright, decoded at `stored` (stored orientation; an empty size for the picture's own); a null
    // image when the decode would pass the budget or fails.
    QImage read(QSize stored);
    // Of the last read(), or before any, of the check.
    DecodeOutcome outcome() const { return m_outcome; }

private:
    QByteArray m_bytes;
    std::optional<ImageHeader> m_header;
    DecodeInput m_input;
    QImageIOHandler::Transformations m_transformation = QImageIOHandler::TransformationNone;
    DecodeOutcome m_outcome = DecodeOutcome::notAPicture;
    // The processor time the check took here, out of the picture's budget.
    std::chrono::nanoseconds m_checkTime{};
};

} // namespace platform
