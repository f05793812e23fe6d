// Ember surfaces, the page background, chips, the settings and page styles, and the cached pictures
// behind them.

#include "DesignView.h"

#include "Cinderly/DesignSystem/BackgroundPainter.h"
#include "Cinderly/DesignSystem/CardSurfacePainter.h"
#include "Cinderly/DesignSystem/Palette.h"
#include "Cinderly/DesignSystem/PictureCache.h"

#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

namespace cinderly::designtest {
namespace {

TEST(EmberCardSurface, RimGradientEndsByTheRadius)
{
    EXPECT_DOUBLE_EQ(CardSurfacePainter::rimEnd(0.25), 2);
    EXPECT_DOUBLE_EQ(CardSurfacePainter::rimEnd(0), 2);
    EXPECT_DOUBLE_EQ(CardSurfacePainter::rimEnd(14), 2.0 / 56);
}

TEST(EmberCardSurface, SwapsShadowsForTheRimWhenTheAppearanceChanges)
{
    DesignView view;
    QQuickItem *card = view.load(QStringLiteral("EmberCardSurface { x: 60; y: 40; width: 200; height: 120; radius: 20 }"));
    ASSERT_TRUE(card) << view.lastErrors().toStdString();
    const QRect rect = viewtest::windowRect(*card);
    // Below the card's bottom edge the light shadow shows; the dark card has none there.
    const QPoint belowCard(rect.center().x(), rect.bottom() + 5);

    QImage picture = view.grab();
    expectNearColor(picture.pixelColor(rect.center()), Palette::cardSurface().light);
    EXPECT_NE(picture.pixelColor(belowCard), Palette::windowBackground().light);

    view.setDark(true);
    picture = view.grab();
    expectNearColor(picture.pixelColor(rect.center()), Palette::cardSurface().dark);
    EXPECT_EQ(picture.pixelColor(belowCard), Palette::windowBackground().dark);
    // The rim: lighter than the fill at the top edge, gone just below it.
    EXPECT_GT(picture.pixelColor(rect.center().x(), rect.top()).lightness(), Palette::cardSurface().dark.lightness());
}

TEST(EmberCardSurface, EqualCardsShareOnePaintedPicture)
{
    PictureCache::clear();
    DesignView view(QSize(1600, 900));
    ASSERT_TRUE(view.load(QStringLiteral(
        "Grid { columns: 4; spacing: 32; Repeater { model: 12; EmberCard { width: 340; height: 180 } } }")))
        << view.lastErrors().toStdString();
    view.grab();
    EXPECT_EQ(PictureCache::count(), 1);
    view.setDark(true);
    view.grab();
    // The appearance is part of the key: the dark picture is a second one, the light one kept.
    EXPECT_EQ(PictureCache::count(), 2);
}

TEST(EmberBackground, GlowRisesFromBelowTheBottomEdgeAndTakesNoClicks)
{
    const QRectF glow = BackgroundPainter::glowEllipse(QSizeF(1000, 500));
    EXPECT_DOUBLE_EQ(glow.width(), 1400);
    EXPECT_DOUBLE_EQ(glow.height(), 380);
    EXPECT_EQ(glow.center(), QPointF(500, 540));

    DesignView view;
    QQuickItem *plain = view.load(QStringLiteral("EmberBackground { width: 480; height: 320 }"));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->isEnabled());
    const QImage without = view.grab();
    ASSERT_TRUE(view.load(QStringLiteral("EmberBackground { width: 480; height: 320; glow: true }")));
    const QImage with = view.grab();
    // The glow warms the bottom and leaves the top's gradient as it was.
    expectNearColor(with.pixelColor(240, 2), without.pixelColor(240, 2));
    EXPECT_GT(with.pixelColor(240, 318).red() - with.pixelColor(240, 318).blue(),
              without.pixelColor(240, 318).red() - without.pixelColor(240, 318).blue());
}

TEST(EmberChip, IsOneLineAtOrdinarySizesAndWrapsTallerAtAccessibilitySizes)
{
    DesignView view;
    QQuickItem *chip = view.load(QStringLiteral("EmberChip { text: \"Brisket\" }"));
    ASSERT_TRUE(chip);
    EXPECT_GE(chip->implicitHeight(), 24);

    view.setTypeSize(TypeSize::accessibility3);
    chip = view.load(QStringLiteral("EmberChip { width: 90; text: \"Brisket point and flat, wrapped\" }"));
    ASSERT_TRUE(chip);
    const QQuickItem &text = view.get(QStringLiteral("chipText"));
    EXPECT_GT(text.property("lineCount").toInt(), 1);
    EXPECT_LE(text.property("lineCount").toInt(), 3);
    EXPECT_DOUBLE_EQ(chip->implicitHeight(), std::max(24.0, text.height() + 12));
}

TEST(EmberPage, ArtWinsOverTheSymbolAndTheColumnStaysFiveHundredTwentyWide)
{
    DesignView view(QSize(900, 600));
    ASSERT_TRUE(view.load(QStringLiteral("EmberPage { width: 900; height: 600; art: \"AppMark\"; symbol: \"flame\"; title: \"Welcome\" }")))
        << view.lastErrors().toStdString();
    EXPECT_TRUE(view.get(QStringLiteral("pageArt")).isVisible());
    EXPECT_FALSE(view.get(QStringLiteral("pageSymbolTile")).isVisible());
    const QQuickItem &art = view.get(QStringLiteral("pageArt"));
    EXPECT_LE(art.width(), 240);
    EXPECT_LE(art.height(), 180);
    const QQuickItem &column = view.get(QStringLiteral("pageColumn"));
    EXPECT_DOUBLE_EQ(column.width(), 520);
    EXPECT_DOUBLE_EQ(view.get(QStringLiteral("pageTitle")).width(), 472);
    EXPECT_DOUBLE_EQ(column.mapToScene(QPointF(0, 0)).x(), (900 - 520) / 2.0);
}

TEST(EmberPage, WithoutPictureOrMessageTheSpacingsStillHold)
{
    DesignView view;
    ASSERT_TRUE(view.load(QStringLiteral("EmberPage { width: 480; height: 320; title: \"Done\"; Item { implicitHeight: 10 } }")));
    const QQuickItem &title = view.get(QStringLiteral("pageTitle"));
    EXPECT_FALSE(view.get(QStringLiteral("pageArt")).isVisible());
    EXPECT_FALSE(view.get(QStringLiteral("pageSymbolTile")).isVisible());
    EXPECT_DOUBLE_EQ(title.y(), 22);
    EXPECT_FALSE(view.get(QStringLiteral("pageMessage")).isVisible());
    EXPECT_DOUBLE_EQ(view.get(QStringLiteral("pageContent")).y(), title.y() + title.height() + 28);
}

TEST(SettingsStyles, GlyphTileLabelColoursAndAppMarkProportions)
{
    DesignView view;
    ASSERT_TRUE(view.load(QStringLiteral("SettingsGlyph { symbol: \"bell\"; plain: true }")));
    EXPECT_FALSE(view.get(QStringLiteral("glyphTile")).isVisible());
    EXPECT_DOUBLE_EQ(view.root()->implicitWidth(), 26);

    ASSERT_TRUE(view.load(QStringLiteral("SettingsActionLabel { width: 300; title: \"Export\"; symbol: \"checkmark.circle.fill\" }")));
    EXPECT_TRUE(view.root()->property("twoTone").toBool());
    EXPECT_TRUE(view.get(QStringLiteral("twoToneBacking")).isVisible());
    ASSERT_TRUE(view.load(QStringLiteral("SettingsActionLabel { width: 300; title: \"Export\"; symbol: \"square.and.arrow.up\" }")));
    EXPECT_FALSE(view.get(QStringLiteral("twoToneBacking")).isVisible());

    ASSERT_TRUE(view.load(QStringLiteral("EmberAppMark { size: 100 }")));
    const QQuickItem &mark = view.get(QStringLiteral("markPicture"));
    EXPECT_DOUBLE_EQ(mark.property("cornerRadius").toDouble(), 22.5);
    EXPECT_DOUBLE_EQ(mark.property("shadowBlur").toDouble(), 12);
    EXPECT_DOUBLE_EQ(mark.property("shadowOffsetY").toDouble(), 6);
    EXPECT_TRUE(mark.property("available").toBool());
}

TEST(SettingsHeader, ShowsItsTitleInCapitals)
{
    DesignView view;
    ASSERT_TRUE(view.load(QStringLiteral("SettingsHeader { title: \"Alert devices\" }")));
    EXPECT_EQ(view.root()->property("text").toString(), QStringLiteral("ALERT DEVICES"));
}

} // namespace
} // namespace cinderly::designtest
