// The blur of shadows and glows: three box passes each way, each channel the rounded mean of the
// pixels around it, the edge pixels standing in for those beyond the image.

#include "Cinderly/DesignSystem/Blur.h"

#include <QtCore/qrandom.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace cinderly {
namespace {

// The box widths the blur takes for a deviation, worked out the long way.
std::vector<int> referenceBoxes(qreal sigma)
{
    const qreal ideal = std::sqrt(4 * sigma * sigma + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const qreal m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
    std::vector<int> boxes;
    for (int i = 0; i < 3; ++i)
        boxes.push_back(i < m ? lower : lower + 2);
    return boxes;
}

// One channel at a time, one pixel at a time.
QImage referenceBlur(QImage image, qreal sigma)
{
    const int w = image.width();
    const int h = image.height();
    const auto box = [&](bool across, int r) {
        QImage out = image;
        const int width = 2 * r + 1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int sums[4] = {};
                for (int d = -r; d <= r; ++d) {
                    const QRgb p = across ? image.pixel(std::clamp(x + d, 0, w - 1), y) : image.pixel(x, std::clamp(y + d, 0, h - 1));
                    sums[0] += qBlue(p);
                    sums[1] += qGreen(p);
                    sums[2] += qRed(p);
                    sums[3] += qAlpha(p);
                }
                const auto mean = [&](int sum) { return (sum + width / 2) / width; };
                reinterpret_cast<QRgb *>(out.scanLine(y))[x] = qRgba(mean(sums[2]), mean(sums[1]), mean(sums[0]), mean(sums[3]));
            }
        }
        image = out;
    };
    for (const int width : referenceBoxes(sigma)) {
        box(true, (width - 1) / 2);
        box(false, (width - 1) / 2);
    }
    return image;
}

QImage noise(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // Premultiplied: no channel above the alpha; runs of full and empty pixels as a
            // stroke leaves them, so sums reach their largest.
            const int alpha = (x / 7 + y / 5) % 3 == 0 ? 255 : int(random.bounded(256));
            line[x] = qRgba(int(random.bounded(alpha + 1)), int(random.bounded(alpha + 1)), int(random.bounded(alpha + 1)), alpha);
        }
    }
    return image;
}

TEST(Blur, IsTheRoundedMeanOfThreeBoxPassesEachWay)
{
    struct Case
    {
        QSize size;
        qreal sigma;
    };
    // Small and large deviations, boxes wider than the image, single rows and columns, and a box
    // wider than 257 pixels, whose sums outgrow 16 bits a channel.
    const Case cases[] = {{{37, 23}, 0.54}, {{37, 23}, 1.29}, {{64, 40}, 2.58}, {{5, 3}, 6},  {{1, 9}, 2},
                          {{9, 1}, 2},      {{1, 1}, 3},      {{300, 4}, 140},  {{4, 300}, 140}};
    quint32 seed = 1;
    for (const Case &c : cases) {
        const QImage source = noise(c.size, seed++);
        QImage blurred = source;
        blurImage(blurred, c.sigma);
        EXPECT_EQ(blurred, referenceBlur(source, c.sigma)) << c.size.width() << "x" << c.size.height() << " sigma " << c.sigma;
    }
}

TEST(Blur, LeavesAnImageAloneBelowAFifthOfAPixel)
{
    const QImage source = noise({12, 12}, 7);
    QImage blurred = source;
    blurImage(blurred, 0.19);
    EXPECT_EQ(blurred, source);
}

// Twice the size, each pixel from the four old pixels nearest its centre, weighted by nearness
// (9, 3, 3, 1 sixteenths), rounded; one channel at a time.
QImage referenceScaleUp(const QImage &half)
{
    const int w = half.width();
    const int h = half.height();
    QImage out(2 * w, 2 * h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 2 * h; ++y) {
        const int nearY = y / 2;
        const int nextY = std::clamp(y % 2 == 0 ? nearY - 1 : nearY + 1, 0, h - 1);
        for (int x = 0; x < 2 * w; ++x) {
            const int nearX = x / 2;
            const int nextX = std::clamp(x % 2 == 0 ? nearX - 1 : nearX + 1, 0, w - 1);
            const QRgb p[4] = {half.pixel(nearX, nearY), half.pixel(nextX, nearY), half.pixel(nearX, nextY), half.pixel(nextX, nextY)};
            const int weights[4] = {9, 3, 3, 1};
            const auto mix = [&](int (*channel)(QRgb)) {
                int sum = 0;
                for (int i = 0; i < 4; ++i)
                    sum += weights[i] * channel(p[i]);
                return (sum + 8) / 16;
            };
            reinterpret_cast<QRgb *>(out.scanLine(y))[x] = qRgba(mix(qRed), mix(qGreen), mix(qBlue), mix(qAlpha));
        }
    }
    return out;
}

// A glow's layer: a few pixels here and there, some on the edges, the rest transparent.
QImage sparse(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QRandomGenerator random(seed);
    const QPoint points[] = {{0, 0}, {size.width() - 1, 3}, {5, size.height() - 1}, {size.width() / 2, size.height() / 2}};
    for (const QPoint point : points)
        image.setPixel(point, qRgba(200, 40, 90, 255));
    for (int i = 0; i < 6; ++i)
        image.setPixel(int(random.bounded(size.width())), int(random.bounded(size.height())), qRgba(10, 20, 30, 40));
    return image;
}

TEST(ScaleUpTwice, MixesTheFourNearestPixelsByNearness)
{
    struct Case
    {
        QImage half;
        const char *name;
    };
    const Case cases[] = {{noise({37, 23}, 11), "dense"}, {noise({1, 1}, 12), "one pixel"}, {noise({1, 7}, 13), "one column"},
                          {sparse({40, 30}, 14), "sparse, touching every edge"}, {sparse({9, 64}, 15), "sparse, tall"}};
    for (const Case &c : cases) {
        QImage scaled;
        scaleUpTwice(c.half, scaled);
        EXPECT_EQ(scaled, referenceScaleUp(c.half)) << c.name;
    }
}

} // namespace
} // namespace cinderly
