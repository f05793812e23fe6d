/*
 * Checks the walk over a JPEG's segments and the stripping of metadata that builds on it. A table
 * of hand-written hex inputs pins which markers the walk lists, or which problem it throws, for
 * fill bytes, stuffed zeros, bad lengths and early ends. The other tests pin the byte range of a
 * segment and compare stripped files byte for byte, so a lost fill byte or a touched scan shows
 * up.
 */
#include "CinderlyMedia/JPEGMetadata.h"
#include "MediaFixtures.h"

#include <QtGui/qcolorspace.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using cinderly::media::JPEGMetadata;
using Problem = JPEGMetadata::Problem::Case;

struct WalkCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    std::string name;
    const char *hex;
    // The markers found, or the problem.
    QList<quint8> markers;
    std::optional<Problem> problem;
};

// Turns the thrown problem into a value that a table row can be compared with. `markers` is
// assigned only when the walk succeeds; an exception of another type passes through and fails the
// test.
std::optional<Problem> problemOfWalk(const QByteArray &bytes, QList<quint8> *markers)
{
    try {
        *markers = JPEGMetadata::markers(bytes);
        return std::nullopt;
    } catch (const JPEGMetadata::Problem &problem) {
        return problem.value();
    }
}

class SegmentWalk : public ::testing::TestWithParam<WalkCase>
{
};

TEST_P(SegmentWalk, FindsTheMarkersOrTheProblem)
{
    const WalkCase &row = GetParam();
    QList<quint8> markers;
    const std::optional<Problem> problem = problemOfWalk(QByteArray::fromHex(row.hex), &markers);
    EXPECT_EQ(problem, row.problem);
    // After a problem the list was never assigned, so there is nothing to compare.
    if (!row.problem) {
        EXPECT_EQ(markers, row.markers);
    }
}

// A length counts its own two bytes, so 0 and 1 are impossible and 2 is an empty segment. In
// lengthPastTheEnd it says 16 where only two payload bytes follow. The walk has to reach a scan
// (0xDA): running out of bytes or meeting EOI before one is `truncated`, while a byte other than
// 0xFF where a marker should begin is `notJPEG`.
INSTANTIATE_TEST_SUITE_P(Table, SegmentWalk, ::testing::Values(
    WalkCase{"threeBytes", "ffd8ff", {}, Problem::notJPEG},
    WalkCase{"noStartOfImage", "ffd9ffda000200", {}, Problem::notJPEG},
    WalkCase{"noMarkerAfterStart", "ffd80000", {}, Problem::notJPEG},
    WalkCase{"markerCodeAtTheEnd", "ffd8ffe0", {}, Problem::truncated},
    WalkCase{"fillToTheEnd", "ffd8ffff", {}, Problem::truncated},
    WalkCase{"oneLengthByte", "ffd8ffe000", {}, Problem::truncated},
    WalkCase{"lengthZero", "ffd8ffe00000ffda0002", {}, Problem::truncated},
    WalkCase{"lengthOne", "ffd8ffe00001ffda0002", {}, Problem::truncated},
    WalkCase{"lengthPastTheEnd", "ffd8ffe00010aabb", {}, Problem::truncated},
    // A marker's 0xFF as the very last byte: its code would lie past the end.
    WalkCase{"markerStartsAtTheLastByte", "ffd8ffe000040000ff", {}, Problem::truncated},
    WalkCase{"standAloneMarkerAtTheEnd", "ffd8ffd0", {}, Problem::truncated},
    WalkCase{"noMarkerAfterASegment", "ffd8ffe000020000", {}, Problem::notJPEG},
    WalkCase{"endOfImageBeforeAnyScan", "ffd8ffd9", {}, Problem::truncated},
    WalkCase{"segmentsEndOnTheLastByte", "ffd8ffe00002", {}, Problem::truncated},
    WalkCase{"scanEndsTheWalk", "ffd8ffe00004aaaaffdb0003bbffda0002ccddffd9", {0xE0, 0xDB, 0xDA}, std::nullopt},
    WalkCase{"standAloneMarkersAreSkipped", "ffd8ff01ffd3ffe00002ffda0002", {0xE0, 0xDA}, std::nullopt},
    WalkCase{"fillBeforeAMarker", "ffd8ffffffe00002ffda0002", {0xE0, 0xDA}, std::nullopt},
    // A stuffed zero is no marker: libjpeg drops it, and what follows must begin one.
    WalkCase{"stuffedZeroIsDropped", "ffd8ffff00ffe00002ffda0002", {0xE0, 0xDA}, std::nullopt},
    WalkCase{"stuffedZeroBeforeNoMarker", "ffd8ff000006ffe10002ffda0002", {}, Problem::notJPEG},
    WalkCase{"stuffedZeroAtTheEnd", "ffd8ff00", {}, Problem::truncated}),
    [](const ::testing::TestParamInfo<WalkCase> &info) { return info.param.name; });

