#pragma once

// The marker segments of a JPEG file up to the start of its scan, and the same file rebuilt without
// its metadata blocks: every prepared photo passes through stripped() so that no EXIF, XMP or
// comment leaves the machine, while the colour profile (APP2) stays.
//
// The bytes are outside input: every read is checked against the end (Platform/JPEGSegments.h).

#include "Platform/JPEGSegments.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearrayview.h>
#include <QtCore/qlist.h>

namespace cinderly::media {

struct JPEGMetadata
{
    JPEGMetadata() = delete;

    using Range = platform::JPEGSegments::Range;
    using Segment = platform::JPEGSegments::Segment;
    using Problem = platform::JPEGSegments::Problem;

    // The segments in file order, ending with SOS. Throws Problem.
    static QList<Segment> segments(QByteArrayView bytes);
    static QList<quint8> markers(QByteArrayView bytes);
    // The file without APP1, APP3 to APP13, APP15 and COM, and without stand-alone markers before
    // the scan; everything from SOS on is copied as it is. Throws Problem.
    static QByteArray stripped(QByteArrayView bytes);
};

} // namespace cinderly::media
