#pragma once

// What a program and its picture decoder (cinderly-decoder) say to each other: one request and one
// answer per decode over a socket pair, each a message of its own. The picture's bytes go in a
// memory file the decoder is given for reading only, passed beside the request, and the decoder
// writes the pixels into a second one that the program made, with room for its plan, so that no
// pixel is copied through the socket (Platform/ImageDecode/MemoryFiles.h). The
// program reads the sizes from the answer and the colour profile once: all a decoder can change
// afterwards in that buffer is pixels. Both sides are built from these lines together; a message of
// another size or mark is no answer.

#include "Platform/ImageHeader.h"

#include <QtCore/qsize.h>
#include <QtGui/qimage.h>
#include <QtGui/qimageiohandler.h>

#include <type_traits>

namespace platform::decoderprotocol {

inline constexpr quint32 mark = 0x43445232;

// The decoder's end of the socket.
inline constexpr int socketDescriptor = 3;

// The largest picture handed to a decoder (photos are taken up to 50 MiB): the plan counts the
// input and its filtered copy, so that a decode of any input holds what the budget allows.
inline constexpr qint64 largestInputBytes = 64 * 1024 * 1024;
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
    // The pixel buffer: the pixels from its start, the colour profile from profileAt. Its id is the
    // same each time the program hands the same buffer out, so that a decoder may keep it mapped.
    qint64 profileAt = 0;
    quint64 bufferId = 0;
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
    qint64 profileBytes = 0;
    // The QImageIOHandler::Transformations applied.
    qint32 transformation = 0;
};

static_assert(std::is_trivially_copyable_v<Request> && std::is_trivially_copyable_v<Answer>);

// What the plan makes of QImageIOHandler::Transformations.
inline Turn turnOf(int transformation)
{
    const auto turn = QImageIOHandler::Transformations(transformation);
    if (turn.testFlag(QImageIOHandler::TransformationRotate90))
        return Turn::quarter;
    return turn == QImageIOHandler::TransformationNone ? Turn::none : Turn::inPlace;
}

// The plan's size after the request's turn.
inline QSize uprightSize(const Request &request)
{
    const auto turn = QImageIOHandler::Transformations(request.transformation);
    return turn.testFlag(QImageIOHandler::TransformationRotate90) ? request.plan.size.transposed() : request.plan.size;
}

// The most the planned picture's pixels take, in any format the picture decodes to: palette pictures
// are answered in direct colour, as many bytes a pixel as the header says.
inline qint64 plannedPixelBytes(const Request &request)
{
    const QSize upright = uprightSize(request);
    return qint64(upright.width()) * upright.height() * request.header.bytesPerPixel;
}

} // namespace platform::decoderprotocol
