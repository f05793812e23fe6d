// A metric tile at the least width a row of tiles gives it: its label keeps inside the tile and
// breaks only between words, at the normal and the large text size, and its value shrinks before
// it is cut.

#include "Cinderly/DesignSystem/Theme.h"
#include "Cinderly/DesignSystem/ThemeFonts.h"

#include "ViewTestSupport/ViewHarness.h"

#include <QtGui/qfont.h>
#include <QtGui/qfontmetrics.h>
#include <QtQuick/qquickitem.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace cinderly::designtest {
namespace {

TEST(MetricTile, ItsLabelKeepsInsideTheTileOnAtMostTwoLines)
{
    struct Label
    {
        QString text;
        // Two lines hold it whole.
        bool whole;
    };
    const Label labels[] = {{u"Recorded time"_s, true}, {u"From setpoint"_s, true},
                            {u"Time above the target temperature of the probe"_s, false}};
    for (const cinderly::TypeSize size : {cinderly::TypeSize::large, cinderly::TypeSize::accessibility3}) {
        for (const Label &label : labels) {
            SCOPED_TRACE(testing::Message() << label.text.toStdString() << " at size " << int(size));
            viewtest::ViewHarness view({u"Cinderly.DesignSystem"_s}, QSize(300, 300));
            cinderly::Theme::of(&view.engine())->setTypeScale(cinderly::TypeScale::fromDesktop(size));
            QQuickItem *tile = view.load(u"MetricTile { width: 150 }"_s,
                                         {{u"metric"_s, QVariantMap{{u"label"_s, label.text}, {u"value"_s, u"12 h 40"_s},
                                                                    {u"symbol"_s, u"clock"_s}}}});
            ASSERT_TRUE(tile) << view.lastErrors().toStdString();
            view.settle();
            QQuickItem &cap = view.get(u"metricLabel"_s);
            QQuickItem &text = view.get(u"capText"_s);
            // 14 points of padding on each side.
            EXPECT_LE(cap.x() + cap.width(), tile->width() - 14 + 0.5);
            EXPECT_LE(text.x() + text.width(), cap.width() + 0.5);
            // A word wider than the line would be drawn past it: Qt breaks a word-wrapped line only between words.
            EXPECT_LE(text.property("contentWidth").toReal(), text.width() + 0.5);
            EXPECT_GE(text.property("lineCount").toInt(), 1);
            EXPECT_LE(text.property("lineCount").toInt(), 2);
            if (label.whole) {
                EXPECT_FALSE(text.property("truncated").toBool());
            }
            QQuickItem &value = view.get(u"metricValue"_s);
            EXPECT_GE(value.y(), cap.y() + cap.height());
            EXPECT_GE(tile->height(), value.y() + value.height() + 28 - 0.5);
        }
    }
}

TEST(MetricTile, AValueKeepsItsSizeOnTwoLinesAndShrinksToSeventyPercentBeforeItIsCut)
{
    struct Value
    {
        cinderly::TypeSize size;
        QString text;
        // Two lines hold it at its own size.
        bool fullSize;
        // It is shown whole.
        bool whole;
        // The most lines it takes: at the accessibility sizes, four at 70 % before it is cut.
        int lines;
    };
    // In a tile 150 points wide.
    const QString long_ = u"Not reached · peak 198°F, then the lid opened and it fell back twice"_s;
    const Value values[] = {{cinderly::TypeSize::accessibility2, u"12 h 40"_s, true, true, 2},
                            {cinderly::TypeSize::accessibility2, u"Brisket 203°F"_s, true, true, 2},
                            {cinderly::TypeSize::accessibility2, u"Readings for 100%"_s, false, true, 2},
                            {cinderly::TypeSize::accessibility2, u"Not reached · peak 198°F"_s, false, true, 4},
                            {cinderly::TypeSize::accessibility2, u"Readings for 100% of the recording"_s, false, true, 4},
                            {cinderly::TypeSize::accessibility2, long_, false, false, 4},
                            {cinderly::TypeSize::large, u"Readings for 100% of the recording"_s, false, true, 2},
                            {cinderly::TypeSize::large, long_, false, false, 2}};
    for (const Value &entry : values) {
        SCOPED_TRACE(testing::Message() << entry.text.toStdString() << " at size " << int(entry.size));
        viewtest::ViewHarness view({u"Cinderly.DesignSystem"_s}, QSize(300, 300));
        cinderly::Theme *theme = cinderly::Theme::of(&view.engine());
        theme->setTypeScale(cinderly::TypeScale::fromDesktop(entry.size));
        QQuickItem *tile = view.load(u"MetricTile { width: 150 }"_s,
                                     {{u"metric"_s, QVariantMap{{u"label"_s, u"Brisket target"_s}, {u"value"_s, entry.text},
                                                                {u"symbol"_s, u"target"_s}}}});
        ASSERT_TRUE(tile) << view.lastErrors().toStdString();
        view.settle();
        QQuickItem &value = view.get(u"metricValue"_s);
        const int shown = value.property("font").value<QFont>().pixelSize();
        const int own = theme->fonts()->rounded(cinderly::TextStyle::Title3, QFont::DemiBold).pixelSize();
        EXPECT_LE(value.property("lineCount").toInt(), entry.lines);
        EXPECT_EQ(value.property("truncated").toBool(), !entry.whole);
        if (entry.fullSize)
            EXPECT_EQ(shown, own);
        else
            EXPECT_LT(shown, own);
        EXPECT_GE(shown, std::lround(own * 0.7));
        EXPECT_GE(tile->height(), value.y() + value.height() + 28 - 0.5);
    }
}

// A value word that its own size leaves wider than the tile is shown smaller, whole on one line,
// rather than broken inside the word; only a word too wide even at 70 % is broken.
TEST(MetricTile, AValueBreaksBetweenWordsAndShrinksAWordTooWideForTheTile)
{
    for (const cinderly::TypeSize size : {cinderly::TypeSize::large, cinderly::TypeSize::accessibility3}) {
        SCOPED_TRACE(int(size));
        viewtest::ViewHarness view({u"Cinderly.DesignSystem"_s}, QSize(600, 300));
        cinderly::Theme *theme = cinderly::Theme::of(&view.engine());
        theme->setTypeScale(cinderly::TypeScale::fromDesktop(size));
        const QFont own = theme->fonts()->rounded(cinderly::TextStyle::Title3, QFont::DemiBold);
        const QString word = u"Overnight"_s;
        const qreal wordWidth = QFontMetricsF(own).horizontalAdvance(word);
        struct Case
        {
            const char *name;
            // The room for the value against the word's width at its own size.
            qreal room;
            qreal scale;
            int lines;
        };
        const Case cases[] = {{"a little too wide", 0.85, 0.8, 1}, {"too wide at 70 %", 0.5, 0.7, 2}};
        for (const Case &row : cases) {
            SCOPED_TRACE(row.name);
            QQuickItem *tile = view.load(u"MetricTile { width: %1 }"_s.arg(std::ceil(wordWidth * row.room) + 28),
                                         {{u"metric"_s, QVariantMap{{u"label"_s, u"Rest"_s}, {u"value"_s, word},
                                                                    {u"symbol"_s, u"clock"_s}}}});
            ASSERT_TRUE(tile) << view.lastErrors().toStdString();
            view.settle();
            QQuickItem &value = view.get(u"metricValue"_s);
            EXPECT_EQ(value.property("font").value<QFont>().pixelSize(), std::lround(own.pixelSize() * row.scale));
            EXPECT_EQ(value.property("lineCount").toInt(), row.lines);
            EXPECT_LE(value.property("contentWidth").toReal(), value.width() + 0.5) << "nothing drawn past the tile";
        }
    }
}

// Side by side, a tile whose label holds a word too wide for it shrinks that label, and the tile
// beside it, given the least scale of the row, shows its label at the same size.
TEST(MetricTile, TilesGivenTheLeastScaleOfTheirRowShowTheirLabelsAtOneSize)
{
    viewtest::ViewHarness view({u"Cinderly.DesignSystem"_s}, QSize(400, 300));
    cinderly::Theme::of(&view.engine())->setTypeScale(cinderly::TypeScale::fromDesktop(cinderly::TypeSize::accessibility2));
    QQuickItem *row = view.load(uR"(Row {
        MetricTile { objectName: "wide"; width: 150; labelScale: Math.min(labelFitScale, short_.labelFitScale)
                     metric: ({ label: "Recorded time", value: "4 h", symbol: "clock" }) }
        MetricTile { id: short_; objectName: "short"; width: 150; labelScale: Math.min(labelFitScale, parent.children[0].labelFitScale)
                     metric: ({ label: "Pit", value: "225°F", symbol: "flame" }) }
    })"_s);
    ASSERT_TRUE(row) << view.lastErrors().toStdString();
    view.settle();
    const auto capSize = [&](const QString &tile) {
        QQuickItem *text = view.get(tile).findChild<QQuickItem *>(u"capText"_s);
        EXPECT_TRUE(text);
        return text ? text->property("font").value<QFont>().pixelSize() : 0;
    };
    // The long word shrinks its own label, which the short one would not need.
    EXPECT_LT(view.get(u"wide"_s).property("labelFitScale").toReal(), 1);
    EXPECT_DOUBLE_EQ(view.get(u"short"_s).property("labelFitScale").toReal(), 1);
    EXPECT_EQ(capSize(u"short"_s), capSize(u"wide"_s));
    QQuickItem *wideText = view.get(u"wide"_s).findChild<QQuickItem *>(u"capText"_s);
    ASSERT_TRUE(wideText);
    EXPECT_LE(wideText->property("contentWidth").toReal(), wideText->width() + 0.5);
}

