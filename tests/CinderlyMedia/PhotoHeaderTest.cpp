// Which bytes are photos, and at what size a photo may be decoded: the decoder's memory follows
// the header, never the file's size.

#include "CinderlyMedia/PhotoCache.h"
#include "CinderlyMedia/PhotoDecoder.h"
#include "CinderlyMedia/PhotoPreparer.h"
#include "CinderlyMedia/PhotoPreparerError.h"
#include "Platform/ImageHeader.h"
#include "MediaFixtures.h"
#include "fuzz/JPEGParserProperties.h"

#include <QtCore/qrandom.h>
#include <QtGui/qcolorspace.h>

#include <gtest/gtest.h>

#include <zlib.h>

#include <limits>
#include <optional>
#include <string>

namespace {

using cinderly::media::PhotoDecoder;
using platform::ImageFormat;
using platform::planDecode;
using platform::readImageHeader;
using mediatest::JPEGHeaderFields;

const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600"><rect width="800" height="600" fill="red"/></svg>)";

struct FormatCase
{
    std::string name;
    QByteArray bytes;
    std::optional<ImageFormat> format;
};

class PhotoFormatDetection : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(PhotoFormatDetection, ComesFromTheContent)
{
    const std::optional<platform::ImageHeader> header = readImageHeader(GetParam().bytes);
    EXPECT_EQ(header ? std::optional(header->format) : std::nullopt, GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(Table, PhotoFormatDetection, ::testing::Values(
    FormatCase{"jpeg", mediatest::encodeJPEG(mediatest::markedPicture({40, 30})), ImageFormat::jpeg},
    FormatCase{"progressiveJPEG", mediatest::encodeProgressiveJPEG(mediatest::markedPicture({40, 30})), ImageFormat::jpeg},
    FormatCase{"png", mediatest::encodePNG(mediatest::markedPicture({40, 30})), ImageFormat::png},
    FormatCase{"svg", svg, std::nullopt},
    FormatCase{"svgAfterAnXMLDeclaration", "<?xml version=\"1.0\"?>" + svg, std::nullopt},
    FormatCase{"gif", QByteArray("GIF89a\x28\x00\x1e\x00\x00\x00\x00;", 14), std::nullopt},
    FormatCase{"heic", QByteArray::fromHex("0000001c6674797068656963"), std::nullopt},
    FormatCase{"text", "plain text, no picture", std::nullopt},
    FormatCase{"jpegCutBeforeItsScan", mediatest::encodeJPEG(mediatest::markedPicture({40, 30})).left(40), std::nullopt},
    FormatCase{"jpegWithTwelveBitSamples", mediatest::jpegHeader({.size = {400, 300}, .precision = 12}), std::nullopt},
    FormatCase{"losslessJPEG", mediatest::jpegHeader({.frame = 0xC3, .size = {400, 300}}), std::nullopt},
    FormatCase{"arithmeticJPEG", mediatest::jpegHeader({.frame = 0xC9, .size = {400, 300}}), std::nullopt},
    FormatCase{"arithmeticProgressiveJPEG", mediatest::jpegHeader({.frame = 0xCA, .size = {400, 300}}), std::nullopt},
    FormatCase{"jpegWithoutHeight", mediatest::jpegHeader({.size = {400, 0}}), std::nullopt},
    FormatCase{"pngWithoutWidth", mediatest::pngHeader({0, 300}), std::nullopt},
    FormatCase{"pngWithAnImpossibleDepth", mediatest::pngHeader({400, 300}, 3), std::nullopt},
    // Qt's reader would leave a quarter of every line as the memory it decodes into held it.
    FormatCase{"png16BitColourWithATransparentColour", mediatest::kindPNG({.depth = 16, .colourType = 2, .transparent = true}, {40, 30}), std::nullopt},
    FormatCase{"png16BitGreyWithATransparentColour", mediatest::kindPNG({.depth = 16, .colourType = 0, .transparent = true}, {40, 30}), ImageFormat::png}),
    [](const ::testing::TestParamInfo<FormatCase> &info) { return info.param.name; });

struct PlanCase
{
    std::string name;
    QByteArray header;
    QSize wanted;
    // The size decoded at, or none for a refusal.
    std::optional<QSize> decoded;
    // The reader turns or mirrors the result for the picture's orientation.
    bool turned = false;
};

class DecodeBudget : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(DecodeBudget, DecidesFromTheHeaderAlone)
{
    const std::optional<platform::ImageHeader> header = readImageHeader(GetParam().header);
    ASSERT_TRUE(header);
    const auto plan = planDecode(*header, GetParam().wanted, GetParam().turned ? platform::Turn::quarter : platform::Turn::none);
    EXPECT_EQ(plan ? std::optional(plan->size) : std::nullopt, GetParam().decoded);
}

const QList<quint8> sampled420{0x22, 0x11, 0x11};

const QList<quint8> sampled444{0x11, 0x11, 0x11};

// A progressive JPEG keeps every coefficient of the picture (two bytes a sample) whatever size it
// is decoded at, and passes over them once a scan; a baseline one decodes at an eighth of its size
// or more; a PNG decodes whole, but for 8-bit colour or grey with alpha not interlaced, which Qt
// scales as it reads the rows, and Qt copies it to scale it unless its pixels are opaque colour (a
// grey one as its 8-bit pixels take); a picture turned a quarter is copied once more.
INSTANTIATE_TEST_SUITE_P(Table, DecodeBudget, ::testing::Values(
    PlanCase{"progressiveClaiming16000Square", mediatest::jpegHeader({.frame = 0xC2, .size = {16000, 16000}}), {2048, 2048}, std::nullopt},
    PlanCase{"baseline16000SquareDecodesScaled", mediatest::jpegHeader({.size = {16000, 16000}}), {2048, 2048}, QSize(2048, 2048)},
    PlanCase{"progressiveCameraPhoto", mediatest::jpegHeader({.frame = 0xC2, .size = {6000, 4000}, .scans = 10}), {2048, 1365}, QSize(2048, 1365)},
    PlanCase{"progressiveCameraPhotoInFortyScans", mediatest::jpegHeader({.frame = 0xC2, .size = {6000, 4000}, .scans = 40}), {2048, 1365}, std::nullopt},
    PlanCase{"progressiveUnsubsampledLarge", mediatest::jpegHeader({.frame = 0xC2, .size = {8000, 6000}, .sampling = sampled444}), {2048, 1536}, std::nullopt},
    PlanCase{"progressiveCMYKOfACameraSize", mediatest::jpegHeader({.frame = 0xC2, .size = {4000, 3000}, .sampling = {0x11, 0x11, 0x11, 0x11}, .scanComponents = 4, .scans = 18}), {2048, 1536}, QSize(2048, 1536)},
    PlanCase{"baselineInterleaved", mediatest::jpegHeader({.size = {10000, 10000}}), {2048, 2048}, QSize(2048, 2048)},
    PlanCase{"baselineWhoseFirstScanLeavesComponentsOut", mediatest::jpegHeader({.size = {10000, 10000}, .scanComponents = 1, .scans = 3}), {2048, 2048}, std::nullopt},
    PlanCase{"baselinePastThePixelCeiling", mediatest::jpegHeader({.size = {20000, 20000}}), {2048, 2048}, std::nullopt},
    PlanCase{"baselineAtFullSize", mediatest::jpegHeader({.size = {4000, 3000}}), {}, QSize(4000, 3000)},
    PlanCase{"baselineTooLargeAtFullSize", mediatest::jpegHeader({.size = {8000, 6000}}), {}, std::nullopt},
    PlanCase{"wantedLargerThanThePicture", mediatest::jpegHeader({.size = {1000, 750}}), {2048, 1536}, QSize(1000, 750)},
    PlanCase{"progressiveWithTenScans", mediatest::jpegHeader({.frame = 0xC2, .size = {1000, 1000}, .scans = 10}), {1000, 1000}, QSize(1000, 1000)},
    PlanCase{"progressiveWithFiveHundredScans", mediatest::jpegHeader({.frame = 0xC2, .size = {1000, 1000}, .scans = 500}), {1000, 1000}, std::nullopt},
    PlanCase{"baselineTurnedAtFullSize", mediatest::jpegHeader({.size = {6000, 4000}}), {}, std::nullopt, true},
    PlanCase{"baselineUnturnedAtFullSize", mediatest::jpegHeader({.size = {6000, 4000}}), {}, QSize(6000, 4000)},
    PlanCase{"pngOf12Megapixels", mediatest::pngHeader({4000, 3000}), {2048, 1536}, QSize(2048, 1536)},
    PlanCase{"pngOf24Megapixels", mediatest::pngHeader({6000, 4000}), {2048, 1365}, QSize(2048, 1365)},
    PlanCase{"pngOf24MegapixelsAtFullSize", mediatest::pngHeader({6000, 4000}), {}, QSize(6000, 4000)},
    PlanCase{"pngOf24MegapixelsTurnedAtFullSize", mediatest::pngHeader({6000, 4000}), {}, std::nullopt, true},
    PlanCase{"pngOf24MegapixelsWithAlpha", mediatest::pngHeader({6000, 4000}, 8, 6), {2048, 1365}, QSize(2048, 1365)},
    PlanCase{"pngOf24MegapixelsWithATransparentColour", mediatest::pngHeader({6000, 4000}) + mediatest::pngChunk("tRNS", QByteArray(6, '\0')), {2048, 1365}, QSize(2048, 1365)},
    PlanCase{"interlacedPNGOf24MegapixelsWithAlpha", mediatest::interlaced(mediatest::pngHeader({6000, 4000}, 8, 6)), {2048, 1365}, std::nullopt},
    PlanCase{"interlacedPNGOf12Megapixels", mediatest::interlaced(mediatest::pngHeader({4000, 3000})), {2048, 1536}, QSize(2048, 1536)},
    PlanCase{"greyPNGOf24Megapixels", mediatest::pngHeader({6000, 4000}, 8, 0), {2048, 1365}, QSize(2048, 1365)},
    PlanCase{"greyPNGOf30Megapixels", mediatest::pngHeader({6400, 4800}, 8, 0), {2048, 1536}, std::nullopt},
    PlanCase{"palettePNGOf30MegapixelsAtFullSize", mediatest::pngHeader({6400, 4800}, 8, 3), {}, QSize(6400, 4800)},
    PlanCase{"palettePNGOf42MegapixelsAtFullSize", mediatest::pngHeader({7500, 5600}, 8, 3), {}, std::nullopt},
    PlanCase{"png16BitCameraPhoto", mediatest::pngHeader({6000, 4000}, 16), {2048, 1365}, std::nullopt},
    PlanCase{"pngClaiming30000Square", mediatest::pngHeader({30000, 30000}), {2048, 2048}, std::nullopt}),
    [](const ::testing::TestParamInfo<PlanCase> &info) { return info.param.name; });

TEST(PhotoDecoder, DecodesAtThePlannedSizeUpright)
{
    // Stored 800 by 600, turned a quarter by its EXIF orientation.
    const QByteArray jpeg = mediatest::insertAfterSOI(mediatest::encodeJPEG(mediatest::markedPicture({800, 600})),
                                                      mediatest::exifSegment({.orientation = 6}));
    PhotoDecoder decoder(jpeg);
    ASSERT_TRUE(decoder.header());
    EXPECT_TRUE(decoder.turnsQuarter());
    EXPECT_EQ(decoder.uprightSize(), QSize(600, 800));
    EXPECT_EQ(decoder.read({200, 150}).size(), QSize(150, 200));
}

TEST(PhotoDecoder, ReadsNothingThatIsNoPhotoOfOurs)
{
    PhotoDecoder decoder(svg);
    EXPECT_FALSE(decoder.header());
    EXPECT_TRUE(decoder.uprightSize().isEmpty());
    EXPECT_TRUE(decoder.read({}).isNull());
}

// libpng inflates every compressed text of a PNG, before and after its pixels, and Qt copies each
// into the image: the decoder is given none of them, and the photo still imports.
TEST(PhotoDecoderInput, LeavesOutEveryTextAndThePhotoStillImports)
{
    const QByteArray plain = mediatest::encodePNG(mediatest::markedPicture({400, 400}));
    const QByteArray story = mediatest::deflated(QByteArray(200'000, 'A'));
    const QByteArray png = mediatest::insertPNGChunks(
        plain,
        mediatest::pngChunk("tEXt", QByteArray("Comment\0hello", 13)) + mediatest::pngChunk("zTXt", QByteArray("Title\0\0", 7) + story),
        mediatest::pngChunk("iTXt", QByteArray("Author\0\1\0\0\0", 11) + story) + mediatest::pngChunk("tEXt", QByteArray("Late\0words", 10)));

    EXPECT_EQ(mediatest::pngChunkTypes(platform::decoderInput(png).value_or(QByteArray())), mediatest::pngChunkTypes(plain));
    const std::optional<QImage> downloaded = cinderly::media::decodePhotoImage(png);
    ASSERT_TRUE(downloaded);
    EXPECT_EQ(downloaded->size(), QSize(400, 400));
    EXPECT_TRUE(downloaded->textKeys().isEmpty()) << downloaded->textKeys().join(u',').toStdString();
    const cinderly::media::PreparedPhoto imported = cinderly::media::PhotoPreparer::prepare(png, QTimeZone::utc());
    EXPECT_EQ(QSize(int(imported.width), int(imported.height)), QSize(400, 400));
}

struct ProfileRow
{
    const char *name;
    QByteArray profile;
    bool kept;
};

// The profile with noise after its tags, which deflate cannot shrink, to `size` bytes; its header
// gives the new length.
QByteArray paddedProfile(const QByteArray &profile, qint64 size)
{
    QByteArray padded = profile;
    QRandomGenerator noise(3);
    while (padded.size() < size)
        padded.append(char(noise.bounded(256)));
    for (int index = 0; index < 4; ++index)
        padded[index] = char(padded.size() >> (24 - 8 * index) & 0xFF);
    return padded;
}

// A display profile stays, for its colours; one past the bound is left out and the picture decodes
// without it.
TEST(PhotoDecoderInput, KeepsAColourProfileOnlyWithinItsBound)
{
    const QByteArray display = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    ASSERT_FALSE(display.isEmpty());
    const ProfileRow rows[] = {
        {"display profile", display, true},
        {"profile past the bound", paddedProfile(display, platform::largestColourProfileBytes + 1024), false},
    };
    const QByteArray plain = mediatest::encodePNG(mediatest::markedPicture({64, 48}));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray png = mediatest::insertPNGChunks(plain, mediatest::pngChunk("iCCP", QByteArray("icc\0\0", 5) + mediatest::deflated(row.profile)), {});
        EXPECT_EQ(mediatest::pngChunkTypes(platform::decoderInput(png).value_or(QByteArray())).contains("iCCP"), row.kept);
        const std::optional<QImage> image = cinderly::media::decodePhotoImage(png);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->colorSpace().isValid(), row.kept);
    }
}

// A PNG taken apart: its chunks but the pixels, where the pixels stood among them, and their
// compressed stream.
struct PNGParts
{
    QByteArray others;
    qsizetype pixelsAt = -1;
    QByteArray compressed;
};

PNGParts pngParts(const QByteArray &png)
{
    PNGParts parts;
    for (qsizetype at = 8; at + 8 <= png.size();) {
        const qsizetype length = qsizetype(quint8(png[at])) << 24 | qsizetype(quint8(png[at + 1])) << 16
            | qsizetype(quint8(png[at + 2])) << 8 | quint8(png[at + 3]);
        if (png.sliced(at + 4, 4) == "IDAT") {
            parts.compressed.append(png.sliced(at + 8, length));
            parts.pixelsAt = parts.pixelsAt < 0 ? parts.others.size() : parts.pixelsAt;
        } else {
            parts.others.append(png.sliced(at, 12 + length));
        }
        at += 12 + length;
    }
    return parts;
}

// The PNG put back together with the compressed pixels in IDAT chunks of `piece` bytes, with
// `between` after every one but the last.
QByteArray withPixels(const PNGParts &parts, const QByteArray &compressed, qsizetype piece, const QByteArray &between = {})
{
    QByteArray pixels;
    for (qsizetype at = 0; at < compressed.size(); at += piece)
        pixels += (at > 0 ? between : QByteArray()) + mediatest::pngChunk("IDAT", compressed.mid(at, piece));
    return "\x89PNG\r\n\x1A\n" + QByteArray(parts.others).insert(parts.pixelsAt, pixels);
}

// The PNG's rows, inflated, followed by `extra` zero bytes in the same stream.
QByteArray pixelStreamGoingOn(const PNGParts &parts, qint64 extra)
{
    QByteArray rows(4 * 1024 * 1024, '\0');
    uLongf size = uLongf(rows.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef *>(rows.data()), &size, reinterpret_cast<const Bytef *>(parts.compressed.constData()), uLong(parts.compressed.size())), Z_OK);
    rows.truncate(qsizetype(size));
    rows.append(QByteArray(extra, '\0'));
    return mediatest::deflated(rows);
}

// The PNG with its pixel stream going on, in one IDAT chunk where its own.
QByteArray withPixelStreamGoingOn(const QByteArray &png, qint64 extra)
{
    const PNGParts parts = pngParts(png);
    const QByteArray compressed = pixelStreamGoingOn(parts, extra);
    return withPixels(parts, compressed, compressed.size());
}

// libpng inflates the compressed pixels to their end, past the last row: a stream that goes on is
// refused, in every layout of rows, while one that ends with its rows decodes.
TEST(PhotoDecoderInput, RefusesPixelsThatGoOnPastThePicture)
{
    const QImage picture = mediatest::markedPicture({300, 200});
    const struct
    {
        const char *name;
        QImage image;
    } rows[] = {
        {"RGB", picture},
        {"RGBA", picture.convertToFormat(QImage::Format_ARGB32)},
        {"16-bit RGBA", picture.convertToFormat(QImage::Format_RGBA64)},
        {"grey", picture.convertToFormat(QImage::Format_Grayscale8)},
        {"palette", picture.convertToFormat(QImage::Format_Indexed8)},
        {"one bit", picture.convertToFormat(QImage::Format_Mono)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray png = mediatest::encodePNG(row.image);
        EXPECT_TRUE(platform::decoderInput(withPixelStreamGoingOn(png, 0)));
        EXPECT_TRUE(cinderly::media::decodePhotoImage(withPixelStreamGoingOn(png, platform::pixelStreamSlack)));
        EXPECT_FALSE(cinderly::media::decodePhotoImage(withPixelStreamGoingOn(png, platform::pixelStreamSlack + 1)));
    }
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes;
    for (int shift : {24, 16, 8, 0})
        bytes.append(char(value >> shift & 0xFF));
    return bytes;
}

// The whole first chunk of the type in a PNG: length, type, data and CRC.
QByteArray chunkOf(const QByteArray &png, QByteArrayView type)
{
    const qsizetype at = png.indexOf(type) - 4;
    return png.sliced(at, 12 + qsizetype(quint8(png[at + 2])) * 256 + quint8(png[at + 3]));
}

// What of a decoded PNG the chunks decide, besides its size and format: pixels, colour space,
// transparency and resolution. The decoder hands a palette picture over in direct colour.
void expectSameDecode(const QImage &image, QImage expected)
{
    if (expected.format() == QImage::Format_Indexed8)
        expected = expected.convertToFormat(expected.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    EXPECT_EQ(image.size(), expected.size());
    EXPECT_EQ(image.format(), expected.format());
    EXPECT_EQ(image.hasAlphaChannel(), expected.hasAlphaChannel());
    EXPECT_TRUE(image.colorSpace() == expected.colorSpace());
    EXPECT_TRUE(image.colorSpace().iccProfile() == expected.colorSpace().iccProfile());
    EXPECT_EQ(image.dotsPerMeterX(), expected.dotsPerMeterX());
    EXPECT_TRUE(image == expected) << "pixels differ";
}

struct ChunkRow
{
    const char *name;
    QImage picture;
    // Put in right before the first IDAT and right before IEND; and of them what the decoder gets.
    QByteArray beforePixels;
    QByteArray afterPixels;
    QByteArray keptBefore;
    QByteArray keptAfter;
    // Qt's reader decodes the file as it is to the same picture; not where libpng refuses the file
    // as it is, reads a profile past the bound, or takes the later of two gAMA or iCCP chunks.
    bool ordinary = true;
};

// The decoder is given only the chunks Qt's reader reads, once, and decodes to what the file as it
// is decodes to; the check's transparency is the decoded picture's.
TEST(PhotoDecoderInput, GivesAPNGOnlyTheChunksQtsReaderReadsOnce)
{
    using mediatest::pngChunk;
    QImage rgb = mediatest::markedPicture({64, 48});
    rgb.setDotsPerMeterX(0);
    rgb.setDotsPerMeterY(0);
    QImage palette = mediatest::markedPicture({64, 48}).convertToFormat(QImage::Format_ARGB32);
    palette.setPixelColor(0, 0, QColor(10, 20, 30, 100));
    palette = palette.convertToFormat(QImage::Format_Indexed8);
    const QByteArray displayP3 = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const QByteArray gamma = pngChunk("gAMA", bigEndian32(45455));
    const QByteArray otherGamma = pngChunk("gAMA", bigEndian32(100000));
    QByteArray white;
    for (quint32 value : {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000})
        white += bigEndian32(value);
    const QByteArray chromaticities = pngChunk("cHRM", white);
    const QByteArray standard = pngChunk("sRGB", QByteArray(1, '\0'));
    const QByteArray physical = pngChunk("pHYs", bigEndian32(2835) + bigEndian32(5670) + '\1');
    const QByteArray offset = pngChunk("oFFs", bigEndian32(7) + bigEndian32(9) + '\0');
    // The red block's colour.
    const QByteArray transparentColour = pngChunk("tRNS", QByteArray::fromHex("00ff00000000"));
    const QByteArray profile = pngChunk("iCCP", QByteArray("icc\0\0", 5) + mediatest::deflated(displayP3));
    const QByteArray otherProfile = pngChunk("iCCP", QByteArray("icc\0\0", 5) + mediatest::deflated(QColorSpace(QColorSpace::AdobeRgb).iccProfile()));
    const QByteArray oversizedProfile = pngChunk("iCCP", QByteArray("icc\0\0", 5) + mediatest::deflated(paddedProfile(displayP3, platform::largestColourProfileBytes + 1024)));
    const QByteArray texts = pngChunk("tEXt", QByteArray("Comment\0hello", 13)) + pngChunk("zTXt", QByteArray("Title\0\0", 7) + mediatest::deflated("a title"))
        + pngChunk("iTXt", QByteArray("Author\0\1\0\0\0", 11) + mediatest::deflated("a name"));
    const QByteArray exif = pngChunk("eXIf", QByteArray("II*\0\x08\0\0\0", 8) + QByteArray(64, '\0'));
    const QByteArray others = pngChunk("tIME", QByteArray::fromHex("07e8050c0c1e00")) + pngChunk("bKGD", QByteArray(6, '\0'))
        + pngChunk("sBIT", QByteArray(3, '\x08')) + pngChunk("prVt", "private");
    const QByteArray plainPalette = mediatest::encodePNG(palette);
    ASSERT_TRUE(plainPalette.contains("PLTE") && plainPalette.contains("tRNS"));
    // Qt writes the resolution of every picture.
    ASSERT_TRUE(mediatest::encodePNG(rgb).contains("pHYs"));

    const ChunkRow rows[] = {
        {"gamma", rgb, gamma, {}, gamma, {}},
        {"chromaticities", rgb, chromaticities, {}, chromaticities, {}},
        {"sRGB", rgb, standard, {}, standard, {}},
        {"offset", rgb, offset, {}, offset, {}},
        {"transparent colour", rgb, transparentColour, {}, transparentColour, {}},
        {"palette with transparency", palette, {}, {}, {}, {}},
        {"colour profile", rgb, profile, {}, profile, {}},
        {"all header chunks", rgb, gamma + chromaticities + standard + offset + transparentColour + profile, {},
         gamma + chromaticities + standard + offset + transparentColour + profile, {}},
        {"texts", rgb, texts, texts, {}, {}},
        {"EXIF", rgb, exif, exif, {}, {}},
        {"other chunks", rgb, others, others, {}, {}},
        {"repeated physical size", rgb, physical, {}, {}, {}},
        {"repeated gamma", rgb, gamma + otherGamma, {}, gamma, {}, false},
        {"repeated transparent colour", rgb, transparentColour + pngChunk("tRNS", QByteArray(6, '\0')), {}, transparentColour, {}},
        {"repeated colour profile", rgb, profile + otherProfile, {}, profile, {}, false},
        {"colour profile after the palette", palette, profile, {}, {}, {}},
        {"header chunks after the pixels", rgb, {}, gamma + transparentColour + offset + profile, {}, {}},
        {"oversized colour profile", rgb, oversizedProfile, {}, {}, {}, false},
        {"colour profile after an oversized one", rgb, oversizedProfile + profile, {}, {}, {}, false},
        {"repeated palette", palette, chunkOf(plainPalette, "PLTE"), {}, {}, {}, false},
        {"repeated header", rgb, chunkOf(mediatest::encodePNG(rgb), "IHDR"), {}, {}, {}, false},
    };
    for (const ChunkRow &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray plain = mediatest::encodePNG(row.picture);
        const QByteArray png = mediatest::insertPNGChunks(plain, row.beforePixels, row.afterPixels);
        const QByteArray handedOn = mediatest::insertPNGChunks(plain, row.keptBefore, row.keptAfter);
        const std::optional<QByteArray> input = platform::decoderInput(png);
        ASSERT_TRUE(input);
        EXPECT_EQ(mediatest::pngChunkTypes(*input), mediatest::pngChunkTypes(handedOn));
        EXPECT_TRUE(*input == handedOn);
        EXPECT_EQ(jpegfuzz::violatedProperty(png), "");
        const std::optional<QImage> decoded = cinderly::media::decodePhotoImage(png);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(readImageHeader(png)->convertsToScale, decoded->format() != QImage::Format_RGB32);
        if (row.ordinary) {
            expectSameDecode(*decoded, QImage::fromData(png, "png"));
            // The offset stays with the decoder, which needs no more of it; its reader reads it.
            EXPECT_EQ(QImage::fromData(*input, "png").offset(), QImage::fromData(png, "png").offset());
        }
    }
}

// libpng reads every IDAT chunk, an empty one too: the decoder is given every one in file order,
// the pixel stream checked is the one it reads, and a file of more than the bound is refused.
TEST(PhotoDecoderInput, GivesAPNGEveryPixelChunkUpToTheBound)
{
    const QByteArray plain = mediatest::encodePNG(mediatest::markedPicture({64, 48}));
    const PNGParts parts = pngParts(plain);
    const QByteArray text = mediatest::pngChunk("tEXt", QByteArray("Comment\0hello", 13));
    const QByteArray emptyPixels = mediatest::pngChunk("IDAT", {});
    const int ownChunks = int(mediatest::pngChunkTypes(plain).count("IDAT"));
    const QByteArray goingOn = pixelStreamGoingOn(parts, platform::pixelStreamSlack + 1);
    const struct
    {
        const char *name;
        QByteArray png;
        // What the decoder is given, or none for a refusal.
        std::optional<QByteArray> handedOn;
    } rows[] = {
        {"in pieces with texts between", withPixels(parts, parts.compressed, 64, text), withPixels(parts, parts.compressed, 64)},
        {"empty chunks up to the bound", mediatest::insertPNGChunks(plain, emptyPixels.repeated(platform::largestPixelChunkCount - ownChunks), {}),
         mediatest::insertPNGChunks(plain, emptyPixels.repeated(platform::largestPixelChunkCount - ownChunks), {})},
        {"empty chunks past the bound", mediatest::insertPNGChunks(plain, emptyPixels.repeated(platform::largestPixelChunkCount - ownChunks + 1), {}), std::nullopt},
        {"going on past the picture, in pieces with texts between", withPixels(parts, goingOn, 4096, text), std::nullopt},
    };
    const QImage expected = QImage::fromData(plain, "png");
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<QByteArray> input = platform::decoderInput(row.png);
        EXPECT_EQ(input.has_value(), row.handedOn.has_value());
        if (input && row.handedOn) {
            EXPECT_TRUE(*input == *row.handedOn);
        }
        EXPECT_EQ(jpegfuzz::violatedProperty(row.png), "");
        const std::optional<QImage> decoded = cinderly::media::decodePhotoImage(row.png);
        EXPECT_EQ(decoded.has_value(), row.handedOn.has_value());
        if (decoded)
            expectSameDecode(*decoded, expected);
    }
}

// Where blocks may stand in a JPEG: after SOI, between two scans of a progressive file, before EOI.
struct BlockPlace
{
    const char *name;
    QByteArray jpeg;
    qsizetype at;
};

QList<BlockPlace> blockPlaces(QSize size)
{
    const QByteArray baseline = mediatest::encodeJPEG(mediatest::markedPicture(size));
    const QByteArray progressive = mediatest::encodeProgressiveJPEG(mediatest::markedPicture(size));
    const qsizetype secondScan = progressive.indexOf("\xFF\xDA", progressive.indexOf("\xFF\xDA") + 2);
    EXPECT_GT(secondScan, 0);
    return {
        {"after SOI", baseline, 2},
        {"between scans", progressive, secondScan},
        {"before EOI", baseline, baseline.size() - 2},
    };
}

QByteArray inserted(const BlockPlace &place, const QByteArray &blocks)
{
    return QByteArray(place.jpeg).insert(place.at, blocks);
}

// libjpeg keeps every block Qt asks it to save in a list it walks from the start for each new one:
// the decoder is given only the blocks a decode reads, wherever they stand, and nothing past EOI.
TEST(PhotoDecoderInput, GivesAJPEGOnlyTheBlocksADecodeReads)
{
    using mediatest::segment;
    const QByteArray profile = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const QByteArray jfif = segment(0xE0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    const QByteArray exif = mediatest::exifSegment({.orientation = 1});
    const QByteArray colourProfile = segment(0xE2, QByteArray("ICC_PROFILE\0\1\1", 14) + profile);
    const QByteArray adobe = segment(0xEE, QByteArray("Adobe\0\x64\0\0\0\0\1", 12));
    const QByteArray kept = jfif + exif + colourProfile + adobe;
    const QByteArray all = segment(0xFE, "a comment") + jfif + segment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 33)) + exif
        + mediatest::exifSegment({.orientation = 6}) + segment(0xE2, QByteArray("FPXR\0\0\0\0", 8)) + colourProfile
        + segment(0xE3, "three") + adobe + segment(0xED, QByteArray("Photoshop 3.0\0", 14)) + segment(0xEF, "fifteen");
    for (const BlockPlace &place : blockPlaces({64, 48})) {
        SCOPED_TRACE(place.name);
        const QByteArray jpeg = inserted(place, all) + "what follows the picture";
        EXPECT_EQ(platform::decoderInput(jpeg), std::optional(inserted(place, kept)));
        const std::optional<QImage> image = cinderly::media::decodePhotoImage(jpeg);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), QSize(64, 48)) << "turned by the second EXIF block";
        EXPECT_TRUE(image->text().isEmpty());
    }
}

