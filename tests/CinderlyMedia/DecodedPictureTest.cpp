// A picture decoded in the decoder program against the same picture read by Qt's reader here, as it
// was before decodes moved out: the same size, format, pixels and colour space (a palette picture
// comes in direct colour); and the turn the plan reads from EXIF against the one Qt's reader reads
// from the bytes it is given.

#include "CinderlyMedia/PhotoDecoder.h"
#include "Platform/ImageDecode/ExifOrientation.h"
#include "Platform/ImageHeader.h"
#include "MediaFixtures.h"

#include <QtCore/qbuffer.h>
#include <QtGui/qcolorspace.h>
#include <QtGui/qimagereader.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using cinderly::media::PhotoDecoder;

// Qt's own reader on what the decoder is given, turned by Qt, a palette picture in direct colour.
QImage readHere(const QByteArray &bytes, QSize stored)
{
    // Bytes that either step refuses give a null image, which the decoder test rules out before it
    // compares.
    const std::optional<platform::CheckedImage> checked = platform::checkImage(bytes);
    const std::optional<QByteArray> input = platform::decoderInput(bytes);
    if (!checked || !input)
        return {};
    QBuffer buffer;
    buffer.setData(*input);
    buffer.open(QIODevice::ReadOnly);
    // The format comes from the checked header and detection is off, so the reader cannot settle
    // on another format by looking at the bytes.
    QImageReader reader(&buffer, checked->header.format == platform::ImageFormat::jpeg ? "jpeg" : "png");
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    // Qt scales first and turns afterwards, so the size is that of the stored picture: {60, 45}
    // with a quarter turn comes out as 45 by 60.
    if (stored.isValid() && stored != checked->header.size)
        reader.setScaledSize(stored);
    const QImage image = reader.read();
    // The formats are compared as well as the pixels, so an indexed or one-bit image has to be
    // converted to the format the decoder gives.
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono) {
        // Scaled, premultiplied whatever Qt scales it into.
        const bool scaled = stored.isValid() && stored != checked->header.size;
        return image.convertToFormat(scaled ? QImage::Format_ARGB32_Premultiplied
                                     : image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    return image;
}

// Its left half see-through.
QImage halfTransparent(const QImage &picture)
{
    // Converted first because the source may have no alpha channel, and because setPixel takes a
    // colour here, with 0 for transparent black, where on an indexed image it would take a table
    // index.
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width() / 2; ++x)
            image.setPixel(x, y, 0);
    }
    return image;
}

QImage withColourSpace(QImage image, QColorSpace::NamedColorSpace space)
{
    // This only tags the picture. The pixel values stay as they are, unlike in a conversion to the
    // colour space.
    image.setColorSpace(QColorSpace(space));
    return image;
}

struct PictureCase
{
    std::string name;
    QByteArray bytes;
    // In the stored orientation; empty for the picture's own size.
    QSize stored;
};

// GoogleTest finds this overload by the argument's type and prints the name for a failed case,
// instead of dumping the bytes of the object.
void PrintTo(const PictureCase &row, std::ostream *out)
{
    *out << row.name;
}

class ThroughTheDecoder : public ::testing::TestWithParam<PictureCase>
{
};

TEST_P(ThroughTheDecoder, GivesWhatTheReaderGivesHere)
{
    const PictureCase &row = GetParam();
    PhotoDecoder decoder(row.bytes);
    ASSERT_TRUE(decoder.header());
    const QImage decoded = decoder.read(row.stored);
    // Comes before the comparisons, so a failed decode is reported by its outcome and not as a
    // difference in size or pixels.
    ASSERT_EQ(decoder.outcome(), platform::DecodeOutcome::decoded);
    const QImage expected = readHere(row.bytes, row.stored);
    // Two null images compare equal, so the expected one must be known to hold a picture.
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(decoded.size(), expected.size());
    EXPECT_EQ(decoded.format(), expected.format());
    EXPECT_EQ(decoded.colorSpace(), expected.colorSpace());
    // Compared separately, so that the bytes of the profile have to match too.
    EXPECT_EQ(decoded.colorSpace().iccProfile(), expected.colorSpace().iccProfile());
    EXPECT_TRUE(decoded == expected) << "the pixels differ";
}