// Eight tiles in as many equal columns of at least 150 points as the width holds, 10 apart: seven
// columns leave the eighth a row of its own, in the first column, as wide as the columns above.
TEST(MetricTileGrid, PlacesTilesInAsManyColumnsAsFitAndALastRowUnderTheFirstColumns)
{
    struct Case
    {
        double width;
        int columns;
    };
    const Case cases[] = {{1216, 7}, {1270, 8}, {1269, 7}, {480, 3}, {320, 2}, {140, 1}};
    for (const Case &entry : cases) {
        SCOPED_TRACE(testing::Message() << "width " << entry.width);
        viewtest::ViewHarness view({u"Cinderly.DesignSystem"_s}, QSize(1300, 1400));
        QVariantList metrics;
        for (int i = 0; i < 8; ++i)
            metrics += QVariantMap{{u"label"_s, u"Metric %1"_s.arg(i)}, {u"value"_s, u"%1 h"_s.arg(i)}, {u"symbol"_s, u"clock"_s}};
        QQuickItem *grid = view.load(u"MetricTileGrid { width: %1 }"_s.arg(entry.width), {{u"metrics"_s, metrics}});
        ASSERT_TRUE(grid) << view.lastErrors().toStdString();
        view.settle();
        QList<QQuickItem *> tiles;
        for (QQuickItem *child : grid->childItems()) {
            if (child->objectName() == u"metricTile")
                tiles.append(child);
        }
        ASSERT_EQ(tiles.size(), 8);
        const double column = (entry.width - (entry.columns - 1) * 10) / entry.columns;
        for (int i = 0; i < tiles.size(); ++i) {
            SCOPED_TRACE(i);
            const int at = i % entry.columns;
            EXPECT_NEAR(tiles[i]->x(), at * (column + 10), 1);
            EXPECT_NEAR(tiles[i]->width(), column, 1);
            if (at > 0) {
                EXPECT_DOUBLE_EQ(tiles[i]->y(), tiles[i - 1]->y()) << "side by side";
            } else if (i > 0) {
                EXPECT_NEAR(tiles[i]->y(), tiles[i - 1]->y() + tiles[i - 1]->height() + 10, 0.5) << "a row below";
            }
        }
    }
}

} // namespace
} // namespace cinderly::designtest