// Cameras write tens of blocks: a file of more than a few hundred, wherever they stand, is refused
// on every path, before its flood reaches a decoder.
TEST(PhotoDecoderInput, RefusesAJPEGOfTooManySegments)
{
    const QByteArray empty = QByteArray::fromHex("fffe0002");
    for (const BlockPlace &place : blockPlaces({400, 300})) {
        SCOPED_TRACE(place.name);
        // The file's own tables, frame and scans are far fewer than forty.
        const QByteArray within = inserted(place, empty.repeated(platform::largestSegmentCount - 40));
        const QByteArray past = inserted(place, empty.repeated(platform::largestSegmentCount));
        EXPECT_TRUE(cinderly::media::decodePhotoImage(within));
        EXPECT_EQ(cinderly::media::PhotoPreparer::prepare(within, QTimeZone::utc()).width, 400);
        EXPECT_FALSE(cinderly::media::decodePhotoImage(past));
        EXPECT_FALSE(platform::decoderInput(past));
        try {
            cinderly::media::PhotoPreparer::prepare(past, QTimeZone::utc());
            ADD_FAILURE() << "prepared";
        } catch (const cinderly::media::PhotoPreparerError &error) {
            EXPECT_EQ(error.value(), cinderly::media::PhotoPreparerError::Case::unreadable);
        }
    }
}

