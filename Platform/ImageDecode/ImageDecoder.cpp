/*
 * Checks a picture in the calling thread, then has a decoder process decode it. The constructor
 * checks the bytes, refuses what is too large or too costly, and keeps the header, the bytes and
 * the turn of a picture that passes. Callers can then ask for the upright size and call read(),
 * which plans the wanted size, sends the request and takes over the outcome. The time the check
 * took goes along, so that check and decode share one budget.
 */
#include "Platform/ImageDecode/ImageDecoder.h"

#include "Platform/ImageDecode/AnswerFormat.h"
#include "Platform/ImageDecode/DecoderPool.h"
#include "Platform/ImageDecode/ExifOrientation.h"

#include <QtCore/qscopeguard.h>

#include <limits>

#include <time.h>

namespace platform {

namespace {

// Processor time of the calling thread alone, so a difference means something only between two
// calls on the same thread.
std::chrono::nanoseconds threadTime()
{
    timespec time{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// The turn of an EXIF orientation, as Qt's JPEG reader makes it.
QImageIOHandler::Transformations transformationOf(int orientation)
{
    switch (orientation) {
    case 2: return QImageIOHandler::TransformationMirror;
    case 3: return QImageIOHandler::TransformationRotate180;
    case 4: return QImageIOHandler::TransformationFlip;
    case 5: return QImageIOHandler::TransformationFlipAndRotate90;
    case 6: return QImageIOHandler::TransformationRotate90;
    case 7: return QImageIOHandler::TransformationMirrorAndRotate90;
    case 8: return QImageIOHandler::TransformationRotate270;
    default: return QImageIOHandler::TransformationNone;
    }
}

} // namespace

const char *describe(DecodeOutcome outcome)
{
    switch (outcome) {
    case DecodeOutcome::decoded: return "decoded";
    case DecodeOutcome::notAPicture: return "no picture it reads";
    case DecodeOutcome::pastPlan: return "too costly to decode";
    case DecodeOutcome::failed: return "the reader failed";
    case DecodeOutcome::pastProcessorTime: return "past its processor time";
    case DecodeOutcome::pastDeadline: return "past its deadline";
    case DecodeOutcome::pastMemoryLimit: return "past its memory limit";
    case DecodeOutcome::decoderEnded: return "the decoder ended";
    case DecodeOutcome::wrongAnswer: return "a wrong answer from the decoder";
    case DecodeOutcome::noDecoder: return "no decoder";
    case DecodeOutcome::cancelled: return "cancelled";
    }
    return "?";
}

// With both bounds at the largest int, the size check refuses nothing.
ImageDecoder::ImageDecoder(const QByteArray &bytes)
    : ImageDecoder(bytes, QSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()))
{
}

ImageDecoder::ImageDecoder(const QByteArray &bytes, QSize largest)
{
    const std::chrono::nanoseconds start = threadTime();
    // Runs on every way out, so the check time is set for a refused picture too.
    const auto counted = qScopeGuard([&] { m_checkTime = threadTime() - start; });
    const std::optional<CheckedImage> checked = checkImage(bytes);
    if (!checked)
        return;
    const ImageHeader &header = checked->header;
    // Stands for both refusals below. The header and bytes are kept only after them, which is how
    // read() knows a refused picture.
    m_outcome = DecodeOutcome::pastPlan;
    if (header.size.width() > largest.width() || header.size.height() > largest.height())
        return;
    // The cheapest decode there is: the smallest for a JPEG, the whole picture unturned for a PNG.
    // When not even that fits, no decoder is asked.
    m_input = decodeInputOf(*checked, bytes.size());
    if (!planDecode(header, QSize(1, 1), Turn::none, m_input) && !planDecode(header, {}, Turn::none, m_input))
        return;
    m_outcome = DecodeOutcome::decoded;
    m_header = header;
    m_bytes = bytes;
    // Qt's PNG reader turns nothing: a PNG is upright as stored.
    if (header.format == ImageFormat::jpeg)
        m_transformation = transformationOf(exifOrientation(bytes));
}

bool ImageDecoder::turnsQuarter() const
{
    // Orientations 5 to 8 all map to values that contain the Rotate90 bit, Rotate270 among them,
    // so this one flag tells whether width and height swap.
    return m_header && m_transformation.testFlag(QImageIOHandler::TransformationRotate90);
}

// A picture stored as 4000 by 3000 with orientation 6 is 3000 by 4000 here. A refused picture
// gives an invalid size.
QSize ImageDecoder::uprightSize() const
{
    if (!m_header)
        return {};
    return turnsQuarter() ? m_header->size.transposed() : m_header->size;
}

// `stored` is the size wanted before the turn. The bytes are given up on the first call, whether
// or not it succeeds, so a later call returns a null image and leaves the outcome as it was.
QImage ImageDecoder::read(QSize stored)
{
    if (!m_header || m_bytes.isNull())
        return {};
    const QByteArray bytes = std::exchange(m_bytes, {});
    // The constructor only found that a cheapest plan without a turn fits; this size with the real
    // turn can still be refused.
    const std::optional<DecodePlan> plan = planDecode(*m_header, stored, decoderprotocol::turnOf(int(m_transformation)), m_input);
    if (!plan) {
        m_outcome = DecodeOutcome::pastPlan;
        return {};
    }
    decoderprotocol::Request request;
    request.header = *m_header;
    request.plan = *plan;
    request.transformation = int(m_transformation);
    request.format = answerFormat(bytes, *m_header, plan->size);
    DecoderResult result = decodeInDecoder(bytes, request, m_checkTime);
    m_outcome = result.outcome;
    return std::move(result.image);
}

} // namespace platform
