// A numeral's placeholder "—": at the large numeral sizes the glyph is a long heavy bar; it is drawn
// as a read-out's short, thin dash, where the glyph would stand, and the text stays "—".

#include "DesignView.h"

#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

namespace cinderly::designtest {
namespace {

const QString numeralAndGlyph = QStringLiteral(R"(Row {
    spacing: 40
    EmberNumeral { objectName: "numeral"; text: "%1"; font: Theme.fonts.fixed(%2, Font.DemiBold, true) }
    Text { objectName: "glyph"; text: "%1"; font: Theme.fonts.fixed(%2, Font.DemiBold, true) }
})");

TEST(EmberNumeral, APlaceholderIsAShortThinDashWhereTheGlyphWouldStandAtEverySize)
{
    for (const int size : {40, 54, 72, 86}) {
        SCOPED_TRACE(size);
        DesignView view(QSize(480, 200));
        ASSERT_TRUE(view.load(numeralAndGlyph.arg(QStringLiteral("\u2014")).arg(size))) << view.lastErrors().toStdString();
        const QImage picture = view.grab();
        const QQuickItem &numeral = view.get(QStringLiteral("numeral"));
        const QRect dash = inkBounds(picture, viewtest::windowRect(numeral));
        const QRect bar = inkBounds(picture, viewtest::windowRect(view.get(QStringLiteral("glyph"))));
        ASSERT_FALSE(dash.isEmpty());
        EXPECT_LE(dash.width(), 18) << "as long as a read-out's dash";
        EXPECT_LE(dash.height(), 3) << "and as thin";
        EXPECT_GT(bar.width(), 2 * dash.width()) << "the glyph at this size is the long bar";
        // Its stroke stands where the bar's does, within a twentieth of the size.
        EXPECT_NEAR(dash.center().y(), bar.center().y(), 0.05 * size);
        EXPECT_EQ(numeral.property("text").toString(), QStringLiteral("\u2014"));
        EXPECT_EQ(view.get(QStringLiteral("numeralText")).property("text").toString(), QStringLiteral("\u2014"));

        // The number that comes takes the placeholder's place without moving anything.
        const QSizeF waiting(numeral.implicitWidth(), numeral.implicitHeight());
        const qreal baseline = numeral.baselineOffset();
        ASSERT_TRUE(view.load(numeralAndGlyph.arg(QStringLiteral("151°")).arg(size)));
        EXPECT_EQ(view.get(QStringLiteral("numeral")).implicitHeight(), waiting.height());
        EXPECT_EQ(view.get(QStringLiteral("numeral")).baselineOffset(), baseline);
    }
}

// A number, and the dash of a numeral no larger than a read-out, are drawn as their text is.
TEST(EmberNumeral, NumbersAndSmallPlaceholdersAreDrawnAsTheirText)
{
    for (const auto &[text, size] : {std::pair{QStringLiteral("151°"), 54}, std::pair{QStringLiteral("\u2014"), 15}}) {
        SCOPED_TRACE(text.toStdString());
        DesignView view(QSize(480, 200));
        ASSERT_TRUE(view.load(numeralAndGlyph.arg(text).arg(size))) << view.lastErrors().toStdString();
        const QImage picture = view.grab();
        const QQuickItem &numeral = view.get(QStringLiteral("numeral"));
        const QQuickItem &glyph = view.get(QStringLiteral("glyph"));
        const QRect drawn = inkBounds(picture, viewtest::windowRect(numeral));
        const QRect plain = inkBounds(picture, viewtest::windowRect(glyph));
        ASSERT_FALSE(drawn.isEmpty());
        // Each placed at a fraction of a pixel in its own row, which an antialiased edge shows.
        EXPECT_NEAR(drawn.width(), plain.width(), 1);
        EXPECT_NEAR(drawn.height(), plain.height(), 1);
        const QPoint offset = (drawn.topLeft() - viewtest::windowRect(numeral).topLeft())
                              - (plain.topLeft() - viewtest::windowRect(glyph).topLeft());
        EXPECT_LE(offset.manhattanLength(), 1);
    }
}

} // namespace
} // namespace cinderly::designtest