// The JPEG with its first frame header claiming another size: libjpeg decodes the frame whole,
// the part past the coded data grey.
QByteArray withFrameSize(QByteArray jpeg, QSize size)
{
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    EXPECT_GT(frame, 0);
    const int sides[] = {size.height(), size.width()};
    for (int index = 0; index < 2; ++index) {
        jpeg[frame + 5 + 2 * index] = char(sides[index] >> 8 & 0xFF);
        jpeg[frame + 6 + 2 * index] = char(sides[index] & 0xFF);
    }
    return jpeg;
}

// After SOI and `opening`, an APP1 holding a grey JPEG of `size` (its tables, frame header, scan
// header and coded data), which libjpeg reads as one block, then the colour JPEG that libjpeg
// decodes. A walk that takes `opening` for a segment with a length passes over the APP1's own
// marker and length and meets the grey frame instead.
QByteArray hidingAGreyFrame(const QByteArray &opening, QSize size, const QByteArray &colour)
{
    const QByteArray grey = withFrameSize(mediatest::encodeJPEG(mediatest::markedPicture({16, 16}).convertToFormat(QImage::Format_Grayscale8)), size);
    return "\xFF\xD8" + opening + mediatest::segment(0xE1, grey.sliced(2, grey.size() - 4)) + colour.sliced(2);
}