QList<PictureCase> pictureCases()
{
    using namespace mediatest;
    const QImage picture = markedPicture({120, 90});
    // An ICC profile in a JPEG's APP2 segment: the identifier with its closing zero, then chunk 1
    // of 1. The length of 14 is given because the literal contains a zero byte, where a plain C
    // string would end.
    const QByteArray p3 = segment(0xE2, QByteArray("ICC_PROFILE\0\1\1", 14) + QColorSpace(QColorSpace::DisplayP3).iccProfile());
    // Orientation 6 is a quarter turn, so the stored 120 by 90 comes out as 90 by 120.
    const QByteArray turned = insertAfterSOI(encodeJPEG(picture), exifSegment({.orientation = 6}));
    // The reader decodes into the buffer wherever the image it makes lies there; a scaled picture
    // whose decoded image is under 4 MiB is read beside it and written in once, as is one turned a
    // quarter.
    const QImage large = markedPicture({1200, 900});
    // At four bytes a pixel `large` takes 1200 x 900 x 4 = 4,320,000 bytes, just over the
    // 4,194,304 of 4 MiB. This picture, scaled to 1400 by 1050, takes 5,880,000.
    const QByteArray largeTurnedScaled = insertAfterSOI(encodeJPEG(markedPicture({3000, 2250})), exifSegment({.orientation = 6}));
    QList<PictureCase> cases{
        // Decoded into the buffer before Qt scales it, grey or turned afterwards; a palette picture
        // put in direct colour a band at a time, where it lies or from Qt's scaled copy.
        {"largeGreyJPEGScaled", encodeJPEG(markedPicture({3200, 2400}).convertToFormat(QImage::Format_Grayscale8)), {2200, 1650}},
        {"largeJPEGScaledAndTurned", largeTurnedScaled, {1400, 1050}},
        {"largeJPEGTurnedHalf", insertAfterSOI(encodeJPEG(large), exifSegment({.orientation = 3})), {}},
        {"largeJPEGMirroredAndTurned", insertAfterSOI(encodeJPEG(large), exifSegment({.orientation = 7})), {}},
        {"largePalettePNG", encodePNG(large.convertToFormat(QImage::Format_Indexed8)), {}},
        {"largePalettePNGScaled", encodePNG(markedPicture({2400, 1800}).convertToFormat(QImage::Format_Indexed8)), {1200, 900}},
        {"largeGreyPNGScaled", encodePNG(markedPicture({2400, 1800}).convertToFormat(QImage::Format_Grayscale8)), {1200, 900}},
        {"largeInterlacedPNGWithAlphaScaled", kindPNG({.depth = 8, .colourType = 6, .interlaced = true}, {2000, 1500}), {1000, 750}},
        {"largePNG16BitScaled", kindPNG({.depth = 16, .colourType = 2}, {1600, 1200}), {800, 600}},
        {"jpegMirrored", insertAfterSOI(encodeJPEG(picture), exifSegment({.orientation = 2})), {}},
        {"jpegScaledAndMirrored", insertAfterSOI(encodeJPEG(picture), exifSegment({.orientation = 4})), {60, 45}},
    };
    // Every colour type and depth Qt's PNG reader meets, whole and scaled.
    const struct
    {
        const char *name;
        // Written as depth, colour type, transparency and interlacing: {4, 3, false, true} is an
        // interlaced palette picture of four bits.
        PNGKind kind;
    } kinds[] = {
        {"grey1", {1, 0}}, {"grey2", {2, 0}}, {"grey4", {4, 0}}, {"grey8", {8, 0}}, {"grey16", {16, 0}},
        {"grey8WithATransparentColour", {8, 0, true}}, {"grey16WithATransparentColour", {16, 0, true}},
        {"rgb8", {8, 2}}, {"rgb16", {16, 2}}, {"rgb8WithATransparentColour", {8, 2, true}},
        {"palette1", {1, 3}}, {"palette2", {2, 3}},
        {"palette4", {4, 3}}, {"palette8", {8, 3}}, {"palette8WithTransparency", {8, 3, true}},
        {"greyAlpha8", {8, 4}}, {"greyAlpha16", {16, 4}}, {"rgba8", {8, 6}}, {"rgba16", {16, 6}},
        {"rgb8Interlaced", {8, 2, false, true}}, {"palette4Interlaced", {4, 3, false, true}},
    };
    for (const auto &row : kinds) {
        const QByteArray png = kindPNG(row.kind, {120, 90});
        // GoogleTest needs each name to be unique within the suite; the prefix keeps these apart
        // from the cases written by hand.
        cases.append({std::string("png_") + row.name, png, {}});
        // 50 by 38 is not quite the 4:3 of 120 by 90, so the width shrinks by 2.4 and the height
        // by about 2.37.
        cases.append({std::string("png_") + row.name + "Scaled", png, {50, 38}});
    }
    return cases + QList<PictureCase>{
        {"largeJPEG", encodeJPEG(large), {}},
        {"largeJPEGAtAnEighth", encodeJPEG(markedPicture({2400, 1800})), {1200, 900}},
        {"largeJPEGScaledSmoothly", encodeJPEG(markedPicture({3000, 2250})), {1400, 1050}},
        {"largeJPEGTurned", insertAfterSOI(encodeJPEG(large), exifSegment({.orientation = 8})), {}},
        {"largePNG", encodePNG(large), {}},
        {"largeGreyPNG", encodePNG(large.convertToFormat(QImage::Format_Grayscale8)), {}},
        {"jpeg", encodeJPEG(picture), {}},
        {"jpegScaled", encodeJPEG(picture), {50, 38}},
        {"progressiveJPEG", encodeProgressiveJPEG(picture), {}},
        {"greyJPEGScaled", encodeJPEG(picture.convertToFormat(QImage::Format_Grayscale8)), {50, 38}},
        {"jpegWithAProfile", insertAfterSOI(encodeJPEG(picture), p3), {}},
        {"jpegTurnedAQuarter", turned, {}},
        {"jpegTurnedAQuarterScaled", turned, {60, 45}},
        {"png", encodePNG(picture), {}},
        {"pngScaled", encodePNG(picture), {50, 38}},
        {"pngWithAlpha", encodePNG(halfTransparent(picture)), {}},
        {"pngWithAlphaScaled", encodePNG(halfTransparent(picture)), {50, 38}},
        {"png16Bit", encodePNG(picture.convertToFormat(QImage::Format_RGBA64)), {}},
        {"png16BitScaled", encodePNG(picture.convertToFormat(QImage::Format_RGBA64)), {50, 38}},
        {"greyPNG", encodePNG(picture.convertToFormat(QImage::Format_Grayscale8)), {}},
        {"palettePNG", encodePNG(picture.convertToFormat(QImage::Format_Indexed8)), {}},
        {"palettePNGWithAlpha", encodePNG(halfTransparent(picture).convertToFormat(QImage::Format_Indexed8)), {}},
        {"oneBitPNG", encodePNG(picture.convertToFormat(QImage::Format_Mono)), {}},
        {"pngInSRGB", encodePNG(withColourSpace(picture, QColorSpace::SRgb)), {}},
        {"pngInDisplayP3", encodePNG(withColourSpace(picture, QColorSpace::DisplayP3)), {}},
    };
}

