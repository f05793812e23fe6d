/*
 * Checks how photo bytes become a display JPEG and a smaller thumbnail, judging the results by
 * decoding them again for size, colours, markers and profile. A case builds or loads a picture,
 * encodes it, alters the bytes where it needs an odd header, segment or chunk, and passes them to
 * `prepared` for the renditions or to `refusal` for the reason they were turned down. Tables of
 * named rows drive the cases that differ only in data: size limits, orientations, colour profiles
 * and claimed sizes. The tests share only constants, so they do not depend on the order they run
 * in.
 */
#include "CinderlyMedia/JPEGMetadata.h"
#include "CinderlyMedia/PhotoPreparer.h"
#include "CinderlyMedia/PhotoPreparerError.h"
#include "MediaFixtures.h"
#include "Platform/ImageHeader.h"
#include "TestSupport/JpegFrame.h"
#include "TestSupport/RunTask.h"

#include <QtCore/qfile.h>
#include <QtCore/qtimezone.h>
#include <QtGui/qcolorspace.h>
#include <QtGui/qpainter.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using cinderly::media::JPEGMetadata;
using cinderly::media::PhotoPreparer;
using cinderly::media::PhotoPreparerError;
using cinderly::media::PreparedPhoto;
using PreparerCase = PhotoPreparerError::Case;

// A fixed zone passed to each preparation here, so the machine's own time zone is not what the
// tests hand over.
const QTimeZone utcZone = QTimeZone::utc();

// Lets a PhotoPreparerError escape, so an unexpected refusal fails the calling test instead of
// yielding an empty result.
PreparedPhoto prepared(const QByteArray &bytes)
{
    return PhotoPreparer::prepare(bytes, utcZone);
}

// Turns the thrown refusal into a value that can be compared: nullopt means the bytes were
// accepted. Only PhotoPreparerError is caught; an exception of another type still fails the test.
std::optional<PreparerCase> refusal(const QByteArray &bytes)
{
    try {
        PhotoPreparer::prepare(bytes, utcZone);
        return std::nullopt;
    } catch (const PhotoPreparerError &error) {
        return error.value();
    }
}

// Bytes that do not decode give a null image, whose size is 0 by 0, so a broken rendition shows up
// as a size mismatch rather than a crash.
QSize decodedSize(const QByteArray &jpeg)
{
    return QImage::fromData(jpeg, "jpeg").size();
}

struct EdgeCase
{
    // Becomes part of the test's name, so it must be unique within its table and hold only
    // letters, digits and underscores. The same goes for the names in the other tables.
    std::string name;
    QSize size;
    bool accepted;
};

// The limit applies to the longer side, whichever way the picture is turned: 200 by 320 passes
// although it is only 200 wide, while 319 by 200 fails by one pixel.
class SmallestPicture : public ::testing::TestWithParam<EdgeCase>
{
};

TEST_P(SmallestPicture, TheLongEdgeDecides)
{
    const std::optional<PreparerCase> result = refusal(mediatest::encodeJPEG(mediatest::markedPicture(GetParam().size)));
    EXPECT_EQ(result, GetParam().accepted ? std::nullopt : std::optional(PreparerCase::tooSmall));
}

INSTANTIATE_TEST_SUITE_P(Table, SmallestPicture, ::testing::Values(
    EdgeCase{"landscapeAtTheLimit", {320, 200}, true},
    EdgeCase{"landscapeOneShort", {319, 200}, false},
    EdgeCase{"portraitAtTheLimit", {200, 320}, true},
    EdgeCase{"portraitOneShort", {200, 319}, false}),
    [](const ::testing::TestParamInfo<EdgeCase> &info) { return info.param.name; });

