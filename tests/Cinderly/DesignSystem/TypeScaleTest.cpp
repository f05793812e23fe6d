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

TEST(TypeScale, OnlyTheLastFiveSizesAreAccessibilitySizes)
{
    EXPECT_FALSE(TypeScale(typeScaleFamily, 13, TypeSize::xxxLarge).isAccessibilitySize());
    EXPECT_TRUE(TypeScale(typeScaleFamily, 13, TypeSize::accessibility1).isAccessibilitySize());
}

} // namespace
} // namespace cinderly