// The pictures are all encoded while the tests are being registered, before the first of them
// runs.
INSTANTIATE_TEST_SUITE_P(Table, ThroughTheDecoder, ::testing::ValuesIn(pictureCases()),
                         [](const ::testing::TestParamInfo<PictureCase> &info) { return info.param.name; });

// EXIF written entry by entry: each directory a list of (tag, type, count, 16-bit value).
struct TiffEntry
{
    quint16 tag = 0;
    // In TIFF, type 3 is a 16-bit number, 2 is text and 4 is a 32-bit number.
    quint16 type = 3;
    quint32 count = 1;
    quint16 value = 0;
};

// Writes the data front to back: the byte order mark, the offset of the first directory, then each
// directory as its entry count, its 12-byte entries and a link to the next. The last link is 0, or
// with `looping` it leads back to the first directory at 8.
QByteArray exifPayload(const QList<QList<TiffEntry>> &directories, bool bigEndian = false, bool looping = false)
{
    // Two letters name the byte order, and the number 42 follows in that order, '*' being 42. The
    // length is given because of the zero byte.
    QByteArray tiff = bigEndian ? QByteArray("MM\0*", 4) : QByteArray("II*\0", 4);
    const auto put = [&](quint32 value, int width) {
        // Takes the highest byte first for big-endian and the lowest first otherwise: 0x0112 in
        // two bytes becomes 01 12 or 12 01.
        for (int index = 0; index < width; ++index)
            tiff.append(char(value >> (8 * (bigEndian ? width - 1 - index : index)) & 0xFF));
    };
    // The mark and this offset fill eight bytes, so the first directory starts at 8.
    put(8, 4);
    for (qsizetype index = 0; index < directories.size(); ++index) {
        const QList<TiffEntry> &entries = directories[index];
        put(quint32(entries.size()), 2);
        for (const TiffEntry &entry : entries) {
            put(entry.tag, 2);
            put(entry.type, 2);
            put(entry.count, 4);
            // A 16-bit value stands at the start of the four-byte value field in both byte orders,
            // and two zero bytes fill the rest.
            put(entry.value, 2);
            put(0, 2);
        }
        const bool last = index + 1 == directories.size();
        // The next directory starts right after this four-byte link, hence size + 4. With one
        // entry in the first directory that is 8 + 2 + 12 + 4 = 26.
        put(last ? (looping ? 8 : 0) : quint32(tiff.size() + 4), 4);
    }
    // Offsets count from the byte order mark, so this prefix is put in front only at the end and
    // shifts none of them.
    return QByteArray("Exif\0\0", 6) + tiff;
}

QByteArray exifBlock(const QList<QList<TiffEntry>> &directories, bool bigEndian = false, bool looping = false)
{
    return mediatest::segment(0xE1, exifPayload(directories, bigEndian, looping));
}