TEST(PhotoPreparer, APictureSmallerThanEveryRowIsKeptAtItsSize)
{
    // With a long edge of 1000 the picture is not enlarged to reach a row's length, and
    // displayLongEdge reports the actual 1000 rather than the row's nominal edge. The quality
    // still comes from a row.
    const PreparedPhoto photo = prepared(mediatest::encodeJPEG(mediatest::markedPicture({1000, 750})));
    EXPECT_EQ(QSize(int(photo.width), int(photo.height)), QSize(1000, 750));
    EXPECT_EQ(decodedSize(photo.display), QSize(1000, 750));
    EXPECT_EQ(photo.displayLongEdge, 1000);
    EXPECT_EQ(photo.displayQuality, 0.8);
    // The thumbnail's long edge is 480, so the short edge is 750 * 480 / 1000 = 360.
    EXPECT_EQ(QSize(int(photo.thumbWidth), int(photo.thumbHeight)), QSize(480, 360));
    EXPECT_EQ(decodedSize(photo.thumbnail), QSize(480, 360));
}

TEST(PhotoPreparer, ALargePictureTakesTheFirstRowThatFits)
{
    const PreparedPhoto photo = prepared(mediatest::encodeJPEG(mediatest::markedPicture({4000, 3000})));
    // The long edge shrinks from 4000 to 2048, a factor of 0.512, which takes 3000 to 1536.
    EXPECT_EQ(decodedSize(photo.display), QSize(2048, 1536));
    EXPECT_EQ(QSize(int(photo.width), int(photo.height)), QSize(2048, 1536));
    EXPECT_EQ(photo.displayLongEdge, 2048);
    EXPECT_EQ(photo.displayQuality, 0.8);
    EXPECT_LE(photo.display.size(), PhotoPreparer::targetDisplayBytes);
    EXPECT_EQ(decodedSize(photo.thumbnail), QSize(480, 360));
    EXPECT_LE(photo.thumbnail.size(), PhotoPreparer::maximumThumbnailBytes);
}

TEST(PhotoPreparer, APictureTooDetailedForTheLargeRowsGoesDownTheLadder)
{
    const PreparedPhoto photo = prepared(mediatest::encodeJPEG(mediatest::noisePicture({2048, 1536}), 95));
    // Noise at 2048 pixels needs some 2 MB: neither 2048 row can hold it.
    EXPECT_LT(photo.displayLongEdge, PhotoPreparer::largeLongEdge);
    // Each row has its own byte budget, so the row used is found again from the edge and quality
    // the result reports. Both are needed, since rows can share an edge and differ in quality.
    const auto row = std::find_if(PhotoPreparer::displayLadder.begin(), PhotoPreparer::displayLadder.end(), [&](const auto &candidate) {
        return candidate.longEdge == photo.displayLongEdge && candidate.quality == photo.displayQuality;
    });
    // Must stop the test here: the next line dereferences the row, which is not valid for the end
    // iterator.
    ASSERT_NE(row, PhotoPreparer::displayLadder.end());
    EXPECT_LE(photo.display.size(), row->byteBudget);
    const QSize display = decodedSize(photo.display);
    EXPECT_EQ(std::max(display.width(), display.height()), photo.displayLongEdge);
    EXPECT_EQ(display, QSize(int(photo.width), int(photo.height)));
    EXPECT_LE(photo.thumbnail.size(), PhotoPreparer::maximumThumbnailBytes);
}

// One Exif orientation value and where it should send two corners. One corner would not be enough:
// orientations 1 and 5 both leave red at the top left, and only green, to the right or below,
// tells them apart.
struct OrientationCase
{
    std::string name;
    quint16 orientation;
    // Where the stored top-left (red) and top-right (green) corners end up.
    QPoint red;
    QPoint green;
};

class ExifOrientation : public ::testing::TestWithParam<OrientationCase>
{
};

