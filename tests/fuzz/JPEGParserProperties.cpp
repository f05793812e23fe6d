#include "JPEGParserProperties.h"

#include "LibjpegReading.h"

#include "CinderlyMedia/ExifCaptureFields.h"
#include "CinderlyMedia/JPEGMetadata.h"
#include "Platform/ImageHeader.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>

#include <algorithm>
#include <optional>

namespace jpegfuzz {

namespace {

using cinderly::media::JPEGMetadata;

bool isDroppedByStripping(quint8 marker)
{
    return marker == 0xE1 || (marker >= 0xE3 && marker <= 0xED) || marker == 0xEF || marker == 0xFE;
}

std::string segmentListProblem(const QList<JPEGMetadata::Segment> &segments, qint64 size)
{
    if (segments.isEmpty() || segments.last().marker != 0xDA)
        return "the segments do not end with the scan";
    qint64 previousEnd = 2;
    for (const JPEGMetadata::Segment &segment : segments) {
        if (segment.range.lowerBound < previousEnd || segment.range.upperBound <= segment.range.lowerBound + 3
            || segment.range.upperBound > size)
            return "a segment lies outside the file or overlaps the one before";
        previousEnd = segment.range.upperBound;
    }
    return {};
}

quint32 bigEndian(QByteArrayView bytes, qint64 at, int width)
{
    quint32 value = 0;
    for (int index = 0; index < width; ++index)
        value = value << 8 | quint8(bytes[at + index]);
    return value;
}

// The frame of a JPEG as the check reads it: the first frame header its walk meets.
struct CheckedFrame
{
    QSize size;
    int components = 0;
    bool progressive = false;
};

std::optional<CheckedFrame> checkedFrame(QByteArrayView jpeg)
{
    try {
        for (const JPEGMetadata::Segment &segment : JPEGMetadata::segments(jpeg)) {
            if (segment.marker < 0xC0 || segment.marker > 0xCF || segment.marker == 0xC4 || segment.marker == 0xC8 || segment.marker == 0xCC)
                continue;
            // Marker and length, then precision, height, width and component count.
            qint64 code = segment.range.lowerBound;
            while (quint8(jpeg[code]) == 0xFF)
                ++code;
            if (segment.range.upperBound - code < 9)
                return std::nullopt;
            return CheckedFrame{QSize(int(bigEndian(jpeg, code + 6, 2)), int(bigEndian(jpeg, code + 4, 2))), quint8(jpeg[code + 8]),
                                segment.marker == 0xC2};
        }
    } catch (const JPEGMetadata::Problem &) {
    }
    return std::nullopt;
}

// Frames past this are read by libjpeg to their first scan only: decoding a tiny file that claims a
// large frame takes as long as the frame, whatever the file holds.
constexpr qint64 largestFrameDecodedThrough = 4 * 1024 * 1024;

// Empty when libjpeg, reading the JPEG the decoder is given, takes the frame the check planned and
// meets no more segments and scans than the check counts, and only the blocks the check keeps.
std::string jpegInputProblem(QByteArrayView input, const platform::ImageHeader &header)
{
    const LibjpegReading read = readWithLibjpeg(input, largestFrameDecodedThrough);
    if (!read.headerRead)
        return {};
    const std::optional<CheckedFrame> frame = checkedFrame(input);
    if (!frame || frame->size != read.size || frame->components != read.components || frame->progressive != read.progressive
        || header.size != read.size)
        return "the decoder reads another frame than the check planned";
    if (read.segments > platform::largestSegmentCount)
        return "the decoder reads more segments than the check counts";
    if (read.scans > header.scanCount)
        return "the decoder reads more scans than the check counts";
    int exif = 0;
    for (const LibjpegBlock &block : read.blocks) {
        const bool kept = block.marker == 0xE0 || block.marker == 0xEE
            || (block.marker == 0xE1 && block.payload.startsWith(QByteArrayView("Exif\0\0", 6)) && ++exif == 1)
            || (block.marker == 0xE2 && block.payload.startsWith(QByteArrayView("ICC_PROFILE\0", 12)));
        if (!kept)
            return "the decoder reads a block the check leaves out";
    }
    return {};
}

// Empty when the PNG the decoder is given holds only chunks Qt's reader reads, each once but the
// pixels, with nothing but pixels after the first of them, nothing after IEND, and no more pixel
// chunks than the bound.
std::string pngInputProblem(QByteArrayView input)
{
    static const QList<QByteArrayView> headerChunks{"IHDR", "PLTE", "tRNS", "gAMA", "cHRM", "sRGB", "pHYs", "oFFs", "iCCP"};
    QList<QByteArrayView> headersMet;
    int pixelChunks = 0;
    bool ended = false;
    for (qint64 at = 8; at < input.size();) {
        if (ended)
            return "the PNG given to the decoder goes on after IEND";
        if (at + 8 > input.size())
            return "the PNG given to the decoder ends inside a chunk header";
        const QByteArrayView type = input.sliced(at + 4, 4);
        if (type == QByteArrayView("IDAT")) {
            if (++pixelChunks > platform::largestPixelChunkCount)
                return "the PNG given to the decoder has more pixel chunks than the bound";
        } else if (type == QByteArrayView("IEND")) {
            ended = true;
        } else {
            if (!headerChunks.contains(type) || headersMet.contains(type))
                return "the PNG given to the decoder holds a chunk Qt's reader does not read, or one twice";
            if (pixelChunks > 0)
                return "the PNG given to the decoder holds a header chunk after its pixels";
            if (type == QByteArrayView("iCCP")
                && (headersMet.contains(QByteArrayView("PLTE")) || bigEndian(input, at, 4) > platform::largestColourProfileBytes))
                return "the PNG given to the decoder holds a colour profile libpng ignores or one past the bound";
            headersMet.append(type);
        }
        at += 12 + qint64(bigEndian(input, at, 4));
    }
    return {};
}

} // namespace

std::string violatedProperty(QByteArrayView input)
{
    std::optional<QList<JPEGMetadata::Segment>> segments;
    try {
        segments = JPEGMetadata::segments(input);
    } catch (const JPEGMetadata::Problem &) {
    }
    if (segments) {
        if (std::string problem = segmentListProblem(*segments, input.size()); !problem.empty())
            return problem;
    }

    std::optional<QByteArray> stripped;
    try {
        stripped = JPEGMetadata::stripped(input);
    } catch (const JPEGMetadata::Problem &) {
    }
    if (stripped.has_value() != segments.has_value())
        return "stripping and the walk disagree on whether the file is whole";
    if (stripped) {
        if (!stripped->startsWith("\xFF\xD8") || stripped->size() > input.size())
            return "the stripped file is no JPEG or is larger than the input";
        QList<quint8> kept;
        for (const JPEGMetadata::Segment &segment : *segments) {
            if (!isDroppedByStripping(segment.marker))
                kept.append(segment.marker);
        }
        try {
            if (JPEGMetadata::markers(*stripped) != kept)
                return "the stripped file does not hold exactly the kept segments";
            if (JPEGMetadata::stripped(*stripped) != *stripped)
                return "stripping twice changes the file again";
        } catch (const JPEGMetadata::Problem &) {
            return "the stripped file cannot be walked";
        }
    }

    // Never throws, whatever the bytes.
    (void)cinderly::media::ExifCaptureFields::read(input);

    // A header read is whole, and no plan made from it holds more than the budget.
    if (const std::optional<platform::ImageHeader> header = platform::readImageHeader(input)) {
        if (header->size.isEmpty() || header->wholeImageBytes < 0 || header->scanCount < 1)
            return "a photo header without a size or with negative counts";
        for (const QSize wanted : {QSize(), QSize(320, 320)}) {
            const auto plan = platform::planDecode(*header, wanted, platform::Turn::quarter);
            if (plan && (plan->peakBytes > platform::decodeBudget || plan->size.width() > header->size.width()
                         || plan->size.height() > header->size.height()))
                return "a decode plan past the budget or larger than the picture";
        }
    }

    // What the decoder is given only leaves chunks out: never longer, and read alike.
    const QByteArray bytes = input.toByteArray();
    if (const std::optional<QByteArray> decoded = platform::decoderInput(bytes)) {
        if (decoded->size() > bytes.size())
            return "the decoder's input is longer than the file";
        const std::optional<platform::ImageHeader> header = platform::readImageHeader(*decoded);
        if (!header || header != platform::readImageHeader(bytes))
            return "the decoder's input has another header than the file";
        if (std::string problem = header->format == platform::ImageFormat::jpeg ? jpegInputProblem(*decoded, *header) : pngInputProblem(*decoded); !problem.empty())
            return problem;
    }
    return {};
}

} // namespace jpegfuzz
