// The chart drawing the design system shares: series strokes, the smooth curve, the welcome curve.

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/DesignSystem/WelcomeCurvePainter.h"

#include <QtGui/qpainter.h>

#include <gtest/gtest.h>

#include <limits>

namespace cinderly {
namespace {

TEST(SeriesStrokeStyle, RepeatsEveryFourAndNegativeRemaindersTakeTheLastStyle)
{
    for (long long n : {4LL, 5LL, 6LL, 7LL})
        EXPECT_EQ(seriesStrokeStyle(n, 2, 1), seriesStrokeStyle(n - 4, 2, 1)) << n;
    EXPECT_EQ(seriesStrokeStyle(-1, 2, 1), seriesStrokeStyle(3, 2, 1));
    EXPECT_EQ(seriesStrokeStyle(-2, 2, 1), seriesStrokeStyle(3, 2, 1));
    EXPECT_EQ(seriesStrokeStyle(-4, 2, 1), seriesStrokeStyle(0, 2, 1));
    EXPECT_TRUE(seriesStrokeStyle(0, 2, 1).dashes.empty());
    EXPECT_EQ(seriesStrokeStyle(std::numeric_limits<long long>::min(), 2, 1), seriesStrokeStyle(0, 2, 1));
}

TEST(SeriesStrokeStyle, ScalesDashesButKeepsDotsAsDots)
{
    const StrokeStyle dotted = seriesStrokeStyle(2, 1.6, 2);
    EXPECT_EQ(dotted.dashes, (std::vector<qreal>{0.01, 16}));
    EXPECT_DOUBLE_EQ(dotted.lineWidth, 1.6);
    const StrokeStyle halved = seriesStrokeStyle(1, 1.6, 0.5);
    EXPECT_EQ(halved.dashes, (std::vector<qreal>{3.5, 2.5}));
}

TEST(MonotoneCurvePath, PassesThroughItsPointsWithoutOvershooting)
{
    EXPECT_TRUE(monotoneCurvePath({}).isEmpty());
    EXPECT_TRUE(monotoneCurvePath({QPointF(1, 1)}).isEmpty());

    // A rise, a plateau, a rise: a curve that overshoots would dip below or bulge above the plateau.
    const QList<QPointF> points{{0, 100}, {10, 50}, {20, 50}, {30, 0}};
    const QPainterPath path = monotoneCurvePath(points);
    EXPECT_EQ(path.pointAtPercent(0), points.first());
    EXPECT_EQ(path.currentPosition(), points.last());
    for (int step = 0; step <= 200; ++step) {
        const QPointF point = path.pointAtPercent(step / 200.0);
        if (point.x() >= 10 && point.x() <= 20) {
            EXPECT_NEAR(point.y(), 50, 1e-6) << point.x();
        }
        EXPECT_GE(point.y(), -1e-6);
        EXPECT_LE(point.y(), 100 + 1e-6);
    }
}

TEST(WelcomeCurve, LineScaleGrowsWithTheWidthUpToASeventeenHundredTenPointView)
{
    EXPECT_DOUBLE_EQ(WelcomeCurvePainter::lineScale(950), 0.5);
    EXPECT_DOUBLE_EQ(WelcomeCurvePainter::lineScale(1710), 0.9);
    EXPECT_DOUBLE_EQ(WelcomeCurvePainter::lineScale(3000), 0.9);
}

TEST(WelcomeCurve, EntersFromBelowTheBottomEdge)
{
    const QList<QPointF> points = WelcomeCurvePainter::points(QSizeF(1000, 500));
    ASSERT_EQ(points.size(), 10);
    EXPECT_EQ(points.first(), QPointF(0, 510));
    EXPECT_EQ(points.last(), QPointF(1000, 40));
}

TEST(EmberCurve, FillsTheAreaInEmberAndLeavesTheRestClear)
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainterPath line;
    line.moveTo(0, 50);
    line.lineTo(200, 50);
    QPainterPath area = line;
    area.lineTo(200, 104);
    area.lineTo(0, 104);
    area.closeSubpath();
    {
        QPainter painter(&image);
        fillCurveArea(painter, line, area, CurveAreaLook{.glow = true, .weight = 0.5, .gradientTop = 30, .gradientBottom = 104});
    }
    const QColor below = image.pixelColor(100, 90);
    EXPECT_EQ(below.alpha(), 255);
    EXPECT_GT(below.red(), below.blue());
    // The glow reaches a little above the line, but not to the top edge.
    EXPECT_EQ(image.pixelColor(100, 2).alpha(), 0);
}

} // namespace
} // namespace cinderly