// Stored 400 by 320 with an orientation: every rendition comes out upright.
TEST_P(ExifOrientation, RenditionsComeOutUpright)
{
    const OrientationCase &row = GetParam();
    const QByteArray stored = mediatest::encodeJPEG(mediatest::markedPicture({400, 320}));
    const PreparedPhoto photo = prepared(mediatest::insertAfterSOI(stored, mediatest::exifSegment({.orientation = row.orientation})));

    // Orientations 5 to 8 swap the axes, so the stored 400 by 320 becomes 320 by 400; the lower
    // values keep width and height.
    const bool turned = row.orientation >= 5;
    const QSize upright = turned ? QSize(320, 400) : QSize(400, 320);
    EXPECT_EQ(QSize(int(photo.width), int(photo.height)), upright);
    // Both sizes fit within the thumbnail's 480 pixels, so the thumbnail is not scaled down and
    // the same probe points serve both renditions.
    EXPECT_EQ(QSize(int(photo.thumbWidth), int(photo.thumbHeight)), upright);
    for (const QByteArray &rendition : {photo.display, photo.thumbnail}) {
        ASSERT_EQ(decodedSize(rendition), upright);
        // Corners named on a 0..1 grid, probed 10 pixels inside.
        const auto probe = [&](QPoint corner) {
            // For orientation 6 the upright size is 320 by 400, so red at {1, 0} is probed at
            // (310, 10) and green at {1, 1} at (310, 390). Staying 10 pixels inside keeps the
            // probe off the very edge.
            return QPoint(corner.x() ? upright.width() - 10 : 10, corner.y() ? upright.height() - 10 : 10);
        };
        EXPECT_TRUE(mediatest::isNear(mediatest::colourAt(rendition, probe(row.red)), Qt::red)) << "red corner";
        EXPECT_TRUE(mediatest::isNear(mediatest::colourAt(rendition, probe(row.green)), Qt::green)) << "green corner";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ExifOrientation, ::testing::Values(
    OrientationCase{"upright", 1, {0, 0}, {1, 0}},
    OrientationCase{"rotated180", 3, {1, 1}, {0, 1}},
    OrientationCase{"transposed", 5, {0, 0}, {0, 1}},
    OrientationCase{"rotated90Clockwise", 6, {1, 0}, {1, 1}},
    OrientationCase{"transversed", 7, {1, 1}, {1, 0}},
    OrientationCase{"rotated90Anticlockwise", 8, {0, 1}, {0, 0}}),
    [](const ::testing::TestParamInfo<OrientationCase> &info) { return info.param.name; });

TEST(PhotoPreparer, RenditionsLeaveWithoutExifXmpOrCommentsAndWithTheCaptureTime)
{
    QImage picture = mediatest::markedPicture({800, 600});
    // Set before encoding so that the JPEG carries this profile, which lets the test tell the
    // picture's profile, which stays, from the other metadata, which goes.
    picture.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
    // Both Exif and XMP travel in APP1 segments (0xE1) and comments in 0xFE, so the two marker
    // checks below cover all three additions.
    const QByteArray metadata = mediatest::exifSegment({.dateTimeOriginal = "2024:05:01 12:30:00", .offsetTimeOriginal = "+02:00", .withGPS = true})
        + mediatest::segment(0xE1, "http://ns.adobe.com/xap/1.0/") + mediatest::segment(0xFE, "where it was taken");
    const PreparedPhoto photo = prepared(mediatest::insertAfterSOI(mediatest::encodeJPEG(picture), metadata));

    for (const QByteArray &rendition : {photo.display, photo.thumbnail}) {
        const QList<quint8> markers = JPEGMetadata::markers(rendition);
        EXPECT_FALSE(markers.contains(0xE1));
        EXPECT_FALSE(markers.contains(0xFE));
        EXPECT_FALSE(rendition.contains("GPS"));
    }
    // The display keeps the picture's own profile; the thumbnail is redrawn in sRGB.
    EXPECT_EQ(QImage::fromData(photo.display).colorSpace(), QColorSpace(QColorSpace::DisplayP3));
    EXPECT_EQ(QImage::fromData(photo.thumbnail).colorSpace(), QColorSpace(QColorSpace::SRgb));
    // Ends the test if the time is absent, because the next check dereferences it.
    ASSERT_TRUE(photo.captureTime);
    // The picture's own offset decides the instant: 12:30 at +02:00 is 10:30 UTC. Reading the time
    // in the UTC zone passed to the call would give 12:30 instead.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(photo.captureTime->time_since_epoch()).count(),
              QDateTime(QDate(2024, 5, 1), QTime(10, 30), Qt::UTC).toMSecsSinceEpoch());
}