TiffEntry orientation(quint16 value)
{
    // 0x0112 is the orientation tag, here with a single 16-bit value.
    return {0x0112, 3, 1, value};
}

struct TurnCase
{
    std::string name;
    QByteArray jpeg;
};

void PrintTo(const TurnCase &row, std::ostream *out)
{
    *out << row.name;
}

class ExifTurn : public ::testing::TestWithParam<TurnCase>
{
};

// The plan's turn is the one Qt's reader reads from what the decoder is given, and the decoder's
// pixels are those Qt's reader turns here.
TEST_P(ExifTurn, IsTheOneQtsReaderReads)
{
    const QByteArray &jpeg = GetParam().jpeg;
    QBuffer buffer;
    buffer.setData(platform::decoderInput(jpeg).value_or(QByteArray()));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    PhotoDecoder decoder(jpeg);
    // Qt's flag for a quarter turn is also part of its 270-degree turn and of the mirrored and
    // flipped quarter turns, so this is true for orientations 5 to 8.
    EXPECT_EQ(decoder.turnsQuarter(), reader.transformation().testFlag(QImageIOHandler::TransformationRotate90));
    const QImage decoded = decoder.read({});
    ASSERT_EQ(decoder.outcome(), platform::DecodeOutcome::decoded);
    // The upright size is the one after the turn: 64 by 48 with orientation 6 must come out as 48
    // by 64.
    EXPECT_EQ(decoded.size(), decoder.uprightSize());
    // Every turn, mirrored or flipped too: the pixels are those Qt's reader turns.
    EXPECT_TRUE(decoded == readHere(jpeg, {})) << "the pixels differ";
}

QList<TurnCase> turnCases()
{
    using namespace mediatest;
    const QByteArray plain = encodeJPEG(markedPicture({64, 48}));
    const auto with = [&](const QByteArray &blocks) { return insertAfterSOI(plain, blocks); };
    QList<TurnCase> cases;
    // 1 to 8 are the orientations EXIF defines, and each is written in both byte orders.
    for (quint16 value = 1; value <= 8; ++value) {
        cases.append({"orientation" + std::to_string(value), with(exifBlock({{orientation(value)}}))});
        cases.append({"orientation" + std::to_string(value) + "BigEndian", with(exifBlock({{orientation(value)}}, true))});
    }
    const QByteArray progressive = encodeProgressiveJPEG(markedPicture({64, 48}));
    // FF DA starts a scan. The second search begins two bytes past the first match, so it finds
    // the next scan, of which a progressive JPEG has several.
    const qsizetype secondScan = progressive.indexOf("\xFF\xDA", progressive.indexOf("\xFF\xDA") + 2);
    // XMP uses the same APP1 marker as EXIF and differs by its identifier. The 33 bytes are 28 of
    // identifier, a zero and a four-byte element.
    const QByteArray xmp = segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 33));
    // No row states an expected turn, since Qt's reader is the reference. In `cutInItsEntry`,
    // chopped(8) takes off the four-byte link and the four value bytes before it, so the
    // orientation entry keeps its tag, type and count but has no value.
    cases += QList<TurnCase>{
        {"none", plain},
        {"inTheSecondDirectory", with(exifBlock({{{0x010F, 2, 4, 0}}, {orientation(6)}}))},
        {"afterOtherEntries", with(exifBlock({{{0x010F, 2, 4, 0}, {0x0110, 2, 4, 0}, orientation(8)}}))},
        {"twoValues", with(exifBlock({{{0x0112, 3, 2, 6}}}))},
        {"asALong", with(exifBlock({{{0x0112, 4, 1, 6}}}))},
        {"pastEight", with(exifBlock({{orientation(9)}}))},
        {"directoriesThatLoop", with(exifBlock({{{0x010F, 2, 4, 0}}}, false, true))},
        {"cutInItsEntry", with(segment(0xE1, exifPayload({{{0x010F, 2, 4, 0}, orientation(6)}}).chopped(8)))},
        {"afterXMP", with(xmp + exifBlock({{orientation(6)}}))},
        {"secondEXIFBlock", with(exifBlock({{orientation(1)}}) + exifBlock({{orientation(6)}}))},
        {"betweenScans", QByteArray(progressive).insert(secondScan, exifBlock({{orientation(6)}}))},
    };
    return cases;
}

// Each case has to decode, the odd and damaged EXIF blocks included: such a block may affect the
// turn, but it must not cost the picture.
INSTANTIATE_TEST_SUITE_P(Table, ExifTurn, ::testing::ValuesIn(turnCases()),
                         [](const ::testing::TestParamInfo<TurnCase> &info) { return info.param.name; });

} // namespace
