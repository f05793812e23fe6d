// Ember surfaces, the page background, chips, the settings and page styles, and the cached pictures
// behind them.

#include "DesignView.h"

#include "Cinderly/DesignSystem/BackgroundPainter.h"
#include "Cinderly/DesignSystem/CardSurface.h"
#include "Cinderly/DesignSystem/Palette.h"
#include "Cinderly/DesignSystem/PictureCache.h"
#include "Cinderly/DesignSystem/RoundedShape.h"

#include <QtGui/qpainter.h>
#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

namespace cinderly::designtest {
namespace {

TEST(EmberCardSurface, RimGradientEndsByTheRadius)
{
    // The expected values fit 2 / max(1, 4 × input): 14 gives 2/56, while 0.25 gives 2/1. An input
    // of 0 is held to the same 2, so there is no division by zero.
    EXPECT_DOUBLE_EQ(CardSurface::rimEnd(0.25), 2);
    EXPECT_DOUBLE_EQ(CardSurface::rimEnd(0), 2);
    EXPECT_DOUBLE_EQ(CardSurface::rimEnd(14), 2.0 / 56);
}

TEST(EmberCardSurface, SwapsShadowsForTheRimWhenTheAppearanceChanges)
{
    DesignView view;
    QQuickItem *card = view.load(QStringLiteral("EmberCardSurface { x: 60; y: 40; width: 200; height: 120; radius: 20 }"));
    ASSERT_TRUE(card) << view.lastErrors().toStdString();
    // Worked out once and used for both pictures, since the card keeps its place when the
    // appearance changes.
    const QRect rect = viewtest::windowRect(*card);
    // Below the card's bottom edge the light shadow shows; the dark card has none there.
    const QPoint belowCard(rect.center().x(), rect.bottom() + 5);

    QImage picture = view.grab();
    expectNearColor(picture.pixelColor(rect.center()), Palette::cardSurface().light);
    EXPECT_NE(picture.pixelColor(belowCard), Palette::windowBackground().light);

    // Switched on the loaded card without a new load, so this also proves that the surface
    // repaints itself when the appearance changes.
    view.setDark(true);
    picture = view.grab();
    expectNearColor(picture.pixelColor(rect.center()), Palette::cardSurface().dark);
    EXPECT_EQ(picture.pixelColor(belowCard), Palette::windowBackground().dark);
    // The rim: lighter than the fill at the top edge, gone just below it.
    EXPECT_GT(picture.pixelColor(rect.center().x(), rect.top()).lightness(), Palette::cardSurface().dark.lightness());
}

TEST(EmberCardSurface, CardsOfAnyHeightShareOneShadowPicture)
{
    // The cache is shared by the whole process, so pictures left by earlier tests would spoil the
    // count.
    PictureCache::clear();
    // Large enough for every card to be drawn: the widest cards of the four columns, 356, 363, 370
    // and 377, come to 1562 with the gaps, and the three rows to 907. A card outside the window
    // might never ask for a picture.
    DesignView view(QSize(1600, 1200));
    ASSERT_TRUE(view.load(QStringLiteral(
        "Grid { columns: 4; spacing: 32; Repeater { model: 12; EmberCard { width: 300 + 7 * index; height: 120 + 23 * index } } }")))
        << view.lastErrors().toStdString();
    view.grab();
    // One blurred picture, nine-sliced to every size.
    EXPECT_EQ(PictureCache::count(), 1);
    view.setDark(true);
    view.grab();
    // The dark cards have no shadow to blur; their rims end by their heights, a few pictures in all.
    EXPECT_GT(PictureCache::count(), 1);
    // 1 + 12 is what one light picture and a separate one for each dark card would come to, so
    // staying below it means that some of the dark cards share.
    EXPECT_LT(PictureCache::count(), 1 + 12);
}

// A card drawn from the sliced picture is the card painted whole at its size.
TEST(EmberCardSurface, SlicedCardIsTheCardPaintedAtItsSize)
{
    // An appearance and a card size without its shadow margin; the item loaded below is larger by
    // the margin on each side.
    struct Row
    {
        bool dark;
        QSizeF size;
    };
    for (const Row &row : {Row{false, {300, 180}}, Row{false, {520, 400}}, Row{true, {300, 180}}, Row{true, {260, 520}}}) {
        SCOPED_TRACE(row.size.height());
        DesignView view(QSize(700, 700));
        view.setDark(row.dark);
        QQuickItem *surface = view.load(QStringLiteral("CardSurface { width: %1; height: %2; radius: 20; dark: %3 }")
                                            .arg(row.size.width() + 2 * CardSurface::shadowMargin)
                                            .arg(row.size.height() + 2 * CardSurface::shadowMargin)
                                            .arg(row.dark ? u"true" : u"false"));
        ASSERT_TRUE(surface) << view.lastErrors().toStdString();
        const QImage drawn = view.grab();
        QImage whole(view.window().size(), QImage::Format_ARGB32_Premultiplied);
        // Starts from the window's own colour, so the translucent shadow blends over the same
        // background as in the grabbed picture.
        whole.fill(view.window().color());
        {
            // The inner block ends the painter before the image is read.
            QPainter painter(&whole);
            painter.drawImage(QPointF(0, 0), CardSurface::picture(row.size, 20, row.dark, 1));
        }
        int off = 0;
        // Runs over the whole item, margins included, so the shadow is compared as well as the
        // card.
        for (int y = 0; y < int(surface->height()); ++y) {
            for (int x = 0; x < int(surface->width()); ++x) {
                const QColor a = drawn.pixelColor(x, y);
                const QColor b = whole.pixelColor(x, y);
                // Blending may round differently on the two paths, so a channel may differ by 2:
                // 100 against 102 passes, 100 against 103 counts as off. No pixel at all may be
                // off.
                if (std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2 || std::abs(a.blue() - b.blue()) > 2)
                    ++off;
            }
        }
        EXPECT_EQ(off, 0);
    }
}

// A shape drawn from its sliced picture is the shape painted whole at its size: sides long enough
// to slice, sides too short to (squeezed corners), capsules, strokes, square corners and a dashed
// outline, whose dashes keep their length.
TEST(RoundedShape, SlicedShapeIsTheShapePaintedAtItsSize)
{
    // A shape's size and look. The look's values stand in the order radius, capsule, fill, stroke
    // colour, stroke width and, where given, dashes.
    struct Row
    {
        const char *name;
        QSizeF size;
        RoundedShape::Look look;
    };
    // Both colours are translucent, so a seam where two slices overlapped or left a gap would
    // change the colour and be caught; an opaque fill would hide an overlap.
    const QColor fill = QColor::fromRgba(0x66ff7a1a);
    const QColor stroke = QColor::fromRgba(0x80303040);
    // The sizes push the corners to their limits: in the tall and narrow row two corners of 12 use
    // up the full width of 24 and leave no side to stretch, while the card has 260 of its 300 left
    // between corners of 20. The capsule row gives radius 0, so its round ends must come from the
    // capsule flag.
    const Row rows[] = {
        {"card", {300, 180}, {20, false, fill, stroke, 1}},
        {"button", {140, 30}, {10, false, fill, stroke, 1}},
        {"tall and narrow", {24, 160}, {12, false, fill, Qt::transparent, 0}},
        {"capsule", {120, 28}, {0, true, fill, stroke, 1.5}},
        {"ring", {90, 40}, {11, false, Qt::transparent, stroke, 2}},
        {"small square", {22, 22}, {6, false, fill, stroke, 1}},
        {"square corners", {80, 50}, {0, false, fill, stroke, 1}},
        {"square corners, wide stroke", {80, 50}, {0, false, fill, stroke, 2}},
        {"dashed outline", {84, 84}, {16, false, Qt::transparent, stroke, 1.5, {4, 4}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        DesignView view(QSize(360, 240));
        // Joined with commas into a QML array, so {4, 4} becomes [4,4] and a look without dashes
        // becomes an empty array.
        QStringList dashes;
        for (const qreal length : row.look.dashes)
            dashes += QString::number(length);
        // The colours are written with HexArgb because the plain name would drop the alpha and
        // load an opaque shape. The offset of 10 and 20 leaves window visible around the shape.
        QQuickItem *shape = view.load(QStringLiteral("RoundedShape { x: 10; y: 20; width: %1; height: %2; radius: %3; "
                                                     "capsule: %4; color: \"%5\"; strokeColor: \"%6\"; strokeWidth: %7; strokeDashes: [%8] }")
                                          .arg(row.size.width())
                                          .arg(row.size.height())
                                          .arg(row.look.radius)
                                          .arg(row.look.capsule ? u"true" : u"false")
                                          .arg(row.look.color.name(QColor::HexArgb), row.look.strokeColor.name(QColor::HexArgb))
                                          .arg(row.look.strokeWidth)
                                          .arg(dashes.join(QLatin1Char(','))));
        ASSERT_TRUE(shape) << view.lastErrors().toStdString();
        const QImage drawn = view.grab();
        QImage whole(view.window().size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(view.window().color());
        {
            // Painted at its own origin, as an item paints itself.
            QImage alone(row.size.toSize(), QImage::Format_ARGB32_Premultiplied);
            // Transparent at first, so only the shape's own pixels blend over the window colour
            // later.
            alone.fill(Qt::transparent);
            {
                QPainter painter(&alone);
                RoundedShape::paint(painter, QRectF(QPointF(0, 0), row.size), row.look);
            }
            QPainter painter(&whole);
            // The same offset as x and y in the QML; the two must change together.
            painter.drawImage(QPointF(10, 20), alone);
        }
        int off = 0;
        // Compares the whole window and not just the shape, so ink spilt outside its bounds counts
        // too.
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                const QColor a = drawn.pixelColor(x, y);
                const QColor b = whole.pixelColor(x, y);
                if (std::abs(a.red() - b.red()) > 2 || std::abs(a.green() - b.green()) > 2 || std::abs(a.blue() - b.blue()) > 2)
                    ++off;
            }
        }
        EXPECT_EQ(off, 0);
    }
}

// A dashed outline is drawn in dashes along its sides: 4 points of line, 4 of gap.
TEST(RoundedShape, ADashedOutlineLeavesGapsAlongItsSides)
{
    DesignView view(QSize(200, 200));
    ASSERT_TRUE(view.load(QStringLiteral("RoundedShape { width: 160; height: 84; radius: 16; strokeColor: \"black\"; "
                                         "strokeWidth: 1.5; strokeDashes: [4, 4] }")))
        << view.lastErrors().toStdString();
    const QImage drawn = view.grab();
    // Along the straight part of the top side, through the middle of the line.
    int runs = 0;
    // Carries the previous pixel's state, so a run is counted where ink begins and not for each
    // dark pixel in it.
    bool inked = false;
    // Starts and ends well clear of the corners of radius 16, where the outline leaves the top
    // row.
    for (int x = 30; x < 130; ++x) {
        const bool dark = drawn.pixelColor(x, 0).lightness() < 128;
        if (dark && !inked)
            ++runs;
        inked = dark;
    }
    // The 100 pixels scanned hold 12.5 periods of 8, so about 12 or 13 dashes. The bounds allow
    // for where the pattern starts; a solid line would give a single run.
    EXPECT_GE(runs, 11);
    EXPECT_LE(runs, 14);
}

// Buttons of one look but of every width are drawn from one picture.
TEST(RoundedShape, ShapesOfOneLookShareOnePicture)
{
    PictureCache::clear();
    // The widest shape is 80 + 37 × 11 = 487, and twelve rows of 34 with gaps of 4 make 452, so
    // all of them lie inside the window and are drawn.
    DesignView view(QSize(900, 700));
    ASSERT_TRUE(view.load(QStringLiteral("Column { spacing: 4; Repeater { model: 12; "
                                         "RoundedShape { width: 80 + 37 * index; height: 34; radius: 10; color: \"#40ff8000\"; "
                                         "strokeColor: \"#20000000\"; strokeWidth: 1 } } }")))
        << view.lastErrors().toStdString();
    view.grab();
    EXPECT_EQ(PictureCache::count(), 1);
}

TEST(EmberBackground, GlowRisesFromBelowTheBottomEdgeAndTakesNoClicks)
{
    // For 1000 by 500 the ellipse is 1.4 times the width and 0.76 times the height, centred 40
    // below the bottom edge. It therefore reaches from 350 down to 730, and only its upper part
    // shows on the page.
    const QRectF glow = BackgroundPainter::glowEllipse(QSizeF(1000, 500));
    EXPECT_DOUBLE_EQ(glow.width(), 1400);
    EXPECT_DOUBLE_EQ(glow.height(), 380);
    EXPECT_EQ(glow.center(), QPointF(500, 540));

    DesignView view;
    QQuickItem *plain = view.load(QStringLiteral("EmberBackground { width: 480; height: 320 }"));
    ASSERT_TRUE(plain);
    // A disabled item gets no mouse events in Qt Quick, so clicks pass to whatever lies behind the
    // background.
    EXPECT_FALSE(plain->isEnabled());
    const QImage without = view.grab();
    ASSERT_TRUE(view.load(QStringLiteral("EmberBackground { width: 480; height: 320; glow: true }")));
    const QImage with = view.grab();
    // The glow warms the bottom and leaves the top's gradient as it was.
    expectNearColor(with.pixelColor(240, 2), without.pixelColor(240, 2));
    // Red minus blue measures warmth, so a glow that merely brightened every channel alike would
    // not pass.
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
    // The narrow width and the large text force the wrap; the line count must then stay between 2
    // and 3.
    chip = view.load(QStringLiteral("EmberChip { width: 90; text: \"Brisket point and flat, wrapped\" }"));
    ASSERT_TRUE(chip);
    const QQuickItem &text = view.get(QStringLiteral("chipText"));
    EXPECT_GT(text.property("lineCount").toInt(), 1);
    EXPECT_LE(text.property("lineCount").toInt(), 3);
    // Six points above and below the text, but never under 24 in all: a text 60 high gives 72, one
    // 10 high gives 24.
    EXPECT_DOUBLE_EQ(chip->implicitHeight(), std::max(24.0, text.height() + 12));
}

TEST(EmberPage, ArtWinsOverTheSymbolAndTheColumnStaysFiveHundredTwentyWide)
{
    DesignView view(QSize(900, 600));
    // Both art and a symbol are given, so the page has to choose, and it is far wider than its
    // column, so the centring shows.
    ASSERT_TRUE(view.load(QStringLiteral("EmberPage { width: 900; height: 600; art: \"AppMark\"; symbol: \"flame\"; title: \"Welcome\" }")))
        << view.lastErrors().toStdString();
    EXPECT_TRUE(view.get(QStringLiteral("pageArt")).isVisible());
    EXPECT_FALSE(view.get(QStringLiteral("pageSymbolTile")).isVisible());
    const QQuickItem &art = view.get(QStringLiteral("pageArt"));
    EXPECT_LE(art.width(), 240);
    EXPECT_LE(art.height(), 180);
    const QQuickItem &column = view.get(QStringLiteral("pageColumn"));
    EXPECT_DOUBLE_EQ(column.width(), 520);
    // 520 less 24 on each side leaves 472 for the title.
    EXPECT_DOUBLE_EQ(view.get(QStringLiteral("pageTitle")).width(), 472);
    // The spare 380 is split evenly, which puts the column's left edge at 190.
    EXPECT_DOUBLE_EQ(column.mapToScene(QPointF(0, 0)).x(), (900 - 520) / 2.0);
}

TEST(EmberPage, WithoutPictureOrMessageTheSpacingsStillHold)
{
    DesignView view;
    ASSERT_TRUE(view.load(QStringLiteral("EmberPage { width: 480; height: 320; title: \"Done\"; Item { implicitHeight: 10 } }")));
    const QQuickItem &title = view.get(QStringLiteral("pageTitle"));
    EXPECT_FALSE(view.get(QStringLiteral("pageArt")).isVisible());
    EXPECT_FALSE(view.get(QStringLiteral("pageSymbolTile")).isVisible());
    // With no picture the title moves up to the column's top inset of 22, with no gap left for
    // what is hidden.
    EXPECT_DOUBLE_EQ(title.y(), 22);
    EXPECT_FALSE(view.get(QStringLiteral("pageMessage")).isVisible());
    // The missing message adds no second gap: a title 30 high would put the content at 22 + 30 +
    // 28 = 80.
    EXPECT_DOUBLE_EQ(view.get(QStringLiteral("pageContent")).y(), title.y() + title.height() + 28);
}

TEST(SettingsStyles, GlyphTileLabelColoursAndAppMarkProportions)
{
    DesignView view;
    ASSERT_TRUE(view.load(QStringLiteral("SettingsGlyph { symbol: \"bell\"; plain: true }")));
    EXPECT_FALSE(view.get(QStringLiteral("glyphTile")).isVisible());
    // Even without its tile the glyph keeps a width of 26, so labels beside plain and tiled glyphs
    // can line up.
    EXPECT_DOUBLE_EQ(view.root()->implicitWidth(), 26);

    // Two symbols on the same label show that the symbol decides the two-tone look: the filled
    // check mark gets a backing and the share arrow does not.
    ASSERT_TRUE(view.load(QStringLiteral("SettingsActionLabel { width: 300; title: \"Export\"; symbol: \"checkmark.circle.fill\" }")));
    EXPECT_TRUE(view.root()->property("twoTone").toBool());
    EXPECT_TRUE(view.get(QStringLiteral("twoToneBacking")).isVisible());
    ASSERT_TRUE(view.load(QStringLiteral("SettingsActionLabel { width: 300; title: \"Export\"; symbol: \"square.and.arrow.up\" }")));
    EXPECT_FALSE(view.get(QStringLiteral("twoToneBacking")).isVisible());

    // A size of 100 makes the proportions easy to read off: corner radius 0.225, shadow blur 0.12
    // and shadow offset 0.06 of the size.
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
    // The text itself must be in capitals; a header that used only the font's capitalisation would
    // still hold the mixed-case string and fail here.
    EXPECT_EQ(view.root()->property("text").toString(), QStringLiteral("ALERT DEVICES"));
}

} // namespace
} // namespace cinderly::designtest
