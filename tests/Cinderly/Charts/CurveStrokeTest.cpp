#include "Cinderly/Analysis/ChartDrawing.h"
#include "Cinderly/Analysis/CurveStroke.h"

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace cinderly {

namespace {

// A recording's curve: a ramp that levels off, with a ripple, across the width.
QList<QPointF> ramp(int count, QSizeF size, qreal ripple)
{
    QList<QPointF> points;
    for (int i = 0; i < count; ++i) {
        const qreal t = qreal(i) / (count - 1);
        const qreal y = size.height() * (0.85 - 0.6 * (1 - std::exp(-5 * t))) + ripple * std::sin(i * 0.7);
        points.append(QPointF(size.width() * (0.03 + 0.94 * t), y));
    }
    return points;
}

// Points that turn sharply at every step.
QList<QPointF> zigzag(int count, QSizeF size)
{
    QList<QPointF> points;
    for (int i = 0; i < count; ++i)
        points.append(QPointF(size.width() * (0.05 + 0.9 * i / (count - 1)), size.height() * (i % 2 ? 0.3 : 0.7)));
    return points;
}

QImage drawn(QSizeF size, qreal ratio, const std::function<void(QPainter &)> &draw)
{
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

struct Comparison
{
    qreal ink = 0;
    qreal referenceInk = 0;
    // Pixels whose coverage differs by more than a quarter.
    int farApart = 0;
    int inked = 0;
};

Comparison compare(const QImage &image, const QImage &reference)
{
    Comparison result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            const int referenceAlpha = qAlpha(reference.pixel(x, y));
            result.ink += alpha;
            result.referenceInk += referenceAlpha;
            result.inked += referenceAlpha > 0;
            result.farApart += std::abs(alpha - referenceAlpha) > 64;
        }
    }
    return result;
}

QPen pen(qreal width, Qt::PenCapStyle cap, std::vector<qreal> dashes, qreal opacity = 1)
{
    StrokeStyle style;
    style.lineWidth = width;
    style.lineCap = cap;
    style.dashes = std::move(dashes);
    QColor color(200, 50, 50);
    color.setAlphaF(float(opacity));
    return style.pen(color);
}

TEST(CurveStroke, CoversWhatQtsStrokerCoversForEveryChartPen)
{
    const QSizeF chart(400, 120);
    const QSizeF thumbnail(52, 36);
    const struct
    {
        const char *name;
        QSizeF size;
        QList<QPointF> points;
        QPen pen;
    } cases[] = {
        {"solid, round ends", chart, ramp(320, chart, 2), pen(2, Qt::RoundCap, {})},
        {"the grill's thinner line", chart, ramp(400, chart, 6), pen(1.6, Qt::RoundCap, {})},
        {"dashed", chart, ramp(320, chart, 2), pen(2, Qt::FlatCap, {3.5, 2.5})},
        {"dotted", chart, ramp(320, chart, 2), pen(2, Qt::RoundCap, {0.01, 4})},
        {"dash-dotted", chart, ramp(320, chart, 2), pen(2, Qt::FlatCap, {5, 2, 1, 2})},
        {"sharp turns", chart, zigzag(40, chart), pen(3, Qt::RoundCap, {})},
        {"sharp turns, dashed", chart, zigzag(40, chart), pen(3, Qt::FlatCap, {7, 5})},
        // Overlaps must not add up where the pen is translucent.
        {"translucent, sharp turns", chart, zigzag(40, chart), pen(6, Qt::FlatCap, {}, 0.3)},
        {"a thumbnail's wide soft band", thumbnail, ramp(160, thumbnail, 0.5), pen(6.48, Qt::FlatCap, {}, 0.08)},
        {"a thumbnail's highlight", thumbnail, ramp(160, thumbnail, 0.5), pen(2, Qt::FlatCap, {}, 0.3)},
    };
    for (const auto &c : cases) {
        for (const qreal ratio : {1.0, 2.0}) {
            const QPainterPath curve = monotoneCurvePath(c.points);
            const QImage reference = drawn(c.size, ratio, [&](QPainter &painter) { painter.strokePath(curve, c.pen); });
            const QImage image = drawn(c.size, ratio, [&](QPainter &painter) { strokeCurve(painter, curve, c.pen); });
            const Comparison result = compare(image, reference);
            ASSERT_GT(result.inked, 0) << c.name;
            // Dashes fall where the length along the curve says, which Qt measures on a coarser
            // flattening: they may lie a little further along, but cover as much.
            const bool dashed = c.pen.style() != Qt::SolidLine;
            EXPECT_NEAR(result.ink, result.referenceInk, (dashed ? 0.08 : 0.03) * result.referenceInk) << c.name << " at " << ratio;
            if (!dashed) {
                EXPECT_LT(result.farApart, std::max(3, result.inked / 40)) << c.name << " at " << ratio;
            }
        }
    }
}

TEST(CurveStroke, StripsDrawExactlyWhatTheWholeOutlineDraws)
{
    const QSizeF size(900, 120);
    for (const qreal ratio : {1.0, 2.0}) {
        const QPainterPath curve = monotoneCurvePath(ramp(500, size, 3));
        const QPen dashed = pen(2, Qt::FlatCap, {3.5, 2.5}, 0.5);
        const std::optional<QPainterPath> outline = curveStrokeOutline(curve, dashed, ratio);
        ASSERT_TRUE(outline);
        const QImage whole = drawn(size, ratio, [&](QPainter &painter) { painter.fillPath(*outline, dashed.brush()); });
        const QImage strips = drawn(size, ratio, [&](QPainter &painter) { strokeCurve(painter, curve, dashed); });
        EXPECT_EQ(strips, whole) << ratio;
    }
}

TEST(CurveStroke, LeavesToQtWhatItDoesNotDraw)
{
    const QPainterPath curve = monotoneCurvePath({QPointF(0, 0), QPointF(10, 5), QPointF(20, 0)});
    QPen square = pen(2, Qt::SquareCap, {});
    EXPECT_FALSE(curveStrokeOutline(curve, square, 1));
    QPen mitred = pen(2, Qt::RoundCap, {});
    mitred.setJoinStyle(Qt::MiterJoin);
    EXPECT_FALSE(curveStrokeOutline(curve, mitred, 1));
    QPen cosmetic = pen(2, Qt::RoundCap, {});
    cosmetic.setCosmetic(true);
    EXPECT_FALSE(curveStrokeOutline(curve, cosmetic, 1));
    EXPECT_TRUE(curveStrokeOutline(curve, pen(2, Qt::RoundCap, {}), 1));
}

// An area is filled from its cubics cut into lines within a tenth of a pixel (Qt's own fill cuts
// them within half a pixel): filled, it covers what the same cut a hundred times finer covers,
// but for a tenth of a pixel at its edge.
TEST(CurveStroke, AFlattenedAreaStaysWithinATenthOfAPixelOfItsCurve)
{
    const QSizeF size(600, 120);
    struct Case
    {
        QList<QPointF> points;
        const char *name;
    };
    const Case cases[] = {{ramp(300, size, 3), "a recording"}, {zigzag(25, size), "sharp turns"}};
    for (const Case &c : cases) {
        for (const qreal ratio : {1.0, 2.0}) {
            QPainterPath area = monotoneCurvePath(c.points);
            area.lineTo(c.points.last().x(), size.height());
            area.lineTo(c.points.first().x(), size.height());
            area.closeSubpath();
            const QPainterPath flat = flattenedPath(area, ratio);
            for (int i = 0; i < flat.elementCount(); ++i)
                ASSERT_FALSE(flat.elementAt(i).isCurveTo()) << c.name;
            const QPainterPath finer = flattenedPath(area, 100 * ratio);
            const QImage reference = drawn(size, ratio, [&](QPainter &painter) { painter.fillPath(finer, Qt::black); });
            const QImage filled = drawn(size, ratio, [&](QPainter &painter) { painter.fillPath(flat, Qt::black); });
            int worst = 0;
            for (int y = 0; y < reference.height(); ++y) {
                for (int x = 0; x < reference.width(); ++x)
                    worst = std::max(worst, std::abs(qAlpha(filled.pixel(x, y)) - qAlpha(reference.pixel(x, y))));
            }
            EXPECT_LE(worst, 26) << c.name << " at " << ratio;
        }
    }
}

// A dotted line shows as a dot every 6 points over the part of it inside the picture and ends at
// once, however far off its ends lie: the live chart's projection from a probe reading far below
// zero enters the chart so far along that a step of 6 no longer moves a double.
TEST(CurveStroke, ADottedLineDrawsTheDotsInsideThePictureHoweverFarOffItsEnds)
{
    struct Row
    {
        const char *name;
        QPointF from;
        QPointF to;
        // The columns on row 100 that hold dots.
        qreal left;
        qreal right;
    };
    const Row rows[] = {
        {"inside", {10, 100}, {390, 100}, 10, 390},
        {"entering far along", {-1e300, 100}, {200, 100}, 0, 200},
        {"entering after 1e17", {-1e17, 100}, {200, 100}, 0, 200},
        {"leaving far off", {200, 100}, {1e300, 100}, 200, 400},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QImage image = drawn(QSizeF(400, 230), 1, [&](QPainter &painter) {
            fillDottedLine(painter, row.from, row.to, 2.4, 6.01, Qt::black);
        });
        int dots = 0;
        bool inDot = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool inked = qAlpha(image.pixel(x, 100)) > 128;
            if (inked && (x < row.left - 2 || x > row.right + 2))
                ADD_FAILURE() << "a dot at " << x;
            dots += inked && !inDot;
            inDot = inked;
        }
        const qreal expected = (row.right - row.left) / 6.01;
        EXPECT_GE(dots, expected - 2);
        EXPECT_LE(dots, expected + 2);
    }
}

} // namespace

} // namespace cinderly