TEST(PhotoPreparer, APictureWithoutExifHasNoCaptureTime)
{
    EXPECT_FALSE(prepared(mediatest::encodeJPEG(mediatest::markedPicture({400, 300}))).captureTime);
}

TEST(PhotoPreparer, TransparentPartsOfAPNGComeOutBlackInBothRenditions)
{
    QImage picture(600, 400, QImage::Format_ARGB32);
    // Transparent white: dropping the alpha alone would show white.
    picture.fill(QColor(255, 255, 255, 0));
    QPainter painter(&picture);
    painter.fillRect(0, 0, 300, 400, Qt::blue);
    // Painting has to finish before the picture is encoded, as the painter works directly on it.
    painter.end();
    const PreparedPhoto photo = prepared(mediatest::encodePNG(picture));
    EXPECT_EQ(decodedSize(photo.display), QSize(600, 400));
    // Blue ends at x = 300 in the display, so 100 and 500 fall on either side. The thumbnail is
    // 480 by 320, which moves the border to 240, hence its probes at 80 and 400.
    EXPECT_TRUE(mediatest::isNear(mediatest::colourAt(photo.display, {100, 200}), Qt::blue));
    EXPECT_TRUE(mediatest::isNear(mediatest::colourAt(photo.display, {500, 200}), Qt::black));
    EXPECT_TRUE(mediatest::isNear(mediatest::colourAt(photo.thumbnail, {80, 150}), Qt::blue));
    EXPECT_TRUE(mediatest::isNear(mediatest::colourAt(photo.thumbnail, {400, 150}), Qt::black));
}

