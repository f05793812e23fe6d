#include "JPEGParserProperties.h"

#include "CinderlyMedia/ExifCaptureFields.h"
#include "CinderlyMedia/JPEGMetadata.h"
#include "Platform/ImageHeader.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>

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
            const auto plan = platform::planDecode(*header, wanted, true);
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
        if (platform::readImageHeader(*decoded) != platform::readImageHeader(bytes))
            return "the decoder's input has another header than the file";
    }
    return {};
}

} // namespace jpegfuzz
