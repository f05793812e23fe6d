#pragma once

// What a program and its picture decoder (cinderly-decoder) say to each other: one request and one
// answer per decode over a socket pair, each a message of its own. The picture's bytes go in a
// memory file the decoder is given for reading only, passed beside the request, and the decoder
// writes the pixels into a second one that the program made, with room for its plan, so that no
// pixel is copied through the socket (Platform/ImageDecode/MemoryFiles.h). The
// program reads the sizes from the answer and the colour profile once: all a decoder can change
// afterwards in that buffer is pixels. Both sides are built from these lines together, and every
// message opens with a mark that names its form: a decoder of another build (one a package upgrade
// put in place under a running program) is told apart from one that lies, and an answer echoes the
// request it answers, so that a stale one is told apart from the answer awaited.

#include "Platform/ImageHeader.h"

#include <QtCore/qsize.h>
#include <QtGui/qimage.h>
#include <QtGui/qimageiohandler.h>

#include <type_traits>

namespace platform::decoderprotocol {

// The mark's first half, in every build: "CD".
inline constexpr quint32 markFamily = 0x43440000;
inline constexpr quint32 markFamilyMask = 0xFFFF0000;
// This build's form of the two messages: counted up whenever a field changes meaning. The mark
// also holds each message's size, which changes with any field added or widened.
inline constexpr quint32 form = 2;

constexpr quint32 markOf(size_t messageBytes)
{
    return markFamily | (form << 10) | quint32(messageBytes);
}

// How a decoder ends by itself, beside 0 once the program closed its socket.
enum ExitStatus : int {
    // Started with arguments it does not take.
    usage = 2,
    // Started by anything but the program named by --parent.
    notStartedByItsProgram = 3,
    // No socket at socketDescriptor, a message of another size or form, or an answer not sent.
    brokenProtocol = 4,
    // An allocation failed at the memory limit of its decode.
    atMemoryLimit = 5,
};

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
    quint32 mark = 0;
    // What the program's own check found, and its plan: the decoder's check must find the same.
    ImageHeader header;
    DecodePlan plan;
    // QImageIOHandler::Transformations the decoder applies after reading.
    int transformation = 0;
    // The QImage::Format the answer comes in: the one the reader makes of the picture (a palette
    // one in direct colour), which turning keeps.
    qint32 format = 0;
    qint64 inputBytes = 0;
    // The pixel buffer: the pixels from its start, the colour profile from profileAt. Its id is the
    // same each time the program hands the same buffer out, so that a decoder may keep it mapped.
    qint64 profileAt = 0;
    quint64 bufferId = 0;
    // The program's own count of its requests, never the same twice.
    quint64 number = 0;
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
    quint32 mark = 0;
    // The request's, as it came.
    quint64 bufferId = 0;
    quint64 request = 0;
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
static_assert(sizeof(Request) < 1024 && sizeof(Answer) < 1024 && form < 64);

inline constexpr quint32 requestMark = markOf(sizeof(Request));
inline constexpr quint32 answerMark = markOf(sizeof(Answer));

// A message of some build of the decoder or its program, of this form or another.
constexpr bool isOfTheFamily(quint32 mark)
{
    return (mark & markFamilyMask) == markFamily;
}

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
