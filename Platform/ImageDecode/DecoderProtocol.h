#pragma once

// What a program and its picture decoder (cinderly-decoder) say to each other: one request and one
// answer per decode over a socket pair, each a message of its own. The picture's bytes go in a
// sealed memory file passed beside the request, and the decoder writes the pixels into a second one
// that the program made, sized by its plan, so that no pixel is copied through the socket. Both
// sides are built from these lines together; a message of another size or mark is no answer.

#include "Platform/ImageHeader.h"

#include <QtCore/qsize.h>
#include <QtGui/qimage.h>
#include <QtGui/qimageiohandler.h>

#include <type_traits>

namespace platform::decoderprotocol {

inline constexpr quint32 mark = 0x43445232;

// The decoder's end of the socket.
inline constexpr int socketDescriptor = 3;

// The largest picture handed to a decoder: photos are taken up to 50 MiB.
inline constexpr qint64 largestInputBytes = 64 * 1024 * 1024;
// Room for a palette picture's colours.
inline constexpr qint64 colourTableBytes = 256 * qint64(sizeof(QRgb));
// A decoded colour profile: a JPEG's pieces within their bound, or the profile libpng inflates
// (at most 8 MB).
inline constexpr qint64 largestProfileBytes = 8 * 1024 * 1024;

struct Request
{
    quint32 mark = decoderprotocol::mark;
    // What the program's own check found, and its plan: the decoder's check must find the same.
    ImageHeader header;
    DecodePlan plan;
    // QImageIOHandler::Transformations the decoder applies after reading.
    int transformation = 0;
    qint64 inputBytes = 0;
};

enum class Status : qint32 {
    decoded,
    // The decoder's check, filter or reader did not agree with the plan.
    refused,
    // The reader failed part way.
    failed,
};

struct Answer
{
    quint32 mark = decoderprotocol::mark;
    Status status = Status::failed;
    qint32 width = 0;
    qint32 height = 0;
    // QImage::Format
    qint32 format = 0;
    qint64 bytesPerLine = 0;
    qint32 colourCount = 0;
    qint64 profileBytes = 0;
    // The QImageIOHandler::Transformations applied.
    qint32 transformation = 0;
};

static_assert(std::is_trivially_copyable_v<Request> && std::is_trivially_copyable_v<Answer>);

// Where an answer's parts lie in the pixel buffer: the pixels from its start, then the colour
// table, then the colour profile.
struct BufferLayout
{
    qint64 pixelBytes = 0;
    qint64 colourTableAt = 0;
    qint64 profileAt = 0;
    qint64 size = 0;
};

// The plan's size after the request's turn.
inline QSize uprightSize(const Request &request)
{
    const auto turn = QImageIOHandler::Transformations(request.transformation);
    return turn.testFlag(QImageIOHandler::TransformationRotate90) ? request.plan.size.transposed() : request.plan.size;
}

inline BufferLayout layoutFor(const Request &request)
{
    const QSize upright = uprightSize(request);
    const int bytesPerPixel = request.header.bytesPerPixel;
    BufferLayout layout;
    layout.pixelBytes = qint64(upright.width()) * upright.height() * bytesPerPixel;
    layout.colourTableAt = layout.pixelBytes;
    layout.profileAt = layout.colourTableAt + colourTableBytes;
    layout.size = layout.profileAt + largestProfileBytes;
    return layout;
}

} // namespace platform::decoderprotocol