// The baseline JPEG decoding with a restart interval of one block, and `blocks` put in its coded
// data: libjpeg looks for a restart marker after the first block and meets them there.
QByteArray withBlocksAtARestart(const QByteArray &jpeg, const QByteArray &blocks)
{
    const qsizetype scan = jpeg.indexOf("\xFF\xDA");
    EXPECT_GT(scan, 0);
    const qsizetype coded = scan + 2 + (quint8(jpeg[scan + 2]) << 8 | quint8(jpeg[scan + 3]));
    qsizetype at = coded + 64;
    while (quint8(jpeg[at - 1]) == 0xFF)
        ++at;
    return QByteArray(jpeg).insert(at, blocks).insert(scan, QByteArray::fromHex("ffdd00040001"));
}

// What the paths that decode pictures from outside make of the bytes, each as it asks: an import;
// a download at full size; a display scaled to fit 600 by 450, as the views ask; an icon of at most
// 256 pixels of a picture at most 4096 a side, as the icon cache asks.
struct PathDecodes
{
    std::optional<QSize> imported;
    std::optional<QImage> downloaded;
    std::optional<QImage> shown;
    std::optional<QImage> icon;
};

std::optional<QImage> scaledRead(const QByteArray &bytes, QSize largest, QSize fit)
{
    PhotoDecoder decoder(bytes, largest);
    if (!decoder.header())
        return std::nullopt;
    const QImage image = decoder.read(decoder.uprightSize().scaled(fit, Qt::KeepAspectRatio).boundedTo(decoder.uprightSize()));
    return image.isNull() ? std::nullopt : std::optional(image);
}

