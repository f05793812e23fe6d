#include "Cinderly/DesignSystem/TypeScale.h"

#include <gtest/gtest.h>

namespace cinderly {
namespace {

const QString typeScaleFamily = TypeScale::numeralFamily();

TEST(TypeScale, NumeralsGrowWithTheTextButNeverPastOnePointSixTimes)
{
    EXPECT_DOUBLE_EQ(TypeScale(typeScaleFamily, 13, TypeSize::large).numeralSize(20, TextStyle::LargeTitle), 20);
    EXPECT_DOUBLE_EQ(TypeScale(typeScaleFamily, 13, TypeSize::accessibility5).numeralSize(20, TextStyle::LargeTitle), 32);
    EXPECT_LT(TypeScale(typeScaleFamily, 13, TypeSize::xSmall).numeralSize(20, TextStyle::LargeTitle), 20);

    const QFont numeral = TypeScale(typeScaleFamily, 13, TypeSize::large).numeralFont(20, QFont::DemiBold, TextStyle::Title);
    EXPECT_EQ(numeral.pixelSize(), 20);
    // Qt keeps letter spacing in 64ths of a pixel.
    EXPECT_NEAR(numeral.letterSpacing(), -0.44, 1.0 / 64);
    EXPECT_EQ(numeral.letterSpacingType(), QFont::AbsoluteSpacing);
}

TEST(TypeScale, StylesFollowTheSettingAndTheDesktopFontButEmberFontsStayFixed)
{
    const TypeScale standard(typeScaleFamily, 13, TypeSize::large);
    const TypeScale larger(typeScaleFamily, 13, TypeSize::xxxLarge);
    const TypeScale bigDesktop(typeScaleFamily, 13 * 1.2, TypeSize::large);
    EXPECT_DOUBLE_EQ(standard.scaled(15, TextStyle::Title3), 15);
    EXPECT_GT(larger.pointSize(TextStyle::Body), standard.pointSize(TextStyle::Body));
    EXPECT_DOUBLE_EQ(bigDesktop.factor(), 1.2);
    EXPECT_EQ(larger.emberFont(EmberFont::body).pixelSize(), 13);
    EXPECT_EQ(larger.emberFont(EmberFont::numeralLarge).pixelSize(), 20);
    EXPECT_EQ(larger.emberFont(EmberFont::caption), larger.emberFont(EmberFont::footnote));
}

TEST(TypeScale, BodyTextIsNeverSmallerThanTheDesktopsFontAndTheStylesKeepTheirProportions)
{
    struct Row
    {
        double desktop;
        int body;
        int subheadline;
        int footnote;
        int emberBody;
    };
    // A small desktop font leaves the standard sizes; a large one carries every size with it.
    for (const Row &row : {Row{9, 13, 11, 10, 13}, Row{12, 13, 11, 10, 13}, Row{13, 13, 11, 10, 13}, Row{16, 16, 14, 12, 16}}) {
        const TypeScale scale(typeScaleFamily, row.desktop, TypeSize::large);
        EXPECT_EQ(scale.font(TextStyle::Body).pixelSize(), row.body) << row.desktop;
        EXPECT_GE(scale.font(TextStyle::Body).pixelSize(), row.desktop);
        EXPECT_EQ(scale.font(TextStyle::Subheadline).pixelSize(), row.subheadline) << row.desktop;
        EXPECT_EQ(scale.font(TextStyle::Footnote).pixelSize(), row.footnote) << row.desktop;
        EXPECT_EQ(scale.emberFont(EmberFont::body).pixelSize(), row.emberBody) << row.desktop;
    }
}

TEST(TypeScale, GrownFixedSizesFollowTheSettingAsTheStylesDo)
{
    struct Row
    {
        TypeSize size;
        double desktop;
        int twelve;
    };
    for (const Row &row : {Row{TypeSize::large, 13, 12}, Row{TypeSize::xSmall, 13, 10}, Row{TypeSize::xxxLarge, 13, 16},
                           Row{TypeSize::accessibility2, 13, 23}, Row{TypeSize::large, 16, 15}}) {
        const TypeScale scale(typeScaleFamily, row.desktop, row.size);
        const QFont grown = scale.grownFont(12, QFont::DemiBold);
        EXPECT_EQ(grown.pixelSize(), row.twelve) << int(row.size) << " " << row.desktop;
        EXPECT_EQ(grown.weight(), QFont::DemiBold);
        // Grown the same way as the text style of the same standard size.
        EXPECT_EQ(grown.pixelSize(), scale.font(TextStyle::Callout).pixelSize());
        // An Ember font keeps its family and weight and takes the same size.
        const QFont caption = scale.grown(scale.emberFont(EmberFont::captionStrong));
        EXPECT_EQ(caption.weight(), QFont::DemiBold);
        EXPECT_EQ(caption.family(), scale.emberFont(EmberFont::captionStrong).family());
        EXPECT_NEAR(caption.pixelSize(), scale.font(TextStyle::Subheadline).pixelSize(), 1);
    }
}

// A caption grows as the text it labels: over numerals up to 1.6 times, over text of a style as
// far as the style, over fixed text not at all; never further than the text styles.
TEST(TypeScale, ACaptionGrowsAsFarAsWhatItLabels)
{
    struct Row
    {
        TypeSize size;
        // A 10-point cap over numerals, over text of a style.
        int overNumerals;
        int overStyledText;
    };
    for (const Row &row : {Row{TypeSize::xSmall, 8, 8}, Row{TypeSize::large, 10, 10}, Row{TypeSize::xxxLarge, 14, 14},
                           Row{TypeSize::accessibility2, 16, 20}, Row{TypeSize::accessibility5, 16, 31}}) {
        SCOPED_TRACE(int(row.size));
        const TypeScale scale(typeScaleFamily, 13, row.size);
        const QFont cap = scale.fixedFont(10, QFont::DemiBold);
        EXPECT_EQ(scale.grownBy(cap, scale.numeralGrowth()).pixelSize(), row.overNumerals);
        EXPECT_LE(scale.grownBy(cap, scale.numeralGrowth()).pixelSize(), scale.numeralSize(10, TextStyle::LargeTitle) + 0.5);
        EXPECT_EQ(scale.grownBy(cap, scale.growth()).pixelSize(), row.overStyledText);
        EXPECT_EQ(scale.grownBy(cap, scale.growth()), scale.grown(cap));
        EXPECT_EQ(scale.grownBy(cap, 1).pixelSize(), std::min(10, row.overNumerals));
        EXPECT_EQ(scale.grownBy(cap, 9), scale.grown(cap)) << "never past the text styles";
        EXPECT_EQ(scale.grownBy(cap, 1).weight(), QFont::DemiBold);
    }
}

TEST(TypeScale, SymbolsAreDrawnLargerThanTheirTextByScale)
{
    const TypeScale scale(typeScaleFamily, 13, TypeSize::large);
    const double small = scale.symbolPixelSize(12, SymbolScale::Small);
    const double medium = scale.symbolPixelSize(12, SymbolScale::Medium);
    const double large = scale.symbolPixelSize(12, SymbolScale::Large);
    // The icon font's glyphs fill less of their box than text does: a medium symbol's box is
    // larger than its text, and the scales step about a fifth and a third from it.
    EXPECT_GT(medium, 12);
    EXPECT_NEAR(small / medium, 0.8, 0.01);
    EXPECT_NEAR(large / medium, 1.3, 0.01);
}

TEST(TypeScale, OnlyTheLastFiveSizesAreAccessibilitySizes)
{
    EXPECT_FALSE(TypeScale(typeScaleFamily, 13, TypeSize::xxxLarge).isAccessibilitySize());
    EXPECT_TRUE(TypeScale(typeScaleFamily, 13, TypeSize::accessibility1).isAccessibilitySize());
}

} // namespace
} // namespace cinderly
