/*
 * Checks the palette's light and dark colours and how the desktop's appearance is chosen. Tables
 * drive the match from an appearance to a light or dark value and the repeating series colours.
 * The later tests cover what feeds the choice: a colour scheme number unwrapped from D-Bus
 * variants, and a QPalette judged by its colours. The functions are called directly, with no bus
 * connection and no window.
 */
#include "Cinderly/DesignSystem/AppearanceMonitor.h"
#include "Cinderly/DesignSystem/Palette.h"

#include <QtDBus/qdbusextratypes.h>
#include <QtGui/qpalette.h>

#include <gtest/gtest.h>

#include <limits>

namespace cinderly {
namespace {

struct BestMatchCase
{
    const char *name;
    Appearance appearance;
    bool dark;
};

class AppearanceBestMatch : public testing::TestWithParam<BestMatchCase>
{
};

TEST_P(AppearanceBestMatch, PicksTheDarkValueOnlyForDarkMatches)
{
    const BestMatchCase &row = GetParam();
    EXPECT_EQ(Palette::ink().resolved(row.appearance), row.dark ? Palette::ink().dark : Palette::ink().light);
}

// A name that merely contains Dark, such as highContrastDark, must still give the light value, and
// so must an empty appearance. The lambda makes each row's name the test's suffix, so names must
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Appearances, AppearanceBestMatch,
                         testing::Values(BestMatchCase{"darkAqua", Appearance::darkAqua(), true},
                                         BestMatchCase{"vibrantDark", Appearance::vibrantDark(), true},
                                         BestMatchCase{"aqua", Appearance::aqua(), false},
                                         BestMatchCase{"vibrantLight", Appearance::vibrantLight(), false},
                                         BestMatchCase{"unknown", Appearance{QStringLiteral("highContrastDark")}, false},
                                         BestMatchCase{"empty", Appearance{}, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Palette, ColoursCarryTheirTableValues)
{
    // QColor keeps 16 bits a channel.
    constexpr double alphaStep = 1.0 / 65535;
    EXPECT_EQ(Palette::accent().light, QColor(0x26, 0x26, 0x3A));
    EXPECT_EQ(Palette::accent().dark, QColor(0xFF, 0xF3, 0xE6));
    // Same triple, different alpha; same alpha, different triple.
    EXPECT_EQ(Palette::backgroundGlow().light.rgb(), Palette::backgroundGlow().dark.rgb());
    // 0.06 of 65535 is 3932.1, held as a whole number, so the alpha reads back slightly off and is
    // compared within one step.
    EXPECT_NEAR(Palette::backgroundGlow().light.alphaF(), 0.06, alphaStep);
    EXPECT_NEAR(Palette::backgroundGlow().dark.alphaF(), 0.10, alphaStep);
    EXPECT_NEAR(Palette::hatch().light.alphaF(), 0.16, alphaStep);
    EXPECT_NEAR(Palette::hatch().dark.alphaF(), 0.16, alphaStep);
    EXPECT_NE(Palette::hatch().light.rgb(), Palette::hatch().dark.rgb());
    EXPECT_EQ(Palette::onAlarm().light, QColor(Qt::white));
    EXPECT_EQ(Palette::onAlarm().dark, QColor(Qt::white));
    // Equal values, separate colours.
    EXPECT_NE(&Palette::cardSurface(), &Palette::raisedSurface());
    EXPECT_EQ(Palette::cardSurface(), Palette::raisedSurface());
    EXPECT_EQ(Palette::formTint(), Palette::formTint());
}

TEST(Palette, SeriesColoursRepeatForAnyNumber)
{
    struct Row
    {
        long long n;
        const DynamicColor *expected;
    };
    // Four colours repeat, and negative numbers wrap upwards: -1 and -5 both land on place 3,
    // green, where a plain C++ remainder would be negative. The smallest long long is a multiple
    // of 4 and gives red; the largest is one short of a multiple and gives green.
    const Row rows[] = {
        {0, &Palette::seriesRed()},
        {1, &Palette::seriesBlue()},
        {2, &Palette::seriesYellow()},
        {3, &Palette::seriesGreen()},
        {4, &Palette::seriesRed()},
        {-1, &Palette::seriesGreen()},
        {-4, &Palette::seriesRed()},
        {-5, &Palette::seriesGreen()},
        {std::numeric_limits<long long>::min(), &Palette::seriesRed()},
        {std::numeric_limits<long long>::max(), &Palette::seriesGreen()},
    };
    for (const Row &row : rows)
        EXPECT_EQ(seriesColor(row.n), *row.expected) << row.n;
}

TEST(DesktopAppearance, PortalChoiceWinsOverThePalette)
{
    // 1 asks for dark and 2 for light whatever the palette flag says; 0, the unlisted 7 and a
    // missing value leave the choice to the flag.
    EXPECT_EQ(appearanceFor(1u, false), Appearance::darkAqua());
    EXPECT_EQ(appearanceFor(2u, true), Appearance::aqua());
    EXPECT_EQ(appearanceFor(0u, true), Appearance::darkAqua());
    EXPECT_EQ(appearanceFor(0u, false), Appearance::aqua());
    EXPECT_EQ(appearanceFor(7u, true), Appearance::darkAqua());
    EXPECT_EQ(appearanceFor(std::nullopt, false), Appearance::aqua());
}

TEST(DesktopAppearance, ReadsTheSchemeThroughEitherWrapping)
{
    const QVariant once = QVariant::fromValue(QDBusVariant(QVariant(1u)));
    const QVariant twice = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(2u)))));
    EXPECT_EQ(colorSchemeValue(once), 1u);
    EXPECT_EQ(colorSchemeValue(twice), 2u);
    // A value of the wrong type gives nullopt, which stays distinct from a real 0.
    EXPECT_EQ(colorSchemeValue(QVariant(QStringLiteral("dark"))), std::nullopt);
}

TEST(DesktopAppearance, DarkPaletteHasLightText)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 40));
    dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
    QPalette light;
    light.setColor(QPalette::Window, QColor(246, 246, 249));
    light.setColor(QPalette::WindowText, QColor(20, 20, 20));
    EXPECT_TRUE(paletteLooksDark(dark));
    EXPECT_FALSE(paletteLooksDark(light));
}

} // namespace
} // namespace cinderly