PathDecodes decodesOnEveryPath(const QByteArray &bytes)
{
    PathDecodes decodes;
    try {
        const cinderly::media::PreparedPhoto imported = cinderly::media::PhotoPreparer::prepare(bytes, QTimeZone::utc());
        decodes.imported = QSize(int(imported.width), int(imported.height));
    } catch (const cinderly::media::PhotoPreparerError &error) {
        EXPECT_EQ(error.value(), cinderly::media::PhotoPreparerError::Case::unreadable);
    }
    decodes.downloaded = cinderly::media::decodePhotoImage(bytes);
    constexpr int unbounded = std::numeric_limits<int>::max();
    decodes.shown = scaledRead(bytes, QSize(unbounded, unbounded), {600, 450});
    decodes.icon = scaledRead(bytes, QSize(4096, 4096), {256, 256});
    return decodes;
}

// libjpeg's marker search drops a stuffed 0xFF 0x00 and reads every marker behind it, and after the
// first scan drops any code below SOF0 where it looks for a restart marker, without a length: the
// check reads them so, and a file whose blocks a walk could take for something else is refused. No
// path hands the decoder a frame other than the planned one, or a segment the check did not count.
TEST(PhotoDecoderInput, ReadsAJPEGAsLibjpegsMarkerSearchDoes)
{
    using mediatest::segment;
    const QByteArray photo = mediatest::encodeJPEG(mediatest::markedPicture({1200, 900}));
    const QByteArray colour = mediatest::encodeJPEG(mediatest::markedPicture({16, 16}));
    const QByteArray comment = QByteArray::fromHex("fffe0002");
    const QByteArray threeComments = segment(0xFE, "one") + segment(0xFE, "two") + segment(0xFE, "three");
    const struct
    {
        const char *name;
        QByteArray jpeg;
        // Every path decodes the photo's own frame, 1200 by 900 in colour; else the check refuses it.
        bool decodes;
    } rows[] = {
        {"a comment behind fill and a stuffed zero", mediatest::insertAfterSOI(photo, QByteArray::fromHex("ffffff00") + threeComments), true},
        {"a grey frame in an APP1 behind a stuffed zero", hidingAGreyFrame(QByteArray::fromHex("ff00"), {1200, 900}, photo), true},
        {"64 KiB of comments behind a stuffed zero", mediatest::insertAfterSOI(photo, QByteArray::fromHex("ff00fffe00040000") + comment.repeated(16'382)), false},
        {"a grey frame hidden by a stuffed zero, 4096 square", hidingAGreyFrame(QByteArray::fromHex("ff000006"), {4096, 4096}, withFrameSize(colour, {4096, 4096})), false},
        {"a grey frame hidden by a stuffed zero, 6400 square", hidingAGreyFrame(QByteArray::fromHex("ff000006"), {6400, 6400}, withFrameSize(colour, {6400, 6400})), false},
        {"a grey frame hidden by a stuffed zero, 8192 square", hidingAGreyFrame(QByteArray::fromHex("ff000006"), {8192, 8192}, withFrameSize(colour, {8192, 8192})), false},
        {"comments behind a code below SOF0 at a restart", withBlocksAtARestart(photo, segment(0x05, threeComments)), true},
        {"a flood of comments behind a code below SOF0 at a restart", withBlocksAtARestart(photo, segment(0x05, comment.repeated(700))), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(jpegfuzz::violatedProperty(row.jpeg), "");
        const std::optional<QByteArray> input = platform::decoderInput(row.jpeg);
        EXPECT_EQ(input.has_value(), row.decodes);
        if (input) {
            EXPECT_FALSE(input->contains("three")) << "a comment reaches the decoder";
        }
        const PathDecodes decodes = decodesOnEveryPath(row.jpeg);
        if (!row.decodes) {
            EXPECT_FALSE(decodes.imported);
            EXPECT_FALSE(decodes.downloaded);
            EXPECT_FALSE(decodes.shown);
            EXPECT_FALSE(decodes.icon);
            continue;
        }
        EXPECT_EQ(decodes.imported, QSize(1200, 900));
        if (!decodes.downloaded || !decodes.shown || !decodes.icon) {
            ADD_FAILURE() << "a path decodes nothing";
            continue;
        }
        EXPECT_EQ(decodes.downloaded->size(), QSize(1200, 900));
        EXPECT_EQ(decodes.downloaded->format(), QImage::Format_RGB32);
        EXPECT_EQ(decodes.shown->size(), QSize(600, 450));
        EXPECT_EQ(decodes.icon->size(), QSize(256, 192));
    }
}

struct PNGRowsCase
{
    std::string name;
    QByteArray png;
    // The filtered rows' bytes, every pass of an interlaced picture; -1 for none the check counts.
    qint64 rowBytes;
};

class PNGRows : public ::testing::TestWithParam<PNGRowsCase>
{
};

// The rows are counted from sides of up to 2^31 - 1 before any plan bounds the size: only for a
// size a plan can take, where the count cannot pass 64 bits; past it no decoder is given the file.
TEST_P(PNGRows, AreCountedOnlyForASizeAPlanCanTake)
{
    const std::optional<platform::CheckedImage> checked = platform::checkImage(GetParam().png);
    ASSERT_TRUE(checked);
    EXPECT_EQ(checked->rowBytes, GetParam().rowBytes);
    if (GetParam().rowBytes < 0) {
        EXPECT_FALSE(platform::decoderInput(GetParam().png));
        const PathDecodes decodes = decodesOnEveryPath(GetParam().png);
        EXPECT_FALSE(decodes.imported || decodes.downloaded || decodes.shown || decodes.icon);
    }
}

constexpr int largestSide = 16384;
static_assert(qint64(largestSide) * largestSide == platform::largestPixelCount);

INSTANTIATE_TEST_SUITE_P(Table, PNGRows, ::testing::Values(
    PNGRowsCase{"cameraPhoto", mediatest::pngHeader({4000, 3000}), 3000 * (1 + 4000 * 3)},
    PNGRowsCase{"oneBitRowsEndInAPartByte", mediatest::pngHeader({9, 2}, 1, 0), 2 * (1 + 2)},
    PNGRowsCase{"interlacedPassesOfAFewPixels", mediatest::interlaced(mediatest::pngHeader({3, 3}, 8, 0)), 2 + 2 + 3 + 4 + 4},
    PNGRowsCase{"interlacedOnePixel", mediatest::interlaced(mediatest::pngHeader({1, 1})), 1 + 3},
    PNGRowsCase{"sixteenBitRGBAAtThePixelBound", mediatest::pngHeader({largestSide, largestSide}, 16), qint64(largestSide) * (1 + largestSide * 8)},
    PNGRowsCase{"interlacedSixteenBitRGBAAtThePixelBound", mediatest::interlaced(mediatest::pngHeader({largestSide, largestSide}, 16)), 2'147'514'368},
    PNGRowsCase{"onePixelPastTheBound", mediatest::pngHeader({largestSide + 1, largestSide}), -1},
    // 1,866,876,531 by 1,296,891,946 pixels of 8-bit RGBA in 31 bytes.
    PNGRowsCase{"claimingSidesOfTwoBillion", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDRoFFsMM\0*\x08\x06\0\0\0\x01\0", 31), -1},
    PNGRowsCase{"interlacedLargestSides", mediatest::interlaced(mediatest::pngHeader({0x7FFF'FFFF, 0x7FFF'FFFF}, 16)), -1}),
    [](const ::testing::TestParamInfo<PNGRowsCase> &info) { return info.param.name; });

// libjpeg takes an APPn or COM segment shorter than its length field as empty and reads on: what
// follows one is never handed on unwalked, wherever it stands.
TEST(PhotoDecoderInput, RefusesAJPEGSegmentShorterThanItsLength)
{
    const QByteArray flood = QByteArray::fromHex("fffe0002").repeated(platform::largestSegmentCount);
    const QByteArray scan = QByteArray::fromHex("ffda0008010100013f00") + QByteArray::fromHex("5aa5").repeated(8);
    for (const BlockPlace &place : blockPlaces({400, 300})) {
        for (const QByteArray &shortSegment : {QByteArray::fromHex("fffe0000"), QByteArray::fromHex("fffe0001"), QByteArray::fromHex("ffe10000")}) {
            for (const QByteArray &after : {QByteArray(), flood, scan.repeated(200)}) {
                SCOPED_TRACE(std::string(place.name) + ", " + shortSegment.toHex().toStdString() + ", then " + std::to_string(after.size()) + " bytes");
                const QByteArray jpeg = inserted(place, shortSegment + after);
                EXPECT_FALSE(platform::decoderInput(jpeg));
                EXPECT_FALSE(cinderly::media::decodePhotoImage(jpeg));
                EXPECT_EQ(jpegfuzz::violatedProperty(jpeg), "");
            }
        }
    }
}

// A photo cut short still shows: a segment that runs past the end is the last one walked, and the
// decoder is given what the walk read up to the end, less the blocks it leaves out.
TEST(PhotoDecoderInput, GivesAJPEGCutShortWhatTheWalkRead)
{
    const QByteArray progressive = mediatest::encodeProgressiveJPEG(mediatest::markedPicture({400, 300}));
    const qsizetype secondScan = progressive.indexOf("\xFF\xDA", progressive.indexOf("\xFF\xDA") + 2);
    const QByteArray baseline = mediatest::encodeJPEG(mediatest::markedPicture({400, 300}));
    const QByteArray comment = mediatest::segment(0xFE, QByteArray(100, 'c'));
    const struct
    {
        const char *name;
        QByteArray jpeg;
        QByteArray handedOn;
    } rows[] = {
        {"in a scan's coded data", progressive.first(secondScan + 40), progressive.first(secondScan + 40)},
        {"in a comment between scans", progressive.first(secondScan) + comment.first(50), progressive.first(secondScan)},
        {"in a comment before EOI", baseline.first(baseline.size() - 2) + comment.first(50), baseline.first(baseline.size() - 2)},
        // libjpeg would read the length from the EOI it puts after the end, and a comment of them.
        {"at a marker code", baseline.first(baseline.size() - 2) + "\xFF\xFE", baseline.first(baseline.size() - 2)},
        {"in a marker's length", baseline.first(baseline.size() - 2) + QByteArray::fromHex("fffe00"), baseline.first(baseline.size() - 2)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::decoderInput(row.jpeg), std::optional(row.handedOn));
        EXPECT_EQ(jpegfuzz::violatedProperty(row.jpeg), "");
        const std::optional<QImage> image = cinderly::media::decodePhotoImage(row.jpeg);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), QSize(400, 300));
    }
}

// A JPEG's colour profile comes in pieces of at most 64 KB: the decoder sees it while it is within
// its bound, and decodes without it past that.
TEST(PhotoDecoderInput, KeepsAJPEGColourProfileOnlyWithinItsBound)
{
    const QByteArray display = QColorSpace(QColorSpace::DisplayP3).iccProfile();
    const auto inPieces = [](const QByteArray &profile) {
        constexpr qsizetype piece = 65000;
        const qsizetype count = (profile.size() + piece - 1) / piece;
        QByteArray blocks;
        for (qsizetype index = 0; index < count; ++index)
            blocks += mediatest::segment(0xE2, QByteArray("ICC_PROFILE\0", 12) + char(index + 1) + char(count) + profile.mid(index * piece, piece));
        return blocks;
    };
    const ProfileRow rows[] = {
        {"display profile", display, true},
        {"a megabyte", paddedProfile(display, 1024 * 1024), true},
        {"past the bound", paddedProfile(display, platform::largestJPEGColourProfileBytes + 1024), false},
    };
    const QByteArray plain = mediatest::encodeJPEG(mediatest::markedPicture({64, 48}));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray jpeg = mediatest::insertAfterSOI(plain, inPieces(row.profile));
        const std::optional<QImage> image = cinderly::media::decodePhotoImage(jpeg);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->colorSpace().isValid(), row.kept);
        EXPECT_EQ(platform::decoderInput(jpeg) == std::optional(jpeg), row.kept);
    }
}

} // namespace