TEST(JPEGMetadata, ASegmentRangeStartsAtItsFillBytesAndEndsWithItsPayload)
{
    const QByteArray bytes = QByteArray::fromHex("ffd8ffffffe00004aaaaffda0002cc");
    const QList<JPEGMetadata::Segment> segments = JPEGMetadata::segments(bytes);
    ASSERT_EQ(segments.size(), 2);
    // The end is exclusive: three 0xFF from byte 2, the code at 5, the length at 6 and the payload
    // at 8 and 9. The byte after the scan's header belongs to no segment.
    EXPECT_EQ(segments[0], (JPEGMetadata::Segment{0xE0, {2, 10}}));
    EXPECT_EQ(segments[1], (JPEGMetadata::Segment{0xDA, {10, 14}}));
}

TEST(JPEGMetadata, StrippingLeavesOutEveryMetadataBlockAndKeepsTheRestByteForByte)
{
    QImage picture = mediatest::markedPicture({64, 48});
    // A colour space makes the encoder write an APP2 block, which stripping has to keep because it
    // changes how the pixels look.
    picture.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    const QByteArray encoded = mediatest::encodeJPEG(picture);
    ASSERT_TRUE(JPEGMetadata::markers(encoded).contains(0xE2)) << "the encoder writes the colour profile";

    using mediatest::segment;
    // The last byte of an Adobe APP14 block names the colour transform; a decoder without it may
    // show wrong colours, so this block stays.
    const QByteArray adobe = segment(0xEE, QByteArray("Adobe\0d\0\0\0\0\1", 12));
    const QByteArray metadata = mediatest::exifSegment({.orientation = 6, .dateTimeOriginal = "2024:05:01 12:30:00", .withGPS = true})
        + segment(0xE1, "http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>") + segment(0xE3, "meta") + segment(0xED, "Photoshop 3.0")
        + segment(0xEF, "app15") + segment(0xFE, "a comment");
    // Metadata between the kept blocks, with fill before one that goes and one that stays.
    const QByteArray input = mediatest::insertAfterSOI(encoded, metadata + adobe + QByteArray(2, char(0xFF)) + segment(0xFE, "x")
                                                                   + QByteArray(1, char(0xFF)) + adobe);

    // The two fill bytes before the comment go with it, and the one before the second Adobe block
    // stays, since fill belongs to the segment after it.
    EXPECT_EQ(JPEGMetadata::stripped(input), mediatest::insertAfterSOI(encoded, adobe + QByteArray(1, char(0xFF)) + adobe));
}

TEST(JPEGMetadata, AFileWithoutMetadataComesBackIdentical)
{
    const QByteArray encoded = mediatest::encodeJPEG(mediatest::markedPicture({40, 30}));
    EXPECT_EQ(JPEGMetadata::stripped(encoded), encoded);
}

TEST(JPEGMetadata, StandAloneMarkersBeforeTheScanGoAndEverythingFromTheScanOnStays)
{
    // After the scan's header: entropy-coded bytes, a restart marker, EOI and bytes past it.
    const QByteArray scanOnwards = QByteArray::fromHex("ffda0002" "0102ffd0ffe1ffd9" "ffe1aabb");
    // 0xD0 and 0x01 have no length and are dropped, while the empty APP0 between them stays. The
    // 0xFFE1 bytes after the scan's header look like metadata but lie beyond the walk.
    const QByteArray input = QByteArray::fromHex("ffd8" "ffd0" "ffe00002" "ff01") + scanOnwards;
    EXPECT_EQ(JPEGMetadata::stripped(input).toHex(), (QByteArray::fromHex("ffd8" "ffe00002") + scanOnwards).toHex());
}

TEST(JPEGMetadata, StrippingPassesTheWalksProblemOn)
{
    EXPECT_THROW(JPEGMetadata::stripped(QByteArray::fromHex("ffd8ffe1")), JPEGMetadata::Problem);
    EXPECT_THROW(JPEGMetadata::stripped(QByteArray("GIF89a")), JPEGMetadata::Problem);
}

} // namespace
