// The chart drawing the design system shares: series strokes, the smooth curve, hatching, chart
// text, the two-tone dot, the welcome curve.

#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/DesignSystem/Palette.h"
#include "Cinderly/DesignSystem/WelcomeCurvePainter.h"

#include <QtGui/qpainter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace cinderly {
namespace {

// The largest difference of any channel of any pixel of two premultiplied pictures of one size.
int worstDifference(const QImage &one, const QImage &other)
{
    int worst = 0;
    for (int y = 0; y < one.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(one.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(other.constScanLine(y));
        for (int x = 0; x < one.width(); ++x) {
            worst = std::max({worst, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                              std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
        }
    }
    return worst;
}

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

// A wide curve is drawn strip by strip; it must look as it does drawn whole: no seam, no strip
// short of its neighbour's glow. A shear too small to move a pixel makes it draw whole.
TEST(EmberCurve, AWideCurveLooksTheSameDrawnInStripsAsDrawnWhole)
{
    QList<QPointF> points;
    for (int i = 0; i <= 150; ++i)
        points.append(QPointF(8 + i * 4.0, 150 + 90 * std::sin(i / 9.0) + 30 * std::sin(i / 2.3)));
    const qreal bottom = 300;
    const QPainterPath line = monotoneCurvePath(points);
    const QPainterPath area = areaUnder(line, points, bottom);

    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const auto draw = [&](qreal shear) {
            QImage image(QSize(620, 320) * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setTransform(QTransform(1, shear, 0, 1, 0.5, 0));
            fillCurveArea(painter, line, area,
                          CurveAreaLook{.glow = true, .weight = 0.3 * ratio, .gradientTop = 40, .gradientBottom = bottom});
            return image;
        };
        const QImage strips = draw(0);
        const QImage whole = draw(1e-9);
        EXPECT_LE(worstDifference(strips, whole), 2);
    }
}

// Qt Quick paints an item at two pixels a point by scaling the painter of an image of ratio 1:
// the glow and the band must blur as wide, in points, as on an image of ratio 2.
TEST(EmberCurve, BlursAsWideThroughAScaledPainterAsAtTwoPixelsAPoint)
{
    QList<QPointF> points;
    for (int i = 0; i <= 60; ++i)
        points.append(QPointF(10 + i * 5.0, 80 + 40 * std::sin(i / 7.0)));
    const qreal bottom = 160;
    const QPainterPath line = monotoneCurvePath(points);
    const QPainterPath area = areaUnder(line, points, bottom);
    const auto draw = [&](qreal imageRatio, qreal painterScale) {
        QImage image(QSize(640, 320), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(imageRatio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.scale(painterScale, painterScale);
        fillCurveArea(painter, line, area, CurveAreaLook{.glow = true, .weight = 0.3, .gradientTop = 40, .gradientBottom = bottom});
        return image;
    };
    const QImage ratioTwo = draw(2, 1);
    const QImage scaled = draw(1, 2);
    EXPECT_LE(worstDifference(ratioTwo, scaled), 1);
}

// A painting done on a picture in Qt's pool must lay onto a blank device exactly as it paints
// there directly, whatever the pixel ratio, the painter's scale, clip, opacity and shift.
TEST(PoolPicture, LaysOnExactlyAsThePaintingWould)
{
    const struct
    {
        const char *name;
        qreal pixelRatio;
        qreal scale;
        bool clipped;
        qreal opacity;
        QPointF shift;
    } cases[] = {
        {"plain", 1, 1, false, 1, {}},
        {"two pixels a point", 2, 1, false, 1, {}},
        {"scaled by the painter", 1, 2, false, 1, {}},
        {"clipped", 2, 1, true, 1, {}},
        {"half opaque", 1, 1, false, 0.5, {}},
        {"shifted by part of a pixel", 1, 1.5, false, 1, {0.3, 0.7}},
    };
    // Fills of many rows in a translucent colour and a gradient, and an antialiased stroke.
    const auto paint = [](QPainter &painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRectF(3.5, 2.25, 90, 140), QColor(200, 40, 40, 120));
        QLinearGradient gradient(0, 0, 0, 150);
        gradient.setColorAt(0, QColor(255, 120, 100, 200));
        gradient.setColorAt(1, QColor(40, 40, 200, 90));
        painter.fillPath(monotoneCurvePath({QPointF(10, 140), QPointF(40, 20), QPointF(80, 90), QPointF(110, 10)}), gradient);
        painter.setPen(QPen(QColor(20, 20, 20, 180), 1.5));
        painter.drawLine(QPointF(60.5, 0), QPointF(61, 150));
    };
    for (const auto &c : cases) {
        const auto draw = [&](bool throughPool) {
            QImage image(QSize(120, 150) * c.pixelRatio * c.scale, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.pixelRatio);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.translate(c.shift);
            painter.scale(c.scale, c.scale);
            if (c.clipped)
                painter.setClipRect(QRectF(20.5, 10, 50, 100));
            painter.setOpacity(c.opacity);
            if (throughPool)
                paintOnBlankInPool(painter, paint);
            else
                paint(painter);
            return image;
        };
        EXPECT_TRUE(draw(true) == draw(false)) << c.name;
    }
}

// A kept picture is laid on again only while nothing it was painted for has changed.
TEST(PoolPicture, AKeptPictureIsPaintedAgainWhenWhatItShowsChanges)
{
    struct Frame
    {
        const char *name;
        QByteArray what;
        QSize pixels{80, 60};
        qreal scale = 1;
        QRectF clip;
        bool painted;
    };
    const Frame frames[] = {
        {"first", "a", {80, 60}, 1, {}, true},
        {"the same again", "a", {80, 60}, 1, {}, false},
        {"another subject", "b", {80, 60}, 1, {}, true},
        {"a larger device", "b", {90, 60}, 1, {}, true},
        {"scaled", "b", {90, 60}, 2, {}, true},
        {"clipped", "b", {90, 60}, 2, {5, 5, 20, 20}, true},
        {"clipped alike", "b", {90, 60}, 2, {5, 5, 20, 20}, false},
    };
    KeptPicture kept;
    for (const Frame &frame : frames) {
        int paints = 0;
        // What is painted follows `what`, as a caller's painting does.
        const auto paint = [&](QPainter &painter) {
            ++paints;
            painter.fillRect(QRectF(2.5, 3, 30, 40), frame.what == "a" ? QColor(200, 40, 40, 120) : QColor(40, 40, 200, 200));
        };
        const auto draw = [&](bool throughPool) {
            QImage image(frame.pixels, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.scale(frame.scale, frame.scale);
            if (!frame.clip.isNull())
                painter.setClipRect(frame.clip);
            if (throughPool)
                paintOnBlankInPool(painter, paint, &kept, frame.what);
            else
                paint(painter);
            return image;
        };
        const QImage pooled = draw(true);
        EXPECT_EQ(paints, frame.painted ? 1 : 0) << frame.name;
        EXPECT_TRUE(pooled == draw(false)) << frame.name;
    }
}

TEST(Hatching, LinesStartOneHeightLeftAndStepBySpacingTimesRootTwo)
{
    const QPainterPath path = hatchingPath(QRectF(0, 0, 20, 10), 6);
    QList<qreal> starts;
    for (int i = 0; i < path.elementCount(); i += 2) {
        const QPainterPath::Element from = path.elementAt(i);
        const QPainterPath::Element to = path.elementAt(i + 1);
        EXPECT_DOUBLE_EQ(from.y, 10);
        EXPECT_DOUBLE_EQ(to.x - from.x, 10);
        EXPECT_DOUBLE_EQ(to.y, 0);
        starts.append(from.x);
    }
    const QList<qreal> expected{-10, -1.5148, 6.9704, 15.4556, 23.9408};
    ASSERT_EQ(starts.size(), expected.size());
    for (qsizetype i = 0; i < starts.size(); ++i)
        EXPECT_NEAR(starts[i], expected[i], 1e-9);
    EXPECT_TRUE(hatchingPath(QRectF(0, 0, 20, 10), 0).isEmpty());
}

// A band that starts far left of the picture is hatched over what shows, with its lines where the
// whole band puts them: counted, not stepped, so that a step too small to move a far coordinate
// cannot hold the drawing up.
TEST(Hatching, ABandReachingFarOffThePictureIsHatchedOverWhatShows)
{
    const auto hatched = [](const QRectF &band) {
        QImage image(100, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // The band's part in the picture: the raster engine clips nothing that far off.
        QPainterPath clip;
        clip.addRect(band.intersected(QRectF(0, 0, 100, 20)));
        drawHatching(painter, clip, Qt::black, band, 6, 2.4);
        return image;
    };
    // 1e18 lies on whole steps of 6√2 from 0 only by rounding: compare with a band that starts a
    // whole number of steps left of the picture instead.
    const qreal step = 6 * 1.4142;
    const QImage near = hatched(QRectF(-step * 4, 0, 100 + step * 4, 20));
    EXPECT_TRUE(near == hatched(QRectF(-step * 1e6, 0, 100 + step * 1e6, 20)));
    const QImage far = hatched(QRectF(-1e18, 0, 1e18 + 100, 20));
    int inked = 0;
    for (int x = 0; x < far.width(); ++x)
        inked += qAlpha(far.pixel(x, 10)) > 128;
    EXPECT_GT(inked, 10);
    EXPECT_LT(inked, 90);
}

TEST(ChartText, AnchorsAtItsAlignmentAroundACentreAboveTheBaseline)
{
    QImage image(400, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(12);
    const QRectF trailing = drawChartText(painter, QStringLiteral("225°"), font, Qt::black, ChartTextAlignment::trailing, 200, 50, 12);
    EXPECT_DOUBLE_EQ(trailing.right(), 200);
    EXPECT_NEAR(trailing.center().y(), 50 - 0.355 * 12, 1e-9);
    const QRectF leading = drawChartText(painter, QStringLiteral("225°"), font, Qt::black, ChartTextAlignment::leading, 200, 50, 12);
    EXPECT_DOUBLE_EQ(leading.left(), 200);
    const QRectF centred = drawChartText(painter, QStringLiteral("225°"), font, Qt::black, ChartTextAlignment::center, 200, 50, 12);
    EXPECT_DOUBLE_EQ(centred.center().x(), 200);
    EXPECT_EQ(trailing.size(), leading.size());
}

TEST(TwoToneDot, InkRingAroundARedCentre)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawTwoToneDot(painter, QPointF(20, 20), 10, false);
    painter.end();
    EXPECT_EQ(image.pixelColor(20, 20), Palette::seriesRed().light);
    EXPECT_EQ(image.pixelColor(20, 12), Palette::inkWarm().light);
    EXPECT_EQ(image.pixelColor(20, 3).alpha(), 0);
    EXPECT_EQ(&paletteColor(ChartColor::grill), &Palette::grill());
    EXPECT_EQ(&paletteColor(seriesChartColor(5)), &Palette::seriesBlue());
}

} // namespace
} // namespace cinderly