TEST(PhotoPreparer, ACMYKJPEGIsPreparedInItsColours)
{
    QFile file(mediatest::fixturePath(QStringLiteral("cmyk-adobe.jpg")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PreparedPhoto photo = prepared(file.readAll());
    EXPECT_EQ(decodedSize(photo.display), QSize(400, 320));
    // Cyan on the upper left, magenta on the upper right, green below cyan.
    for (const QByteArray &rendition : {photo.display, photo.thumbnail}) {
        // The picture is under 480 pixels on its long edge, so the display and the thumbnail share
        // one scale and the same points work in both.
        EXPECT_TRUE(mediatest::isNear(mediatest::colourAt(rendition, {20, 20}), Qt::cyan));
        EXPECT_TRUE(mediatest::isNear(mediatest::colourAt(rendition, {380, 20}), Qt::magenta));
        EXPECT_TRUE(mediatest::isNear(mediatest::colourAt(rendition, {20, 300}), Qt::green));
    }
}

// The profile grown to `size` bytes by zeros after its tags, which the header's length then counts.
QByteArray grownProfile(QByteArray profile, qsizetype size)
{
    // Expects a size no smaller than the profile's own; a smaller one would cut off its tags.
    profile.resize(size, '\0');
    // An ICC header opens with the profile's length as four big-endian bytes. For 1 MB,
    // 0x00100000, the loop writes 00 10 00 00. Left at the old value, the length would disagree
    // with the grown data.
    for (int index = 0; index < 4; ++index)
        profile[index] = char(size >> (24 - 8 * index) & 0xFF);
    return profile;
}

// The same profile claiming a colour space of another kind ("CMYK"), which Qt cannot use.
QByteArray profileFor(QByteArray profile, QByteArrayView colourSpace)
{
    // Bytes 16 to 19 of an ICC header name the data colour space. The replacement must be exactly
    // four characters, or everything after it would shift.
    profile.replace(16, 4, colourSpace.toByteArray());
    return profile;
}

// What becomes of the source profile in the display: carried over byte for byte, replaced by sRGB
// with the pixels converted to match, or dropped with the pixel values left as they were.
enum class DisplayProfile { kept, convertedToSRGB, leftOut };

struct ProfileCase
{
    std::string name;
    QByteArray profile;
    // Chooses the container: a PNG with a hand-made profile chunk, or a JPEG whose profile Qt
    // writes from the colour space.
    bool png = false;
    DisplayProfile display;
};

// GoogleTest finds this by argument lookup when it prints a parameter; otherwise it would dump the
// raw bytes of the struct.
void PrintTo(const ProfileCase &row, std::ostream *out)
{
    *out << row.name;
}

class ColourProfile : public ::testing::TestWithParam<ProfileCase>
{
};

// A 1200 by 900 photo with the profile: it imports at one of the two 1200-pixel rows, its display
// carrying the profile only when it is usable and within the bound, else drawn into sRGB or
// without one; the thumbnail is sRGB whatever the profile.
TEST_P(ColourProfile, TheDisplayCarriesOnlyAProfileItCanHold)
{
    const ProfileCase &row = GetParam();
    QImage picture = mediatest::markedPicture({1200, 900});
    // A mid grey reveals a missing conversion. In the linear profile 64 is about 0.25 of full
    // light, which sRGB encodes near 137, so an unconverted display misses by far more than the
    // tolerance of 8 used below.
    const QColor grey(64, 64, 64);
    QPainter painter(&picture);
    painter.fillRect(500, 350, 200, 200, grey);
    painter.end();
    const QColorSpace source = QColorSpace::fromIccProfile(row.profile);
    // Qt has to hand back the exact bytes even for a profile it cannot use, since the later checks
    // compare raw profiles.
    ASSERT_TRUE(source.iccProfile() == row.profile);
    // Guards the table itself: the rows expected to lose their profile must be just those Qt finds
    // unusable.
    ASSERT_EQ(source.isValid(), row.display != DisplayProfile::leftOut);
    QByteArray bytes;
    if (row.png) {
        // Qt writes a PNG's profile only from a colour space it can use: the chunk is put in here.
        const QByteArray iccp = mediatest::pngChunk("iCCP", QByteArray("icc\0\0", 5) + mediatest::deflated(row.profile));
        bytes = mediatest::insertPNGChunks(mediatest::encodePNG(picture), iccp, {});
    } else {
        picture.setColorSpace(source);
        bytes = mediatest::encodeJPEG(picture);
    }
    // Confirms that the encoded input really carries the profile; otherwise a display without it
    // would prove nothing about the preparation.
    ASSERT_TRUE(QImage::fromData(bytes).colorSpace().iccProfile() == row.profile);

    const PreparedPhoto photo = prepared(bytes);
    EXPECT_EQ(photo.displayLongEdge, 1200);
    EXPECT_TRUE(photo.displayQuality == 0.8 || photo.displayQuality == 0.7) << photo.displayQuality;
    EXPECT_LE(photo.display.size(), PhotoPreparer::targetDisplayBytes);
    const QColorSpace display = QImage::fromData(photo.display).colorSpace();
    switch (row.display) {
    case DisplayProfile::kept:
        EXPECT_TRUE(display.iccProfile() == row.profile) << display.iccProfile().size() << " bytes";
        break;
    case DisplayProfile::convertedToSRGB: {
        // Compares profile bytes rather than colour spaces, so an sRGB profile padded to 1 MB
        // cannot pass for the compact one.
        EXPECT_TRUE(display.iccProfile() == QColorSpace(QColorSpace::SRgb).iccProfile()) << display.iccProfile().size() << " bytes";
        // Qt's own transformation supplies the expected colour. For the rows whose source is
        // already sRGB it stays close to 64, and there the profile check above is what counts.
        const QColor drawn = source.transformationToColorSpace(QColorSpace::SRgb).map(grey);
        EXPECT_TRUE(mediatest::isNear(mediatest::colourAt(photo.display, {600, 450}), drawn, 8))
            << mediatest::colourAt(photo.display, {600, 450}).name().toStdString() << " for " << drawn.name().toStdString();
        break;
    }
    case DisplayProfile::leftOut:
        EXPECT_TRUE(display.iccProfile().isEmpty()) << display.iccProfile().size() << " bytes";
        // With no usable profile there is nothing to convert from, so the grey must come through
        // at its stored value.
        EXPECT_TRUE(mediatest::isNear(mediatest::colourAt(photo.display, {600, 450}), grey, 8));
        break;
    }
    EXPECT_EQ(QImage::fromData(photo.thumbnail).colorSpace(), QColorSpace(QColorSpace::SRgb));
}

// Linear light in wide primaries: far from sRGB, so a display left unconverted shows.
const QByteArray wideProfile
    = QColorSpace(QColorSpace::Primaries::ProPhotoRgb, QColorSpace::TransferFunction::Linear).iccProfile();
const QByteArray displayProfile = QColorSpace(QColorSpace::DisplayP3).iccProfile();

// The wide profile appears on both sides of the size bound, where the outcome turns from kept to
// converted. The CMYK rows are left out at either size, so being unusable outweighs being small
// enough. The oversized sRGB rows show that a large profile is replaced even when the colours need
// no change.
INSTANTIATE_TEST_SUITE_P(Table, ColourProfile, ::testing::Values(
    ProfileCase{"displayProfile", displayProfile, false, DisplayProfile::kept},
    ProfileCase{"usableProfileJustWithinTheBound", grownProfile(wideProfile, platform::largestColourProfileBytes - 1024), false, DisplayProfile::kept},
    ProfileCase{"usableProfileOf1MB", grownProfile(wideProfile, 1024 * 1024), false, DisplayProfile::convertedToSRGB},
    ProfileCase{"usableProfileOf1MBInAPNG", grownProfile(wideProfile, 1024 * 1024), true, DisplayProfile::convertedToSRGB},
    ProfileCase{"sRGBProfileOf1MB", grownProfile(QColorSpace(QColorSpace::SRgb).iccProfile(), 1024 * 1024), false, DisplayProfile::convertedToSRGB},
    ProfileCase{"sRGBProfileOf1MBInAPNG", grownProfile(QColorSpace(QColorSpace::SRgb).iccProfile(), 1024 * 1024), true, DisplayProfile::convertedToSRGB},
    ProfileCase{"cmykProfile", profileFor(displayProfile, "CMYK"), false, DisplayProfile::leftOut},
    ProfileCase{"cmykProfileOf1MB", grownProfile(profileFor(displayProfile, "CMYK"), 1024 * 1024), false, DisplayProfile::leftOut}),
    [](const ::testing::TestParamInfo<ProfileCase> &info) { return info.param.name; });

TEST(PhotoPreparer, BytesThatAreNoPictureAreUnreadable)
{
    EXPECT_EQ(refusal({}), PreparerCase::unreadable);
    EXPECT_EQ(refusal("plain text, no picture"), PreparerCase::unreadable);
    const QByteArray jpeg = mediatest::encodeJPEG(mediatest::markedPicture({400, 300}));
    // The first 20 bytes still begin like a JPEG but end before any picture data, so a matching
    // signature alone must not be enough.
    EXPECT_EQ(refusal(jpeg.left(20)), PreparerCase::unreadable);
}

TEST(PhotoPreparer, OnlyJPEGAndPNGAreReadWhateverElseTheBytesDraw)
{
    // Qt reads this SVG as an 800 by 600 picture; an SVG can also draw any local file it names.
    const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600"><rect width="800" height="600" fill="red"/></svg>)";
    EXPECT_EQ(refusal(svg), PreparerCase::unreadable);
    // The counterpart to the SVG: a progressive JPEG is still a JPEG and must be accepted.
    EXPECT_EQ(refusal(mediatest::encodeProgressiveJPEG(mediatest::markedPicture({400, 300}))), std::nullopt);
}

struct ClaimedSizeCase
{
    std::string name;
    QByteArray bytes;
    // The display's size, or none for a refusal.
    std::optional<QSize> display;
};

class ClaimedSize : public ::testing::TestWithParam<ClaimedSizeCase>
{
};

// Small files whose headers claim huge pictures: decoded scaled, or refused before decoding when
// even a scaled decode would hold too much.
TEST_P(ClaimedSize, BoundsTheDecodeBeforeItStarts)
{
    const ClaimedSizeCase &row = GetParam();
    if (!row.display) {
        // A claimed size beyond what may be decoded is reported as unreadable, not as tooLarge.
        EXPECT_EQ(refusal(row.bytes), PreparerCase::unreadable);
        return;
    }
    const PreparedPhoto photo = prepared(row.bytes);
    EXPECT_EQ(decodedSize(photo.display), *row.display);
}

// A progressive decode must buffer coefficients for the whole picture even when scaled, while a
// baseline one can shrink as it reads. So 16000 by 16000 progressive is refused but 16000 by 12000
// baseline comes out at 2048 by 1536, though its data only covers 400 by 300. At 60000 square even
// baseline is refused. The 3000 by 2000 row shows ordinary progressive photos still pass: 2000 *
// 2048 / 3000 is 1365 after rounding.
INSTANTIATE_TEST_SUITE_P(Table, ClaimedSize, ::testing::Values(
    ClaimedSizeCase{"progressive16000Square", testsupport::jpegClaimingSize(mediatest::encodeProgressiveJPEG(mediatest::markedPicture({512, 512})), {16000, 16000}), std::nullopt},
    ClaimedSizeCase{"baseline60000Square", testsupport::jpegClaimingSize(mediatest::encodeJPEG(mediatest::markedPicture({400, 300})), {60000, 60000}), std::nullopt},
    ClaimedSizeCase{"baseline16000By12000", testsupport::jpegClaimingSize(mediatest::encodeJPEG(mediatest::markedPicture({400, 300})), {16000, 12000}), QSize(2048, 1536)},
    ClaimedSizeCase{"progressiveCameraSize", mediatest::encodeProgressiveJPEG(mediatest::markedPicture({3000, 2000})), QSize(2048, 1365)}),
    [](const ::testing::TestParamInfo<ClaimedSizeCase> &info) { return info.param.name; });

TEST(PhotoPreparer, ErrorsCarryTheUsersSentence)
{
    // The sentence spells out the 320-pixel limit that SmallestPicture checks, so the two have to
    // change together.
    EXPECT_EQ(PhotoPreparerError(PreparerCase::tooSmall).message(),
              QStringLiteral("That photo is too small. Choose one at least 320 pixels across."));
    EXPECT_EQ(PhotoPreparerError(PreparerCase::unreadable).message(), QStringLiteral("Cinderly can't read that photo. Choose another."));
    EXPECT_EQ(PhotoPreparerError(PreparerCase::tooLarge).message(), QStringLiteral("That photo couldn't be prepared. Choose another."));
}

TEST(PhotoPreparer, PreparingOnAWorkerGivesTheSameResultAndTheSameErrors)
{
    const QByteArray jpeg = mediatest::encodeJPEG(mediatest::markedPicture({900, 700}));
    const QByteArray tooSmall = mediatest::encodeJPEG(mediatest::markedPicture({200, 100}));
    // Stays empty if the task finishes without throwing, which then fails the comparison below.
    std::optional<PreparerCase> refused;
    try {
        // The error raised while preparing on the worker has to reach this thread with its type
        // intact, or the handler below would not match it.
        testsupport::runTask(PhotoPreparer::prepareOnWorker(tooSmall, utcZone));
    } catch (const PhotoPreparerError &error) {
        refused = error.value();
    }
    EXPECT_EQ(refused, PreparerCase::tooSmall);
    // Compares two separate preparations of the same bytes, so the result must be repeatable as
    // well as independent of the thread it runs on.
    EXPECT_EQ(testsupport::runTask(PhotoPreparer::prepareOnWorker(jpeg, utcZone)), prepared(jpeg));
}

} // namespace
