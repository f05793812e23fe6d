// Which bytes are photos, and at what size a photo may be decoded: the decoder's memory follows
// the header, never the file's size.

#include "CinderlyMedia/PhotoDecoder.h"
#include "CinderlyMedia/PhotoHeader.h"
#include "MediaFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using cinderly::media::PhotoDecoder;
using cinderly::media::PhotoFormat;
using cinderly::media::planDecode;
using cinderly::media::readPhotoHeader;
using mediatest::JPEGHeaderFields;

const QByteArray svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="800" height="600"><rect width="800" height="600" fill="red"/></svg>)";

struct FormatCase
{
    std::string name;
    QByteArray bytes;
    std::optional<PhotoFormat> format;
};

class PhotoFormatDetection : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(PhotoFormatDetection, ComesFromTheContent)
{
    const std::optional<cinderly::media::PhotoHeader> header = readPhotoHeader(GetParam().bytes);
    EXPECT_EQ(header ? std::optional(header->format) : std::nullopt, GetParam().format);
}

INSTANTIATE_TEST_SUITE_P(Table, PhotoFormatDetection, ::testing::Values(
    FormatCase{"jpeg", mediatest::encodeJPEG(mediatest::markedPicture({40, 30})), PhotoFormat::jpeg},
    FormatCase{"progressiveJPEG", mediatest::encodeProgressiveJPEG(mediatest::markedPicture({40, 30})), PhotoFormat::jpeg},
    FormatCase{"png", mediatest::encodePNG(mediatest::markedPicture({40, 30})), PhotoFormat::png},
    FormatCase{"svg", svg, std::nullopt},
    FormatCase{"svgAfterAnXMLDeclaration", "<?xml version=\"1.0\"?>" + svg, std::nullopt},
    FormatCase{"gif", QByteArray("GIF89a\x28\x00\x1e\x00\x00\x00\x00;", 14), std::nullopt},
    FormatCase{"heic", QByteArray::fromHex("0000001c6674797068656963"), std::nullopt},
    FormatCase{"text", "plain text, no picture", std::nullopt},
    FormatCase{"jpegCutBeforeItsScan", mediatest::encodeJPEG(mediatest::markedPicture({40, 30})).left(40), std::nullopt},
    FormatCase{"jpegWithTwelveBitSamples", mediatest::jpegHeader({.size = {400, 300}, .precision = 12}), std::nullopt},
    FormatCase{"losslessJPEG", mediatest::jpegHeader({.frame = 0xC3, .size = {400, 300}}), std::nullopt},
    FormatCase{"jpegWithoutHeight", mediatest::jpegHeader({.size = {400, 0}}), std::nullopt},
    FormatCase{"pngWithoutWidth", mediatest::pngHeader({0, 300}), std::nullopt},
    FormatCase{"pngWithAnImpossibleDepth", mediatest::pngHeader({400, 300}, 3), std::nullopt}),
    [](const ::testing::TestParamInfo<FormatCase> &info) { return info.param.name; });

struct PlanCase
{
    std::string name;
    QByteArray header;
    QSize wanted;
    // The size decoded at, or none for a refusal.
    std::optional<QSize> decoded;
};

class DecodeBudget : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(DecodeBudget, DecidesFromTheHeaderAlone)
{
    const std::optional<cinderly::media::PhotoHeader> header = readPhotoHeader(GetParam().header);
    ASSERT_TRUE(header);
    const auto plan = planDecode(*header, GetParam().wanted);
    EXPECT_EQ(plan ? std::optional(plan->size) : std::nullopt, GetParam().decoded);
}

const QList<quint8> sampled420{0x22, 0x11, 0x11};
const QList<quint8> sampled444{0x11, 0x11, 0x11};

// A progressive JPEG keeps every coefficient of the picture (two bytes a sample) whatever size it
// is decoded at, and passes over them once a scan; a baseline one decodes at an eighth of its size
// or more; a PNG decodes whole, and Qt copies it once more to scale it.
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
    PlanCase{"progressiveWithAThousandScans", mediatest::jpegHeader({.frame = 0xC2, .size = {1000, 1000}, .scans = 1000}), {1000, 1000}, std::nullopt},
    PlanCase{"pngOf12Megapixels", mediatest::pngHeader({4000, 3000}), {2048, 1536}, QSize(2048, 1536)},
    PlanCase{"pngOf24Megapixels", mediatest::pngHeader({6000, 4000}), {2048, 1365}, std::nullopt},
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

} // namespace
