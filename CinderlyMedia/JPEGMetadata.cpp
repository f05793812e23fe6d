/*
 * Lists the marker segments of a JPEG and rebuilds the file without its metadata blocks.
 * stripped() copies the kept segments by their byte ranges, so the image is not decoded or
 * compressed again.
 */
#include "CinderlyMedia/JPEGMetadata.h"

namespace cinderly::media {

namespace {

constexpr quint8 jpegSOS = 0xDA;

// APP0 (JFIF), APP2 (colour profile) and APP14 (Adobe colour transform) stay: the decoder needs them.
bool isMetadataMarker(quint8 code)
{
    // 0xE0 to 0xEF are APP0 to APP15 and 0xFE is COM, so the codes left out are 0xE0, 0xE2 and
    // 0xEE.
    return code == 0xE1 || (code >= 0xE3 && code <= 0xED) || code == 0xEF || code == 0xFE;
}

} // namespace

QList<JPEGMetadata::Segment> JPEGMetadata::segments(QByteArrayView bytes)
{
    return platform::JPEGSegments::segments(bytes);
}

QList<quint8> JPEGMetadata::markers(QByteArrayView bytes)
{
    QList<quint8> codes;
    for (const Segment &segment : segments(bytes))
        codes.append(segment.marker);
    return codes;
}

QByteArray JPEGMetadata::stripped(QByteArrayView bytes)
{
    const QList<Segment> list = segments(bytes);
    QByteArray output;
    output.reserve(bytes.size());
    // The two bytes of the SOI marker open the output.
    output.append(bytes.first(2));
    for (const Segment &segment : list) {
        if (segment.marker == jpegSOS) {
            output.append(bytes.sliced(segment.range.lowerBound));
            return output;
        }
        if (!isMetadataMarker(segment.marker))
            output.append(bytes.sliced(segment.range.lowerBound, segment.range.upperBound - segment.range.lowerBound));
    }
    // Reached only when the list holds no SOS, since the loop returns at the first one.
    throw Problem(Problem::Case::truncated);
}

} // namespace cinderly::media
